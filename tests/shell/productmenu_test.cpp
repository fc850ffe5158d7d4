// The device main menu: its layout per model and the COM port proof, with
// real ports (a pseudo-terminal, a dangling link) through ZORVEX_PORT_DIR.
#include <fcntl.h>
#include <pty.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QBrush>
#include <QKeyEvent>
#include <QLabel>
#include <filesystem>

#include "app/ui/MainMenu.h"
#include "app/ui/ProductMenu.h"
#include "link/modCOMM.h"
#include "maintenance/ui/TrafficWindow.h"
#include "tests/shell/ShellFixture.h"

namespace zorvex::testing {
namespace {

// Opens real menu windows over the application's shared state and checks what they show and do.
// The layout cases set a model name, build the menu and compare button positions in twips, the
// unit the expected numbers are written in. The port cases put links in a temporary folder, pick
// an entry in the COM list, then read back the recorded messages, the shared port fields and the
// port's descriptor. The model name and the port folder have to be in place before a menu is
// built. A saved port is proved while the menu opens, so messages can exist before a test has
// clicked anything.
constexpr int kTwipsPerPixel = 15;

// Converts the widget's pixel position back to twips, so pixel 200 reads as 3000. A missing child
// gives -1, which can match no expected top, since those are zero or more.
int TopTwips(QWidget* screen, const char* name) {
    auto* w = Child<QWidget>(screen, name);
    return w ? w->y() * kTwipsPerPixel : -1;
}

// One row of the layout table. A top of 0 beside a false flag is a filler: the test compares the
// top of a button only when its flag says it is shown.
struct LayoutCase {
    const char* model;
    bool upgradeShown;
    bool deviceInfoShown;
    int upgradeTop;  // twips, checked when shown
    int deviceInfoTop;
    int offlineTop;
};

class ProductMenuLayout : public ShellTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ProductMenuLayout, ButtonsStandWhereTheModelWantsThem) {
    const LayoutCase& c = GetParam();
    AppState().ModelName = c.model;
    auto* menu = new ProductMenu;
    menu->show();
    const QString title = QString::fromLatin1(c.model) + " Main Menu";
    EXPECT_EQ(menu->windowTitle(), title);
    EXPECT_EQ(Child<QLabel>(menu, "DeviceLbl")->text(), title);
    EXPECT_EQ(Child<QLabel>(menu, "DescLbl")->text(),
              "Select the COM Port that will be used to communicate with the " + QString::fromLatin1(c.model) + ".");
    EXPECT_TRUE(Shown(menu, "ConfigureCmd"));
    EXPECT_EQ(TopTwips(menu, "ConfigureCmd"), 3000);
    EXPECT_EQ(Shown(menu, "UpgradeCmd"), c.upgradeShown);
    EXPECT_EQ(Shown(menu, "DeviceInfoCmd"), c.deviceInfoShown);
    if (c.upgradeShown) {
        EXPECT_EQ(TopTwips(menu, "UpgradeCmd"), c.upgradeTop);
    }
    if (c.deviceInfoShown) {
        EXPECT_EQ(TopTwips(menu, "DeviceInfoCmd"), c.deviceInfoTop);
    }
    EXPECT_TRUE(Shown(menu, "OfflineCmd"));
    EXPECT_EQ(TopTwips(menu, "OfflineCmd"), c.offlineTop);
    // Traffic, on every model, where no other control stands.
    auto* traffic = Child<ImageButton>(menu, "TrafficCmd");
    ASSERT_TRUE(traffic);
    EXPECT_TRUE(traffic->isVisible());
    // The position is in twips and the size in pixels: 360 / 15 and 6000 / 15 put the button at
    // (24, 400), 95 by 30.
    EXPECT_EQ(traffic->geometry(), QRect(360 / kTwipsPerPixel, 6000 / kTwipsPerPixel, 95, 30));
    EXPECT_EQ(traffic->ReleasedFace(), Faces::TrafficFace);
}

TEST_F(ShellTest, TrafficCmdAndF12OpenTheOneTrafficWindow) {
    AppState().ModelName = "RM-HUB";
    auto* menu = new ProductMenu;
    menu->show();
    Child<ImageButton>(menu, "TrafficCmd")->Click();
    QWidget* traffic = FindScreen("Traffic");
    ASSERT_TRUE(traffic);
    EXPECT_TRUE(traffic->isVisible());
    // Qt quits once the last window carrying this attribute has closed. With it off, a traffic
    // window left open does not keep the program running.
    EXPECT_FALSE(traffic->testAttribute(Qt::WA_QuitOnClose)) << "the program still ends with its last screen";
    traffic->close();
    Settle();
    // The first window must be gone before F12 is tried, or the second search could find it and
    // pass without the key having done anything.
    ASSERT_FALSE(FindScreen("Traffic"));
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    // The key goes to the COM list and not to the menu itself, so this also shows that F12 works
    // while a child control has the keyboard.
    QCoreApplication::sendEvent(Child<QWidget>(menu, "COMCbo"), &f12);
    traffic = FindScreen("Traffic");
    ASSERT_TRUE(traffic);
    traffic->close();
    menu->close();
    Settle();
}

// Rows stand 600 twips (40 pixels) apart. On the RM350 Device Info takes 3600 and Offline moves to
// 4200. On the RM-HUB Upgrade takes 3600 and Offline stands at 4800, leaving the 4200 row empty.
INSTANTIATE_TEST_SUITE_P(Models, ProductMenuLayout,
                         ::testing::Values(LayoutCase{"TK210", false, false, 0, 0, 3600},
                                           LayoutCase{"TK230", false, false, 0, 0, 3600},
                                           LayoutCase{"TKCARD", false, false, 0, 0, 3600},
                                           LayoutCase{"RM350", false, true, 0, 3600, 4200},
                                           LayoutCase{"RM-HUB", true, false, 3600, 0, 4800}));

// A folder standing in for the machine's serial ports.
class PortProof : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        char pattern[] = "/tmp/zorvex-ports-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and is copied to dir_ only afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("ZORVEX_PORT_DIR", dir_.c_str(), 1);
        AppState().ModelName = "TK210";
        AppState().LinkSpeedText = "9600";
    }
    // The base fixture is torn down first, while the port folder and the variable naming it still
    // exist. remove_all deletes the links themselves and does not follow them to their devices.
    void TearDown() override {
        ShellTest::TearDown();
        unsetenv("ZORVEX_PORT_DIR");
        if (master_ >= 0) close(master_);
        std::filesystem::remove_all(dir_);
    }
    // COMn is a link to nothing: certainly missing, whatever /dev holds.
    void MissingPort(int n) { std::filesystem::create_symlink(dir_ + "/gone", dir_ + "/COM" + std::to_string(n)); }
    // COMn is the slave side of a real pseudo-terminal.
    void PtyPort(int n) {
        int slave = -1;
        char name[128];
        // Only one master is remembered, so a test can make one such port. A failed assertion here
        // leaves this helper but not the calling test.
        ASSERT_EQ(openpty(&master_, &slave, name, nullptr, nullptr), 0);
        // The slave is closed so that the menu can open it by name through the link. The master
        // stays open until TearDown, which keeps the terminal alive meanwhile.
        close(slave);
        std::filesystem::create_symlink(name, dir_ + "/COM" + std::to_string(n));
    }
    DropDownList* ComList(QWidget* menu) { return Child<DropDownList>(menu, "COMCbo"); }
    ProductMenu* OpenMenu() {
        auto* menu = new ProductMenu;
        menu->show();
        return menu;
    }

    std::string dir_;
    // Stays -1 in tests that make no pseudo-terminal, and TearDown then has nothing to close.
    int master_ = -1;
};

TEST_F(PortProof, ListOffersNoneAndThirtyTwoPortsWithTheirDevices) {
    MissingPort(5);
    auto* list = ComList(OpenMenu());
    // "None" plus COM1 to COM32. With "None" at index 0, a port's index equals its number, which
    // the later checks by index rely on.
    ASSERT_EQ(list->count(), 33);
    EXPECT_EQ(list->itemText(0), "None");
    EXPECT_EQ(list->itemText(1), "COM1");
    EXPECT_EQ(list->itemText(32), "COM32");
    EXPECT_EQ(list->itemData(5, Qt::ToolTipRole).toString().toStdString(), dir_ + "/COM5 (absent)");
    // Whether this machine has them or not.
    EXPECT_TRUE(list->itemData(17, Qt::ToolTipRole).toString().startsWith("/dev/ttyUSB0"));
    EXPECT_TRUE(list->itemData(32, Qt::ToolTipRole).toString().startsWith("/dev/ttyACM7"));
    EXPECT_EQ(list->Text(), "None");
}

TEST_F(PortProof, AbsentPortsAreGreyedAndStayChoices) {
    MissingPort(5);
    PtyPort(6);
    auto* menu = OpenMenu();
    auto* list = ComList(menu);
    EXPECT_EQ(list->itemText(5), "COM5");
    EXPECT_EQ(list->itemText(6), "COM6");
    EXPECT_EQ(list->itemData(5, Qt::ForegroundRole).value<QBrush>().color(), QColor(0x5f, 0x66, 0x6e));
    // A port that exists carries no colour of its own, so the list draws it in the default one.
    EXPECT_FALSE(list->itemData(6, Qt::ForegroundRole).isValid());
    EXPECT_EQ(list->itemData(6, Qt::ToolTipRole).toString().toStdString(), dir_ + "/COM6");
    const QAbstractItemModel* items = list->model();
    // The grey is colour alone: the item must stay enabled and selectable, or the choice made
    // below could not be tried.
    const Qt::ItemFlags flags = items->flags(items->index(5, 0));
    EXPECT_TRUE(flags.testFlag(Qt::ItemIsEnabled) && flags.testFlag(Qt::ItemIsSelectable));
    // Chosen anyway, it is proved and refused as before.
    list->SelectText("COM5");
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].title, "INVALID COM PORT!!! Please Select Again.");
    EXPECT_EQ(list->Text(), "None");
}

TEST_F(PortProof, MissingPortIsRefusedAndTheListFallsBackToNone) {
    MissingPort(5);
    auto* menu = OpenMenu();
    ComList(menu)->SelectText("COM5");
    ASSERT_EQ(seam.messages.size(), 1u);
    std::string error;
    modCOMM::CommErrorText(error);
    // Code 2 is ENOENT, which is what opening a link with no target gives.
    EXPECT_NE(error.find("Error (2): CommOpen (CreateFile) - "), std::string::npos) << error;
    EXPECT_EQ(seam.messages[0].text, "UNABLE TO OPEN COM PORT,  Error: " + error);
    EXPECT_EQ(seam.messages[0].title, "INVALID COM PORT!!! Please Select Again.");
    EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Information);
    EXPECT_EQ(seam.messages[0].buttons, Seam::Buttons::Ok);
    EXPECT_EQ(ComList(menu)->Text(), "None");
    EXPECT_EQ(AppState().ComPortSelection, "None");
    // The refusal resets the selection to "None" but leaves the number of the port that was tried,
    // so the two fields need not agree.
    EXPECT_EQ(AppState().ComPortNumber, 5);
    EXPECT_EQ(modCOMM::PortDescriptor(5), -1);
}

TEST_F(PortProof, NoneOpensNothingAndKeepsThePortNumber) {
    AppState().ComPortNumber = 9;
    AppState().ComPortSelection = "COM9";
    MissingPort(9);
    auto* menu = OpenMenu();
    // The saved COM9 is proved while the menu opens, and it is missing. That refusal is dropped
    // here so that the check below sees only what choosing "None" causes.
    seam.messages.clear();
    ComList(menu)->SelectText("None");
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(AppState().ComPortNumber, 9);
    EXPECT_EQ(AppState().ComPortSelection, "None");
}

TEST_F(PortProof, WorkingPortIsOpenedAndClosedWithoutAWord) {
    PtyPort(7);
    auto* menu = OpenMenu();
    ComList(menu)->SelectText("COM7");
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(AppState().ComPortSelection, "COM7");
    EXPECT_EQ(AppState().ComPortNumber, 7);
    EXPECT_EQ(modCOMM::PortDescriptor(7), -1);  // closed again
    // Choosing the same item again proves it again: it is gone now.
    std::filesystem::remove(dir_ + "/COM7");
    MissingPort(7);
    ComList(menu)->SelectText("COM7");
    EXPECT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(AppState().ComPortSelection, "None");
}

TEST_F(PortProof, ReopenedMenuShowsTheSavedPortAndProvesItAgain) {
    PtyPort(7);
    auto* menu = OpenMenu();
    ComList(menu)->SelectText("COM7");
    ASSERT_TRUE(seam.messages.empty());

    // Back to the product menu and in again: COM7 is shown and proved.
    Click(menu, "ReturnCmd");
    // A different model is entered on purpose: the chosen port lives in the shared state and
    // carries over from one model's menu to the next.
    Click(FindScreen("MainMenu"), "TK230Cmd");
    QWidget* again = FindScreen("ProductMenu");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ComList(again)->Text(), "COM7");
    EXPECT_TRUE(seam.messages.empty());

    // The port's device goes away; the next menu's proof finds that out.
    std::filesystem::remove(dir_ + "/COM7");
    MissingPort(7);
    Click(again, "ReturnCmd");
    Click(FindScreen("MainMenu"), "TK210Cmd");
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].title, "INVALID COM PORT!!! Please Select Again.");
    EXPECT_EQ(ComList(FindScreen("ProductMenu"))->Text(), "None");
    EXPECT_EQ(AppState().ComPortNumber, 7);
}

// A port another screen holds open (the Offline Manager keeps its port
// open) is refused as in use, and the proof leaves it open for its holder.
TEST_F(PortProof, PortHeldOpenElsewhereStaysOpen) {
    PtyPort(7);
    int32_t port = 7;
    // The test itself plays the other holder, opening the port through the same module that the
    // menu's proof uses.
    ASSERT_EQ(modCOMM::CommOpen(port, "COM7", modCOMM::SettingsText("9600")), 0);
    auto* menu = OpenMenu();
    ComList(menu)->SelectText("COM7");
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, "UNABLE TO OPEN COM PORT,  Error: Error (-1): CommOpen - Port in use.");
    // A proof that closed the port after its failed open would leave -1 here and cut off the
    // holder.
    EXPECT_NE(modCOMM::PortDescriptor(7), -1);
    // The menu did not open this port, so the test has to close it, or port 7 would still be in
    // use for later tests in the same process.
    modCOMM::CommClose(port);
}

}  // namespace
}  // namespace zorvex::testing

namespace zorvex::testing {
namespace {

// Configure opens the chosen model's wizard, and only one of it.
TEST_F(ShellTest, ConfigureOpensTheModelsWizardOnce) {
    for (const char* model : {"TK210", "TK230", "TKCARD"}) {
        AppState().ModelName = model;
        const std::string screen = std::string("Configuration_") + model;
        auto* menu = new ProductMenu;
        menu->show();
        Click(menu, "ConfigureCmd");
        QWidget* wizard = FindScreen(screen.c_str());
        ASSERT_NE(wizard, nullptr) << model;
        EXPECT_TRUE(wizard->isVisible());
        Click(menu, "ConfigureCmd");
        // The first wizard is still open, so an equal pointer means that it was reused and not
        // that a new one landed at an old address.
        EXPECT_EQ(FindScreen(screen.c_str()), wizard) << model;
        EXPECT_TRUE(menu->isVisible());
        wizard->close();
        menu->close();
    }
}

}  // namespace
}  // namespace zorvex::testing
