// The shared wizard pieces on a sketch of a wizard (one page of its own)
// and of a paged screen without welcome or apply page: the design's choices
// (which option labels select, the options' order, buttons without pressed
// faces), the base's navigation and blocking, and the settings-table
// bindings on a small table.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>

#include "app/helpers/Controls.h"
#include "app/helpers/PagedScreen.h"
#include "link/RMComSubs.h"
#include "models/wizard/SettingBindings.h"
#include "models/wizard/WizardFrame.h"
#include "models/wizard/WizardPage.h"
#include "tests/support/WizardFixture.h"

using namespace zorvex;

namespace {

// The design the next SketchWizard is built with.
WizardDesign& NextDesign() {
    // SketchWizard's constructor takes no argument, so its design is passed through this static.
    // It lasts for the whole process, and changes stay until SetUp resets them.
    static WizardDesign design;
    return design;
}

// A page whose own check passes only when told so.
class CheckedPage : public WizardPage {
public:
    CheckedPage() : WizardPage(QStringLiteral("OwnFrame")) {}
    // The call is counted before the answer is given, so refused attempts are included in checks.
    bool Check() override {
        ++checks;
        return passes;
    }
    // Tests turn this off to make Next stay on the page.
    bool passes = true;
    int checks = 0;
};

// The smallest wizard the frame accepts: one page of its own between the welcome and apply pages,
// with the file and build steps stubbed to succeed.
class SketchWizard : public WizardFrame {
public:
    // The design is read here, during construction, so a test has to change NextDesign before
    // Open; a later change affects only the next wizard.
    SketchWizard() : WizardFrame(NextDesign()) {
        page = new CheckedPage;
        // The page is added before StartWizard, which leaves it as page 1 after the welcome page
        // and before the apply page.
        AddPage(page);
        StartWizard();
    }
    CheckedPage* page;
    void Parameter_Setup_TK() override {}
    bool SaveFile(const std::string&, const std::string&, CfgWriter&) override { return true; }
    bool OpenFile(std::string&, std::string&, CfgReader&) override { return true; }

protected:
    bool BuildConfiguration() override { return true; }
};

class WizardFrameTest : public zorvex::testing::WizardFixture<SketchWizard> {
protected:
    WizardFrameTest() : WizardFixture("RM350", "9600", 30) {}
    void SetUp() override {
        WizardFixture::SetUp();
        // Puts back a default design, so choices made by an earlier test do not leak into this
        // one.
        NextDesign() = WizardDesign{};
        NextDesign().screenName = QStringLiteral("Configuration_Sketch");
    }
    // Emits the label's signal directly, without a mouse event, so it tests the connection and not
    // the hit area.
    void Label(const char* name) { emit Find<ClickLabel>(name)->clicked(); }
    bool Checked(const char* name) { return Find<QRadioButton>(name)->isChecked(); }
};

// Sends one half of a click to the widget's centre. On release the set of held buttons is empty,
// as Qt reports it, while the changed button is still the left one.
void Mouse(QWidget* w, QEvent::Type type) {
    const QPointF at = QRectF(w->rect()).center();
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

TEST_F(WizardFrameTest, OnlyTheDesignatedOptionLabelsSelectAndTheOptionsStandInTheDesignedOrder) {
    using Option = WizardDesign::Option;
    NextDesign().optionOrder = {Option::Save, Option::Download, Option::DownloadAndSave};
    NextDesign().labelsSelect = {Option::DownloadAndSave};
    Open();
    GoToLastPage();
    // The vertical positions prove the order, and the labels have to move along with their
    // options.
    EXPECT_LT(Find<QWidget>("SaveOpt")->y(), Find<QWidget>("DownOpt")->y());
    EXPECT_LT(Find<QWidget>("DownOpt")->y(), Find<QWidget>("DownSaveOpt")->y());
    EXPECT_LT(Find<QWidget>("SaveOptLbl")->y(), Find<QWidget>("DownOptLbl")->y());

    // Save stands first here, yet Download is still the selected option, and the Save label cannot
    // change that because it is not in labelsSelect.
    Label("SaveOptLbl");
    EXPECT_TRUE(Checked("DownOpt"));
    Label("DownSaveOptLbl");
    EXPECT_TRUE(Checked("DownSaveOpt"));
    // Download's label is inert as well, so the choice made by the previous label stays.
    Label("DownOptLbl");
    EXPECT_TRUE(Checked("DownSaveOpt"));

    // No label selects anything.
    NextDesign().labelsSelect = {};
    // A new wizard is needed, since the open one was built with the earlier labelsSelect.
    Open();
    GoToLastPage();
    for (const char* label : {"SaveOptLbl", "DownSaveOptLbl", "DownOptLbl"}) Label(label);
    EXPECT_TRUE(Checked("DownOpt"));
    EXPECT_FALSE(Checked("SaveOpt"));
}

TEST_F(WizardFrameTest, NextLeavesAPageOnlyWhenItsOwnCheckPasses) {
    Open();
    Click("NextCmd");
    ASSERT_EQ(wizard->Page(), 1);
    EXPECT_EQ(wizard->page->checks, 0);  // the welcome page has no check
    // The refused attempt leaves the page at 1 but still counts as a check, which with the
    // accepted one gives the total of 2.
    wizard->page->passes = false;
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 1);
    wizard->page->passes = true;
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 2);
    EXPECT_EQ(wizard->page->checks, 2);
    Click("BackCmd");  // Back runs no check
    EXPECT_EQ(wizard->page->checks, 2);
}

TEST_F(WizardFrameTest, ButtonsShowPressedFacesUnlessDesignedNotTo) {
    for (bool pressedFaces : {true, false}) {
        // Names the current round in a failure, as both rounds run the same expectations.
        SCOPED_TRACE(pressedFaces);
        NextDesign().buttonsShowPressed = pressedFaces;
        Open();
        for (const char* name : {"UploadCmd", "NextCmd", "CancelCmd"}) {
            auto* button = Find<ImageButton>(name);
            // Press without release, so the held state can be inspected before any click happens.
            Mouse(button, QEvent::MouseButtonPress);
            EXPECT_EQ(button->ShowingPressed(), pressedFaces) << name;
            button->setEnabled(false);  // forgets the press: no click
            button->setEnabled(true);
        }
        auto* next = Find<ImageButton>("NextCmd");
        Mouse(next, QEvent::MouseButtonPress);
        Mouse(next, QEvent::MouseButtonRelease);
        EXPECT_EQ(wizard->Page(), 1);  // the click acts either way
    }
}

// A paged screen of its own (as the firmware upgrade will be): pages only,
// Finish on the last page's Next.
class SketchPages : public PagedScreen {
public:
    SketchPages() : PagedScreen(QStringLiteral("Sketch"), RMComSubs::MakeTimeOutTimer(nullptr, 1000)) {
        const PageRules rules{[this] { return secondShown; }, [this] { return !refuseLeaving; }, nullptr};
        for (const char* name : {"FirstFrame", "SecondFrame", "ThirdFrame"}) AddPage(new WizardPage(name), rules);
        StartPages();
    }
    int finishes = 0;
    bool refuseLeaving = false;
    bool secondShown = false;  // whether Next and Back stop at page 1
    using PagedScreen::SequenceScope;

protected:
    void Finish() override { ++finishes; }
};

TEST(PagedScreenTest, NavigatesByItsPageRulesAndFinishesOnTheLastPage) {
    auto* screen = new SketchPages;
    QPointer<SketchPages> alive(screen);
    screen->show();
    auto* back = screen->findChild<ImageButton*>("BackCmd");
    auto* next = screen->findChild<ImageButton*>("NextCmd");
    ASSERT_TRUE(back && next && screen->findChild<QTimer*>("TimeOutTmr"));
    EXPECT_EQ(screen->LastPage(), 2);
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(next->ReleasedFace(), 111);

    screen->refuseLeaving = true;
    next->Click();
    EXPECT_EQ(screen->Page(), 0);
    screen->refuseLeaving = false;
    next->Click();
    EXPECT_EQ(screen->Page(), 2);  // its rule passes over page 1
    EXPECT_EQ(next->ReleasedFace(), 117);
    EXPECT_TRUE(back->isVisible());
    EXPECT_TRUE(screen->findChild<QWidget*>("ThirdFrame")->isVisible());
    EXPECT_FALSE(screen->findChild<QWidget*>("FirstFrame")->isVisible());
    next->Click();
    EXPECT_EQ(screen->finishes, 1);
    screen->secondShown = true;
    back->Click();
    EXPECT_EQ(screen->Page(), 1);

    {
        // While a sequence runs the buttons do nothing and the window stays.
        SketchPages::SequenceScope scope(*screen);
        back->Click();
        screen->findChild<ImageButton*>("CancelCmd")->Click();
        EXPECT_FALSE(screen->close());
        EXPECT_EQ(screen->Page(), 1);
        EXPECT_TRUE(screen->isVisible());
    }
    screen->findChild<ImageButton*>("CancelCmd")->Click();
    EXPECT_FALSE(screen->isVisible());
    ASSERT_FALSE(alive.isNull());  // deleted later, not inside the click
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

}  // namespace

namespace {

// A table of three settings whose codings log what they are asked to write.
struct LoggedTable {
    // Each entry is the row number followed by the value, so "0B" means that row 0 was asked to
    // write "B".
    std::vector<std::string> writes;
    // What each row reports as its present value; the last has none, as with a stored code that no
    // item matches.
    std::vector<std::optional<std::string>> shown = {std::string("B"), std::string(kChecked), std::nullopt};
    SettingsTable table;
    // The codings capture this object's address, so a LoggedTable has to stay where it was built
    // and must not be copied or moved while they are in use.
    LoggedTable() {
        auto coding = [this](SettingKind kind, std::vector<std::string> items, size_t row) {
            return SettingCoding{kind, std::move(items), [this, row] { return shown[row]; },
                                 [this, row](const std::string& v) { writes.push_back(std::to_string(row) + v); }};
        };
        table.rows = {
            {{"ALst"}, "ALbl", "A caption", "AUnitsLbl", "units", 1, "F", coding(SettingKind::List, {"A", "B"}, 0)},
            {{"BChk"}, "", "B caption", "", "", 1, "F", coding(SettingKind::Check, {}, 1)},
            {{"COpt0", "COpt1"}, "CLbl", "C caption", "", "", 1, "F", coding(SettingKind::Options, {"x", "y"}, 2)},
        };
    }
};

TEST(SettingBindingsTest, BuildsTheRowsAndShowsTheDataInTableOrderThroughTheHandlers) {
    LoggedTable logged;
    SettingBindings bindings(logged.table);
    QWidget page;
    std::vector<bool> boxSeen;
    DropDownList* list =
        bindings.ListRow(&page, "ALst", {0, 0, 900, 255}, {1000, 0, 900, 315}, {}, {2000, 0, 600, 255});
    // The handler receives the box's state both when Show sets it and when the user clicks it.
    QCheckBox* box = bindings.Check(&page, "BChk", {0, 400, 900, 255}, [&](bool c) { boxSeen.push_back(c); });
    std::vector<QRadioButton*> options =
        bindings.Options(&page, "COpt0", {0, 800, 900, 255}, {{0, 1100, 900, 255}, {0, 1400, 900, 255}});

    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(page.findChild<QLabel*>("ALbl")->text(), "A caption");
    EXPECT_EQ(page.findChild<QLabel*>("AUnitsLbl")->text(), "units");
    EXPECT_EQ(page.findChild<QLabel*>("CLbl")->text(), "C caption");
    EXPECT_EQ(box->text(), "B caption");
    EXPECT_EQ(options[1]->text(), "y");
    EXPECT_EQ(list->count(), 2);
    // The row owns three controls: the list, its caption label and its units label.
    EXPECT_EQ(bindings.RowControls("ALst").size(), 3u);

    // Checking the option from code writes nothing, as the log after Show proves; it just gives
    // row 2 a state that Show must not disturb.
    options[1]->setChecked(true);
    // Showing sets the controls through the same handlers as a user's choice, which is why the
    // values read are written back as well.
    bindings.Show();
    // Rows 0 and 1 written back in table order; row 2 shows nothing and keeps its option.
    EXPECT_EQ(logged.writes, (std::vector<std::string>{"0B", "1checked"}));
    EXPECT_EQ(list->Text(), "B");
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(boxSeen, std::vector<bool>{true});
    EXPECT_TRUE(options[1]->isChecked());

    // The user's choices write through the same codings.
    logged.writes.clear();
    // The box was left checked by Show, so the click unchecks it. The log then follows the order
    // of the actions, not the order of the table.
    box->click();
    options[0]->click();
    list->SelectText("A");
    EXPECT_EQ(logged.writes, (std::vector<std::string>{"1unchecked", "2x", "0A"}));
    // This record was not emptied with the log, so the true from Show still stands in front.
    EXPECT_EQ(boxSeen, (std::vector<bool>{true, false}));
}

}  // namespace
