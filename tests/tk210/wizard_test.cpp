// The TK210 wizard on real widgets (offscreen): opening defaults, the page
// walk, the mapping page check, the slave panel's handlers, showing an image,
// the Finish refusals and Cancel. Exchanges with a gateway are in e2e_test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>

#include "app/helpers/Controls.h"
#include "app/helpers/Subs.h"
#include "app/state/AppState.h"
#include "config/ParameterImage.h"
#include "models/tk210/Tk210Map.h"
#include "models/tk210/ui/Configuration_TK210.h"
#include "models/wizard/OneInstance.h"
#include "models/wizard/WizardFrame.h"
#include "tests/support/ScriptedSeam.h"
#include "tests/support/WizardFixture.h"

using namespace zorvex;
using zorvex::testing::ScriptedSeam;

namespace {

// Shown, or shown as soon as its page is (not hidden by the screen).
bool Shown(QWidget* w) { return !w->isHidden(); }

// The wizard is already open when a test body starts. A test that changes what the wizard reads
// while opening, such as the COM port choice, has to call Open() again.
class Tk210WizardTest : public zorvex::testing::WizardFixture<Configuration_TK210> {
protected:
    Tk210WizardTest() : WizardFixture("TK210", "9600", 27) {}
    void SetUp() override {
        WizardFixture::SetUp();
        Open();
    }

    // Slots count from 0 in widget names but from 1 on the screen and in messages, so slot 2 here
    // is "Slot 3" to the user.
    QLineEdit* Box(const char* name, int slot) { return Find<QLineEdit>(Indexed(name, slot)); }
    // The texts go in as start address, end address, file and word. They are set in that order,
    // and setText emits textChanged, so a box's handler runs as if the user had typed.
    void FillSlot(int slot, std::array<const char*, 4> texts) {
        const char* names[4] = {"ModStartTxt", "ModEndTxt", "ABFileTxt", "ABWordTxt"};
        for (int f = 0; f < 4; ++f) Box(names[f], slot)->setText(texts[static_cast<size_t>(f)]);
    }
    // The one visible page frame.
    QString VisibleFrame() {
        // Joining the names makes a wrong state fail any comparison with one frame: two visible
        // frames give "A,B" and none gives an empty string. isVisible() is used because a frame
        // counts only if it is really on the screen.
        QStringList shown;
        for (const char* name : {"ConfigFrame", "SerialSettingsFrame", "ProtocolSettingsFrame", "MappingFrame(0)",
                                 "MappingFrame(1)", "MappingFrame(2)", "ApplyFrame"})
            if (Find<QWidget>(name)->isVisible()) shown << name;
        return shown.join(",");
    }
    QColor Colour(const char* label) { return Find<QLabel>(label)->palette().color(QPalette::WindowText); }
};

TEST_F(Tk210WizardTest, OpensOnPageZeroWithTheDefaultImage) {
    // The expected image is copied before the stray word is set. Word 40 belongs to a mapping slot
    // and is 0 by default, so the comparison below fails if opening does not reset the image.
    ParameterImageRecord expected;
    Tk210Map::LoadDefaultImage();
    expected = ParameterImage();
    Word(40).low = 9;  // the wizard clears what an earlier screen left
    Open();

    EXPECT_EQ(wizard->objectName(), "Configuration_TK210");
    EXPECT_EQ(wizard->windowTitle(), "Configure Online Parameters");
    EXPECT_FALSE(wizard->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(wizard->Page(), 0);
    EXPECT_EQ(wizard->LastPage(), 4);
    EXPECT_EQ(VisibleFrame(), "ConfigFrame");
    EXPECT_FALSE(Find<QWidget>("BackCmd")->isVisible());
    // Button faces are told apart by number. Next wears 111 until the last page, where the page
    // walk expects 117.
    EXPECT_EQ(Find<ImageButton>("NextCmd")->ReleasedFace(), 111);
    EXPECT_EQ(Find<ImageButton>("UploadCmd")->ReleasedFace(), 115);
    EXPECT_EQ(Find<ImageButton>("CancelCmd")->ReleasedFace(), 109);
    EXPECT_EQ(Find<QLabel>("DeviceLbl")->text(), "TK210");
    EXPECT_EQ(Colour("OpenConfigLbl"), QColor(0xAC, 0x24, 0x24));
    for (const char* other : {"SerialSetLbl", "ProtoSetLbl", "ModAddrMapLbl", "ApplySetLbl"})
        EXPECT_EQ(Colour(other), QColor(0x86, 0x8D, 0x83)) << other;
    QTimer* timer = Find<QTimer>("TimeOutTmr");
    // The interval is in milliseconds, so the timer runs for 15 seconds and is already running
    // once the wizard is open.
    EXPECT_EQ(timer->interval(), 15000);
    EXPECT_TRUE(timer->isActive());

    for (int w = 0; w < kImageWords; ++w) {
        EXPECT_EQ(Word(w).low, expected.words[static_cast<size_t>(w)].low) << w;
        EXPECT_EQ(Word(w).high, expected.words[static_cast<size_t>(w)].high) << w;
    }
    // Speed code 8 in the default image must reach the list as "9600".
    EXPECT_EQ(List("ChaSpeedLst")->Text(), "9600");
    EXPECT_EQ(List("ChbConnectionLst")->Text(), "RS-232");
    EXPECT_EQ(List("ChaDf1StationAddrLst")->count(), 256);
    EXPECT_EQ(List("ChbModSlaveBroadcastEndLst")->count(), 64);
    // The items are octal, so the last of the 64, at index 63, reads "77".
    EXPECT_EQ(List("ChbModSlaveBroadcastEndLst")->itemText(63), "77");
    // The items run from "1" to "247"; there is none for 0.
    EXPECT_EQ(List("ChbModSlaveSpecificAddrLst")->count(), 247);
    EXPECT_EQ(List("ChbModSlavePlcTypeLst")->Text(), "PLC-5");
    // These controls sit on a page that is not open yet, so isVisible() would be false for all of
    // them. Shown() asks only whether the screen has hidden the control itself.
    EXPECT_TRUE(Shown(Find<QWidget>("ModSlaveFrame")));
    EXPECT_FALSE(Shown(Find<QWidget>("ModMasterFrame")));
    EXPECT_FALSE(Shown(Find<QWidget>("ChbModSlaveSpecificAddrLst")));
    EXPECT_TRUE(Find<QRadioButton>("ChbModMasterNXYYZOpt")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("DownOpt")->isChecked());
    for (int slot = 0; slot < 40; ++slot) {
        EXPECT_EQ(Find<QLabel>(Indexed("SlotNumLbl", slot))->text(), QString::number(slot + 1));
        EXPECT_TRUE(Box("ABWordTxt", slot)->text().isEmpty());
        EXPECT_TRUE(Shown(Find<QCheckBox>(Indexed("FloatChk", slot))));
    }
    // The 40 slots are split over three frames as 14, 14 and 12, and each caption gives the size
    // of the frame it leads to.
    EXPECT_EQ(Find<QPushButton>("NextMappingCmd(1)")->text(), "Next 12 Slots --->");
    EXPECT_EQ(Find<QPushButton>("BackMappingCmd(2)")->text(), "<--- Previous 14 Slots");
}

TEST_F(Tk210WizardTest, TabOrderRunsThroughThePagesAsDesigned) {
    QWidget* w = Find<QWidget>("OpenConfigChk");
    std::vector<QString> order;
    // The focus chain is a ring, so the walk needs a limit. Widgets without a name are skipped, as
    // a control may bring helper widgets of its own into the chain.
    for (int i = 0; i < 40 && w; ++i) {
        order.push_back(w->objectName());
        w = w->nextInFocusChain();
        while (w && w->objectName().isEmpty()) w = w->nextInFocusChain();
    }
    const std::vector<QString> start = {"OpenConfigChk",  "ChaSpeedLst",       "ChaParityLst",     "ChaDataBitsLst",
                                        "ChaStopBitsLst", "ChaHandshakingLst", "ChaConnectionLst", "ChbSpeedLst"};
    EXPECT_EQ(std::vector<QString>(order.begin(), order.begin() + 8), start);
    auto after = [](QWidget* x) {
        QWidget* n = x->nextInFocusChain();
        while (n && n->objectName().isEmpty()) n = n->nextInFocusChain();
        return n ? n->objectName() : QString();
    };
    // These checks cover the joins between groups, where a wrong tab order is most likely to show:
    // slave panel to master panel, one mapping frame to the next, and the last mapping frame to
    // the apply page.
    EXPECT_EQ(after(Find<QWidget>("ChbModSlaveSpecificAddrLst")), "ChbModMasterNXYYZOpt");
    EXPECT_EQ(after(Find<QWidget>("FloatChk(13)")), "NextMappingCmd(0)");
    EXPECT_EQ(after(Find<QWidget>("NextMappingCmd(0)")), "ModStartTxt(14)");
    EXPECT_EQ(after(Find<QWidget>("FloatChk(27)")), "BackMappingCmd(1)");
    EXPECT_EQ(after(Find<QWidget>("BackMappingCmd(1)")), "NextMappingCmd(1)");
    EXPECT_EQ(after(Find<QWidget>("FloatChk(39)")), "BackMappingCmd(2)");
    EXPECT_EQ(after(Find<QWidget>("BackMappingCmd(2)")), "DownOpt");
    EXPECT_EQ(after(Find<QWidget>("DownSaveOpt")), "SaveOpt");
}

TEST_F(Tk210WizardTest, PageWalkForSlaveAndMaster) {
    struct Step {
        const char* action;
        int page;
        const char* frame;
        const char* lit;
    };
    // With the default Slave device type and empty slots, no page holds the user back, so the walk
    // visits all five pages and returns by the same way.
    const std::vector<Step> slave = {
        {"NextCmd", 1, "SerialSettingsFrame", "SerialSetLbl"}, {"NextCmd", 2, "ProtocolSettingsFrame", "ProtoSetLbl"},
        {"NextCmd", 3, "MappingFrame(0)", "ModAddrMapLbl"},    {"NextCmd", 4, "ApplyFrame", "ApplySetLbl"},
        {"BackCmd", 3, "MappingFrame(0)", "ModAddrMapLbl"},    {"BackCmd", 2, "ProtocolSettingsFrame", "ProtoSetLbl"},
        {"BackCmd", 1, "SerialSettingsFrame", "SerialSetLbl"}, {"BackCmd", 0, "ConfigFrame", "OpenConfigLbl"},
    };
    for (const Step& s : slave) {
        Click(s.action);
        EXPECT_EQ(wizard->Page(), s.page) << s.action;
        EXPECT_EQ(VisibleFrame(), s.frame);
        EXPECT_EQ(Colour(s.lit), QColor(0xAC, 0x24, 0x24)) << s.lit;
        EXPECT_EQ(Find<QWidget>("BackCmd")->isVisible(), s.page != 0);
        // On page 4 the same button finishes the wizard, hence its other face.
        EXPECT_EQ(Find<ImageButton>("NextCmd")->ReleasedFace(), s.page == 4 ? 117 : 111);
    }
    EXPECT_EQ(Colour("ApplySetLbl"), QColor(0x86, 0x8D, 0x83));

    // Master passes over the mapping page both ways, and its check does not run.
    FillSlot(0, {"40001", "", "", ""});
    Click("NextCmd");
    Click("NextCmd");
    Choose("ChbModDeviceTypeLst", "Master");
    EXPECT_FALSE(Shown(Find<QWidget>("ModSlaveFrame")));
    EXPECT_TRUE(Shown(Find<QWidget>("ModMasterFrame")));
    Click("NextCmd");
    // From page 2 the wizard goes straight to 4, and Back below goes from 4 straight to 2.
    EXPECT_EQ(wizard->Page(), 4);
    EXPECT_EQ(VisibleFrame(), "ApplyFrame");
    Click("BackCmd");
    EXPECT_EQ(wizard->Page(), 2);
    EXPECT_EQ(VisibleFrame(), "ProtocolSettingsFrame");
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(Tk210WizardTest, EnteringTheMappingPageShowsTheFirstFourteenSlots) {
    for (int i = 0; i < 3; ++i) Click("NextCmd");
    // These buttons change the frame within the mapping page, while NextCmd and BackCmd change the
    // page.
    Find<QPushButton>("NextMappingCmd(0)")->click();
    EXPECT_EQ(VisibleFrame(), "MappingFrame(1)");
    Find<QPushButton>("NextMappingCmd(1)")->click();
    EXPECT_EQ(VisibleFrame(), "MappingFrame(2)");
    Find<QPushButton>("BackMappingCmd(2)")->click();
    Find<QPushButton>("NextMappingCmd(1)")->click();
    // The page is left while its third frame is showing, so a wizard that remembered the frame
    // would come back to MappingFrame(2).
    Click("BackCmd");
    Click("NextCmd");
    EXPECT_EQ(VisibleFrame(), "MappingFrame(0)");
}

TEST_F(Tk210WizardTest, MappingPageCheckKeepsTheUserOnThePage) {
    struct Case {
        std::array<const char*, 4> slot;
        const char* message;  // nullptr: the page advances
    };
    // A slot counts as used once it has a start address: then the other boxes must be filled and
    // the end address must be acceptable. With no start address the other boxes are ignored, which
    // is why the fourth case advances.
    const std::vector<Case> cases = {
        {{"40001", "", "", ""}, "Missing Entry Detected"},
        {{"40001", "40010", "7", ""}, "Missing Entry Detected"},
        {{"40001", "50000", "7", "0"}, "Invalid Entry Detected"},
        {{"", "40010", "7", "0"}, nullptr},
        {{"40001", "40010", "7", "0"}, nullptr},
    };
    for (const Case& c : cases) {
        // A new wizard gives each case empty slots; otherwise a bad slot from the case before
        // would still be refused.
        Open();
        for (int i = 0; i < 3; ++i) Click("NextCmd");
        seam.messages.clear();
        // Slot 33 is in the third frame while the first one is showing, so the check has to look
        // at slots the user cannot see.
        FillSlot(33, c.slot);
        Click("NextCmd");
        if (c.message) {
            ASSERT_EQ(seam.messages.size(), 1u) << c.slot[0];
            EXPECT_EQ(seam.messages[0].text, c.message);
            EXPECT_EQ(seam.messages[0].title, "Error!");
            EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);
            EXPECT_EQ(wizard->Page(), 3);
            // Back and Next again runs the check again.
            Click("BackCmd");
            // Back went to page 2, so the first Next returns to page 3 without a check, and the
            // second one runs it and adds the second message.
            Click("NextCmd");
            Click("NextCmd");
            EXPECT_EQ(seam.messages.size(), 2u);
            EXPECT_EQ(wizard->Page(), 3);
        } else {
            // messages[0] is read only if the check fails, which means there is a message. On
            // success the streamed text is not evaluated, so the empty list is not indexed.
            EXPECT_TRUE(seam.messages.empty()) << c.slot[0] << " " << seam.messages[0].text;
            EXPECT_EQ(wizard->Page(), 4);
        }
    }
}

TEST_F(Tk210WizardTest, MappingBoxesStoreAtOnceAndABoxBeyond32BitsEmpties) {
    // The boxes take loose number text: spaces are dropped, "&H1F" is hexadecimal for 31, and
    // "13.5" is rounded to 14.
    FillSlot(4, {"40001", " 4 0 0 1 0", "&H1F", "13.5"});
    // A slot takes five words from 24 on: start, end, file, word and the floating point flag. Slot
    // 4 therefore begins at word 44.
    const int base = 24 + 5 * 4;
    // The low byte comes first: 156 * 256 + 65 = 40001.
    EXPECT_EQ(Word(base).low, 65);
    EXPECT_EQ(Word(base).high, 156);
    EXPECT_EQ(CombineBytes(Word(base + 1).low, Word(base + 1).high), 40010);
    EXPECT_EQ(Word(base + 2).low, 31);
    EXPECT_EQ(Word(base + 3).low, 14);
    // A number too large for 32 bits empties the box, and the stored word must follow it to 0
    // instead of keeping the earlier 31.
    Box("ABFileTxt", 4)->setText("1e20");
    EXPECT_TRUE(Box("ABFileTxt", 4)->text().isEmpty());
    EXPECT_EQ(Word(base + 2).low, 0);
    Find<QCheckBox>("FloatChk(4)")->click();
    EXPECT_EQ(Word(base + 4).low, 1);
}

TEST_F(Tk210WizardTest, Plc3HidesTheFloatingPointColumnAndKeepsItsBytes) {
    // Two flags are set in different ways: slot 2 by its check box, and slot 7 straight in the
    // image, where its check box does not know of it. Hiding the column must write to neither, so
    // both stay 1.
    Find<QCheckBox>("FloatChk(2)")->click();
    Word(28 + 5 * 7).low = 1;
    Choose("ChbModSlavePlcTypeLst", "PLC-3");
    EXPECT_EQ(Word(22).low, 1);
    // Each of the three mapping frames has its own column heading, and all three must go with the
    // check boxes.
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(Shown(Find<QWidget>(Indexed("FloatLbl", k))));
    for (int slot = 0; slot < 40; ++slot) EXPECT_FALSE(Shown(Find<QWidget>(Indexed("FloatChk", slot))));
    EXPECT_EQ(Word(28 + 5 * 2).low, 1);
    EXPECT_EQ(Word(28 + 5 * 7).low, 1);
    Choose("ChbModSlavePlcTypeLst", "SLC/MicroLogix/ControlLogix");
    EXPECT_TRUE(Shown(Find<QWidget>("FloatChk(39)")));
    EXPECT_TRUE(Shown(Find<QWidget>("FloatLbl(2)")));
}

TEST_F(Tk210WizardTest, BroadcastYesThenNoHidesTheRangeAndKeepsItsValues) {
    // y() is relative to the parent widget, so it can be read while the protocol page is not
    // showing.
    auto top = [this](const char* name) { return Find<QWidget>(name)->y(); };
    EXPECT_EQ(top("ChbModSlaveSpecificAddrChk"), Subs::TwipsToPixels(1200));
    EXPECT_EQ(top("ChbModSlaveSpecificAddrLst"), Subs::TwipsToPixels(1320));
    Choose("ChbModSlaveBroadcastEnableLst", "Yes");
    const char* range[6] = {"ChbModSlaveBroadcastStartLbl",      "ChbModSlaveBroadcastStartLst",
                            "ChbModSlaveBroadcastStartUnitsLbl", "ChbModSlaveBroadcastEndLbl",
                            "ChbModSlaveBroadcastEndLst",        "ChbModSlaveBroadcastEndUnitsLbl"};
    for (const char* name : range) EXPECT_TRUE(Shown(Find<QWidget>(name))) << name;
    // Both address controls move down by 1080 twips to make room for the range (1200 to 2280, 1320
    // to 2400), and return when it is hidden.
    EXPECT_EQ(top("ChbModSlaveSpecificAddrChk"), Subs::TwipsToPixels(2280));
    EXPECT_EQ(top("ChbModSlaveSpecificAddrLst"), Subs::TwipsToPixels(2400));
    EXPECT_EQ(Find<QLabel>("ChbModSlaveBroadcastEndUnitsLbl")->text(), "Octal");
    Choose("ChbModSlaveBroadcastStartLst", "10");
    Choose("ChbModSlaveBroadcastEndLst", "77");
    EXPECT_EQ(Word(20).high & 4, 4);
    Choose("ChbModSlaveBroadcastEnableLst", "No");
    for (const char* name : range) EXPECT_FALSE(Shown(Find<QWidget>(name))) << name;
    EXPECT_EQ(top("ChbModSlaveSpecificAddrChk"), Subs::TwipsToPixels(1200));
    // "No" clears only bit 4. The range in word 21 stays at 8 and 63, so a later "Yes" brings back
    // what the user had chosen.
    EXPECT_EQ(Word(20).high & 4, 0);
    EXPECT_EQ(Word(21).low, 8);
    EXPECT_EQ(Word(21).high, 63);
    EXPECT_EQ(List("ChbModSlaveBroadcastEndLst")->Text(), "77");

    // The check box controls both the list's visibility and bit 32, while the address itself goes
    // to word 20's low byte.
    Find<QCheckBox>("ChbModSlaveSpecificAddrChk")->click();
    EXPECT_TRUE(Shown(Find<QWidget>("ChbModSlaveSpecificAddrLst")));
    EXPECT_EQ(Word(20).high & 32, 32);
    Choose("ChbModSlaveSpecificAddrLst", "247");
    EXPECT_EQ(Word(20).low, 247);
}

TEST_F(Tk210WizardTest, ShowingAnImageKeepsValuesNoControlCanShow) {
    // The words are set behind the controls' backs and then shown. Filling a control can set off
    // its change handler, so the point is that showing an image must not write the control's own
    // idea of the value back.
    Word(20).low = 250;        // specific address no item shows
    Word(20).high = 32 | 128;  // respond to it; bit 128 unused
    // The list ends at 63, which is "77" in octal, so 70 has no item.
    Word(21).low = 70;         // broadcast start beyond "77"
    Word(28 + 5 * 6).low = 5;  // floating point byte above 1
    Word(8).low = 14;          // speed code without a text
    SplitWord(40001, Word(24 + 5 * 6).low, Word(24 + 5 * 6).high);
    // Puts the list on a real item first. If showing the image failed to drop that selection, the
    // list would still read "PLC-3" for a type code of 9.
    Choose("ChbModSlavePlcTypeLst", "PLC-3");
    // Typing stores 12 in word 26 + 45 = 71, and the next line zeroes it again. A slot whose words
    // are all 0 is left alone when an image is shown, so the typed text stays.
    Box("ABFileTxt", 9)->setText("12");  // slot 10 stays as typed: its words are 0 again below
    Word(26 + 5 * 9).low = 0;
    Word(22).low = 9;  // PLC type without a text
    wizard->Parameter_Setup_TK();

    // Index -1 is Qt's way of saying that nothing is selected.
    EXPECT_EQ(List("ChbModSlaveSpecificAddrLst")->currentIndex(), -1);
    EXPECT_EQ(Word(20).low, 250);
    EXPECT_EQ(List("ChbModSlaveBroadcastStartLst")->currentIndex(), -1);
    EXPECT_EQ(Word(21).low, 70);
    // A list shows what will be sent: no selection rather than what it
    // showed before, the stored value kept until the user chooses.
    EXPECT_EQ(List("ChbModSlavePlcTypeLst")->currentIndex(), -1);
    EXPECT_EQ(Word(22).low, 9);
    EXPECT_EQ(List("ChaSpeedLst")->currentIndex(), -1);
    EXPECT_EQ(Word(8).low, 14);
    EXPECT_EQ(Word(20).high, 32 | 128);
    EXPECT_TRUE(Shown(Find<QWidget>("ChbModSlaveSpecificAddrLst")));

    auto* floatChk = Find<QCheckBox>("FloatChk(6)");
    // The half-checked state stands for a byte that is neither 0 nor 1. It comes only from a shown
    // image: the clicks below go to checked and then to unchecked, storing 1 and 0.
    EXPECT_EQ(floatChk->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Word(28 + 5 * 6).low, 5);
    EXPECT_EQ(Box("ModStartTxt", 6)->text(), "40001");
    // Slot 6 has a start address, so it is in use and its end address of 0 is shown as "0", not as
    // an empty box.
    EXPECT_EQ(Box("ModEndTxt", 6)->text(), "0");
    EXPECT_EQ(Box("ABFileTxt", 9)->text(), "12");
    floatChk->click();
    EXPECT_EQ(floatChk->checkState(), Qt::Checked);
    EXPECT_EQ(Word(28 + 5 * 6).low, 1);
    floatChk->click();
    EXPECT_EQ(floatChk->checkState(), Qt::Unchecked);
    EXPECT_EQ(Word(28 + 5 * 6).low, 0);

    // A list without a selection must still take a new choice and replace the stored code 14.
    Choose("ChaSpeedLst", "19200");
    EXPECT_EQ(Word(8).low, 9);

    // A stored specific address of 0 shows "1".
    Word(20).low = 0;
    wizard->Parameter_Setup_TK();
    EXPECT_EQ(List("ChbModSlaveSpecificAddrLst")->Text(), "1");
}

TEST_F(Tk210WizardTest, WithoutAComPortTheDownloadOptionsAreDisabledButKeepTheirChoice) {
    AppState().ComPortSelection = "None";
    // The wizard from SetUp() was opened with the earlier port choice, so it has to be opened
    // again to see "None".
    Open();
    for (const char* name : {"DownOpt", "DownSaveOpt", "DownOptLbl", "DownSaveOptLbl"})
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(Find<QWidget>("SaveOpt")->isEnabled());
    // Disabling an option does not uncheck it, so the disabled DownOpt is still the one selected.
    EXPECT_TRUE(Find<QRadioButton>("DownOpt")->isChecked());
    EXPECT_TRUE(Find<QWidget>("UploadCmd")->isHidden());
}

TEST_F(Tk210WizardTest, OptionLabelsSelectTheirOptions) {
    GoToLastPage();
    // The signal is emitted directly, without a mouse click, which also works for
    // OpenConfigChkLbl, whose page is not showing by then.
    Find<ClickLabel>("SaveOptLbl")->clicked();
    EXPECT_TRUE(Find<QRadioButton>("SaveOpt")->isChecked());
    Find<ClickLabel>("DownSaveOptLbl")->clicked();
    EXPECT_TRUE(Find<QRadioButton>("DownSaveOpt")->isChecked());
    // DownOpt is selected when the wizard opens, so its label is tried after the others have moved
    // the choice away; tried first, it would prove nothing.
    Find<ClickLabel>("DownOptLbl")->clicked();
    EXPECT_TRUE(Find<QRadioButton>("DownOpt")->isChecked());
    Find<ClickLabel>("OpenConfigChkLbl")->clicked();
    EXPECT_TRUE(Find<QCheckBox>("OpenConfigChk")->isChecked());
}

TEST_F(Tk210WizardTest, MappingNumberBeyondTheWordIsRefusedAtFinish) {
    for (int i = 0; i < 3; ++i) Click("NextCmd");
    Box("ModStartTxt", 2)->setText("40001");
    // 70000 fits in 32 bits, so the box keeps it, but a word of two bytes holds at most 65535.
    Box("ModEndTxt", 2)->setText("70000");
    Box("ABFileTxt", 2)->setText("7");
    Box("ABWordTxt", 2)->setText("0");
    Click("BackCmd");
    // Choosing Master makes the wizard pass over the mapping page, so its check cannot stop the
    // number and it is left to Finish to refuse it.
    Choose("ChbModDeviceTypeLst", "Master");
    Click("NextCmd");
    ASSERT_EQ(wizard->Page(), 4);
    Find<QRadioButton>("SaveOpt")->setChecked(true);
    // A path is ready in case the dialog opens. The empty dialog list below shows that the refusal
    // comes before the user is asked for a file.
    seam.paths.push_back((std::filesystem::temp_directory_path() / "tk210-refused.cfg").string());
    Click("NextCmd");
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text,
              "Slot 3, Modbus End Address, holds a number that does not fit the gateway's word. "
              "Set Modbus Device Type to \"Slave\" and correct it on the Address Mapping page.");
    EXPECT_EQ(seam.messages[0].title, "Error!");
    EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);
    EXPECT_TRUE(seam.dialogs.empty());
    EXPECT_EQ(wizard->Page(), 4);
    EXPECT_TRUE(wizard->isVisible());
}

TEST_F(Tk210WizardTest, SaveOptionWritesTheFileAndCloses) {
    const std::string path = (std::filesystem::temp_directory_path() / "tk210-wizard-save.cfg").string();
    // A file left by an earlier run would break the check that a cancelled dialog writes nothing.
    std::filesystem::remove(path);
    GoToLastPage();
    Find<QRadioButton>("SaveOpt")->setChecked(true);
    seam.paths.push_back(std::nullopt);  // cancelled: stays
    Click("NextCmd");
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_FALSE(std::filesystem::exists(path));
    seam.paths.push_back(path);
    Click("NextCmd");
    // One dialog was cancelled and one accepted, so the request of interest is the second.
    ASSERT_EQ(seam.dialogs.size(), 2u);
    EXPECT_TRUE(seam.dialogs[1].save);
    EXPECT_EQ(seam.dialogs[1].request.title, "Save Configuration File");
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(seam.messages.empty());  // no prompt, no success message
    EXPECT_FALSE(wizard->isVisible());
    // A widget that asks for deferred deletion is destroyed only when that event is handled. No
    // event loop is running here, so the test delivers it by hand, and the guarded pointer then
    // turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(wizard.isNull());
    std::filesystem::remove(path);
}

// A save that fails says why and leaves the wizard on its apply page; with
// "Download and Save Configuration" nothing is downloaded.
TEST_F(Tk210WizardTest, AFailedSaveIsReportedAndTheWizardStaysOnTheApplyPage) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tk210-save-target-" + std::to_string(getpid()) + ".cfg");
    // Opening a folder for writing fails whatever rights the user has, so the failure does not
    // depend on permissions. The process id in the name keeps parallel runs apart.
    std::filesystem::create_directories(folder);  // a folder where the file should go
    const std::string failure = "The configuration could not be saved to " + folder.string() + ".\r\nIs a directory";
    GoToLastPage();
    // Both options run in the same wizard, which is possible only because the first failure leaves
    // it open on the apply page.
    for (const char* option : {"SaveOpt", "DownSaveOpt"}) {
        SCOPED_TRACE(option);
        seam.messages.clear();
        Find<QRadioButton>(option)->setChecked(true);
        // Each attempt opens a save dialog of its own, so each needs its own path.
        seam.paths.push_back(folder.string());
        Click("NextCmd");
        ASSERT_FALSE(seam.messages.empty());
        EXPECT_EQ(seam.messages.back().text, failure);
        EXPECT_EQ(seam.messages.back().title, "Error!");
        EXPECT_EQ(seam.messages.back().icon, Seam::Icon::Critical);
        // Only the Configure prompt before it, and no download after it.
        EXPECT_EQ(seam.messages.size(), std::string(option) == "SaveOpt" ? 1u : 2u);
        EXPECT_EQ(wizard->Page(), 4);
        EXPECT_TRUE(wizard->isVisible());
    }
    std::filesystem::remove(folder);
}

TEST_F(Tk210WizardTest, CancelClosesAtOnceFromAnyPage) {
    Click("NextCmd");
    Click("NextCmd");
    Click("CancelCmd");
    // Closing is checked together with the empty message list: Cancel asks for no confirmation,
    // even in the middle of the walk.
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(seam.messages.empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(wizard.isNull());
}

TEST_F(Tk210WizardTest, OpeningAgainWhileOpenShowsTheSameScreen) {
    QPointer<Configuration_TK210> first = ShowOneInstance<Configuration_TK210>(nullptr);
    // Moves the screen away from its opening state, so that the same screen (page 1, 19200) can be
    // told from a new one (page 0, 9600).
    first->findChild<DropDownList*>("ChaSpeedLst")->SelectText("19200");
    first->Next();
    EXPECT_EQ(ShowOneInstance<Configuration_TK210>(nullptr), first.data());
    EXPECT_EQ(first->Page(), 1);
    EXPECT_EQ(first->findChild<DropDownList*>("ChaSpeedLst")->Text(), "19200");
    // Opening a wizard resets the image to speed code 8, so the 9 here shows that the second call
    // did not run the opening steps again.
    EXPECT_EQ(Word(8).low, 9);
    first->Cancel();
    // Until this event is handled the cancelled screen still exists. The next call is meant to
    // find none and build a new one, so the test stops if the pointer is not null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first.isNull());
    Configuration_TK210* again = ShowOneInstance<Configuration_TK210>(nullptr);
    EXPECT_EQ(again->Page(), 0);
    EXPECT_EQ(again->findChild<DropDownList*>("ChaSpeedLst")->Text(), "9600");
    // The new screen has loaded the defaults again, so the 19200 chosen earlier is gone from the
    // image as well as from the list.
    EXPECT_EQ(Word(8).low, 8);
    // This screen has no parent to delete it and was not cancelled, so the test frees it itself.
    delete again;
}

}  // namespace
