// The TKCARD parameter map: node and speed codings per mode, the DF1 channel
// and protocol bits, the bytes stored on opening, the build and the .cfg
// file, on the process's ParameterImage.
#include <gtest/gtest.h>

#include "config/CfgFile.h"
#include "config/OpenSave.h"
#include "config/ParameterImage.h"
#include "models/tkcard/TkcardMap.h"
#include "tests/support/ScriptedSeam.h"

using namespace zorvex;
using TkcardMap::Mode;

namespace {

// Exercises the TKCARD coding functions by writing words of the process-wide image, running an
// encoder, the opening, the build or the file code, and then reading the words or Decode back. The
// image outlives a single test, so it is cleared before each one. An image word has a low and a
// high half that often carry separate settings, which is why neighbouring halves are loaded with
// marker values before a write. Word 6 high holds the mode, 0 for DH+ and 1 for DH485, and Decode
// needs it in place before node and speed make sense.
class TkcardMapTest : public ::testing::Test {
protected:
    void SetUp() override { ClearImage(); }
};

// DH+ node texts are octal and DH485 texts decimal, while the stored number is plain: "17" becomes
// 1*8+7 = 15 under DH+ but stays 17 under DH485.
TEST_F(TkcardMapTest, NodeTextsAreReadInTheModesBase) {
    struct Case {
        Mode mode;
        const char* text;
        int32_t stored;
    };
    const Case cases[] = {
        {Mode::DhPlus, "17", 15}, {Mode::DhPlus, "77", 63}, {Mode::DhPlus, "0", 0}, {Mode::DhPlus, "1", 1},
        {Mode::Dh485, "17", 17},  {Mode::Dh485, "31", 31},  {Mode::Dh485, "0", 0},
    };
    for (const Case& c : cases) {
        // A marker in the other half: the node belongs to the low half and must leave 55 standing.
        Word(7).high = 55;
        TkcardMap::EncodeNode(c.mode, c.text);
        EXPECT_EQ(Word(7).low, c.stored) << c.text;
        EXPECT_EQ(Word(7).high, 55);
        // EncodeNode takes the mode as an argument, but Decode takes it from the image, so the
        // mode has to be stored before reading back.
        Word(6).high = static_cast<int32_t>(c.mode);
        EXPECT_EQ(TkcardMap::Decode().node, c.text);
    }
    EXPECT_EQ(TkcardMap::NodeTexts(Mode::DhPlus).size(), 64u);
    EXPECT_EQ(TkcardMap::NodeTexts(Mode::DhPlus).back(), "77");
    EXPECT_EQ(TkcardMap::NodeTexts(Mode::Dh485).size(), 32u);
    EXPECT_EQ(TkcardMap::NodeTexts(Mode::Dh485).back(), "31");
}

// The same code means different speeds per mode: 8 is 57.6 under DH+ and 9600 under DH485, 9 is
// 115.2 or 19.2.
TEST_F(TkcardMapTest, SpeedCodesPerModeAndATextOutsideTheModesThreeStoresZero) {
    struct Case {
        Mode mode;
        const char* text;
        int32_t code;
        const char* unit;
    };
    const Case cases[] = {
        {Mode::DhPlus, "57.6", 8, "kBaud"}, {Mode::DhPlus, "115.2", 9, "kBaud"}, {Mode::DhPlus, "230.4", 10, "kBaud"},
        {Mode::Dh485, "4800", 7, "Baud"},   {Mode::Dh485, "9600", 8, "Baud"},    {Mode::Dh485, "19.2", 9, "kBaud"},
        {Mode::DhPlus, "19.2", 0, ""},      {Mode::Dh485, "57.6", 0, ""},        {Mode::Dh485, "19200", 0, ""},
    };
    for (const Case& c : cases) {
        // Starting from 77 shows that an unlisted text really writes 0 instead of leaving the old
        // code.
        Word(8).low = 77;
        TkcardMap::EncodeSpeed(c.mode, c.text);
        EXPECT_EQ(Word(8).low, c.code) << c.text;
        Word(6).high = static_cast<int32_t>(c.mode);
        const auto shown = TkcardMap::Decode().speed;
        // Code 0 decodes to no speed at all, so the unit column is not compared for those rows.
        if (c.code == 0) {
            EXPECT_FALSE(shown.has_value()) << c.text;
        } else {
            EXPECT_EQ(shown, std::optional<std::string>(c.text));
            EXPECT_EQ(TkcardMap::SpeedUnit(c.text), c.unit);
        }
    }
}

// Node 15 reading as "17" and code 9 as "115.2" show that mode value 2 selects both DH+ codings;
// under DH485 they would be "15" and "19.2".
TEST_F(TkcardMapTest, ModeByteOtherThanOneIsDhPlusAndStaysInTheImage) {
    Word(6).high = 2;
    Word(7).low = 15;
    Word(8).low = 9;
    const auto s = TkcardMap::Decode();
    EXPECT_EQ(s.mode, Mode::DhPlus);
    EXPECT_EQ(s.node, "17");
    EXPECT_EQ(s.speed, std::optional<std::string>("115.2"));
    // Decoding treats 2 as DH+ without normalising it to 0, so merely showing an image does not
    // alter it.
    EXPECT_EQ(Word(6).high, 2);
}

TEST_F(TkcardMapTest, Df1ChannelKeepsTheEvenBitThroughNoneAndEveryOtherBit) {
    Word(9).high = 1 | 32 | 64 | 128;  // bits the TKCARD offers no list for
    TkcardMap::EncodeDf1(SerialChannel::Field::Parity, "Even");
    TkcardMap::EncodeDf1(SerialChannel::Field::Parity, "None");
    // None leaves the 4 that Even set, giving 4 + 225 = 229, and this still decodes as None. Bit 4
    // alone therefore does not mean even parity.
    EXPECT_EQ(Word(9).high, 4 | 1 | 32 | 64 | 128);
    EXPECT_EQ(TkcardMap::Decode().parity, "None");
    TkcardMap::EncodeDf1(SerialChannel::Field::Parity, "Odd");
    TkcardMap::EncodeDf1(SerialChannel::Field::DataBits, "7");
    TkcardMap::EncodeDf1(SerialChannel::Field::StopBits, "2");
    // Odd sets 2 and drops the leftover 4, 7 data bits sets 8 and 2 stop bits sets 16: 26 + 225 =
    // 251.
    EXPECT_EQ(Word(9).high, 2 | 8 | 16 | 1 | 32 | 64 | 128);

    TkcardMap::EncodeDf1(SerialChannel::Field::Speed, "115200");
    EXPECT_EQ(Word(9).low, 12);
    // Unlike EncodeSpeed, which stores 0 for a text outside its list, the DF1 speed keeps the
    // previous code.
    TkcardMap::EncodeDf1(SerialChannel::Field::Speed, "230400");  // not in the TKCARD's list
    EXPECT_EQ(Word(9).low, 12);
    Word(9).low = 13;
    EXPECT_FALSE(TkcardMap::Decode().df1Speed.has_value());
}

TEST_F(TkcardMapTest, ProtocolListsOwnTheirBitOfWord12High) {
    // Bits 8 and 128 and the low half 9 belong to none of the three lists and must survive both
    // the setting and the clearing below.
    Word(12) = {9, 8 | 128};
    TkcardMap::EncodeProtocol(TkcardMap::Protocol::ErrorCheck, "CRC");
    TkcardMap::EncodeProtocol(TkcardMap::Protocol::Duplicates, "Accept");
    TkcardMap::EncodeProtocol(TkcardMap::Protocol::Embedded, "Execute");
    EXPECT_EQ(Word(12).high, 1 | 2 | 4 | 8 | 128);
    auto s = TkcardMap::Decode();
    EXPECT_EQ(s.errorCheck, "CRC");
    EXPECT_EQ(s.duplicates, "Accept");
    EXPECT_EQ(s.embedded, "Execute");
    TkcardMap::EncodeProtocol(TkcardMap::Protocol::ErrorCheck, "BCC");
    TkcardMap::EncodeProtocol(TkcardMap::Protocol::Duplicates, "Ignore");
    TkcardMap::EncodeProtocol(TkcardMap::Protocol::Embedded, "None");
    EXPECT_EQ(Word(12).high, 8 | 128);
    EXPECT_EQ(Word(12).low, 9);
}

TEST_F(TkcardMapTest, OpeningBytesAndTheBuildOverANonZeroImage) {
    // Both halves of each word get their own number, word 6 being {106, 206}, so a stray write to
    // any half shows up in the comparison.
    for (int w = 0; w < 20; ++w) Word(w) = {100 + w, 200 + w};
    TkcardMap::StoreOpeningBytes();
    TkcardMap::SetFixedWords();
    std::vector<ImageWord> expected(20);
    for (int w = 0; w < 20; ++w) expected[static_cast<size_t>(w)] = {100 + w, 200 + w};
    // Word 0 and the low halves of 10, 11 and 13 come from SetFixedWords; the other changes come
    // from StoreOpeningBytes.
    expected[0] = {4, 0x99};
    expected[6].high = 0;
    expected[7].low = 1;
    expected[8].low = 8;
    expected[9] = {8, 0};
    expected[10].low = 8;
    expected[11].low = 8;
    expected[12].high = 0;
    expected[13].low = 1;
    for (int w = 0; w < 20; ++w) {
        EXPECT_EQ(Word(w).low, expected[static_cast<size_t>(w)].low) << "word " << w;
        EXPECT_EQ(Word(w).high, expected[static_cast<size_t>(w)].high) << "word " << w;
    }
}

// After the two quoted header lines come word 6 high, 7 low, 8 low, 9 low, 9 high and 12 high, in
// that order. OpenFile reads the same sequence, so reordering it would break existing files.
TEST_F(TkcardMapTest, FileBodyIsSixOneNumberRecords) {
    Word(6).high = 1;
    Word(7).low = 12;
    Word(8).low = 9;
    Word(9) = {9, 6};
    Word(12).high = 5;
    CfgWriter writer;
    ASSERT_TRUE(TkcardMap::SaveFile("TKCARD", "DF1-DHP-DH485", writer));
    EXPECT_EQ(writer.Bytes(), "\"TKCARD\"\r\n\"DF1-DHP-DH485\"\r\n1\r\n12\r\n9\r\n9\r\n6\r\n5\r\n");
}

TEST_F(TkcardMapTest, TheKnownBodyOpensAsDh485Node5) {
    Word(3) = {33, 44};
    // The fifth number, 26 = 2 + 8 + 16, gives Odd, 7 data bits and 2 stop bits; the last, 5 = 1 +
    // 4, gives CRC and Execute with the Accept bit 2 clear.
    CfgReader reader("\"TKCARD\"\r\n\"DF1-DHP-DH485\"\r\n1\r\n5\r\n9\r\n6\r\n26\r\n5\r\n");
    std::string model;
    std::string type;
    ASSERT_TRUE(TkcardMap::OpenFile(model, type, reader));
    EXPECT_EQ(model, "TKCARD");
    EXPECT_EQ(type, "DF1-DHP-DH485");
    const auto s = TkcardMap::Decode();
    EXPECT_EQ(s.mode, Mode::Dh485);
    EXPECT_EQ(s.node, "5");
    EXPECT_EQ(s.speed, std::optional<std::string>("19.2"));
    EXPECT_EQ(s.df1Speed, std::optional<std::string>("2400"));
    EXPECT_EQ(s.parity, "Odd");
    EXPECT_EQ(s.dataBits, "7");
    EXPECT_EQ(s.stopBits, "2");
    EXPECT_EQ(s.errorCheck, "CRC");
    EXPECT_EQ(s.duplicates, "Ignore");
    EXPECT_EQ(s.embedded, "Execute");
    EXPECT_EQ(Word(3).low, 33);  // not in the file
}

TEST_F(TkcardMapTest, ACutBodyKeepsWhatWasReadAndANumberAbove255IsRefusedAtTheBuild) {
    Word(9).low = 4;
    // The body ends after two of six records. Both are stored as they are read, 300 whole in the
    // low half, and the missing third makes OpenFile return false.
    CfgReader cut("\"TKCARD\"\r\n\"DF1-DHP-DH485\"\r\n1\r\n300\r\n");
    std::string model;
    std::string type;
    EXPECT_FALSE(TkcardMap::OpenFile(model, type, cut));
    EXPECT_EQ(Word(6).high, 1);
    EXPECT_EQ(Word(7).low, 300);
    EXPECT_EQ(Word(9).low, 4);

    zorvex::testing::ScriptedSeam seam;
    TkcardMap::SetFixedWords();
    // The range check sits at the build and not in OpenFile: 300 cannot go into one byte, so no
    // text is made and one error box is raised.
    EXPECT_FALSE(OpenSave::BuildImageText(20));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].title, "Error!");
}

}  // namespace
