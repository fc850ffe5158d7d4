// The one look through the real screens (offscreen): the windows without a
// background picture take the application palette and keep their text at
// 4.5:1 at least, the control with the focus shows the focus mark, and
// every control a screen reader reaches has a name.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <vector>

#include "app/helpers/Look.h"
#include "app/helpers/QtUiSeam.h"
#include "app/ui/MainMenu.h"
#include "app/ui/ProductMenu.h"
#include "link/ui/DownloadingMsg.h"
#include "maintenance/ui/OfflineMngr.h"
#include "models/rmhub/RmHubConfig.h"
#include "models/rmhub/ui/ABModMapping.h"
#include "models/rmhub/ui/Route.h"
#include "models/tk210/ui/Configuration_TK210.h"
#include "tests/shell/ShellFixture.h"

namespace zorvex::testing {
namespace {

// The expected colours are written out here instead of being read from the application, so a
// change of the palette or of the mark shows up as a failure.
const QColor kWindow(0x16, 0x1d, 0x27);
const QColor kFocusMark(0xff, 0xb8, 0x2e);
// The least contrast that WCAG level AA allows for text of normal size.
constexpr double kAa = 4.5;

// The rows of a table dialog.
struct Page : RouteTableHost, MapTableHost {
    // The tables live in the host and the dialogs are given the host, so the page has to outlive
    // the dialogs made with it.
    RmHubTableEdit::RouteTable routes;
    RmHubTableEdit::MapTable maps;
    RmHubTableEdit::RouteTable& RouteRows() override { return routes; }
    bool ChannelBEnabled() const override { return true; }
    void RouteRowsChanged() override {}
    RmHubTableEdit::MapTable& MapRows() override { return maps; }
    void MapRowsChanged() override {}
};

class LookTest : public ShellTest {
protected:
    // The base class goes first, and the state the screens read is set on top of it. Each test
    // starts with a new RM-HUB configuration, so rows cannot carry over from one test to the next.
    void SetUp() override {
        ShellTest::SetUp();
        RmHubConfig() = NewRmHubConfig(kRmHubAsciiVariant);
        AppState().ModelName = "TK210";
        AppState().LinkSpeedText = "9600";
        AppState().LedPatternText = "";
        AppState().ComPortNumber = 0;  // no such port: the Offline Manager shows nothing
    }
    void TearDown() override {
        // The download timer is started through static functions and belongs to no member of the
        // fixture, so it is stopped here before the base class clears up.
        DownloadingMsg::StopDownloadTimer();
        ShellTest::TearDown();
    }
    QWidget* Shown(QWidget* w) {
        // Showing a widget only posts part of the work. Handling the events here lets layout and
        // styling finish before a test reads sizes, colours or pixels.
        w->show();
        QApplication::processEvents();
        return w;
    }
    // One window of each kind that takes the application palette.
    QWidget* Make(const std::string& kind) {
        if (kind == "message box") {
            // Goes through the real seam, since the fixture's own one records messages instead of
            // showing them.
            real_.ask("UNABLE TO OPEN COM PORT,  Error: Error (2): CommOpen (CreateFile) - No such file or directory",
                      "INVALID COM PORT!!! Please Select Again.", Seam::Icon::Information, Seam::Buttons::Ok, {});
            // The box is not taken from the call, so it is looked for among the open windows. The
            // first one found is returned, which is why a test closes its box before asking for
            // another.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w)) return Shown(box);
            return nullptr;
        }
        if (kind == "file dialog")
            return Shown(QtUiSeam::MakeFileDialog(
                {"Select Configuration File", "TK210 Configuration Files (*.cfg)|*.cfg|All Files (*.*)|*.*", ""}, false,
                nullptr));
        if (kind == "Offline Manager") return Shown(new OfflineMngr);
        if (kind == "downloading dialog") {
            // The dialog is fetched from Current after the timer has been started, as the start
            // call is not used to get it.
            DownloadingMsg::StartDownloadTimer(5000);
            return Shown(DownloadingMsg::Current());
        }
        if (kind == "route dialog") return Shown(new Route(page_, RmHubTableEdit::RouteMode::Add));
        if (kind == "mapping dialog") return Shown(new ABModMapping(page_, RmHubTableEdit::MapMode::Add));
        if (kind == "product menu") return Shown(new ProductMenu);
        if (kind == "main menu") return Shown(new MainMenu);
        if (kind == "wizard") return Shown(new Configuration_TK210);
        // An unknown kind gives null, which the callers that loop over kinds turn into a failure
        // with the kind in its trace.
        return nullptr;
    }

    QtUiSeam real_;
    Page page_;
};

// The windows that must take the plain palette. The menus and the wizard, which Make can also
// build, are left out of the colour check.
const std::vector<std::string> kPaletteWindows = {"message box",        "file dialog",  "Offline Manager",
                                                  "downloading dialog", "route dialog", "mapping dialog"};

// The most frequent colour of a line of pixels, and the one that stands
// out most from it: a label's background and its text.
std::pair<QColor, QColor> BackgroundAndText(const QImage& image, int y) {
    // Counts the colours along the one line y. That line crosses the label, but the face fills
    // more of it than the letters do, so the most frequent colour is the background.
    std::map<QRgb, int> counts;
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    QRgb background = counts.begin()->first;
    for (const auto& [colour, n] : counts)
        if (n > counts[background]) background = colour;
    // Starts equal to the background, so a picture of one colour returns it twice. The contrast is
    // then 1, and a check for legible text fails as it should.
    QColor text = QColor(background);
    // Searches only the middle half of the height, to keep the upper and lower borders from
    // passing as text. For a height of 30 these are rows 7 to 21.
    for (int row = image.height() / 4; row < image.height() * 3 / 4; ++row)
        for (int x = 0; x < image.width(); ++x)
            if (Look::ContrastRatio(image.pixel(x, row), background) > Look::ContrastRatio(text, background))
                text = image.pixel(x, row);
    return {QColor(background), text};
}

TEST_F(LookTest, WindowsWithoutPicturesTakeThePaletteAndKeepTheirTextLegible) {
    for (const std::string& kind : kPaletteWindows) {
        SCOPED_TRACE(kind);
        QWidget* window = Make(kind);
        ASSERT_NE(window, nullptr);
        const QBrush back = window->palette().brush(QPalette::Window);
        // A background picture would be a texture brush, so a solid one proves that there is none.
        EXPECT_EQ(back.style(), Qt::SolidPattern);
        EXPECT_EQ(back.color(), kWindow);
        int checked = 0;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Controls out of use need no contrast (WCAG exempts them).
            if (!w->isVisibleTo(window) || !w->isEnabled()) continue;
            SCOPED_TRACE(w->objectName().toStdString() + " " + w->metaObject()->className());
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
                // The colour comes from the label's own palette and role, so a label with a
                // palette of its own is judged by what it really uses. It is compared with the
                // window's colour, which lies behind it.
                const QColor text = label->palette().color(label->foregroundRole());
                EXPECT_GE(Look::ContrastRatio(text, kWindow), kAa) << text.name().toStdString();
                ++checked;
            } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                EXPECT_GE(
                    Look::ContrastRatio(edit->palette().color(QPalette::Text), edit->palette().color(QPalette::Base)),
                    kAa);
                ++checked;
            } else if (auto* button = qobject_cast<QPushButton*>(w); button && !button->text().isEmpty()) {
                // Drawn with the image buttons' face: blue, its label white.
                const auto [face, text] = BackgroundAndText(button->grab().toImage(), button->height() / 2);
                // Blue must exceed red by more than 32, which a grey or nearly grey face cannot
                // do. The colours are measured in a picture of the button because its palette need
                // not tell what is drawn.
                EXPECT_GT(face.blue(), face.red() + 0x20) << face.name().toStdString();
                EXPECT_GE(Look::ContrastRatio(text, face), kAa) << text.name().toStdString();
                ++checked;
            }
        }
        // Without this, a window in which no control matched would pass with nothing checked.
        EXPECT_GT(checked, 0);
        window->close();
        Settle();
    }
}

TEST_F(LookTest, ContrastRatioIsWcags) {
    // WCAG adds 0.05 to both luminances: (1 + 0.05) / (0 + 0.05) = 21, the largest ratio there is.
    EXPECT_NEAR(Look::ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    // This grey on white falls just short of 4.5, so a formula that is slightly off would show
    // here.
    EXPECT_NEAR(Look::ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    // The labels' colour on the dialogs' window.
    EXPECT_GE(Look::ContrastRatio(QColor(0x86, 0x8D, 0x83), kWindow), kAa);
}

// Pixels of the focus mark's colour in a picture of the control.
int MarkPixels(QWidget* control) {
    // The picture is taken from the control itself, so a mark drawn outside its rectangle would
    // not be counted.
    const QImage image = control->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The differences of the three channels are added up and must stay below 60, which
            // lets in softened edges. The mark is 255, 184, 46: a pixel of 240, 170, 60 differs by
            // 15 + 14 + 14 = 43 and counts, while white differs by 0 + 71 + 209 = 280 and does
            // not.
            if (std::abs(c.red() - kFocusMark.red()) + std::abs(c.green() - kFocusMark.green()) +
                    std::abs(c.blue() - kFocusMark.blue()) <
                60)
                ++n;
        }
    return n;
}

struct FocusCase {
    const char* screen;
    const char* control;
};

TEST_F(LookTest, TheFocusedControlShowsTheFocusMark) {
    const FocusCase cases[] = {{"product menu", "ConfigureCmd"}, {"product menu", "COMCbo"},
                               {"Offline Manager", "Term"},      {"Offline Manager", "CloseCmd"},
                               {"route dialog", "RemDstLowTxt"}, {"route dialog", "CancelCmd"},
                               {"wizard", "OpenConfigChk"},      {"file dialog", "fileNameEdit"}};
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.control);
        QWidget* screen = Make(c.screen);
        ASSERT_NE(screen, nullptr);
        // Only a control in the active window can have the focus. The assertion on hasFocus below
        // stops the test if that did not work, before any pixels are counted.
        screen->activateWindow();
        QApplication::processEvents();
        auto* control = screen->findChild<QWidget*>(QLatin1String(c.control));
        ASSERT_NE(control, nullptr);
        // Given with the reason that the Tab key has, as a style may draw the focus differently
        // for the mouse.
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(control->hasFocus());
        // The whole outline is twice the width plus the height, so for a control of 95 by 30 the
        // least accepted is 125 out of 250.
        const int focused = MarkPixels(control);
        // A ring round the control: at least half its outline.
        EXPECT_GE(focused, control->width() + control->height());
        control->clearFocus();
        QApplication::processEvents();
        // A few pixels may resemble the mark without the focus. With 250 counted before, at most
        // 25 may remain; the added 1 keeps the limit above zero for small counts.
        EXPECT_LT(MarkPixels(control), focused / 10 + 1);
        screen->close();
        Settle();
    }
}

TEST_F(LookTest, EveryControlAScreenReaderReachesHasAName) {
    for (const char* kind : {"main menu", "product menu", "wizard", "Offline Manager", "route dialog", "mapping dialog",
                             "message box", "file dialog"}) {
        SCOPED_TRACE(kind);
        QWidget* screen = Make(kind);
        ASSERT_NE(screen, nullptr);
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            // The text box of a list that takes typed text is the list's.
            if (!w->isVisibleTo(screen) || w->focusPolicy() == Qt::NoFocus || qobject_cast<QComboBox*>(w->parent()))
                continue;
            // Asks for the interface that a screen reader would be given, so the name is tested as
            // it is read out and not as the widget stores it.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(face, nullptr);
            // A list reads as the item it shows; its name is kept beside.
            const QString name = qobject_cast<QComboBox*>(w) ? w->accessibleName() : face->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty()) << w->objectName().toStdString() << " " << w->metaObject()->className();
            // The caption of an image button is part of its picture, so a screen reader cannot get
            // it from the widget's text. It has to be announced as a button, with the label of the
            // face it shows when released.
            if (auto* button = qobject_cast<ImageButton*>(w)) {
                EXPECT_EQ(face->role(), QAccessible::Button);
                EXPECT_EQ(face->text(QAccessible::Name), Faces::FaceLabel(button->ReleasedFace()));
            }
        }
        screen->close();
        Settle();
    }
}

TEST_F(LookTest, NamesReadAsTheirCaptionOrTheirNamesWords) {
    QWidget* menu = Make("product menu");
    auto face = [&](const char* control) {
        return QAccessible::queryAccessibleInterface(menu->findChild<QWidget*>(QLatin1String(control)));
    };
    EXPECT_EQ(face("ConfigureCmd")->text(QAccessible::Name), "Configure");
    EXPECT_EQ(face("OfflineCmd")->text(QAccessible::Name), "Offline Manager");
    // The press action lets assistive tools work the button without a mouse or key event.
    EXPECT_TRUE(
        face("OfflineCmd")->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The list is labelled by its caption.
    EXPECT_EQ(menu->findChild<QWidget*>(QStringLiteral("COMCbo"))->accessibleName(), "COM Port Selection");
    // The relation must lead to exactly one object, the caption beside the list. This ties the two
    // together, whereas the accessible name above is only a text.
    const auto labels = face("COMCbo")->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->object()->objectName(), "ComPortLbl");
    // The ending for the kind of control goes, and the rest is split before a capital or a number.
    // A run of capitals stays whole, so DHPNodeTxt gives DHP Node. Term has no such ending and
    // stays as it is.
    const std::pair<const char*, const char*> words[] = {
        {"EthIPTxt", "Eth IP"},     {"NodeAddressLst", "Node Address"}, {"Channel2BaudLst", "Channel 2 Baud"},
        {"DHPNodeTxt", "DHP Node"}, {"OpenConfigChk", "Open Config"},   {"Term", "Term"}};
    for (const auto& [objectName, expected] : words) EXPECT_EQ(Look::NameWords(objectName).toStdString(), expected);
}

TEST_F(LookTest, EscapeClosesDialogsAndBoxesButNotTheWizard) {
    // The event is sent to the given widget, and Qt passes a key that the widget ignores on to its
    // parent. Sent to a text field, it therefore tests the way a real key press takes to the
    // dialog.
    auto escape = [](QWidget* w) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        Settle();
    };
    // A closed window may also be deleted. The QPointer then turns null, so deleted and merely
    // hidden both count as closed, and no dead pointer is read.
    QPointer<QWidget> route = Make("route dialog");
    escape(route->findChild<QWidget*>(QStringLiteral("RemDstLowTxt")));
    EXPECT_TRUE(route.isNull() || !route->isVisible());
    QPointer<QWidget> box = Make("message box");
    escape(box);
    EXPECT_TRUE(box.isNull() || !box->isVisible());
    QPointer<QWidget> wizard = Make("wizard");
    escape(wizard);
    // Here both are required: the wizard must still exist and still be on screen, so that a stray
    // key cannot discard the settings entered.
    EXPECT_TRUE(!wizard.isNull() && wizard->isVisible());
}

}  // namespace
}  // namespace zorvex::testing
