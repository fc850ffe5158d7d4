// The RM-HUB's .cfg body: a full record of each variant saves, opens and
// builds the same blocks again; counts outside their tables fail the read.
#include <gtest/gtest.h>

#include "app/state/AppState.h"
#include "app/state/ProductCatalogue.h"
#include "config/CfgFile.h"
#include "models/rmhub/RmHubBlocks.h"
#include "models/rmhub/RmHubConfig.h"
#include "models/rmhub/RmHubFile.h"
#include "tests/support/CfgLines.h"

using namespace zorvex;
using zorvex::testing::AllRead;

namespace {

// Starts from the variant's defaults and fills the channels, both tables' rows and the addresses
// with values that can be told apart, so a field lost or swapped on the way through the file
// changes the result. The empty gateway makes the round trip carry an empty text as well.
RmHubConfigRecord FullRecord(const std::string& variant) {
    RmHubConfigRecord r = NewRmHubConfig(variant);
    r.channel[0] = {115200, 7, 2, 0, 1};
    r.channel[1] = {38400, 8, 1, 1, 0};
    r.channelBEnabled = 1;
    r.protocol = {variant == kRmHubModbusVariant ? 1 : 3, 0};
    // The two flags share one number: 1 is half duplex and 2 is CRC, so channel B's 3 has both
    // set.
    r.df1Flags = {1, 3};
    r.modbusProtocol = 2;
    r.modbusMode = 0;
    r.modbusTimeout = 1500;
    r.ipAddress = "192.168.1.50";
    r.subnetMask = "255.255.255.0";
    r.gateway = "";
    r.ethernetSpeed = 100;
    r.socketTimeout = 200;
    r.ethernetProtocol = 4;
    r.eipClient[0] = {"192.168.1.60", 1, 2};
    r.eipClient[1] = {"192.168.1.61", 0, 0};
    r.messageTimeout = 5000;
    r.routeCount = 20;
    // Route, mapping, node IP and peer rows are counted from 1; element 0 is left alone. Twenty
    // routes is the largest count the read accepts.
    for (int i = 1; i <= 20; ++i)
        r.route[static_cast<size_t>(i)] = {3, 255, i, i + 1, 5, 0, "10.0.0." + std::to_string(i)};
    r.conversionA = 1;
    r.conversion[0] = {20, 7, 9, 0, 1};
    r.conversion[1] = {4, 11, 12, 3, 0};
    r.mapCount = 20;
    // Row 1 gets low address 1 and high address 1 + 5 = 6, so its saved line begins "1,6,". The
    // count test below searches for that text.
    for (int i = 1; i <= 20; ++i) r.map[static_cast<size_t>(i)] = {i, i + 5, 4, i * 10, 7, i, 1, 10, 3};
    r.nodeIpCount = 10;
    r.peerCount = 10;
    for (int i = 1; i <= 10; ++i) {
        r.nodeIp[static_cast<size_t>(i)] = {i, "192.168.2." + std::to_string(i)};
        r.peer[static_cast<size_t>(i)] = {"192.168.2." + std::to_string(i), 2222};
    }
    return r;
}

// Returns the saved text of the current record. The checks are EXPECT and not ASSERT because an
// ASSERT cannot be used in a function that returns a value.
std::string Save(const std::string& variant) {
    CfgWriter w;
    EXPECT_TRUE(RmHubFile::SaveFile("RM-HUB", variant, w));
    EXPECT_EQ(w.RefusedText(), std::nullopt);
    return w.Bytes();
}

// Builds from the shared record and returns a copy of the block store, so a result kept from one
// call is not changed by the next build.
std::array<std::string, 256> Built(const std::string& variant) {
    EXPECT_EQ(RmHubBlocks::OutOfRangeMessage(variant), std::nullopt);
    RmHubBlocks::BuildBlocks(variant);
    return AppState().BlockStore;
}

TEST(RmHubFile, FullRecordSavesOpensAndBuildsTheSameBlocks) {
    for (const auto& [button, variant] :
         {std::pair<std::string, std::string>{"ABEthAsciiDf1ModelCmd", kRmHubAsciiVariant},
          std::pair<std::string, std::string>{"ABEthModbusModelCmd", kRmHubModbusVariant}}) {
        ResetAppState();
        ApplyCatalogueEntry(*FindCatalogueEntry(button));
        RmHubConfig() = FullRecord(variant);
        const auto before = Built(variant);
        const std::string bytes = Save(variant);

        RmHubConfig() = NewRmHubConfig(variant);
        // The peer list is not saved: it is rebuilt from the node IP rows.
        RmHubConfig().peer = FullRecord(variant).peer;
        RmHubConfig().peerCount = 10;
        RmHubConfig().conversionA = 1;  // decided by the routes, not saved
        if (variant == kRmHubModbusVariant) {
            // Channel B travels in block 2 but is not in this variant's body.
            const RmHubConfigRecord full = FullRecord(variant);
            RmHubConfig().channel[1] = full.channel[1];
            RmHubConfig().channelBEnabled = full.channelBEnabled;
            RmHubConfig().df1Flags[1] = full.df1Flags[1];
        }
        CfgReader reader(bytes);
        std::string model, type;
        ASSERT_TRUE(RmHubFile::OpenFile(model, type, reader)) << variant;
        EXPECT_TRUE(AllRead(reader));
        EXPECT_EQ(model, "RM-HUB");
        EXPECT_EQ(type, variant);
        EXPECT_EQ(Built(variant), before) << variant;
        EXPECT_EQ(Save(variant), bytes) << variant;
    }
}

TEST(RmHubFile, BodyLinesOfEachVariant) {
    RmHubConfig() = NewRmHubConfig(kRmHubModbusVariant);
    RmHubConfig().ipAddress = "10.0.0.1";
    RmHubConfig().mapCount = 1;
    RmHubConfig().map[1] = {1, 2, 4, 0, 7, 0, 1, 10, 0};
    // Texts are quoted, numbers are bare and each line ends in CR LF. The mapping count 1 stands
    // right before its comma-separated row; an empty table is written as its count alone, like the
    // closing 0.
    EXPECT_EQ(Save(kRmHubModbusVariant),
              "\"RM-HUB\"\r\n\"AB Ethernet, Modbus\"\r\n9600\r\n8\r\n1\r\n2\r\n0\r\n1\r\n1\r\n1\r\n3000\r\n"
              "\"10.0.0.1\"\r\n\"\"\r\n\"\"\r\n0\r\n0\r\n30\r\n4\r\n1\r\n1,2,4,0,7,0,1,10,0\r\n0\r\n");
    RmHubConfig() = NewRmHubConfig(kRmHubAsciiVariant);
    RmHubConfig().routeCount = 1;
    RmHubConfig().route[1] = {3, 255, 1, 2, 5, 0, "10.0.0.9"};
    // The route count 1 and its row are parted by the message timeout, 10000. The last ten lines
    // are the two conversions, five values each.
    EXPECT_EQ(Save(kRmHubAsciiVariant),
              "\"RM-HUB\"\r\n\"AB Ethernet, ASCII, DF1\"\r\n9600\r\n8\r\n1\r\n2\r\n0\r\n0\r\n0\r\n"
              "9600\r\n8\r\n1\r\n2\r\n0\r\n0\r\n0\r\n0\r\n\"\"\r\n\"\"\r\n\"\"\r\n0\r\n0\r\n30\r\n4\r\n"
              "\"\",0,0\r\n\"\",0,0\r\n1\r\n10000\r\n3,255,1,2,5,0,\"10.0.0.9\"\r\n0\r\n0\r\n0\r\n3\r\n0\r\n"
              "0\r\n0\r\n0\r\n3\r\n0\r\n");
}

TEST(RmHubFile, CountsOutsideTheirTablesFailTheRead) {
    struct Case {
        std::string variant;
        int field;  // the record's count to spoil: 0 routes, 1 mapping, 2 node IP
        int32_t count;
        bool opens;
    };
    // The accepted counts are the largest that fit: 20 routes and 10 node IP rows. One more fails,
    // and so does a negative count.
    const std::vector<Case> cases = {
        {kRmHubAsciiVariant, 0, 20, true},   {kRmHubAsciiVariant, 0, 21, false}, {kRmHubAsciiVariant, 0, -1, false},
        {kRmHubModbusVariant, 1, 25, false}, {kRmHubModbusVariant, 2, 10, true}, {kRmHubModbusVariant, 2, 11, false},
    };
    for (const auto& c : cases) {
        RmHubConfig() = FullRecord(c.variant);
        std::string bytes = Save(c.variant);
        // Put the count into its line of the saved text.
        const std::string needle = c.field == 0   ? "\r\n20\r\n5000\r\n"
                                   : c.field == 1 ? "\r\n20\r\n1,6,"
                                                  : "\r\n10\r\n1,\"";
        // A bare 20 would not be enough to find the count, as the first conversion also holds a
        // 20. The neighbouring line settles it: 5000 is the message timeout, and the other two
        // needles run into the table's first row.
        const size_t at = bytes.find(needle);
        ASSERT_NE(at, std::string::npos) << c.variant << c.field;
        // The needle starts with CR LF, so at + 2 is the first digit, and the two characters
        // replaced are the old count, 20 or 10.
        bytes.replace(at + 2, 2, std::to_string(c.count));
        RmHubConfig() = NewRmHubConfig(c.variant);
        CfgReader reader(bytes);
        std::string model, type;
        EXPECT_EQ(RmHubFile::OpenFile(model, type, reader), c.opens) << c.variant << " count " << c.count;
    }
    // The mapping rows read before the failure stay in the record.
    RmHubConfig() = NewRmHubConfig(kRmHubModbusVariant);
    // The text promises two mapping rows and ends after one, so the read fails on the second.
    CfgReader cut(
        "\"RM-HUB\"\r\n\"AB Ethernet, Modbus\"\r\n9600\r\n8\r\n1\r\n2\r\n0\r\n1\r\n1\r\n1\r\n3000\r\n"
        "\"\"\r\n\"\"\r\n\"\"\r\n0\r\n0\r\n30\r\n4\r\n2\r\n1,2,4,0,7,0,1,10,0\r\n");
    std::string model, type;
    EXPECT_FALSE(RmHubFile::OpenFile(model, type, cut));
    // 7 is the fifth value of the row that was read. A failed open does not put the record back as
    // it was.
    EXPECT_EQ(RmHubConfig().map[1].abFile, 7);
}

}  // namespace
