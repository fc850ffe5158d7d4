// The TK230 parameter map: its fixed words, its .cfg file and its decoding,
// on the process's ParameterImage.
#include <gtest/gtest.h>

#include "config/CfgFile.h"
#include "config/ParameterImage.h"
#include "models/tk230/Tk230Map.h"
#include "tests/support/CfgLines.h"

using namespace zorvex;

namespace {

using zorvex::testing::CfgLines;

std::string SavedFile() {
    CfgWriter writer;
    EXPECT_TRUE(TkFamilyMap::SaveFile("TK230", "Modbus", writer));
    return writer.Bytes();
}

class Tk230MapTest : public ::testing::Test {
protected:
    void SetUp() override { ClearImage(); }
};

TEST_F(Tk230MapTest, FreshImageSavedAtOnceGivesTheKnownBody) {
    Tk230Map::SetFixedWords();
    const auto lines = CfgLines(SavedFile());
    ASSERT_EQ(lines.size(), 2u + 213u);
    EXPECT_EQ(lines[0], "\"TK230\"");
    EXPECT_EQ(lines[1], "\"Modbus\"");
    const std::vector<std::string> firstSeven = {"2,0", "1,0", "8,0", "8,0", "8,0", "0,0", "1,0"};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 9), firstSeven);
}

TEST_F(Tk230MapTest, FixedWordsWriteLowBytesOnlyAndKeepWhatTheWizardNeverEdits) {
    // An upload with other low bytes in the forced words and bytes the TK230
    // never edits: high bytes of words 6-11 and 13, word 20 low, word 20
    // high bits other than 2 and 4, word 12.
    for (int w : {6, 7, 8, 9, 10, 11, 13}) {
        Word(w).low = 99;
        Word(w).high = 40 + w;
    }
    Word(20).low = 17;
    Word(20).high = 1 | 32 | 128;
    Word(12) = {3, 5};
    Tk230Map::SetFixedWords();
    const std::vector<std::pair<int, int>> lows = {{6, 2}, {7, 1}, {8, 8}, {9, 8}, {10, 8}, {11, 8}, {13, 1}};
    for (const auto& [w, low] : lows) {
        EXPECT_EQ(Word(w).low, low) << "word " << w;
        EXPECT_EQ(Word(w).high, 40 + w) << "word " << w;
    }
    EXPECT_EQ(Word(0).low, 4);
    EXPECT_EQ(Word(0).high, 153);

    // The download text and the file carry them as they are.
    const std::string text = ImageToText(0, 224).value();
    EXPECT_EQ(static_cast<unsigned char>(text[2 * 8 + 1]), 48u);
    EXPECT_EQ(static_cast<unsigned char>(text[2 * 9 + 1]), 49u);
    EXPECT_EQ(static_cast<unsigned char>(text[2 * 20]), 17u);
    EXPECT_EQ(static_cast<unsigned char>(text[2 * 20 + 1]), 1u | 32u | 128u);
    const auto lines = CfgLines(SavedFile());
    EXPECT_EQ(lines[2 + 2], "8,48");    // word 8
    EXPECT_EQ(lines[2 + 3], "8,49");    // word 9
    EXPECT_EQ(lines[2 + 5], "3,5");     // word 12
    EXPECT_EQ(lines[2 + 9], "17,161");  // word 20 (the body skips 11 and 16-19)
}

TEST_F(Tk230MapTest, EverySettingIsDecodedWhateverTheDeviceType) {
    // A Master image still shows its slave settings and slots, so that a
    // switch to Slave sends what the pages show.
    Word(20).high = 2;
    Word(21) = {8, 63};
    Word(22) = {2, 1};
    Word(24) = {0x41, 0x9C};  // slot 1 start 40001
    Word(26).low = 7;
    using Text = std::optional<std::string>;
    const auto shown = [](const std::string& control) {
        const SettingRow* row = Tk230Map::Table().Find(control);
        EXPECT_NE(row, nullptr) << control;
        return row ? row->coding.shown() : std::nullopt;
    };
    const auto option = [](int code) { return Text(Tk230Map::Table().Find("NXYYZOpt")->coding.items.at(code)); };
    EXPECT_EQ(shown("ModDeviceTypeLst"), Text("Master"));
    EXPECT_EQ(shown("NXYYZOpt"), option(1));
    EXPECT_EQ(shown("PLCTypeLst"), Text("SLC/MicroLogix/ControlLogix"));
    EXPECT_EQ(shown("BroadcastLst"), Text("No"));
    EXPECT_EQ(shown("BroadStartLst"), Text("10"));
    EXPECT_EQ(shown("BroadEndLst"), Text("77"));
    const TkFamilyMap::MappingDisplay mapping = TkFamilyMap::DecodeMapping();
    EXPECT_EQ(mapping[0].fields[0], Text("40001"));
    EXPECT_EQ(mapping[0].fields[2], Text("7"));

    Word(20).high = 4;
    Word(22) = {3, 9};  // no item shows them
    EXPECT_EQ(shown("ModDeviceTypeLst"), Text("Slave"));
    EXPECT_EQ(shown("BroadcastLst"), Text("Yes"));
    EXPECT_FALSE(shown("PLCTypeLst").has_value());
    EXPECT_FALSE(shown("NXYYZOpt").has_value());
}

}  // namespace
