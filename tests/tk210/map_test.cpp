// The TK210 parameter map: decoding, encoding, the settings table, fixed
// words and the TK210's .cfg file, on the process's ParameterImage.
#include <gtest/gtest.h>

#include <sstream>

#include "config/CfgFile.h"
#include "config/ParameterImage.h"
#include "models/tk210/Tk210Map.h"
#include "tests/support/CfgLines.h"

using namespace zorvex;

namespace {

using zorvex::testing::CfgLines;

// Saves the process's current image as a TK210 file in memory. What the test wrote into the image
// beforehand decides the result.
std::string SavedBody() {
    CfgWriter writer;
    EXPECT_TRUE(TkFamilyMap::SaveFile("TK210", "DMX", writer));
    return writer.Bytes();
}

// The image is one object shared by the whole process, so it is cleared before each test;
// otherwise words set by one test would show up in the next.
class Tk210MapTest : public ::testing::Test {
protected:
    void SetUp() override { ClearImage(); }
};

// A row of the TK210's settings table; fails the test when there is none.
const SettingRow& Row(const std::string& control) {
    const SettingRow* row = Tk210Map::Table().Find(control);
    // Records the failure without ending the test. The empty row returned below keeps the
    // reference valid, and it is static because the caller holds on to it after the return.
    if (!row) ADD_FAILURE() << "no row for " << control;
    static const SettingRow none;
    return row ? *row : none;
}

std::optional<std::string> Shown(const std::string& control) {
    const SettingRow& row = Row(control);
    // The row for an unknown control has no function to call, so the result is then "nothing
    // shown", the same as for a stored value that matches no list item.
    return row.coding.shown ? row.coding.shown() : std::nullopt;
}

TEST_F(Tk210MapTest, FreshImageSavedAtOnceGivesTheKnownBody) {
    // The defaults must come first: loading them sets words such as 6 and 10 back to 0 and would
    // wipe out the fixed values.
    Tk210Map::LoadDefaultImage();
    Tk210Map::SetFixedWords();
    const auto lines = CfgLines(SavedBody());
    // Two heading lines, model and type, then 213 pairs. That is fewer than the 224 words up to
    // word 223, so the file does not hold every word.
    ASSERT_EQ(lines.size(), 2u + 213u);
    EXPECT_EQ(lines[0], "\"TK210\"");
    EXPECT_EQ(lines[1], "\"DMX\"");
    // Each line is "low,high". The 2 is the fixed value of word 6, followed by the defaults of
    // words 7, 8 and 9. Word 0, which holds 4 and 153 by now, does not lead the list.
    const std::vector<std::string> firstTen = {"2,0", "1,0", "8,0", "8,0", "8,0", "0,0", "1,0", "0,0", "0,0", "1,0"};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 12), firstTen);
    EXPECT_EQ(lines.back(), "0,0");  // word 223
}

TEST_F(Tk210MapTest, DefaultImageIsZeroButStationChannelsAndSpecificAddress) {
    // Spoils two words that must end up as 0, to show that loading the defaults clears old
    // contents. Word 240 lies beyond the last word saved to a file, so the clearing has to reach
    // that far as well.
    Word(3).low = 9;
    Word(240).high = 5;
    Tk210Map::LoadDefaultImage();
    for (int w = 0; w < kImageWords; ++w) {
        // Words 7 and 20 default to 1, words 8 and 9 to 8, and the rest to 0.
        const int low = (w == 7 || w == 8 || w == 9 || w == 20) ? (w == 8 || w == 9 ? 8 : 1) : 0;
        EXPECT_EQ(Word(w).low, low) << "word " << w;
        EXPECT_EQ(Word(w).high, 0) << "word " << w;
    }
}

TEST_F(Tk210MapTest, ListSettingsEncodeTheirBitsAndDecodeBack) {
    // These bits add up to 216 and must survive the encoding below, which may change just the bits
    // of its own setting. The 6 in word 12 plays the same part for the error mode.
    Word(20).high = 8 | 16 | 64 | 128;  // bits the TK210 never touches
    Word(12).high = 6;
    Tk210Map::Encode(Tk210Map::Setting::ErrorMode, "CRC");
    Tk210Map::Encode(Tk210Map::Setting::ModbusProtocol, "ASCII");
    Tk210Map::Encode(Tk210Map::Setting::DeviceType, "Master");
    Tk210Map::Encode(Tk210Map::Setting::Broadcast, "Yes");
    Tk210Map::EncodeRespondToSpecificAddress(true);
    Tk210Map::Encode(Tk210Map::Setting::BroadcastStart, "10");
    Tk210Map::Encode(Tk210Map::Setting::BroadcastEnd, "77");
    Tk210Map::Encode(Tk210Map::Setting::SpecificAddress, "247");
    Tk210Map::Encode(Tk210Map::Setting::StationAddress, "255");
    Tk210Map::Encode(Tk210Map::Setting::PlcType, "SLC/MicroLogix/ControlLogix");
    // The option is given by its index from 0, so 1 is the second option, and the index itself is
    // stored in word 22's high byte.
    TkFamilyMap::EncodeDecodingOption(1);
    Row("ChbSpeedLst").coding.write("19200");
    EXPECT_EQ(Word(12).high, 7);
    // The four settings add 1 for ASCII, 2 for Master, 4 for broadcast and 32 for the specific
    // address. With the 216 from before that gives 255.
    EXPECT_EQ(Word(20).high, 8 | 16 | 64 | 128 | 1 | 2 | 4 | 32);
    // The broadcast limits are lists of octal numbers: "10" is stored as 8 in the low byte, and
    // "77" as 7 * 8 + 7 = 63 in the high byte.
    EXPECT_EQ(Word(21).low, 8);
    EXPECT_EQ(Word(21).high, 63);
    EXPECT_EQ(Word(20).low, 247);
    EXPECT_EQ(Word(7).low, 255);
    EXPECT_EQ(Word(22).low, 2);
    EXPECT_EQ(Word(22).high, 1);
    EXPECT_EQ(Word(9).low, 9);
    // Both channels have a speed of their own. Setting channel B's in word 9 must leave word 8 at
    // 0.
    EXPECT_EQ(Word(8).low, 0);

    using Text = std::optional<std::string>;
    // Read back through the table rows, although most values were written with Encode: the two
    // ways must agree on word, bits and text.
    EXPECT_EQ(Shown("ChaDf1ErrorModeLst"), Text("CRC"));
    EXPECT_EQ(Shown("ChbModProtocolLst"), Text("ASCII"));
    EXPECT_EQ(Shown("ChbModDeviceTypeLst"), Text("Master"));
    EXPECT_EQ(Shown("ChbModSlaveBroadcastEnableLst"), Text("Yes"));
    EXPECT_EQ(Shown("ChbModSlaveSpecificAddrChk"), Text(kChecked));
    EXPECT_EQ(Shown("ChbModSlaveBroadcastStartLst"), Text("10"));
    EXPECT_EQ(Shown("ChbModSlaveBroadcastEndLst"), Text("77"));
    EXPECT_EQ(Shown("ChbModSlaveSpecificAddrLst"), Text("247"));
    EXPECT_EQ(Shown("ChaDf1StationAddrLst"), Text("255"));
    EXPECT_EQ(Shown("ChbModSlavePlcTypeLst"), Text("SLC/MicroLogix/ControlLogix"));
    // The expected text is the caption at index 1, matching the option encoded above.
    EXPECT_EQ(Shown("ChbModMasterNXYZZOpt"), Text(Row("ChbModMasterNXYZZOpt").coding.items.at(1)));
    EXPECT_EQ(Shown("ChbSpeedLst"), Text("19200"));

    // Switching back must clear bits, not just set them. Word 20's high byte drops from 255 by 4
    // for broadcast and by 2 for Slave to 249, and word 12 returns to 6.
    Tk210Map::Encode(Tk210Map::Setting::ErrorMode, "BCC");
    Tk210Map::Encode(Tk210Map::Setting::Broadcast, "No");
    Tk210Map::Encode(Tk210Map::Setting::DeviceType, "Slave");
    Tk210Map::Encode(Tk210Map::Setting::PlcType, "PLC-9");  // not a list item: unchanged
    EXPECT_EQ(Word(12).high, 6);
    EXPECT_EQ(Word(20).high, 8 | 16 | 64 | 128 | 1 | 32);
    EXPECT_EQ(Word(22).low, 2);
}

TEST_F(Tk210MapTest, StoredValuesNoListItemShows) {
    // A stored address of 0 is shown as "1", while 250 further down is shown as it is. Numbers
    // outside the list are thus still turned into text.
    Word(20).low = 0;
    EXPECT_EQ(Shown("ChbModSlaveSpecificAddrLst"), std::optional<std::string>("1"));
    Word(20).low = 250;
    // One past the octal 77 tested elsewhere: 64 reads as "100".
    Word(21).low = 64;
    // Codes that stand for a choice differ from numbers: with no matching item, as for 3 here and
    // 7 in the high byte, nothing is shown.
    Word(22).low = 3;
    Word(22).high = 7;
    EXPECT_EQ(Shown("ChbModSlaveSpecificAddrLst"), std::optional<std::string>("250"));
    EXPECT_EQ(Shown("ChbModSlaveBroadcastStartLst"), std::optional<std::string>("100"));
    EXPECT_EQ(Shown("ChbModSlavePlcTypeLst"), std::nullopt);
    EXPECT_EQ(Shown("ChbModMasterNXYZZOpt"), std::nullopt);
    EXPECT_EQ(Shown("ChaSpeedLst"), std::nullopt);  // speed code 0
}

// The order in which the wizard sets its controls from an image.
TEST_F(Tk210MapTest, TableListsTheSettingsInTheOrderTheyAreShown) {
    // A row can stand for several controls, as the option group does, so the rows are flattened
    // into one list in table order. Moving a row or a control within its row fails this test.
    std::vector<std::string> order;
    for (const SettingRow& row : Tk210Map::Table().rows)
        order.insert(order.end(), row.controls.begin(), row.controls.end());
    const std::vector<std::string> expected = {"ChaSpeedLst",
                                               "ChaParityLst",
                                               "ChaDataBitsLst",
                                               "ChaStopBitsLst",
                                               "ChaHandshakingLst",
                                               "ChaConnectionLst",
                                               "ChbSpeedLst",
                                               "ChbParityLst",
                                               "ChbDataBitsLst",
                                               "ChbStopBitsLst",
                                               "ChbHandshakingLst",
                                               "ChbConnectionLst",
                                               "ChaDf1StationAddrLst",
                                               "ChaDf1ErrorModeLst",
                                               "ChbModDeviceTypeLst",
                                               "ChbModProtocolLst",
                                               "ChbModSlavePlcTypeLst",
                                               "ChbModSlaveBroadcastEnableLst",
                                               "ChbModSlaveBroadcastStartLst",
                                               "ChbModSlaveBroadcastEndLst",
                                               "ChbModSlaveSpecificAddrChk",
                                               "ChbModSlaveSpecificAddrLst",
                                               "ChbModMasterNXYYZOpt",
                                               "ChbModMasterNXYZZOpt",
                                               "ChbModMasterNYXZZOpt"};
    EXPECT_EQ(order, expected);
}

// Each row writes its own word and bits, and shows back what it wrote.
TEST_F(Tk210MapTest, EachTableRowWritesItsOwnWord) {
    struct Case {
        const char* control;
        std::string value;
        int word;
        int32_t low;
        int32_t high;
    };
    // For the line settings the low byte holds a speed code and the high byte shares its bits: 1
    // handshaking, 2 or 6 parity, 8 stop bits, 16 data bits, 32 or 96 connection. They do not
    // overlap, so a row can change its part without disturbing the others.
    const std::vector<Case> cases = {
        {"ChaSpeedLst", "19200", 8, 9, 0},
        {"ChaParityLst", "Even", 8, 0, 6},
        {"ChaDataBitsLst", "7", 8, 0, 16},
        {"ChaStopBitsLst", "2", 8, 0, 8},
        {"ChaHandshakingLst", "Active", 8, 0, 1},
        {"ChaConnectionLst", "RS-485", 8, 0, 96},
        {"ChbSpeedLst", "300", 9, 3, 0},
        {"ChbParityLst", "Odd", 9, 0, 2},
        {"ChbDataBitsLst", "7", 9, 0, 16},
        {"ChbStopBitsLst", "2", 9, 0, 8},
        {"ChbHandshakingLst", "Active", 9, 0, 1},
        {"ChbConnectionLst", "RS-422", 9, 0, 32},
        {"ChaDf1StationAddrLst", "255", 7, 255, 0},
        {"ChaDf1ErrorModeLst", "CRC", 12, 0, 1},
        {"ChbModDeviceTypeLst", "Master", 20, 0, 2},
        {"ChbModProtocolLst", "ASCII", 20, 0, 1},
        {"ChbModSlavePlcTypeLst", "SLC/MicroLogix/ControlLogix", 22, 2, 0},
        {"ChbModSlaveBroadcastEnableLst", "Yes", 20, 0, 4},
        {"ChbModSlaveBroadcastStartLst", "10", 21, 8, 0},
        {"ChbModSlaveBroadcastEndLst", "77", 21, 0, 63},
        {"ChbModSlaveSpecificAddrChk", kChecked, 20, 0, 32},
        {"ChbModSlaveSpecificAddrLst", "247", 20, 247, 0},
        {"ChbModMasterNYXZZOpt", "Micrologix - NYXZ:Z", 22, 0, 2},
    };
    for (const auto& c : cases) {
        // Without clearing, bits left by the previous case would fail the check for zero in the
        // other words.
        ClearImage();
        Row(c.control).coding.write(c.value);
        // Looks at every word, not just the expected one, so a row that also writes elsewhere is
        // caught.
        for (int w = 0; w < kImageWords; ++w) {
            EXPECT_EQ(Word(w).low, w == c.word ? c.low : 0) << c.control << " word " << w;
            EXPECT_EQ(Word(w).high, w == c.word ? c.high : 0) << c.control << " word " << w;
        }
        EXPECT_EQ(Shown(c.control), std::optional<std::string>(c.value)) << c.control;
    }
    ClearImage();
    // Unchecking has to remove the 32 that checking set, which the table of cases above does not
    // cover because it starts from an empty image.
    Row("ChbModSlaveSpecificAddrChk").coding.write(kChecked);
    Row("ChbModSlaveSpecificAddrChk").coding.write(kUnchecked);
    EXPECT_EQ(Word(20).high, 0);
    EXPECT_EQ(Shown("ChbModSlaveSpecificAddrChk"), std::optional<std::string>(kUnchecked));
    // The option group shares one coding, so a row found by one option's name takes the caption of
    // any option in it. This caption is the second one, hence the 1, and the unknown caption after
    // it must leave that 1 in place.
    Row("ChbModMasterNXYYZOpt").coding.write("SLC/PLC - NXYZ:Z");
    Row("ChbModMasterNXYYZOpt").coding.write("NXYY");  // no option's caption: unchanged
    EXPECT_EQ(Word(22).high, 1);
}

// Every item of every list (and every option) shows back as the item written.
TEST_F(Tk210MapTest, EveryTableItemShowsBackAsWritten) {
    for (const SettingRow& row : Tk210Map::Table().rows) {
        // Holds in both directions: a check box has no items, and a list or option group without
        // items is a mistake in the table.
        EXPECT_EQ(row.coding.kind == SettingKind::Check, row.coding.items.empty()) << row.controls[0];
        if (row.coding.kind == SettingKind::Options) {
            // Options are matched to captions by position, so there must be exactly one control
            // for each caption.
            EXPECT_EQ(row.controls.size(), row.coding.items.size());
        }
        for (const std::string& item : row.coding.items) {
            // Reloaded for each item, so that it is written over the defaults and not over what
            // the item before it left.
            Tk210Map::LoadDefaultImage();
            row.coding.write(item);
            EXPECT_EQ(row.coding.shown(), std::optional<std::string>(item)) << row.controls[0];
        }
    }
}

TEST_F(Tk210MapTest, FixedWordsAreWrittenAndTheirHighBytesKept) {
    // 77 marks the high bytes, to tell apart those that SetFixedWords writes from those it leaves
    // alone.
    for (int w : {0, 6, 10, 11, 13}) Word(w).high = 77;
    Tk210Map::SetFixedWords();
    EXPECT_EQ(Word(0).low, 4);
    // Word 0 is fixed in both bytes, so its 77 is replaced; the words in the loop below keep
    // theirs.
    EXPECT_EQ(Word(0).high, 153);
    for (const auto& [w, low] : std::vector<std::pair<int, int>>{{6, 2}, {10, 8}, {11, 8}, {13, 1}}) {
        EXPECT_EQ(Word(w).low, low) << w;
        EXPECT_EQ(Word(w).high, 77) << w;
    }
}

}  // namespace
