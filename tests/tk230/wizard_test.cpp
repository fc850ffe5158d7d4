// The TK230 wizard on Qt's offscreen platform: its opening, the page walk
// for Slave and Master both ways, the mapping check whatever the device
// type, the broadcast and PLC type rules, and an image shown whatever its
// device type.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "config/ParameterImage.h"
#include "models/tk230/ui/Configuration_TK230.h"
#include "tests/support/WizardFixture.h"

using namespace zorvex;

namespace {

// Drives the wizard with no gateway behind it. The tests change controls and read the image, or
// write the image and call Parameter_Setup_TK to see the controls follow.
class Tk230WizardTest : public zorvex::testing::WizardFixture<Configuration_TK230> {
protected:
    Tk230WizardTest() : WizardFixture("TK230", "19200", 28) {}
    QString Caption(const QString& label) { return Find<QLabel>(label)->text(); }
    QLineEdit* Box(const char* name, int slot) { return Find<QLineEdit>(Indexed(name, slot)); }
    // Shown on its page (or mapping sub-page), whichever page is current.
    bool Visible(const char* name) {
        // Climbs from the widget to its page frame and fails on the first hidden widget on the
        // way. The page frame is recognised before its own hidden state is asked, so a control on
        // a page that is not current still counts as shown; isVisible() would say false there. The
        // widget must sit inside one of these two kinds of frame, otherwise the climb ends in
        // false.
        for (QWidget* w = Find<QWidget>(name); w; w = w->parentWidget()) {
            if (w->objectName() == "ModSettingsFrame" || w->objectName().startsWith("MappingFrame(")) return true;
            if (w->isHidden()) return false;
        }
        return false;
    }
    QString VisibleFrame() {
        // Asks isVisible(), unlike Visible above, because here the page really on screen matters.
        // The result is empty when none of the four frames is shown.
        for (const char* name : {"ConfigFrame", "ModSettingsFrame", "MappingFrame(0)", "ApplyFrame"})
            if (Find<QWidget>(name)->isVisible()) return name;
        return {};
    }
    // Next and Back from each page, and where they went.
    std::vector<int> Walk(int steps, const char* button) {
        // The list starts with the current page, so three clicks give four entries, such as {0, 1,
        // 2, 3}.
        std::vector<int> pages = {wizard->Page()};
        for (int i = 0; i < steps; ++i) {
            Click(button);
            pages.push_back(wizard->Page());
        }
        return pages;
    }
};

TEST_F(Tk230WizardTest, OpensOnPageZeroWithAClearedImage) {
    // Leaves two stray bytes behind, so that the all-zero check below proves that opening clears
    // the image.
    Word(3).low = 9;
    Word(200).high = 4;
    Open();
    EXPECT_EQ(wizard->objectName(), "Configuration_TK230");
    EXPECT_EQ(wizard->windowTitle(), "Configure Online Parameters");
    EXPECT_FALSE(wizard->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(wizard->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    EXPECT_EQ(wizard->minimumSize(), wizard->maximumSize());
    EXPECT_EQ(wizard->Page(), 0);
    EXPECT_EQ(wizard->LastPage(), 3);
    EXPECT_EQ(Find<QTimer>("TimeOutTmr")->interval(), 15000);
    for (int w = 0; w < kImageWords; ++w) ASSERT_TRUE(Word(w).low == 0 && Word(w).high == 0) << "word " << w;

    const std::pair<const char*, const char*> captions[] = {
        {"DeviceLbl", "TK230"},
        {"ModbusParamsLbl", "Modbus Parameters"},
        {"ModProtoSetLbl", "Protocol Settings"},
        {"ModAddrMapLbl", "Address Mapping"},
        {"Label4", "Modbus Settings"},
        {"Label1",
         "The following settings are used to determine the type of Allan-Bradley processor messages will be sent to "
         "and f broadcast messages are to be sent to the Allan-Bradley network."},
        {"ModMasterDDTALbl", "Destination Data Table Address Decoding"},
        {"BroadStartUnitsLbl", "Octal"},
        {"BroadSEndUnitsLbl", "Octal"},
    };
    for (const auto& [label, caption] : captions) EXPECT_EQ(Caption(label), caption) << label;
    EXPECT_EQ(ListText("ModDeviceTypeLst"), "Slave");
    EXPECT_EQ(ListText("PLCTypeLst"), "PLC-5");
    EXPECT_EQ(ListText("BroadcastLst"), "No");
    EXPECT_EQ(ListText("BroadStartLst"), "0");
    // Octal 0 to 77 makes 64 entries, and the item's position is the value stored.
    EXPECT_EQ(Items("BroadEndLst").size(), 64);
    EXPECT_TRUE(Find<QRadioButton>("NXYYZOpt")->isChecked());
    EXPECT_EQ(Find<QRadioButton>("NYXZZOpt")->text(), "Micrologix - NYXZ:Z");
    EXPECT_TRUE(Visible("ModSlaveFrame"));
    EXPECT_FALSE(Visible("ModMasterFrame"));
    // Broadcast starts at "No", which hides its range from the beginning.
    EXPECT_FALSE(Visible("BroadStartLst"));
    EXPECT_TRUE(Visible("FloatChk(0)"));
    // These controls must not exist at all, not merely be hidden, so the lookup is a plain
    // findChild that may return null.
    for (const char* absent : {"ChaSpeedLst", "ChbModProtocolLst", "ChbModSlaveSpecificAddrChk", "SerialSettingsFrame"})
        EXPECT_EQ(wizard->findChild<QWidget*>(absent), nullptr) << absent;
}

TEST_F(Tk230WizardTest, TabOrderPutsTheDeviceTypeFirstAndTheOptionsAfterTheRange) {
    Open();
    const char* order[] = {"OpenConfigChk", "ModDeviceTypeLst", "PLCTypeLst", "BroadcastLst", "BroadStartLst",
                           "BroadEndLst",   "NXYYZOpt",         "NXYZZOpt",   "NYXZZOpt",     "ModStartTxt(0)"};
    QWidget* w = Find<QWidget>(order[0]);
    for (size_t i = 1; i < std::size(order); ++i) {
        // Unnamed widgets in the focus chain are skipped, but a named one between two expected
        // entries fails the comparison.
        w = w->nextInFocusChain();
        while (w && w->objectName().isEmpty()) w = w->nextInFocusChain();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), order[i]);
    }
}

TEST_F(Tk230WizardTest, PageWalkForSlaveAndMasterBothWays) {
    Open();
    EXPECT_EQ(Walk(3, "NextCmd"), std::vector<int>({0, 1, 2, 3}));
    EXPECT_EQ(VisibleFrame(), "ApplyFrame");
    EXPECT_EQ(Walk(3, "BackCmd"), std::vector<int>({3, 2, 1, 0}));

    // The walk back ended on page 0, so this click reaches page 1, where the device type is
    // chosen.
    Click("NextCmd");
    Choose("ModDeviceTypeLst", "Master");
    EXPECT_TRUE(Visible("ModMasterFrame"));
    EXPECT_FALSE(Visible("ModSlaveFrame"));
    // The choice is written to the image at once, without leaving the page.
    EXPECT_EQ(Word(20).high, 2);
    Click("BackCmd");
    // With Master, two clicks are enough to reach page 3.
    EXPECT_EQ(Walk(2, "NextCmd"), std::vector<int>({0, 1, 3}));
    EXPECT_EQ(Walk(2, "BackCmd"), std::vector<int>({3, 1, 0}));
    // Both walks left the mapping slots empty, so this also shows that an empty mapping passes its
    // check without a message.
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(Tk230WizardTest, LeavingTheMappingPageRunsItsCheckWhateverTheDeviceType) {
    Open();
    Click("NextCmd");
    Click("NextCmd");
    ASSERT_EQ(wizard->Page(), 2);
    // A start address alone makes the slot incomplete, so Next reports it and stays on the page.
    Box("ModStartTxt", 0)->setText("40001");
    Click("NextCmd");
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, "Missing Entry Detected");
    EXPECT_EQ(wizard->Page(), 2);

    // An upload that reports Master while the mapping page is shown keeps
    // the page; its slot (start 40001, end 0) is shown and checked.
    Word(20).high = 2;
    // Refreshes the controls from the image, as after an upload.
    wizard->Parameter_Setup_TK();
    EXPECT_EQ(wizard->Page(), 2);
    EXPECT_EQ(ListText("ModDeviceTypeLst"), "Master");
    // This box was blank a moment ago. Now that the image gives the slot a start address, its zero
    // end is shown as a number, so the next check finds a wrong entry instead of a missing one.
    EXPECT_EQ(Box("ModEndTxt", 0)->text(), "0");
    Click("NextCmd");
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].text, "Invalid Entry Detected");
    EXPECT_EQ(wizard->Page(), 2);
}

TEST_F(Tk230WizardTest, BroadcastShowsOrHidesItsSixControlsAndMovesNothing) {
    Open();
    const char* range[] = {"BroadStartLbl", "BroadEndLbl",        "BroadStartLst",
                           "BroadEndLst",   "BroadStartUnitsLbl", "BroadSEndUnitsLbl"};
    std::vector<QRect> places;
    // Geometry is recorded for every widget and compared by position below. This works only while
    // no child widget is added or removed, because findChildren must return the same order.
    for (QWidget* w : wizard->findChildren<QWidget*>()) places.push_back(w->geometry());
    // The second "Yes" shows that the controls come back after being hidden.
    for (const char* choice : {"Yes", "No", "Yes"}) {
        Choose("BroadcastLst", choice);
        for (const char* name : range) EXPECT_EQ(Visible(name), choice[0] == 'Y') << name << " " << choice;
        size_t i = 0;
        for (QWidget* w : wizard->findChildren<QWidget*>()) EXPECT_EQ(w->geometry(), places[i++]);
    }
    Choose("BroadStartLst", "10");
    Choose("BroadEndLst", "77");
    Choose("BroadcastLst", "No");
    // "No" clears bit 4 of the high byte but keeps the range: octal 10 stays as 8 and octal 77 as
    // 63.
    EXPECT_EQ(Word(20).high, 0);
    EXPECT_EQ(Word(21).low, 8);
    EXPECT_EQ(Word(21).high, 63);
}

TEST_F(Tk230WizardTest, Plc3HidesTheFloatingPointColumnAndKeepsItsBytes) {
    Open();
    // Sets the fifth word of slot index 3, which is word 24 + 15 + 4 = 43.
    Find<QCheckBox>("FloatChk(3)")->click();
    Choose("PLCTypeLst", "PLC-3");
    EXPECT_FALSE(Visible("FloatChk(3)"));
    EXPECT_FALSE(Visible("FloatLbl(0)"));
    EXPECT_EQ(Word(22).low, 1);
    // Hiding the column must not clear the flag, so that going back to another PLC type shows the
    // tick again.
    EXPECT_EQ(Word(24 + 5 * 3 + 4).low, 1);
    Choose("PLCTypeLst", "SLC/MicroLogix/ControlLogix");
    EXPECT_TRUE(Visible("FloatChk(3)"));
    EXPECT_EQ(Word(22).low, 2);
}

TEST_F(Tk230WizardTest, AMasterImageShowsItsSlaveSettingsAndSlotsAndKeepsEveryByte) {
    Open();
    Word(20) = {17, 2 | 4 | 1 | 128};  // word 20 low and bits 1, 128: never the TK230's
    Word(21) = {8, 63};
    Word(22) = {1, 2};
    Word(24) = {0x41, 0x9C};  // slot 1: 40001-40020, file 10, word 0
    // 0x9C54 is 40020, low byte first like the start address above.
    Word(25) = {0x54, 0x9C};
    Word(26) = {10, 0};
    Word(28).low = 1;  // floating point
    // Word 8 is one of the fixed words, and 3 is not its fixed low byte of 8. Showing the image
    // must leave the 3 alone; only building the download text replaces it.
    Word(8) = {3, 77};
    // A copy taken before the refresh, to compare with afterwards.
    const ParameterImageRecord uploaded = ParameterImage();
    wizard->Parameter_Setup_TK();

    EXPECT_EQ(ListText("ModDeviceTypeLst"), "Master");
    EXPECT_TRUE(Find<QRadioButton>("NYXZZOpt")->isChecked());
    EXPECT_EQ(ListText("PLCTypeLst"), "PLC-3");
    EXPECT_EQ(ListText("BroadcastLst"), "Yes");
    EXPECT_EQ(ListText("BroadStartLst"), "10");
    EXPECT_EQ(ListText("BroadEndLst"), "77");
    EXPECT_EQ(Box("ModStartTxt", 0)->text(), "40001");
    EXPECT_EQ(Box("ModEndTxt", 0)->text(), "40020");
    EXPECT_EQ(Box("ABFileTxt", 0)->text(), "10");
    EXPECT_EQ(Box("ABWordTxt", 0)->text(), "0");
    EXPECT_TRUE(Find<QCheckBox>("FloatChk(0)")->isChecked());
    // Filling the lists and boxes from the image must not write back through their change
    // handlers. A handler that did so could drop bits 1 and 128 of word 20 or alter word 8.
    for (int w = 0; w < kImageWords; ++w) {
        EXPECT_EQ(Word(w).low, uploaded.words[static_cast<size_t>(w)].low) << "word " << w;
        EXPECT_EQ(Word(w).high, uploaded.words[static_cast<size_t>(w)].high) << "word " << w;
    }

    // Switched to Slave, Finish sends what the pages show.
    Click("NextCmd");
    // Clears only bit 2 of word 20's high byte.
    Choose("ModDeviceTypeLst", "Slave");
    GoToLastPage();
    Find<QRadioButton>("SaveOpt")->setChecked(true);
    Click("NextCmd");  // the save dialog is cancelled; the build is done
    const std::string& text = ParameterImage().ImageText;
    // 224 words of two bytes each.
    ASSERT_EQ(text.size(), 448u);
    // The uploaded 135 less the Master bit 2 gives 133, so the bits that the wizard never edits
    // reach the text.
    EXPECT_EQ(static_cast<unsigned char>(text[2 * 20 + 1]), 4u | 1u | 128u);
    EXPECT_EQ(static_cast<unsigned char>(text[2 * 22]), 1u);
    // The fixed low byte is now in place, while the high byte 77 is still the uploaded one.
    EXPECT_EQ(static_cast<unsigned char>(text[2 * 8]), 8u);
    EXPECT_EQ(static_cast<unsigned char>(text[2 * 8 + 1]), 77u);
    // The high byte of 40001: the slot was sent although the image arrived as a Master's.
    EXPECT_EQ(static_cast<unsigned char>(text[2 * 24 + 1]), 0x9Cu);
}

}  // namespace
