// The shared screen helpers on real widgets: image buttons, the drop-down
// list, the wizard buttons, the Configure prompt, the address check, the
// withheld close box, the busy guard and the file filter of the Qt dialogs.
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <fstream>
#include <optional>

#include "app/helpers/BusyCursor.h"
#include "app/helpers/BusyGuard.h"
#include "app/helpers/QtUiSeam.h"
#include "app/helpers/Subs.h"
#include "app/state/Busy.h"
#include "app/state/ProductCatalogue.h"
#include "resources/Faces.h"
#include "tests/shell/ShellFixture.h"

namespace zorvex::testing {
namespace {

using HelpersTest = ShellTest;

// Delivers the event directly and returns when it has been handled, so the result can be checked
// on the next line. The buttons argument is the state after the event, as Qt defines it: left is
// down after a press and none is down after a release.
void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// Sends a press without a release, so what a test sees after it was done on the press alone.
void Key(QWidget* w, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// Faces go in pairs: an odd number is the released face and the next even number its pressed twin,
// such as 111 and 112 for Next. Both must have one size, or a button would change its extent while
// held down.
TEST_F(HelpersTest, EveryFaceHasItsSizeAndAPressedTwin) {
    const struct {
        int face;
        const char* label;
        QSize size;
    } cases[] = {{101, "About", {95, 30}},
                 {107, "RM-HUB", {162, 35}},
                 {111, "Next", {70, 26}},
                 {115, "Upload Settings", {137, 26}},
                 {123, "Return to Product Selection", {232, 30}},
                 {129, "Send Firmware File", {171, 30}},
                 {141, "AB Ethernet, Modbus", {162, 35}},
                 {143, "Traffic", {95, 30}}};
    for (const auto& c : cases) {
        EXPECT_EQ(Faces::FaceLabel(c.face), c.label);
        EXPECT_EQ(Faces::FaceSize(c.face), c.size) << c.face;
        EXPECT_EQ(Faces::FaceSize(c.face + 1), c.size) << c.face + 1;
    }
    // Walks all 44 faces, 22 pairs. Each must load, and at each odd number the picture must differ
    // from that of its twin, as otherwise a press would not be seen.
    for (int face = 101; face <= 144; ++face) {
        const QImage image = Faces::Face(face).toImage();
        ASSERT_FALSE(image.isNull()) << face;
        if (face % 2 == 1) {
            EXPECT_NE(image, Faces::Face(face + 1).toImage()) << "pressed face of " << face;
        }
    }
    // Just outside the range at either end, a face is a null pixmap and a size is invalid; neither
    // call fails in another way.
    EXPECT_TRUE(Faces::Face(145).isNull());
    EXPECT_FALSE(Faces::FaceSize(100).isValid());
}

TEST_F(HelpersTest, ImageButtonShowsPressedFaceWhileDownAndClicksOnRelease) {
    QWidget screen;
    ImageButton button(&screen, "NextCmd", Faces::NextFace);
    int clicks = 0;
    QObject::connect(&button, &ImageButton::clicked, [&] { ++clicks; });
    const QPoint inside = button.rect().center();

    Mouse(&button, QEvent::MouseButtonPress, inside);
    EXPECT_TRUE(button.ShowingPressed());
    EXPECT_EQ(clicks, 0);
    // The click belongs to the release: the count was still 0 after the press and becomes 1 here.
    Mouse(&button, QEvent::MouseButtonRelease, inside);
    EXPECT_FALSE(button.ShowingPressed());
    EXPECT_EQ(clicks, 1);

    // Released outside: no click.
    Mouse(&button, QEvent::MouseButtonPress, inside);
    // The point lies up and to the left of the button's own origin, so the release falls outside
    // and cancels the press.
    Mouse(&button, QEvent::MouseButtonRelease, QPoint(-5, -5));
    EXPECT_EQ(clicks, 1);

    Key(&button, Qt::Key_Space);
    Key(&button, Qt::Key_Return);
    // One click from the mouse and one from each key: 1 + 2 = 3.
    EXPECT_EQ(clicks, 3);

    button.setEnabled(false);
    // A disabled button must ignore all three ways in: Click called from code, the mouse and the
    // keyboard. The count therefore stays at 3.
    button.Click();
    Mouse(&button, QEvent::MouseButtonPress, inside);
    Mouse(&button, QEvent::MouseButtonRelease, inside);
    Key(&button, Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
}

TEST_F(HelpersTest, DropDownSelectionInCodeRunsTheHandlerEvenForTheSameItem) {
    DropDownList list(nullptr, "SpeedLst");
    list.addItems({"9600", "19200"});
    std::vector<QString> seen;
    QObject::connect(&list, &DropDownList::selected, [&](const QString& t) { seen.push_back(t); });
    // Selecting the same text twice must report twice. A handler bound to Qt's currentIndexChanged
    // would miss the second call, since the index does not change.
    list.SelectText("19200");
    list.SelectText("19200");
    list.SelectIndex(0);
    list.SelectText("38400");  // not in the list: nothing selected
    // Four calls give four reports. The last is for a text that the list does not hold: it clears
    // the selection and reports the empty text rather than staying silent.
    EXPECT_EQ(seen, (std::vector<QString>{"19200", "19200", "9600", ""}));
    EXPECT_EQ(list.Text(), "");
    // The user's choice, also of the item already shown.
    list.setCurrentIndex(1);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it by hand to stand for one.
    emit list.activated(1);
    EXPECT_EQ(seen.back(), "19200");
}

TEST_F(HelpersTest, WizardButtonsFollowThePage) {
    QWidget wizard;
    // Starts with the Finish face, so the first case, which expects 111, passes only if the call
    // really changes it.
    auto* next = new ImageButton(&wizard, "NextCmd", Faces::FinishFace);
    auto* back = new ImageButton(&wizard, "BackCmd", Faces::BackFace);
    // isVisible is true only when the parents are shown as well, so the wizard has to be on screen
    // before the Back button is checked.
    wizard.show();
    struct Case {
        int16_t page, last;
        int nextFace;
        bool backShown;
    };
    // Next turns into Finish (117) on the last page, as for page 3 of 3, but not when that is also
    // page 0: page 0 of 0 keeps 111. Back is hidden on page 0 and shown on the later pages.
    for (const Case& c :
         {Case{0, 3, 111, false}, Case{1, 3, 111, true}, Case{3, 3, 117, true}, Case{0, 0, 111, false}}) {
        Subs::SetWizardButtons(&wizard, c.page, c.last);
        EXPECT_EQ(next->ReleasedFace(), c.nextFace) << c.page << "/" << c.last;
        EXPECT_EQ(back->isVisible(), c.backShown) << c.page << "/" << c.last;
        if (c.backShown) {
            EXPECT_EQ(back->ReleasedFace(), 113);
        }
    }
    Subs::SetWizardButtons(nullptr, 1, 1);  // no screen: nothing to do
}

TEST_F(HelpersTest, ConfigurePromptForTheTk210) {
    // The prompt takes no arguments and names the model in its text, so the catalogue entry is
    // applied first.
    ApplyCatalogueEntry(*FindCatalogueEntry("TK210Cmd"));
    Subs::ShowConfigurePrompt();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text,
              "Press the Configure button on the TK210 before continuing.\r\n"
              "The LED's on the left should have the following pattern:\r\n\n"
              "     CHA:  Red\r\n     CHB:  Green\r\n     CHC:  Red\r\n     Power:  Green");
    EXPECT_EQ(seam.messages[0].title, "Zorvex");
    EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);
    EXPECT_EQ(seam.messages[0].buttons, Seam::Buttons::Ok);
}

TEST_F(HelpersTest, AddressFieldsReportOnlyTheFirstInvalidOne) {
    QWidget screen;
    auto* ip = new QLineEdit(&screen);
    ip->setObjectName("EthIPTxt");
    auto* mask = new QLineEdit(&screen);
    mask->setObjectName("EthSubTxt");
    auto* gateway = new QLineEdit(&screen);
    gateway->setObjectName("EthGateTxt");
    struct Case {
        const char *ip, *mask, *gateway, *message;
    };
    // The fields are checked in the order address, mask, gateway, and the first bad one ends the
    // check. In the third case all three are bad, yet only the address is reported. An empty
    // gateway is accepted; one that is filled in has to be valid. The result is 1 with a message
    // and 0 without.
    for (const Case& c :
         {Case{"192.168.0.1", "255.255.255.0", "", nullptr},
          Case{"192.168.0.1", "255.255.255.0", "192.168.0.254", nullptr},
          Case{"256.1.1.1", "bad", "bad", "An Invalid IP Address has been Entered."},
          Case{"10.0.0.1", "1.2.3", "bad", "An Invalid Subnet Mask has been Entered."},
          Case{"10.0.0.1", "255.0.0.0", "a.b.c.d", "An Invalid Gateway IP Address has been Entered."}}) {
        seam.messages.clear();
        ip->setText(c.ip);
        mask->setText(c.mask);
        gateway->setText(c.gateway);
        EXPECT_EQ(Subs::CheckAddressFields(&screen), c.message ? 1 : 0) << c.ip << " " << c.mask;
        if (!c.message) {
            EXPECT_TRUE(seam.messages.empty());
            continue;
        }
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, c.message);
        EXPECT_EQ(seam.messages[0].title, "Error!");
        EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);
    }
}

TEST_F(HelpersTest, WithheldCloseBoxRefusesEveryCloseUntilRestored) {
    // Refused with -1 when there is no widget and, below, when the widget is a child inside
    // another: only a window has a close box.
    EXPECT_EQ(Subs::EnableCloseBox(nullptr, 0), -1);
    QWidget parent;
    auto* inner = new QWidget(&parent);
    EXPECT_EQ(Subs::EnableCloseBox(inner, 0), -1);

    QDialog dialog;
    new QLabel(&dialog);  // a window with controls already on it
    dialog.show();
    EXPECT_EQ(Subs::EnableCloseBox(&dialog, 0), 0);
    // The calls are not counted: after two withholding calls, the single restoring call below is
    // enough.
    EXPECT_EQ(Subs::EnableCloseBox(&dialog, 0), 0);  // twice is once
    // Qt hides a window when its flags are set anew, so a dialog that was on screen has to be
    // there again after the call.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.close());
    // Escape makes a QDialog call reject, which is a different way out from close, so it is tried
    // separately.
    Key(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());

    // The second argument is a switch: 0 withholds the close box and -1 gives it back. Restoring
    // must not hide the dialog either.
    EXPECT_EQ(Subs::EnableCloseBox(&dialog, -1), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.close());
}

// Three buttons for three histories: start is enabled before the transfer, off is disabled before
// it, and later is disabled by the screen during it. Only start may be enabled at the end.
TEST_F(HelpersTest, BusyGuardGivesBackOnlyWhatItTook) {
    QWidget screen;
    auto* start = new ImageButton(&screen, "UploadCmd", Faces::UploadFace);
    auto* off = new ImageButton(&screen, "BackCmd", Faces::BackFace);
    auto* later = new ImageButton(&screen, "NextCmd", Faces::NextFace);
    off->setEnabled(false);
    auto* guard = new BusyGuard(&screen);
    guard->Guard({start, off, later});
    int clicks = 0;
    QObject::connect(start, &ImageButton::clicked, [&] { ++clicks; });
    {
        // The transfer lasts as long as this object. The guard disables at its construction and
        // gives back when the block ends.
        Busy::TransferScope transfer;
        EXPECT_FALSE(start->isEnabled());
        // The guard has disabled this button already, and Qt signals no change when a state is set
        // again. Enabling it first makes the disabling a real change that the guard can notice.
        later->setEnabled(true);  // the screen's own decision meanwhile
        later->setEnabled(false);
        start->Click();
        Key(start, Qt::Key_Space);
        EXPECT_EQ(clicks, 0);
    }
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(off->isEnabled());
    EXPECT_FALSE(later->isEnabled());
    start->Click();
    EXPECT_EQ(clicks, 1);
}

// A dialog shows a name that is not valid UTF-8 with U+FFFD: what it gives
// back names another file, so it comes back as a lost name, never as
// those other bytes. A UTF-8 name and an empty one come back as they are.
TEST_F(HelpersTest, ADialogsNameIsItsBytesOrLost) {
    QTemporaryDir folder;
    const std::string base = folder.path().toStdString() + "/";
    // The byte E9 alone is not valid UTF-8, while C3 A9 is the letter é. These are two different
    // files whose names look alike to a reader.
    std::ofstream(base + "caf\xE9.cfg") << "x";
    std::ofstream(base + "caf\xC3\xA9.cfg") << "x";
    const QString shown = QFile::decodeName(QByteArray::fromStdString(base + "caf\xE9.cfg"));
    // A precondition: if the decoded name kept its byte in some other form, the checks below would
    // not test the lost case.
    ASSERT_TRUE(shown.contains(QChar::ReplacementCharacter));
    const std::optional<std::string> lost = QtUiSeam::ChosenName(shown);
    ASSERT_TRUE(lost);
    EXPECT_TRUE(Seam::IsLostName(*lost));
    // A valid name makes the round trip: the letter in the QString comes back as the two bytes C3
    // A9.
    EXPECT_EQ(QtUiSeam::ChosenName(folder.path() + QStringLiteral("/caf\u00e9.cfg")), base + "caf\xC3\xA9.cfg");
    EXPECT_EQ(QtUiSeam::ChosenName(QString()), std::nullopt);
}

// During every exchange (a transfer scope, nested or not) the pointer is
// the busy cursor; a box shown meanwhile has the ordinary one; afterwards
// nothing is overridden.
TEST_F(HelpersTest, TheBusyCursorShowsDuringAnExchange) {
    BusyCursor::Install();
    // Gives the shape of the override cursor, or nullopt when none is set, so that no override and
    // a wrong shape can be told apart.
    const auto shape = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
    };
    EXPECT_EQ(shape(), std::nullopt);
    {
        Busy::TransferScope exchange;
        EXPECT_EQ(shape(), Qt::BusyCursor);
        {
            Busy::TransferScope chained;  // the RM350's blocks inside its upload
            EXPECT_EQ(shape(), Qt::BusyCursor);
            // Lifts the busy cursor for its own lifetime. It is destroyed before the nested
            // transfer, and at the end of the inner block the outer transfer is still open, so the
            // pointer is busy again.
            const BusyCursor::BoxScope failureMessage;
            EXPECT_EQ(shape(), std::nullopt);
        }
        EXPECT_EQ(shape(), Qt::BusyCursor);
        // Here the box outlives the exchange, so the calls are made singly instead of through a
        // scope.
        BusyCursor::BoxShown();  // a question still up when the exchange ends
    }
    EXPECT_EQ(shape(), std::nullopt);
    // Closing the box must not bring the busy cursor back, because the exchange it interrupted is
    // over by now.
    BusyCursor::BoxClosed();
    EXPECT_EQ(shape(), std::nullopt);
}

TEST_F(HelpersTest, ClassicFiltersBecomeQtFilters) {
    // A pattern already in the label is not repeated. The pattern for all files becomes a single
    // star, since one with a dot would leave out names that have none.
    EXPECT_EQ(QtUiSeam::QtFilter("TK210 Configuration Files (*.cfg)|*.cfg|All Files (*.*)|*.*"),
              "TK210 Configuration Files (*.cfg);;All Files (*)");
    // A label without a pattern gets it added in brackets, and the semicolon between patterns
    // becomes the space that Qt expects.
    EXPECT_EQ(QtUiSeam::QtFilter("Firmware|*.rom;*.hex"), "Firmware (*.rom *.hex)");
    EXPECT_EQ(QtUiSeam::QtFilter(""), "");
}

}  // namespace
}  // namespace zorvex::testing
