// The TK210 parameter map: decoding, encoding, fixed words, the .cfg body
// and the mapping page check, on the process's ParameterImage.
#include <gtest/gtest.h>

#include <sstream>

#include "config/CfgFile.h"
#include "config/ParameterImage.h"
#include "models/tk210/Tk210Map.h"

using namespace zorvex;
using Tk210Map::MappingField;

namespace {

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(pos) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

std::string SavedBody() {
    CfgWriter writer;
    EXPECT_TRUE(Tk210Map::SaveFile("TK210", "DMX", writer));
    return writer.Bytes();
}

class Tk210MapTest : public ::testing::Test {
protected:
    void SetUp() override { ClearImage(); }
};

TEST_F(Tk210MapTest, FreshImageSavedAtOnceGivesTheKnownBody) {
    Tk210Map::LoadDefaultImage();
    Tk210Map::SetFixedWords();
    const auto lines = Lines(SavedBody());
    ASSERT_EQ(lines.size(), 2u + 213u);
    EXPECT_EQ(lines[0], "\"TK210\"");
    EXPECT_EQ(lines[1], "\"DMX\"");
    const std::vector<std::string> firstTen = {"2,0", "1,0", "8,0", "8,0", "8,0", "0,0", "1,0", "0,0", "0,0", "1,0"};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 12), firstTen);
    EXPECT_EQ(lines.back(), "0,0");  // word 223
}

TEST_F(Tk210MapTest, DefaultImageIsZeroButStationChannelsAndSpecificAddress) {
    Word(3).low = 9;
    Word(240).high = 5;
    Tk210Map::LoadDefaultImage();
    for (int w = 0; w < kImageWords; ++w) {
        const int low = (w == 7 || w == 8 || w == 9 || w == 20) ? (w == 8 || w == 9 ? 8 : 1) : 0;
        EXPECT_EQ(Word(w).low, low) << "word " << w;
        EXPECT_EQ(Word(w).high, 0) << "word " << w;
    }
}

struct MappingCase {
    std::string text;
    int32_t low;
    int32_t high;
    std::string shown;  // what the box shows when the word is decoded
};

TEST_F(Tk210MapTest, MappingTextIsConvertedAndStoredAsLowAndHigh) {
    const std::vector<MappingCase> cases = {
        {"40001", 65, 156, "40001"},  {"-5", 251, 0, "251"}, {"12.5", 12, 0, "12"},
        {"13.5", 14, 0, "14"},        {"&H1F", 31, 0, "31"}, {" 4 0 0 0 1", 65, 156, "40001"},
        {"1e3", 232, 3, "1000"},      {"abc", 0, 0, ""},     {"", 0, 0, ""},
        {"70000", 112, 273, "70000"},
    };
    for (const auto& c : cases) {
        ClearImage();
        ASSERT_TRUE(Tk210Map::EncodeMapping(2, MappingField::Start, c.text)) << c.text;
        const ImageWord& w = Word(Tk210Map::SlotFieldWord(2, MappingField::Start));
        EXPECT_EQ(w.low, c.low) << c.text;
        EXPECT_EQ(w.high, c.high) << c.text;
        EXPECT_EQ(Tk210Map::DecodeSlot(2).fields[0].value_or(""), c.shown) << c.text;
    }
}

TEST_F(Tk210MapTest, MappingTextBeyond32BitsStoresNothing) {
    Word(Tk210Map::SlotFieldWord(0, MappingField::End)).low = 7;
    EXPECT_FALSE(Tk210Map::EncodeMapping(0, MappingField::End, "1e20"));
    EXPECT_EQ(Word(Tk210Map::SlotFieldWord(0, MappingField::End)).low, 7);
}

TEST_F(Tk210MapTest, SlotFieldsAreShownByTheStartRule) {
    struct Case {
        std::array<int32_t, 4> values;
        std::array<std::optional<std::string>, 4> shown;
    };
    const std::vector<Case> cases = {
        {{0, 0, 7, 0}, {std::nullopt, std::nullopt, "7", std::nullopt}},
        {{40001, 0, 0, 0}, {"40001", "0", "0", "0"}},
        {{0, 40010, 7, 0}, {std::nullopt, "40010", "7", std::nullopt}},
        {{0, 0, 0, 0}, {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const auto& c : cases) {
        ClearImage();
        for (int f = 0; f < 4; ++f) {
            ImageWord& w = Word(Tk210Map::SlotFieldWord(39, static_cast<MappingField>(f)));
            SplitWord(c.values[static_cast<size_t>(f)], w.low, w.high);
        }
        EXPECT_EQ(Tk210Map::DecodeSlot(39).fields, c.shown) << c.values[0] << "," << c.values[2];
    }
    Word(Tk210Map::SlotFloatWord(39)).low = 3;
    EXPECT_EQ(Tk210Map::DecodeSlot(39).floatValue, 3);
}

TEST_F(Tk210MapTest, ListSettingsEncodeTheirBitsAndDecodeBack) {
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
    Tk210Map::EncodeDecodingOption(1);
    Tk210Map::EncodeSerial(1, SerialChannel::Field::Speed, "19200");
    EXPECT_EQ(Word(12).high, 7);
    EXPECT_EQ(Word(20).high, 8 | 16 | 64 | 128 | 1 | 2 | 4 | 32);
    EXPECT_EQ(Word(21).low, 8);
    EXPECT_EQ(Word(21).high, 63);
    EXPECT_EQ(Word(20).low, 247);
    EXPECT_EQ(Word(7).low, 255);
    EXPECT_EQ(Word(22).low, 2);
    EXPECT_EQ(Word(22).high, 1);
    EXPECT_EQ(Word(9).low, 9);
    EXPECT_EQ(Word(8).low, 0);

    const auto s = Tk210Map::Decode();
    EXPECT_EQ(s.errorMode, "CRC");
    EXPECT_EQ(s.modbusProtocol, "ASCII");
    EXPECT_EQ(s.deviceType, "Master");
    EXPECT_EQ(s.broadcast, "Yes");
    EXPECT_TRUE(s.respondToSpecificAddress);
    EXPECT_EQ(s.broadcastStart, "10");
    EXPECT_EQ(s.broadcastEnd, "77");
    EXPECT_EQ(s.specificAddress, "247");
    EXPECT_EQ(s.stationAddress, "255");
    EXPECT_EQ(s.plcType, std::optional<std::string>("SLC/MicroLogix/ControlLogix"));
    EXPECT_EQ(s.decodingOption, std::optional<int>(1));
    EXPECT_EQ(s.channelB.speed, std::optional<std::string>("19200"));

    Tk210Map::Encode(Tk210Map::Setting::ErrorMode, "BCC");
    Tk210Map::Encode(Tk210Map::Setting::Broadcast, "No");
    Tk210Map::Encode(Tk210Map::Setting::DeviceType, "Slave");
    Tk210Map::Encode(Tk210Map::Setting::PlcType, "PLC-9");  // not a list item: unchanged
    EXPECT_EQ(Word(12).high, 6);
    EXPECT_EQ(Word(20).high, 8 | 16 | 64 | 128 | 1 | 32);
    EXPECT_EQ(Word(22).low, 2);
}

TEST_F(Tk210MapTest, StoredValuesNoListItemShows) {
    Word(20).low = 0;
    EXPECT_EQ(Tk210Map::Decode().specificAddress, "1");
    Word(20).low = 250;
    Word(21).low = 64;
    Word(22).low = 3;
    Word(22).high = 7;
    const auto s = Tk210Map::Decode();
    EXPECT_EQ(s.specificAddress, "250");
    EXPECT_EQ(s.broadcastStart, "100");
    EXPECT_FALSE(s.plcType.has_value());
    EXPECT_FALSE(s.decodingOption.has_value());
}

TEST_F(Tk210MapTest, BodyRoundTripsAndLeavesWordsOutsideItAlone) {
    for (int w = 0; w < kImageWords; ++w) {
        Word(w).low = (w * 7) % 256;
        Word(w).high = (w * 13) % 256;
    }
    Tk210Map::SetFixedWords();
    EXPECT_EQ(Word(11).low, 8);
    const std::string body = SavedBody();
    ParameterImageRecord saved = ParameterImage();

    ClearImage();
    Word(11).low = 5;
    Word(17).high = 6;
    Word(230).low = 9;
    CfgReader reader(body);
    std::string model, type;
    ASSERT_TRUE(Tk210Map::OpenFile(model, type, reader));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(model, "TK210");
    EXPECT_EQ(type, "DMX");
    for (int w : Tk210Map::BodyWords()) {
        EXPECT_EQ(Word(w).low, saved.words[static_cast<size_t>(w)].low) << w;
        EXPECT_EQ(Word(w).high, saved.words[static_cast<size_t>(w)].high) << w;
    }
    EXPECT_EQ(Word(11).low, 5);  // written by every download, never saved
    EXPECT_EQ(Word(17).high, 6);
    EXPECT_EQ(Word(230).low, 9);
    EXPECT_EQ(Word(0).low, 0);
}

TEST_F(Tk210MapTest, BodyCutShortFailsAfterStoringWhatWasRead) {
    std::string body = SavedBody();
    const auto lines = Lines(body);
    std::string cut = lines[0] + "\r\n" + lines[1] + "\r\n" + "3,4\r\n" + "5,x\r\n";
    Word(7).low = 99;
    CfgReader reader(cut);
    std::string model, type;
    EXPECT_FALSE(Tk210Map::OpenFile(model, type, reader));
    EXPECT_EQ(type, "DMX");
    EXPECT_EQ(Word(6).low, 3);
    EXPECT_EQ(Word(6).high, 4);
    EXPECT_EQ(Word(7).low, 5);

    CfgReader headerOnly(lines[0] + "\r\n" + lines[1] + "\r\n");
    EXPECT_FALSE(Tk210Map::OpenFile(model, type, headerOnly));
}

TEST_F(Tk210MapTest, MappingPageCheck) {
    using Tk210Map::MappingCheck;
    struct Case {
        Tk210Map::SlotTexts slot;
        MappingCheck expected;
    };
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
        std::vector<Tk210Map::SlotTexts> table(40);
        table[17] = c.slot;
        EXPECT_EQ(Tk210Map::CheckMapping(table), c.expected)
            << c.slot[0] << "|" << c.slot[1] << "|" << c.slot[2] << "|" << c.slot[3];
    }
    // The first slot with a result decides: a missing entry in slot 2 wins
    // over an invalid one in slot 5, and an invalid slot stops the search.
    std::vector<Tk210Map::SlotTexts> table(40);
    table[1] = {"40001", "", "", ""};
    table[4] = {"1", "50000", "1", "1"};
    EXPECT_EQ(Tk210Map::CheckMapping(table), MappingCheck::Missing);
    table[1] = {"40001", "40002", "1", "1000000"};
    EXPECT_EQ(Tk210Map::CheckMapping(table), MappingCheck::Invalid);
    EXPECT_EQ(Tk210Map::MappingCheckMessage(MappingCheck::Missing), "Missing Entry Detected");
    EXPECT_EQ(Tk210Map::MappingCheckMessage(MappingCheck::Invalid), "Invalid Entry Detected");
}

TEST_F(Tk210MapTest, MappingNumberBeyondTheWordIsNamedBeforeTheImageIsBuilt) {
    EXPECT_FALSE(Tk210Map::OversizedMappingMessage().has_value());
    ASSERT_TRUE(Tk210Map::EncodeMapping(2, MappingField::End, "65536"));
    ASSERT_TRUE(Tk210Map::EncodeMapping(5, MappingField::Start, "70000"));
    EXPECT_EQ(Tk210Map::OversizedMappingMessage().value_or(""),
              "Slot 3, Modbus End Address, holds a number that does not fit the gateway's word. "
              "Set Modbus Device Type to \"Slave\" and correct it on the Address Mapping page.");
    ASSERT_TRUE(Tk210Map::EncodeMapping(2, MappingField::End, "65535"));
    EXPECT_NE(Tk210Map::OversizedMappingMessage().value_or("").find("Slot 6, Modbus Start Address,"),
              std::string::npos);
    ASSERT_TRUE(Tk210Map::EncodeMapping(5, MappingField::Start, "-300"));  // high byte -1
    EXPECT_TRUE(Tk210Map::OversizedMappingMessage().has_value());
    ASSERT_TRUE(Tk210Map::EncodeMapping(5, MappingField::Start, "-5"));  // stored as 251
    EXPECT_FALSE(Tk210Map::OversizedMappingMessage().has_value());
}

}  // namespace
