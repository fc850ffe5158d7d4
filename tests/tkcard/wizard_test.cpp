// The TKCARD wizard on Qt's offscreen platform: its opening over a kept
// image, the page walk, the Data Highway mode switch and the flag that keeps
// an uploaded node and speed, values no list item shows, and the frame's
// TKCARD design (no pressed faces, inert option labels).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>

#include "config/ParameterImage.h"
#include "models/tkcard/ui/Configuration_TKCARD.h"
#include "tests/support/WizardFixture.h"

using namespace zorvex;

namespace {

// Drives the wizard through its widgets, found by object name, and compares what they show with
// the words of the process-wide image. A test that cares about the starting image fills it and
// marks its owner before Open, because opening decides then whether the content is kept. Later
// changes to the image reach the screen through Parameter_Setup_TK, while clicks and list choices
// write the other way. Numbers supplies the expected node lists: with last 63 in octal it runs
// from "0" to "77", with last 31 in decimal from "0" to "31".
QStringList Numbers(int last, bool octal) {
    QStringList texts;
    for (int n = 0; n <= last; ++n) texts << QString::number(n, octal ? 8 : 10);
    return texts;
}

class TkcardWizardTest : public zorvex::testing::WizardFixture<Configuration_TKCARD> {
protected:
    TkcardWizardTest() : WizardFixture("TKCARD", "19200", 29) {}
    QString Caption(const char* label) { return Find<QLabel>(label)->text(); }
    // Gives the first visible frame in page order, or an empty string when none is shown.
    QString VisibleFrame() {
        for (const char* name : {"ConfigFrame", "HwyComFrame", "Df1ComFrame", "ApplyFrame"})
            if (Find<QWidget>(name)->isVisible()) return name;
        return {};
    }
};

// With the owner matching the wizard's model the old words stay, and the opening defaults are laid
// over them.
TEST_F(TkcardWizardTest, OpensWithDhPlusDefaultsOverTheKeptImage) {
    for (int w = 0; w < 20; ++w) Word(w) = {100 + w, 200 + w};
    MarkImageOwner("TKCARD");  // an earlier TKCARD upload
    Open();

    EXPECT_EQ(wizard->objectName(), "Configuration_TKCARD");
    EXPECT_EQ(wizard->windowTitle(), "Configure Online Parameters");
    EXPECT_EQ(wizard->Page(), 0);
    EXPECT_EQ(wizard->LastPage(), 3);
    EXPECT_EQ(Find<QTimer>("TimeOutTmr")->interval(), 15000);
    EXPECT_EQ(Caption("DeviceLbl"), "TKCARD");
    EXPECT_TRUE(Find<QRadioButton>("DhpOpt")->isChecked());
    EXPECT_EQ(Caption("HwyParamsLbl"), "DH+ Parameters");
    EXPECT_EQ(Items("HwyNodeLst"), Numbers(63, true));
    EXPECT_EQ(Items("HwySpeedLst"), QStringList({"57.6", "115.2", "230.4"}));
    EXPECT_EQ(ListText("HwyNodeLst"), "1");
    EXPECT_EQ(ListText("HwySpeedLst"), "57.6");
    EXPECT_EQ(Caption("HwyNodeUnitLbl"), "Octal");
    EXPECT_EQ(Caption("HwySpeedUnitLbl"), "kBaud");
    EXPECT_EQ(Items("Df1SpeedLst"),
              QStringList({"300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}));
    EXPECT_EQ(Items("Df1ParityLst"), QStringList({"None", "Even", "Odd"}));
    const std::pair<const char*, const char*> defaults[] = {
        {"Df1SpeedLst", "9600"},   {"Df1ParityLst", "None"},   {"Df1DataBitsLst", "8"},        {"Df1StopBitsLst", "1"},
        {"Df1ErrorChkLst", "BCC"}, {"Df1DupMsgLst", "Ignore"}, {"Df1EmbeddedRespLst", "None"},
    };
    for (const auto& [list, text] : defaults) EXPECT_EQ(ListText(list), text) << list;
    // At -1 the next mode switch is free to reset node and speed.
    EXPECT_EQ(wizard->ApplyNetworkDefaults(), -1);

    // The six bytes stored; every other byte of words 0-19 kept.
    for (int w = 0; w < 20; ++w) {
        // The expectation starts from the fill pattern and is then overridden for the bytes the
        // opening stores.
        int low = 100 + w;
        int high = 200 + w;
        if (w == 6) high = 0;
        if (w == 7) low = 1;
        if (w == 8) low = 8;
        // The comma joins both assignments into one statement, so the if governs low and high
        // alike.
        if (w == 9) low = 8, high = 0;
        if (w == 12) high = 0;
        EXPECT_EQ(Word(w).low, low) << "word " << w;
        EXPECT_EQ(Word(w).high, high) << "word " << w;
    }
}

TEST_F(TkcardWizardTest, AnotherModelsImageIsClearedSoNoneOfItsBytesIsSent) {
    // The pattern gives 1 to 200 in the low half and 2 to 201 in the high half, so it has no zero
    // byte and a leftover cannot pass for a cleared one.
    for (int w = 0; w < 224; ++w) Word(w) = {1 + w % 200, 2 + w % 200};
    MarkImageOwner("TK210");  // a TK210 upload
    Open();
    // The loop covers the whole image, not just the 20 words TKCARD builds, because the other
    // model filled words far beyond those.
    for (int w = 0; w < kImageWords; ++w) {
        const int low = w == 7 ? 1 : (w == 8 || w == 9) ? 8 : 0;
        EXPECT_EQ(Word(w).low, low) << "word " << w;
        EXPECT_EQ(Word(w).high, 0) << "word " << w;
    }
    GoToLastPage();
    Find<QRadioButton>("SaveOpt")->setChecked(true);
    // The answer has to be queued before the click, since the dialog is asked for while the click
    // is being handled.
    seam.paths.push_back(std::nullopt);  // the save dialog cancelled: the build is done all the same
    Click("NextCmd");
    // Twenty words give 40 bytes, the low half of word w at 2*w and the high half right after it.
    std::string expected(40, '\0');
    expected[0] = 4;
    expected[1] = static_cast<char>(0x99);
    expected[2 * 7] = 1;
    expected[2 * 8] = 8;
    expected[2 * 9] = 8;
    // The bytes of words 10, 11 and 13, like the two of word 0, were still zero after opening; the
    // build fills them in.
    expected[2 * 10] = 8;
    expected[2 * 11] = 8;
    expected[2 * 13] = 1;
    EXPECT_EQ(ParameterImage().ImageText, expected);
}

TEST_F(TkcardWizardTest, PagesWalkBothWaysWithoutChecks) {
    Open();
    const char* frames[] = {"ConfigFrame", "HwyComFrame", "Df1ComFrame", "ApplyFrame"};
    const char* labels[] = {"OpenConfigLbl", "HwyComSetLbl", "Df1ComSetLbl", "ApplySetLbl"};
    // On each page exactly one frame is expected and one step label is highlighted, the rest
    // staying grey.
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(wizard->Page(), page);
        EXPECT_EQ(VisibleFrame(), frames[page]);
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(Find<QLabel>(labels[other])->palette().color(QPalette::WindowText),
                      other == page ? QColor(172, 36, 36) : QColor(134, 141, 131));
        // Next is not clicked on the last page, where it would carry out the selected option
        // instead of turning a page.
        if (page < 3) Click("NextCmd");
    }
    EXPECT_EQ(Find<ImageButton>("NextCmd")->ReleasedFace(), 117);
    for (int page = 2; page >= 0; --page) {
        Click("BackCmd");
        EXPECT_EQ(wizard->Page(), page);
    }
    // No message in either direction: no page refused to be left.
    EXPECT_TRUE(seam.messages.empty());
}

// Switching mode swaps the item lists and puts back that mode's defaults: node 1 with 19.2 for
// DH485, node 1 with 57.6 for DH+.
TEST_F(TkcardWizardTest, ModeSwitchResetsNodeAndSpeedAndSetsTheUnits) {
    Open();
    ClickOption("Dh485Opt");
    EXPECT_EQ(Caption("HwyParamsLbl"), "DH485 Parameters");
    EXPECT_EQ(Items("HwyNodeLst"), Numbers(31, false));
    EXPECT_EQ(Items("HwySpeedLst"), QStringList({"4800", "9600", "19.2"}));
    EXPECT_EQ(ListText("HwyNodeLst"), "1");
    EXPECT_EQ(ListText("HwySpeedLst"), "19.2");
    EXPECT_EQ(Caption("HwyNodeUnitLbl"), "Decimal");
    EXPECT_EQ(Caption("HwySpeedUnitLbl"), "kBaud");
    // The switch writes the image as well as the screen: mode 1, node 1 and code 9 for 19.2.
    EXPECT_EQ(Word(6).high, 1);
    EXPECT_EQ(Word(7).low, 1);
    EXPECT_EQ(Word(8).low, 9);

    const std::tuple<const char*, const char*, int> speeds[] = {
        {"4800", "Baud", 7}, {"9600", "Baud", 8}, {"19.2", "kBaud", 9}};
    for (const auto& [text, unit, code] : speeds) {
        // The unit label follows the chosen text, since 19.2 is in kBaud while the other two DH485
        // speeds are in Baud.
        Choose("HwySpeedLst", text);
        EXPECT_EQ(Caption("HwySpeedUnitLbl"), unit) << text;
        EXPECT_EQ(Word(8).low, code) << text;
    }

    // Clicking the mode already selected changes nothing.
    Choose("HwyNodeLst", "25");
    ClickOption("Dh485Opt");
    EXPECT_EQ(ListText("HwyNodeLst"), "25");
    EXPECT_EQ(Word(7).low, 25);

    // Node 25 is not carried over: it would read "31" in octal, but the switch returns to node 1.
    ClickOption("DhpOpt");
    EXPECT_EQ(Items("HwyNodeLst"), Numbers(63, true));
    EXPECT_EQ(ListText("HwySpeedLst"), "57.6");
    EXPECT_EQ(Word(6).high, 0);
    EXPECT_EQ(Word(7).low, 1);
    EXPECT_EQ(Word(8).low, 8);
    Choose("HwyNodeLst", "17");
    // The octal text "17" is stored as 1*8+7 = 15.
    EXPECT_EQ(Word(7).low, 15);
}

TEST_F(TkcardWizardTest, ShowingAnImageKeepsItsNodeAndSpeedAndTheNextSwitchAppliesDefaults) {
    Open();
    struct Case {
        int mode;  // word 6 high
        int node;
        int speed;
        const char* shownNode;
        const char* shownSpeed;
        const char* other;  // the option the user switches to next
    };
    // DH+ is already selected after opening: its action must still run.
    const Case cases[] = {{0, 15, 9, "17", "115.2", "Dh485Opt"}, {1, 12, 7, "12", "4800", "DhpOpt"}};
    // The first round ends by switching to DH485, so the second, with mode 1, also meets an option
    // that is already selected.
    for (const Case& c : cases) {
        Word(6).high = c.mode;
        Word(7).low = c.node;
        Word(8).low = c.speed;
        // Showing the image selects the mode option, and that action would normally reset node and
        // speed. Here it must fill the lists for the mode yet leave the image's own values.
        wizard->Parameter_Setup_TK();
        // The flag is back at -1 once the showing is done; otherwise the user's next switch would
        // keep the old node and speed.
        EXPECT_EQ(wizard->ApplyNetworkDefaults(), -1);
        EXPECT_EQ(ListText("HwyNodeLst"), c.shownNode);
        EXPECT_EQ(ListText("HwySpeedLst"), c.shownSpeed);
        EXPECT_EQ(Items("HwyNodeLst").size(), c.mode == 1 ? 32 : 64);
        EXPECT_EQ(Word(7).low, c.node);
        EXPECT_EQ(Word(8).low, c.speed);

        // A real switch by the user now applies the defaults again, replacing the node just shown
        // with 1.
        ClickOption(c.other);
        EXPECT_EQ(Items("HwyNodeLst").size(), c.mode == 1 ? 64 : 32) << c.other;
        EXPECT_EQ(ListText("HwyNodeLst"), "1");
        EXPECT_EQ(Word(6).high, c.mode == 1 ? 0 : 1);
    }
}

// A list that cannot show a value must stay blank without writing, or looking at an upload would
// change it.
TEST_F(TkcardWizardTest, ValuesNoItemShowsLeaveTheListEmptyAndTheByteKept) {
    Open();
    Word(6).high = 1;
    Word(7).low = 40;  // DH485 nodes end at 31
    Word(8).low = 10;  // a DH+ code
    Word(9).low = 13;  // "230400" is not offered
    wizard->Parameter_Setup_TK();
    EXPECT_EQ(ListText("HwyNodeLst"), "");
    EXPECT_EQ(ListText("HwySpeedLst"), "");
    EXPECT_EQ(ListText("Df1SpeedLst"), "");
    EXPECT_EQ(Word(7).low, 40);
    EXPECT_EQ(Word(8).low, 10);
    EXPECT_EQ(Word(9).low, 13);
    // Picking a listed speed replaces the unlisted 13; 38400 has code 10 in word 9.
    Choose("Df1SpeedLst", "38400");
    EXPECT_EQ(Word(9).low, 10);
}

TEST_F(TkcardWizardTest, ButtonsShowNoPressedFacesAndOptionLabelsDoNothing) {
    Open();
    ImageButton* next = Find<ImageButton>("NextCmd");
    const QPointF centre = QRectF(next->rect()).center();
    // The event is sent straight to the button, so its state can be read between press and
    // release.
    QMouseEvent press(QEvent::MouseButtonPress, centre, next->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(next, &press);
    EXPECT_FALSE(next->ShowingPressed());
    QMouseEvent release(QEvent::MouseButtonRelease, centre, next->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(next, &release);
    EXPECT_EQ(wizard->Page(), 1);  // it still clicks

    // The download option is the one selected on arrival, so it must still be checked after each
    // label's click signal.
    GoToLastPage();
    for (const char* label : {"DownSaveOptLbl", "SaveOptLbl"}) {
        auto* l = Find<ClickLabel>(label);
        emit l->clicked();
        EXPECT_TRUE(Find<QRadioButton>("DownOpt")->isChecked()) << label;
    }
}

}  // namespace
