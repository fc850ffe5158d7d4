// The TK family's share of the parameter map: the mapping slot coding and
// decoding, the mapping page check, the refusal of an oversized mapping
// number and the .cfg body, on the process's ParameterImage.
#include <gtest/gtest.h>

#include "config/CfgFile.h"
#include "config/ParameterImage.h"
#include "models/tkfamily/TkFamilyMap.h"
#include "tests/support/CfgLines.h"

using namespace zorvex;
using TkFamilyMap::MappingField;
using zorvex::testing::AllRead;

namespace {

class TkFamilyMapTest : public ::testing::Test {
protected:
    // The image is one per process, so each test has to start by clearing what the one before left
    // in it.
    void SetUp() override { ClearImage(); }
};

// low and high are what the image word must hold after coding. They are 32-bit because a coded
// number may leave the byte range: 70000 gives a high part of 273.
struct MappingCase {
    std::string text;
    int32_t low;
    int32_t high;
    std::string shown;  // what the box shows when the word is decoded
};

TEST_F(TkFamilyMapTest, MappingTextIsConvertedAndStoredAsLowAndHigh) {
    // 40001 is 156 * 256 + 65. Halves round to the even neighbour, so 12.5 gives 12 and 13.5 gives
    // 14. Spaces are dropped, &H marks hex, and text that is no number counts as 0. For -5 the low
    // byte is 251 and the high part, divided toward zero, is 0, so the box later shows 251.
    const std::vector<MappingCase> cases = {
        {"40001", 65, 156, "40001"},  {"-5", 251, 0, "251"}, {"12.5", 12, 0, "12"},
        {"13.5", 14, 0, "14"},        {"&H1F", 31, 0, "31"}, {" 4 0 0 0 1", 65, 156, "40001"},
        {"1e3", 232, 3, "1000"},      {"abc", 0, 0, ""},     {"", 0, 0, ""},
        {"70000", 112, 273, "70000"},
    };
    for (const auto& c : cases) {
        ClearImage();
        ASSERT_TRUE(TkFamilyMap::EncodeMapping(2, MappingField::Start, c.text)) << c.text;
        const ImageWord& w = Word(TkFamilyMap::SlotFieldWord(2, MappingField::Start));
        EXPECT_EQ(w.low, c.low) << c.text;
        EXPECT_EQ(w.high, c.high) << c.text;
        // An undecoded field compares as empty text here, which is why "abc" and "", both stored
        // as 0, are expected to show nothing.
        EXPECT_EQ(TkFamilyMap::DecodeSlot(2).fields[0].value_or(""), c.shown) << c.text;
    }
}

TEST_F(TkFamilyMapTest, MappingTextBeyond32BitsStoresNothing) {
    // The 7 is planted so that a refused number can be told from one stored as 0.
    Word(TkFamilyMap::SlotFieldWord(0, MappingField::End)).low = 7;
    EXPECT_FALSE(TkFamilyMap::EncodeMapping(0, MappingField::End, "1e20"));
    EXPECT_EQ(Word(TkFamilyMap::SlotFieldWord(0, MappingField::End)).low, 7);
}

TEST_F(TkFamilyMapTest, SlotFieldsAreShownByTheStartRule) {
    struct Case {
        std::array<int32_t, 4> values;
        std::array<std::optional<std::string>, 4> shown;
    };
    // A zero is shown as "0" when the slot's start is not zero and is hidden when it is. Numbers
    // other than zero are shown either way, so a file number of 7 appears even without a start.
    const std::vector<Case> cases = {
        {{0, 0, 7, 0}, {std::nullopt, std::nullopt, "7", std::nullopt}},
        {{40001, 0, 0, 0}, {"40001", "0", "0", "0"}},
        {{0, 40010, 7, 0}, {std::nullopt, "40010", "7", std::nullopt}},
        {{0, 0, 0, 0}, {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const auto& c : cases) {
        ClearImage();
        for (int f = 0; f < 4; ++f) {
            // The cast relies on the fields being numbered in the order of the values. Slot 39 is
            // the last of the 40, so its words also test the end of the table.
            ImageWord& w = Word(TkFamilyMap::SlotFieldWord(39, static_cast<MappingField>(f)));
            SplitWord(c.values[static_cast<size_t>(f)], w.low, w.high);
        }
        EXPECT_EQ(TkFamilyMap::DecodeSlot(39).fields, c.shown) << c.values[0] << "," << c.values[2];
        // Decoding the whole table must agree with decoding the single slot.
        EXPECT_EQ(TkFamilyMap::DecodeMapping()[39].fields, c.shown) << c.values[0] << "," << c.values[2];
    }
    Word(TkFamilyMap::SlotFloatWord(39)).low = 3;
    // The last case left the start at 0, yet the float value is still returned: the start rule
    // does not reach this word.
    EXPECT_EQ(TkFamilyMap::DecodeSlot(39).floatValue, 3);
}

// The body is the same for both TK models; only the header differs.
TEST_F(TkFamilyMapTest, BodyRoundTripsAndLeavesWordsOutsideItAlone) {
    const std::pair<std::string, std::string> headers[] = {{"TK210", "DMX"}, {"TK230", "Modbus"}};
    for (const auto& [modelName, typeText] : headers) {
        for (int w = 0; w < kImageWords; ++w) {
            // The multipliers give neighbouring words different bytes, such as 7 and 13 for word 1
            // and 14 and 26 for word 2, so a value read into the wrong word is noticed.
            Word(w).low = (w * 7) % 256;
            Word(w).high = (w * 13) % 256;
        }
        CfgWriter writer;
        ASSERT_TRUE(TkFamilyMap::SaveFile(modelName, typeText, writer));
        // Copied because the live image is cleared next and then filled from the file.
        ParameterImageRecord saved = ParameterImage();

        ClearImage();
        // These three words are outside the body. They are set after the clearing, so reading the
        // file must leave them as they are here.
        Word(11).low = 5;
        Word(17).high = 6;
        Word(230).low = 9;
        CfgReader reader(writer.Bytes());
        std::string model, type;
        ASSERT_TRUE(TkFamilyMap::OpenFile(model, type, reader));
        // Nothing may be left over: the reader has to consume as many values as the writer
        // produced.
        EXPECT_TRUE(AllRead(reader));
        EXPECT_EQ(model, modelName);
        EXPECT_EQ(type, typeText);
        for (int w : TkFamilyMap::BodyWords()) {
            EXPECT_EQ(Word(w).low, saved.words[static_cast<size_t>(w)].low) << w;
            EXPECT_EQ(Word(w).high, saved.words[static_cast<size_t>(w)].high) << w;
        }
        EXPECT_EQ(Word(11).low, 5);  // written by every download, never saved
        EXPECT_EQ(Word(17).high, 6);
        EXPECT_EQ(Word(230).low, 9);
        EXPECT_EQ(Word(0).low, 0);
    }
}

TEST_F(TkFamilyMapTest, BodyCutShortFailsAfterStoringWhatWasRead) {
    const std::string header = "\"TK210\"\r\n\"DMX\"\r\n";
    Word(7).low = 99;
    // The body begins at word 6, so "3,4" fills that word. The second line breaks at its high
    // value, after its low value 5 has already replaced the 99 in word 7. A caller that must keep
    // the old image on failure has to restore it itself.
    CfgReader reader(header + "3,4\r\n" + "5,x\r\n");
    std::string model, type;
    EXPECT_FALSE(TkFamilyMap::OpenFile(model, type, reader));
    EXPECT_EQ(type, "DMX");
    EXPECT_EQ(Word(6).low, 3);
    EXPECT_EQ(Word(6).high, 4);
    EXPECT_EQ(Word(7).low, 5);

    // A file that ends right after a valid header is a failure too, not an empty body.
    CfgReader headerOnly(header);
    EXPECT_FALSE(TkFamilyMap::OpenFile(model, type, headerOnly));
}

TEST_F(TkFamilyMapTest, MappingPageCheck) {
    using TkFamilyMap::MappingCheck;
    struct Case {
        TkFamilyMap::SlotTexts slot;
        MappingCheck expected;
    };
    // A filled start demands the other three entries; with an empty start the slot passes whatever
    // they hold. Addresses such as 10000, 20000 and 50000 lie outside the accepted ranges, the
    // file number may reach 999 and the word 9999. The texts are converted before they are
    // checked: "abc" counts as 0, and "40000.6" rounds to 40001.
    const std::vector<Case> cases = {
        {{"40001", "", "", ""}, MappingCheck::Missing},
        {{"40001", "40010", "7", ""}, MappingCheck::Missing},
        {{"40001", "50000", "7", "0"}, MappingCheck::Invalid},
        {{"", "40010", "7", "0"}, MappingCheck::Passed},
        {{"40001", "0", "0", "0"}, MappingCheck::Invalid},
        {{"", "", "", ""}, MappingCheck::Passed},
        {{"1", "9999", "999", "9999"}, MappingCheck::Passed},
        {{"10001", "19999", "0", "0"}, MappingCheck::Passed},
        {{"30001", "39999", "0", "0"}, MappingCheck::Passed},
        {{"10000", "10001", "0", "0"}, MappingCheck::Invalid},
        {{"20000", "20001", "0", "0"}, MappingCheck::Invalid},
        {{"40001", "49999", "1000", "0"}, MappingCheck::Invalid},
        {{"40001", "49999", "0", "10000"}, MappingCheck::Invalid},
        {{"40001", "49999", "-1", "0"}, MappingCheck::Invalid},
        {{"40001", "49999", "abc", "xyz"}, MappingCheck::Passed},
        {{"-5", "40001", "0", "0"}, MappingCheck::Invalid},
        {{"40000.6", "40001", "0", "0"}, MappingCheck::Passed},
    };
    for (const auto& c : cases) {
        std::vector<TkFamilyMap::SlotTexts> table(40);
        // The other 39 slots stay empty, so the result comes from this one.
        table[17] = c.slot;
        EXPECT_EQ(TkFamilyMap::CheckMapping(table), c.expected)
            << c.slot[0] << "|" << c.slot[1] << "|" << c.slot[2] << "|" << c.slot[3];
    }
    // The first slot with a result decides: a missing entry in slot 2 wins
    // over an invalid one in slot 5, and an invalid slot stops the search.
    std::vector<TkFamilyMap::SlotTexts> table(40);
    table[1] = {"40001", "", "", ""};
    table[4] = {"1", "50000", "1", "1"};
    EXPECT_EQ(TkFamilyMap::CheckMapping(table), MappingCheck::Missing);
    // The slot is now complete, but its last number is above 9999, so it turns from missing to
    // invalid.
    table[1] = {"40001", "40002", "1", "1000000"};
    EXPECT_EQ(TkFamilyMap::CheckMapping(table), MappingCheck::Invalid);
    EXPECT_EQ(TkFamilyMap::MappingCheckMessage(MappingCheck::Missing), "Missing Entry Detected");
    EXPECT_EQ(TkFamilyMap::MappingCheckMessage(MappingCheck::Invalid), "Invalid Entry Detected");
}

TEST_F(TkFamilyMapTest, MappingNumberBeyondTheWordIsNamedBeforeTheImageIsBuilt) {
    EXPECT_FALSE(TkFamilyMap::OversizedMappingMessage().has_value());
    // 65536 splits into low 0 and high 256, one more than a byte holds. Coding still succeeds, as
    // the number fits in 32 bits; the limit of the word is enforced by the message instead.
    ASSERT_TRUE(TkFamilyMap::EncodeMapping(2, MappingField::End, "65536"));
    ASSERT_TRUE(TkFamilyMap::EncodeMapping(5, MappingField::Start, "70000"));
    // Two slots are too large and the lower one is named. Index 2 appears as "Slot 3", since the
    // user counts from 1.
    EXPECT_EQ(TkFamilyMap::OversizedMappingMessage().value_or(""),
              "Slot 3, Modbus End Address, holds a number that does not fit the gateway's word. "
              "Set Modbus Device Type to \"Slave\" and correct it on the Address Mapping page.");
    // 65535 is the largest number that fits. With it in place the search moves on to the slot at
    // index 5.
    ASSERT_TRUE(TkFamilyMap::EncodeMapping(2, MappingField::End, "65535"));
    EXPECT_NE(TkFamilyMap::OversizedMappingMessage().value_or("").find("Slot 6, Modbus Start Address,"),
              std::string::npos);
    // -300 divided by 256 toward zero is -1, which is no byte either, so the check has a lower
    // bound as well as an upper one.
    ASSERT_TRUE(TkFamilyMap::EncodeMapping(5, MappingField::Start, "-300"));  // high byte -1
    EXPECT_TRUE(TkFamilyMap::OversizedMappingMessage().has_value());
    ASSERT_TRUE(TkFamilyMap::EncodeMapping(5, MappingField::Start, "-5"));  // stored as 251
    EXPECT_FALSE(TkFamilyMap::OversizedMappingMessage().has_value());
}

}  // namespace
