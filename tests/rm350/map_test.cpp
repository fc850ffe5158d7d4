// The RM350's map: block 3, the node and speed codings, the network type's
// defaults, the settings table, RemoveData and the .cfg body.
#include <gtest/gtest.h>

#include "app/state/AppState.h"
#include "config/CfgFile.h"
#include "config/ParameterImage.h"
#include "models/rm350/Rm350Map.h"
#include "tests/support/CfgLines.h"
#include "tests/support/SimProcess.h"

using namespace zorvex;
using zorvex::testing::Bytes;
using zorvex::testing::CfgLines;
using zorvex::testing::Hex;

namespace {

// The app state, the parameter image and the settings record are shared by the whole program, so
// each test starts by putting all three back to their starting values. Without this, a word or
// text left by one test would change what the next one reads.
class Rm350MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAppState();
        ClearImage();
        Rm350Settings() = Rm350SettingsRecord();
    }
};

// ADD_FAILURE marks the test as failed but does not stop it, so a missing row still has to give
// back a valid reference. The static empty row provides one that outlives the call.
const SettingRow& Row(const std::string& control) {
    const SettingRow* row = Rm350Map::Table().Find(control);
    if (!row) ADD_FAILURE() << "no row for " << control;
    static const SettingRow none;
    return row ? *row : none;
}

std::string Shown(const std::string& control) { return Row(control).coding.shown().value_or("<none>"); }
void Write(const std::string& control, const std::string& value) { Row(control).coding.write(value); }

// The default time-out of 30 is the 1e in most of the blocks expected below.
Rm350Map::EthernetTexts Texts(std::string ip, std::string mask, std::string gateway, std::string timeout = "30") {
    return {std::move(ip), std::move(mask), std::move(gateway), std::move(timeout)};
}

TEST_F(Rm350MapTest, EthernetBlock) {
    struct Case {
        const char* what;
        int32_t dhcp;
        Rm350Map::EthernetTexts texts;
        const char* hex;
    };
    const Case cases[] = {
        {"addresses, last number first", 0, Texts("192.168.1.10", "255.255.255.0", "192.168.1.1"),
         "0a01a8c0 00ffffff 0101a8c0 04 00 1e 0000000000 04"},
        {"DHCP enabled: no IP or mask, the gateway kept", 1, Texts("", "", "192.168.1.1"),
         "00000000 00000000 0101a8c0 04 01 1e 0000000000 04"},
        {"empty gateway", 0, Texts("10.0.0.2", "255.0.0.0", ""), "0200000a 000000ff 00000000 04 00 1e 0000000000 04"},
        {"a fourth piece 2.5 rounds to even, 3.5 up", 0, Texts("1.2.3.2.5", "1.1.1.3.5", ""),
         "02030201 04010101 00000000 04 00 1e 0000000000 04"},
        {"time-out 255", 0, Texts("1.2.3.4", "0.0.0.0", "", "255"),
         "04030201 00000000 00000000 04 00 ff 0000000000 04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rm350Settings() = Rm350SettingsRecord();
        // DHCP has to be set before the texts are read, because it decides whether an empty
        // address and mask are accepted.
        Rm350Settings().dhcp = c.dhcp;
        ASSERT_EQ(Rm350Map::ReadEthernetTexts(c.texts), std::nullopt);
        // BuildBlock takes no arguments: it works from the record that ReadEthernetTexts has just
        // filled and leaves its result in the block store under number 3.
        Rm350Map::BuildBlock();
        EXPECT_EQ(Hex(AppState().BlockStore[3]), Hex(Bytes(c.hex)));
    }
}

TEST_F(Rm350MapTest, FourthPieceTakesTheRest) {
    // The fourth piece "4.5" is read as a decimal number: 4.
    Rm350Settings().ipAddress = "1.2.3.4.5";
    Rm350Settings().subnetMask = "255.255.255.0";
    // The address is stored last number first, so the fourth piece is the leading byte. 4.5 lies
    // halfway and goes to the even 4; rounding up would give 05 here.
    EXPECT_EQ(Hex(Rm350Map::EthernetBlock().substr(0, 4)), "04030201");
}

TEST_F(Rm350MapTest, ReadEthernetTextsRefusesWhatTheBlockCannotHold) {
    struct Case {
        int32_t dhcp;
        int32_t speed;
        Rm350Map::EthernetTexts texts;
        const char* message;
    };
    // Each case breaks one rule and keeps the other fields acceptable, so the message shows which
    // check refused it. DHCP 1 lets the empty address and mask through to reach the later checks.
    // 65566 is 65536 + 30: cut to 16 bits it would look like a valid 30, so the range must be
    // checked on the full number. The speed comes from the record, not from the texts.
    const Case cases[] = {
        {0, 4, Texts("", "", ""), "An Invalid IP Address has been Entered."},
        {0, 4, Texts("1.2.3.4", "1.2.3", ""), "An Invalid Subnet Mask has been Entered."},
        {1, 4, Texts("", "", "1.2.3"), "An Invalid Gateway IP Address has been Entered."},
        {1, 4, Texts("", "", "", "256"), "Socket Timeout must be a number from 0 to 255."},
        {1, 4, Texts("", "", "", "-1"), "Socket Timeout must be a number from 0 to 255."},
        {1, 4, Texts("", "", "", "65566"), "Socket Timeout must be a number from 0 to 255."},
        {1, 300, Texts("", "", ""), "Ethernet Speed must be a number from 0 to 255."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Rm350Settings() = Rm350SettingsRecord();
        Rm350Settings().dhcp = c.dhcp;
        Rm350Settings().ethernetSpeed = c.speed;
        // This marker shows that a refusal leaves the record alone. In the mask case the IP text
        // is good and is checked first, yet it must not be stored.
        Rm350Settings().ipAddress = "old";
        EXPECT_EQ(Rm350Map::ReadEthernetTexts(c.texts), std::optional<std::string>(c.message));
        EXPECT_EQ(Rm350Settings().ipAddress, "old") << "nothing stored";
    }
    // With DHCP enabled empty texts pass; the time-out reads its leading number, halves to even.
    Rm350Settings() = Rm350SettingsRecord();
    Rm350Settings().dhcp = 1;
    EXPECT_EQ(Rm350Map::ReadEthernetTexts(Texts("", "", "", "44.5 s")), std::nullopt);
    // "44.5 s" gives 44.5 once the trailing text is dropped, and the half goes to the even 44. A
    // text with no leading number counts as 0, while a number out of range gives no value.
    EXPECT_EQ(Rm350Settings().socketTimeout, 44);
    EXPECT_EQ(Rm350Map::SocketTimeoutValue("abc"), 0);
    EXPECT_EQ(Rm350Map::SocketTimeoutValue("300"), std::nullopt);
}

TEST_F(Rm350MapTest, NodeAndSpeedCodings) {
    // DH+ nodes are written in octal: "17" is 1 * 8 + 7 = 15 and "77" is 63, the last of 64 nodes.
    // DH-485 nodes are plain decimal and end at 31, so the same text means a different node under
    // each type.
    EXPECT_EQ(Rm350Map::NodeValue(Rm350Map::kDhPlus, "17"), 15);
    EXPECT_EQ(Rm350Map::NodeValue(Rm350Map::kDhPlus, "10"), 8);
    EXPECT_EQ(Rm350Map::NodeValue(Rm350Map::kDhPlus, "77"), 63);
    EXPECT_EQ(Rm350Map::NodeText(Rm350Map::kDhPlus, 8), "10");
    EXPECT_EQ(Rm350Map::NodeValue(Rm350Map::kDh485, "17"), 17);
    EXPECT_EQ(Rm350Map::NodeText(Rm350Map::kDh485, 17), "17");
    EXPECT_EQ(Rm350Map::NodeTexts(Rm350Map::kDhPlus).size(), 64u);
    EXPECT_EQ(Rm350Map::NodeTexts(Rm350Map::kDhPlus).back(), "77");
    EXPECT_EQ(Rm350Map::NodeTexts(Rm350Map::kDh485).back(), "31");

    // Speed code 8 under each type.
    Word(8).low = 8;
    // The high byte of word 6 holds the network type, 0 for DH+ and 1 for DH-485, and selects the
    // list by which the speed code is read. The same code 8 is therefore "57.6" first and "9600"
    // after the change.
    Word(6).high = 0;
    EXPECT_EQ(Shown("DhSpeedLst"), "57.6");
    Word(6).high = 1;
    EXPECT_EQ(Shown("DhSpeedLst"), "9600");
    // A code of the other type, and a text of the other type, change nothing.
    Word(8).low = 10;
    EXPECT_EQ(Shown("DhSpeedLst"), "");
    Write("DhSpeedLst", "57.6");
    // The type is still DH-485, whose list has no "57.6", so the write is dropped and the 10
    // stays. "4800" is in that list and is stored as 7.
    EXPECT_EQ(Word(8).low, 10);
    Write("DhSpeedLst", "4800");
    EXPECT_EQ(Word(8).low, 7);
}

TEST_F(Rm350MapTest, TableShowsStoredValuesNoItemNames) {
    Word(6).high = 0;
    // 64 is 100 in octal, one past the last DH+ item "77". The coding still gives the text, so a
    // stored value outside the list is not turned into another node.
    Word(7).low = 64;  // DH+ above 63
    EXPECT_EQ(Shown("DhNetworkLst"), "DH+");
    EXPECT_EQ(Shown("DhNodeLst"), "100");  // no item shows it
    Word(6).high = 1;
    Word(7).low = 32;
    EXPECT_EQ(Shown("DhNodeLst"), "32");
    // Type 2 is neither network, so node and speed have no list to be read by and show as empty.
    // The write that follows must leave the 32 from above in place for the same reason.
    Word(6).high = 2;
    EXPECT_EQ(Shown("DhNetworkLst"), "");
    EXPECT_EQ(Shown("DhNodeLst"), "");
    EXPECT_EQ(Shown("DhSpeedLst"), "");
    Write("DhNodeLst", "5");
    EXPECT_EQ(Word(7).low, 32) << "no type, no node";

    // Code 7 has no text and shows as empty; the other three are the codes the list knows.
    for (auto [code, text] : {std::pair{4, "Auto Detect"}, {1, "10 Mbps"}, {3, "100 Mbps"}, {7, ""}}) {
        Rm350Settings().ethernetSpeed = code;
        EXPECT_EQ(Shown("EthSpeedLst"), text);
    }
    Write("EthSpeedLst", "100 Mbps");
    EXPECT_EQ(Rm350Settings().ethernetSpeed, 3);
    // Any value but 0 is expected to read as "Enabled", here 2; writing "Disabled" stores a plain
    // 0.
    Rm350Settings().dhcp = 2;
    EXPECT_EQ(Shown("EthDHCPLst"), "Enabled");
    Write("EthDHCPLst", "Disabled");
    EXPECT_EQ(Rm350Settings().dhcp, 0);
    EXPECT_EQ(Row("DhNodeLst").unitsLabel, "DhNodeUnitLbl");
    EXPECT_EQ(Row("EthDHCPLst").page, Rm350Map::kEthernetPage);
}

TEST_F(Rm350MapTest, NetworkTypeDefaults) {
    // Node 20 and speed 10 differ from the defaults of both types, so the values checked below can
    // only come from ChooseNetworkType.
    Word(7).low = 20;
    Word(8).low = 10;
    EXPECT_TRUE(Rm350Map::ChooseNetworkType("DH-485"));
    EXPECT_EQ(Word(6).high, 1);
    EXPECT_EQ(Word(7).low, 1);
    EXPECT_EQ(Word(8).low, 9);  // "19200"
    EXPECT_TRUE(Rm350Map::ChooseNetworkType("DH+"));
    EXPECT_EQ(Word(6).high, 0);
    EXPECT_EQ(Word(8).low, 8);  // "57.6"

    // While the page is filled from data: nothing stored, and the flag set again.
    Word(7).low = 20;
    // With the flag at 0 the next choice is skipped once: the call returns false, stores nothing
    // and raises the flag, so a later choice applies the defaults again.
    Rm350Settings().applyNetworkDefaults = 0;
    EXPECT_FALSE(Rm350Map::ChooseNetworkType("DH-485"));
    EXPECT_EQ(Word(6).high, 0);
    EXPECT_EQ(Word(7).low, 20);
    EXPECT_EQ(Rm350Settings().applyNetworkDefaults, kTrue);
}

TEST_F(Rm350MapTest, FixedWordsKeepEveryOtherByte) {
    // Low bytes run from 100 to 119 and high bytes from 200 to 219, so each byte has its own value
    // and a change or swap shows up.
    for (int w = 0; w < 20; ++w) Word(w) = {w + 100, w + 200};
    Rm350Map::SetFixedWords();
    const std::string text = ImageToText(0, 20).value();
    EXPECT_EQ(Hex(text.substr(0, 2)), "0499");
    // Word w lies at bytes 2w and 2w + 1, low byte first. For words 9 and 10 the low bytes become
    // 11 and 8, while the high bytes keep their 209 and 210.
    EXPECT_EQ(static_cast<unsigned char>(text[18]), 11);
    EXPECT_EQ(static_cast<unsigned char>(text[19]), 209);
    EXPECT_EQ(static_cast<unsigned char>(text[20]), 8);
    EXPECT_EQ(static_cast<unsigned char>(text[21]), 210);
    EXPECT_EQ(static_cast<unsigned char>(text[2 * 5 + 1]), 205);
}

TEST_F(Rm350MapTest, RemoveDataTakesBlockThreeOnly) {
    std::string reply = Bytes("03 0a01a8c0 00ffffff 0101a8c0 03 01 2d 0000000000 04");
    reply.resize(66, '\0');
    Rm350Map::RemoveData(3, reply);
    const Rm350SettingsRecord& s = Rm350Settings();
    EXPECT_EQ(s.ipAddress, "192.168.1.10");
    EXPECT_EQ(s.subnetMask, "255.255.255.0");
    EXPECT_EQ(s.gateway, "192.168.1.1");
    EXPECT_EQ(s.ethernetSpeed, 3);
    EXPECT_EQ(s.dhcp, 1);
    EXPECT_EQ(s.socketTimeout, 45);
    // If block 4 were taken like block 3, the sevens would turn the time-out into 7.
    Rm350Map::RemoveData(4, std::string(66, '\x07'));
    EXPECT_EQ(Rm350Settings().socketTimeout, 45);
    Rm350Map::RemoveData(3, Bytes("03 01 02"));  // a short reply reads 0 beyond its end
    // After the leading byte only 01 02 are left, so the address bytes are 01 02 00 00, which
    // reversed read 0.0.2.1.
    EXPECT_EQ(Rm350Settings().ipAddress, "0.0.2.1");
    EXPECT_EQ(Rm350Settings().socketTimeout, 0);
}

TEST_F(Rm350MapTest, FileBody) {
    Word(6).high = 1;
    Word(7).low = 5;
    Word(8).low = 9;
    Rm350Settings() = {"192.168.1.10", "255.255.255.0", "", 3, 0, 45, kTrue};
    CfgWriter writer;
    ASSERT_TRUE(Rm350Map::SaveFile("RM350", "DHP-ABEthernet", writer));
    const std::vector<std::string> lines = CfgLines(writer.Bytes());
    // The file has no field names, so order carries the meaning: version, model, type, the three
    // image values, then the six Ethernet settings. A field added or moved changes how existing
    // files are read.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0].front(), '"');
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{"\"RM350\"", "\"DHP-ABEthernet\"", "1", "5", "9", "\"192.168.1.10\"",
                                        "\"255.255.255.0\"", "\"\"", "3", "0", "45"}));

    // Another version opens alike; the values go straight into the image and the record.
    ClearImage();
    // Image and record are both emptied before opening, otherwise the values just saved would
    // still be there and the checks would pass without any reading.
    Rm350Settings() = Rm350SettingsRecord();
    std::string bytes = writer.Bytes();
    bytes.replace(0, lines[0].size(), "\"0.9.1\"");
    CfgReader reader(bytes);
    std::string model;
    std::string type;
    ASSERT_TRUE(Rm350Map::OpenFile(model, type, reader));
    EXPECT_EQ(model, "RM350");
    EXPECT_EQ(type, "DHP-ABEthernet");
    EXPECT_EQ(Word(6).high, 1);
    EXPECT_EQ(Shown("DhNodeLst"), "5");
    EXPECT_EQ(Shown("DhSpeedLst"), "19200");
    EXPECT_EQ(Rm350Settings().ipAddress, "192.168.1.10");
    EXPECT_EQ(Rm350Settings().socketTimeout, 45);

    // Cut short: false, the values before the cut kept.
    CfgReader cut(writer.Bytes().substr(0, writer.Bytes().find("\"192")));
    // The cut falls just before the IP address, so the network type is still in the text. Setting
    // it to 0 first proves that the 1 below was read from the file, even though OpenFile returns
    // false.
    Word(6).high = 0;
    EXPECT_FALSE(Rm350Map::OpenFile(model, type, cut));
    EXPECT_EQ(Word(6).high, 1);

    // A quote in a text refuses the save.
    Rm350Settings().gateway = "1.2\"";
    CfgWriter refused;
    (void)Rm350Map::SaveFile("RM350", "DHP-ABEthernet", refused);
    // The refusal is taken from the writer, which keeps the offending text, and not from
    // SaveFile's result.
    EXPECT_EQ(refused.RefusedText(), std::optional<std::string>("1.2\""));
}

}  // namespace
