// The RM-HUB's blocks: what BuildBlocks puts into the block store for both
// variants, what RemoveData takes from a reply, and the refusal of values
// the blocks cannot hold.
#include <gtest/gtest.h>

#include <functional>

#include "app/state/AppState.h"
#include "app/state/ProductCatalogue.h"
#include "models/rmhub/RmHubBlocks.h"
#include "models/rmhub/RmHubConfig.h"

using namespace zorvex;

namespace {

// The bytes are taken as unsigned because a plain char of 0x80 or more can be negative, and the
// shift would then index outside the digits.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (unsigned char c : bytes) {
        if (!s.empty()) s += ' ';
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

const std::string& Block(int n) { return AppState().BlockStore[static_cast<size_t>(n)]; }

// A reply of block data: reply[0] is the leading byte, then the data padded
// to 64, then a checksum byte (not examined here).
std::string Reply(const std::vector<int>& data) {
    // Data byte n of a block lies at reply[n + 1]. The finished reply is 66 bytes long, and data
    // beyond 64 bytes would be cut off by the resize without notice.
    std::string r(1, '\x55');
    for (int b : data) r.push_back(static_cast<char>(b));
    r.resize(65, '\0');
    r.push_back('\x00');
    return r;
}

// The button must name a catalogue entry, since the result is used without a check. The reset
// comes first because it would wipe out what the entry sets.
void ChooseVariant(const std::string& button) {
    ResetAppState();
    ApplyCatalogueEntry(*FindCatalogueEntry(button));
}

class RmHubBlocksTest : public ::testing::Test {
protected:
    // Each call gives a fresh app state and a fresh configuration record, so a test can call it
    // again to change variant or start a new case.
    void Start(const std::string& variant) {
        ChooseVariant(variant == kRmHubModbusVariant ? "ABEthModbusModelCmd" : "ABEthAsciiDf1ModelCmd");
        RmHubConfig() = NewRmHubConfig(variant);
        // The parameter hides the member of the same name; Build reads the member, so it must be
        // set here.
        this->variant = variant;
    }
    // The range check runs first, so a case with a value that does not fit stops here instead of
    // comparing bytes of a cut value. A failed ASSERT leaves only this helper: the calling test
    // goes on, with its blocks not built.
    void Build() {
        ASSERT_EQ(RmHubBlocks::OutOfRangeMessage(variant), std::nullopt);
        RmHubBlocks::BuildBlocks(variant);
    }
    std::string variant;
};

TEST_F(RmHubBlocksTest, NewAsciiConfigurationBuildsItsBlocks) {
    Start(kRmHubAsciiVariant);
    // No conversion is needed in a new configuration, so BuildBlocks has to empty block 10 and not
    // just skip it; otherwise the old content would remain in the store.
    AppState().BlockStore[10] = "stale";
    Build();
    // After the first byte comes the baud rate in three bytes, low byte first: 80 25 00 is 0x2580,
    // or 9600. Then follow 8 data bits, 1 stop bit, parity code 2 and handshake 0, and the last
    // byte is the protocol. In block 2 the first byte tells whether Channel B is enabled.
    EXPECT_EQ(Hex(Block(1)), "01 80 25 00 08 01 02 00 00 00 00");
    EXPECT_EQ(Hex(Block(2)), "00 80 25 00 08 01 02 00 00 00 00");
    EXPECT_EQ(Block(3).size(), 21u);
    EXPECT_EQ(Hex(Block(4)), "00");
    EXPECT_EQ(Hex(Block(5)), "00");
    EXPECT_EQ(Block(10), "");
    EXPECT_EQ(Block(50), std::string(6, '\0'));
    EXPECT_EQ(Block(51), std::string(6, '\0'));
    // A route count of 0, then the message timeout with its high byte first: 0x2710 is 10000. The
    // channel and Modbus blocks put the low byte first, so the two orders must not be mixed up.
    EXPECT_EQ(Hex(Block(100)), "00 27 10");
    for (int b = 101; b <= 103; ++b) EXPECT_EQ(Hex(Block(b)), "00 00 00") << b;
}

TEST_F(RmHubBlocksTest, NewModbusConfigurationSendsEmptyTables) {
    Start(kRmHubModbusVariant);
    for (int b = 20; b <= 43; ++b) AppState().BlockStore[static_cast<size_t>(b)] = "stale";
    Build();
    EXPECT_EQ(Hex(Block(1)), "01 80 25 00 08 01 02 00 00 00 01");
    EXPECT_EQ(Hex(Block(2)), "00 80 25 00 08 01 02 00 00 00 00");
    // Protocol 1, mode 1 and the request timeout, low byte first: 0x0BB8 is 3000.
    EXPECT_EQ(Hex(Block(4)), "01 01 B8 0B");
    // A table without rows leaves its blocks empty. Once it has a row, its unused later blocks
    // hold a single 0 instead, as BuildCases shows.
    for (int b = 20; b <= 43; ++b) EXPECT_EQ(Block(b), "") << b;
}

// A case changes a new record through set and lists only the blocks it is about; the others are
// not compared.
struct BuildCase {
    std::string name;
    std::string variant;
    std::function<void(RmHubConfigRecord&)> set;
    std::vector<std::pair<int, std::string>> expected;  // block, hex
};

// The low number serves as both ends of the destination range. The field before the destination
// port is 5 when that port is 0, and 0 for other ports.
RouteEntry Route(int srcProtocol, int srcPort, int low, int dstPort, std::string ip = "") {
    return RouteEntry{srcProtocol, srcPort, low, low, dstPort == 0 ? 5 : 0, dstPort, std::move(ip)};
}

TEST_F(RmHubBlocksTest, BuildCases) {
    // The expected bytes follow from the values set: 115200 is 0x01C200 and is sent as 00 C2 01.
    // The cases run one after another, each on its own new record.
    const std::vector<BuildCase> cases = {
        {"baud 115200 in 24 bits",
         kRmHubAsciiVariant,
         [](auto& r) { r.channel[0].baudRate = 115200; },
         {{1, "01 00 C2 01 08 01 02 00 00 00 00"}}},
        {"address reversed, gateway kept with DHCP",
         kRmHubAsciiVariant,
         [](auto& r) {
             r.ipAddress = "192.168.1.10";
             r.subnetMask = "255.255.255.0";
             r.gateway = "192.168.1.1";
             // With DHCP on, the eight bytes of address and mask are sent as zeros although the
             // record holds both. The gateway is still sent, and 45 appears as 2D.
             r.dhcp = 1;
             r.socketTimeout = 45;
             r.ethernetProtocol = 5;
         },
         {{3, "00 00 00 00 00 00 00 00 01 01 A8 C0 00 01 2D 00 00 00 00 00 05"}}},
        {"address and mask reversed, empty gateway 0.0.0.0",
         kRmHubAsciiVariant,
         [](auto& r) {
             r.ipAddress = "192.168.1.10";
             r.subnetMask = "255.255.255.0";
             // The speed goes out as the number itself, 100 as 64 hex, and is not translated into
             // a code.
             r.ethernetSpeed = 100;
         },
         {{3, "0A 01 A8 C0 00 FF FF FF 00 00 00 00 64 00 1E 00 00 00 00 00 04"}}},
        {"Modbus block 4 is 4 bytes",
         kRmHubModbusVariant,
         [](auto& r) {
             r.modbusProtocol = 2;
             r.modbusMode = 0;
             // 1500 is 0x05DC and goes low byte first, as DC 05.
             r.modbusTimeout = 1500;
         },
         {{4, "02 00 DC 05"}}},
        {"DF1 block 4 holds the flags; block 5 Channel B's when it runs DF1",
         kRmHubAsciiVariant,
         [](auto& r) {
             r.df1Flags = {3, 2};
         },
         {{4, "03"}, {5, "02"}}},
        {"ASCII block 4 and 5 are 0",
         kRmHubAsciiVariant,
         [](auto& r) {
             // Protocol 3 is ASCII. The flags are set on purpose to show that they are left out
             // when the channel does not run DF1.
             r.protocol = {3, 3};
             r.df1Flags = {3, 2};
         },
         {{4, "00"}, {5, "00"}}},
        {"EtherNet/IP clients: address reversed, 0.0.0.0 is six zeros",
         kRmHubAsciiVariant,
         [](auto& r) {
             r.eipClient[0] = {"192.168.1.10", 1, 4};
             r.eipClient[1] = {"0.0.0.0", 1, 4};
         },
         {{50, "0A 01 A8 C0 01 04"}, {51, "00 00 00 00 00 00"}}},
        {"a route's address is forward; timeout big-endian",
         kRmHubAsciiVariant,
         [](auto& r) {
             // Rows count from 1, so a count of 1 means route[1] and not route[0]. The timeout
             // 5000 is 0x1388 and goes high byte first, and the route's address is not reversed as
             // the Ethernet ones are.
             r.routeCount = 1;
             r.messageTimeout = 5000;
             r.route[1] = Route(3, 255, 7, 0, "192.168.1.10");
         },
         {{100, "01 13 88 03 FF 07 07 05 00 C0 A8 01 0A"}, {101, "00 00 00"}}},
        {"seven routes: 63 and 13 bytes",
         kRmHubAsciiVariant,
         [](auto& r) {
             // A route block has 3 leading bytes and room for six routes of 10 bytes, 63 in all.
             // The seventh route opens block 101, whose 3 leading bytes are zeros, which makes 13.
             r.routeCount = 7;
             for (int i = 1; i <= 7; ++i) r.route[static_cast<size_t>(i)] = Route(0, 255, i, 254);
         },
         {{101, "00 00 00 00 FF 07 07 00 FE 00 00 00 00"}, {102, "00 00 00"}, {103, "00 00 00"}}},
        {"only Channel B converts: 16 zeros, then its half with the first route's node",
         kRmHubAsciiVariant,
         [](auto& r) {
             // Block 10 has 16 bytes for each channel, Channel B's second. Its node comes from the
             // first route with source protocol 3 and source port 254: route 1 has protocol 0 and
             // is passed over, route 2 gives 12 (0C) and route 3 comes too late. File 300 follows
             // as 01 2C, high byte first.
             r.protocol[1] = 3;
             r.routeCount = 3;
             r.route[1] = Route(0, 255, 9, 0, "10.0.0.1");
             r.route[2] = Route(3, 254, 12, 255);
             r.route[3] = Route(3, 254, 13, 255);
             r.conversionB = 1;
             r.conversion[1] = {0, 300, 2, 0, 1};
         },
         {{10, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 0C 01 2C 00 02 00 01 00 00 00 00 00 00 00 00 00"}}},
        {"a peer and a node IP row: address reversed, port little-endian",
         kRmHubModbusVariant,
         [](auto& r) {
             // The row count comes first, then the row. In a peer row port 2222 is 0x08AE and goes
             // out as AE 08; a node IP row starts with its slave id, here 7.
             r.peerCount = 1;
             r.peer[1] = {"192.168.1.10", 2222};
             r.nodeIpCount = 1;
             r.nodeIp[1] = {7, "192.168.1.10"};
         },
         {{20, "01 0A 01 A8 C0 AE 08"}, {21, "00"}, {23, "00"}, {24, "01 07 0A 01 A8 C0"}, {25, "00"}, {26, "00"}}},
        {"five mapping rows: 53 and 14 bytes, the later blocks one 0",
         kRmHubModbusVariant,
         [](auto& r) {
             // A mapping row takes 13 bytes, so four rows and the leading count make 53. The fifth
             // row opens block 31 behind a leading 0, 14 bytes in all. The values 0x0102 and
             // 0x0304 show the low byte going first.
             r.mapCount = 5;
             for (int i = 1; i <= 5; ++i) r.map[static_cast<size_t>(i)] = {i, i, 4, 0x0102, 7, 0x0304, 1, 10, 3};
         },
         {{31, "00 05 05 04 02 01 07 00 04 03 01 0A 00 03"}, {32, "00"}, {43, "00"}}},
    };
    for (const auto& c : cases) {
        Start(c.variant);
        c.set(RmHubConfig());
        Build();
        for (const auto& [block, hex] : c.expected) EXPECT_EQ(Hex(Block(block)), hex) << c.name << ", block " << block;
    }
    // Block lengths of the two larger tables.
    Start(kRmHubModbusVariant);
    // Only the count is raised; the rows keep their default values, since the length depends on
    // the count alone.
    RmHubConfig().mapCount = 5;
    Build();
    EXPECT_EQ(Block(30).size(), 53u);
    Start(kRmHubAsciiVariant);
    RmHubConfig().routeCount = 7;
    Build();
    EXPECT_EQ(Block(100).size(), 63u);
}

TEST_F(RmHubBlocksTest, ConversionNodeKeepsItsValueWithoutAMatchingRoute) {
    Start(kRmHubAsciiVariant);
    RmHubConfigRecord& r = RmHubConfig();
    r.conversionA = 1;
    // Conversion is on but there is no route to take a node from, so the record's own 33 must be
    // sent instead of being overwritten.
    r.conversion[0].node = 33;
    Build();
    EXPECT_EQ(static_cast<unsigned char>(Block(10)[0]), 33);
    EXPECT_EQ(Block(10).size(), 32u);
}

TEST_F(RmHubBlocksTest, ValuesThatDoNotFitAreRefusedNamingTheFieldAndRange) {
    // Cases come in pairs where a field can be hidden: the same bad value is tried while the field
    // is hidden, where the message adds the page and the condition, and while it is shown, where
    // it does not. The limits follow from the blocks: 16777215 is the largest number in three
    // bytes, and 32767 keeps the high byte below 128, which RemoveData needs to take a 16-bit
    // value back.
    const std::vector<std::tuple<std::string, std::function<void(RmHubConfigRecord&)>, std::string>> cases = {
        {kRmHubAsciiVariant, [](auto& r) { r.socketTimeout = 300; },
         "Socket Timeout holds 300, which the RM-HUB cannot take: it must be from 0 to 255."},
        // A hidden list or box is named with where it shows.
        {kRmHubAsciiVariant, [](auto& r) { r.channel[1].baudRate = 20000000; },
         "Channel B Baud Rate holds 20000000, which the RM-HUB cannot take: it must be from 0 to 16777215. It is on "
         "the Serial Settings page, shown when Channel B Enabled is True."},
        {kRmHubAsciiVariant,
         [](auto& r) {
             r.channelBEnabled = 1;
             r.channel[1].baudRate = 20000000;
         },
         "Channel B Baud Rate holds 20000000, which the RM-HUB cannot take: it must be from 0 to 16777215."},
        {kRmHubModbusVariant, [](auto& r) { r.modbusTimeout = -1; },
         "Request Timeout holds -1, which the RM-HUB cannot take: it must be from 0 to 32767. It is on the Serial "
         "Protocol Settings page, shown when Modbus Mode is Master."},
        {kRmHubModbusVariant,
         [](auto& r) {
             // Mode 0 is Master, so the field is shown and the hint about the page is gone.
             r.modbusMode = 0;
             r.modbusTimeout = -1;
         },
         "Request Timeout holds -1, which the RM-HUB cannot take: it must be from 0 to 32767."},
        {kRmHubAsciiVariant,
         [](auto& r) {
             r.routeCount = 1;
             r.route[1] = Route(0, 255, 300, 254);
         },
         "Route 1 Destination Range Low holds 300, which the RM-HUB cannot take: it must be from 0 to 255."},
        {kRmHubAsciiVariant,
         [](auto& r) {
             r.routeCount = 1;
             r.route[1] = Route(3, 255, 1, 0, "10.0.0.256");
         },
         "Route 1 IP Address \"10.0.0.256\" is not an address the RM-HUB can take: each of its four numbers must be "
         "from 0 to 255."},
        {kRmHubAsciiVariant, [](auto& r) { r.gateway = "1.2.3.999"; },
         "Default Gateway \"1.2.3.999\" is not an address the RM-HUB can take: each of its four numbers must be from "
         "0 to 255."},
    };
    for (const auto& [variant, set, message] : cases) {
        // A new record for each case keeps an earlier bad value from being reported first.
        Start(variant);
        set(RmHubConfig());
        EXPECT_EQ(RmHubBlocks::OutOfRangeMessage(variant).value_or(""), message);
    }
    // A field another variant does not send is not checked there.
    Start(kRmHubModbusVariant);
    // The message timeout travels in the ASCII variant's route block, so a bad value must not stop
    // a Modbus configuration.
    RmHubConfig().messageTimeout = -5;
    EXPECT_EQ(RmHubBlocks::OutOfRangeMessage(kRmHubModbusVariant), std::nullopt);
}

TEST_F(RmHubBlocksTest, RemoveDataTakesEachBlockApart) {
    Start(kRmHubAsciiVariant);
    RmHubConfigRecord& r = RmHubConfig();
    RmHubBlocks::RemoveData(1, Reply({9, 0x00, 0xC2, 0x01, 7, 2, 1, 3, 0, 0, 1}));
    EXPECT_EQ(r.channel[0].baudRate, 115200);
    EXPECT_EQ(r.channel[0].dataBits, 7);
    EXPECT_EQ(r.channel[0].stopBits, 2);
    EXPECT_EQ(r.channel[0].parityCode, 1);
    EXPECT_EQ(r.channel[0].handshake, 3);
    // The protocol is the last of the eleven bytes. It must be taken before block 4 arrives,
    // because block 4 has a different layout for each protocol.
    EXPECT_EQ(r.protocol[0], 1);
    // Block 4 is read by the protocol block 1 has just delivered: Modbus.
    RmHubBlocks::RemoveData(4, Reply({2, 0, 0xDC, 0x05}));
    EXPECT_EQ(r.modbusProtocol, 2);
    EXPECT_EQ(r.modbusMode, 0);
    EXPECT_EQ(r.modbusTimeout, 1500);
    // The first byte of the reply was 2, so a DF1 reading of block 4 would have put it here.
    EXPECT_EQ(r.df1Flags[0], 0);
    // A 16-bit field whose high byte is 128 or more keeps its old value.
    RmHubBlocks::RemoveData(4, Reply({1, 1, 0x00, 0x80}));
    // 00 80 is 0x8000, or 32768, one more than the field takes. Only this field is skipped: the
    // protocol from the same reply is stored.
    EXPECT_EQ(r.modbusTimeout, 1500);
    EXPECT_EQ(r.modbusProtocol, 1);
    RmHubBlocks::RemoveData(2, Reply({1, 0x00, 0x96, 0x00, 8, 1, 2, 0, 0, 0, 3}));
    EXPECT_EQ(r.channelBEnabled, 1);
    EXPECT_EQ(r.channel[1].baudRate, 38400);
    EXPECT_EQ(r.protocol[1], 3);
    // The 2 is a marker: the reply holds 1, so a change would show that block 5 was read for the
    // wrong protocol.
    r.df1Flags[1] = 2;
    RmHubBlocks::RemoveData(5, Reply({1}));  // Channel B runs ASCII: nothing
    EXPECT_EQ(r.df1Flags[1], 2);
    // Address, mask and gateway arrive last number first, the order BuildBlocks writes them in,
    // and the speed is again the plain number.
    RmHubBlocks::RemoveData(3, Reply({10, 1, 168, 192, 0, 255, 255, 255, 1, 1, 168, 192, 10, 1, 45, 0, 0, 0, 0, 0, 5}));
    EXPECT_EQ(r.ipAddress, "192.168.1.10");
    EXPECT_EQ(r.subnetMask, "255.255.255.0");
    EXPECT_EQ(r.gateway, "192.168.1.1");
    EXPECT_EQ(r.ethernetSpeed, 10);
    EXPECT_EQ(r.dhcp, 1);
    EXPECT_EQ(r.socketTimeout, 45);
    EXPECT_EQ(r.ethernetProtocol, 5);
    RmHubBlocks::RemoveData(10, Reply({0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0x01, 0x2C, 0x80, 0, 0, 1}));
    EXPECT_EQ(r.conversion[1].node, 5);
    // Channel B's half starts at data byte 16 with the node; 0x01 0x2C is 300, high byte first.
    // The skipped element does not stop the function after it from being read.
    EXPECT_EQ(r.conversion[1].file, 300);
    EXPECT_EQ(r.conversion[1].element, 0);  // high byte 0x80: kept
    EXPECT_EQ(r.conversion[1].function, 1);
    // Block 51 with d4 = 0: the slot is 0 whatever d5 holds.
    RmHubBlocks::RemoveData(51, Reply({60, 1, 168, 192, 0, 9}));
    EXPECT_EQ(r.eipClient[1].ipAddress, "192.168.1.60");
    EXPECT_EQ(r.eipClient[1].controllerSlot, 0);
    RmHubBlocks::RemoveData(50, Reply({60, 1, 168, 192, 1, 9}));
    // Here the byte before the slot is 1, so the 9 is taken. The block number selects the client:
    // 50 is the first, 51 the second.
    EXPECT_EQ(r.eipClient[0].controllerSlot, 9);
}

TEST_F(RmHubBlocksTest, RemoveDataReadsTheTablesByTheirRowRules) {
    Start(kRmHubAsciiVariant);
    RmHubConfigRecord& r = RmHubConfig();
    r.messageTimeout = 1234;
    // Block 100 with d1 = 0x80: the timeout is kept, the routes still read;
    // all six entries are read whatever the count says.
    std::vector<int> routes = {2, 0x80, 0x00};
    // Each entry is 10 bytes, so with the 3 leading bytes the list has 63 and fits the 64 data
    // bytes. Entry e has a range from 10 + e to 20 + e and an address ending in e, which tells
    // where each stored route came from.
    for (int e = 0; e < 6; ++e) {
        for (int v : {3, 255, 10 + e, 20 + e, 5, 0, 192, 168, 1, e}) routes.push_back(v);
    }
    RmHubBlocks::RemoveData(100, Reply(routes));
    EXPECT_EQ(r.routeCount, 2);
    EXPECT_EQ(r.messageTimeout, 1234);
    // Route 6 is the entry with e = 5, so it holds 10 + 5 = 15 although the count is 2.
    EXPECT_EQ(r.route[6].dstLow, 15);
    EXPECT_EQ(r.route[6].ipAddress, "192.168.1.5");
    // Block 103 carries entries 19 and 20 only.
    RmHubBlocks::RemoveData(103, Reply(routes));
    // Route 20 is the second entry of this block, e = 1, with 20 + 1 = 21. The entries after it
    // have no place in the table and must not be stored.
    EXPECT_EQ(r.route[20].dstHigh, 21);
    // A count above its table is taken as the table's size.
    RmHubBlocks::RemoveData(100, Reply({25, 0x27, 0x10}));
    EXPECT_EQ(r.routeCount, 20);
    EXPECT_EQ(r.messageTimeout, 10000);

    // Start assigns a new record in place, so r goes on referring to the current one.
    Start(kRmHubModbusVariant);
    // The leading byte is the row count, and four rows of 13 bytes follow. Each row stores its own
    // index as abWord, so row 2 must give 1, and row 3 would give 2 if it were read.
    std::vector<int> maps = {2};
    for (int row = 0; row < 4; ++row)
        for (int v : {row + 1, row + 2, 4, 0, 0, 7, 0, row, 0, 1, 10, 0, 3}) maps.push_back(v);
    RmHubBlocks::RemoveData(30, Reply(maps));
    EXPECT_EQ(r.mapCount, 2);
    EXPECT_EQ(r.map[2].abWord, 1);
    EXPECT_EQ(r.map[3].abWord, 0);  // beyond the count: not read
    // The first row of a later block is read even past the count.
    maps[0] = 0;
    RmHubBlocks::RemoveData(31, Reply(maps));
    // Block 31 starts at row 5, so that row gets the first row's address 1 while row 6 stays at 0.
    EXPECT_EQ(r.map[5].lowAddress, 1);
    EXPECT_EQ(r.map[6].lowAddress, 0);
    RmHubBlocks::RemoveData(30, Reply({255}));
    EXPECT_EQ(r.mapCount, 20);
    // A 16-bit field of a row whose high byte is 128 or more keeps its value.
    RmHubBlocks::RemoveData(30, Reply({1, 1, 1, 4, 0x00, 0x90, 7, 0, 0, 0, 1, 10, 0, 3}));
    // 0x00 0x90 is 0x9000, too large for the field, so the old 0 stays while the file number
    // beside it is stored.
    EXPECT_EQ(r.map[1].modbusStart, 0);
    EXPECT_EQ(r.map[1].abFile, 7);

    RmHubBlocks::RemoveData(24, Reply({11, 1, 80, 1, 168, 192, 2, 81, 1, 168, 192}));
    // The table has 10 rows, so a count of 11 is cut to 10. Each row is a slave id and four
    // address bytes, last number first.
    EXPECT_EQ(r.nodeIpCount, 10);
    EXPECT_EQ(r.nodeIp[2].slaveId, 2);
    EXPECT_EQ(r.nodeIp[2].ipAddress, "192.168.1.81");
    // The peer list is never uploaded.
    r.peerCount = 3;
    RmHubBlocks::RemoveData(20, Reply({1, 1, 2, 3, 4, 0xAE, 0x08}));
    // The reply holds a count of 1, which would replace the 3 if block 20 were read.
    EXPECT_EQ(r.peerCount, 3);
}

TEST_F(RmHubBlocksTest, ConversionFlagsFollowTheAsciiRoutes) {
    Start(kRmHubAsciiVariant);
    RmHubConfigRecord& r = RmHubConfig();
    // The numbers are the expected conversionA, conversionB and conversionNeeded. Only routes with
    // source protocol 3 count: source port 255 sets Channel A's flag and 254 Channel B's. The
    // third is -1, not 1, when at least one of them is set.
    const std::vector<std::tuple<std::vector<RouteEntry>, int, int, int>> cases = {
        {{}, 0, 0, 0},
        {{Route(0, 255, 1, 0)}, 0, 0, 0},
        {{Route(3, 255, 1, 254)}, 1, 0, -1},
        {{Route(0, 255, 1, 0), Route(3, 254, 1, 0)}, 0, 1, -1},
        {{Route(3, 254, 1, 0), Route(3, 255, 1, 0)}, 1, 1, -1},
    };
    for (const auto& [routes, a, b, needed] : cases) {
        // Routes from an earlier case stay in the table beyond the new count, so the flags must
        // come from the counted rows only.
        r.routeCount = static_cast<int32_t>(routes.size());
        for (size_t i = 0; i < routes.size(); ++i) r.route[i + 1] = routes[i];
        RmHubBlocks::UpdateConversionFlags();
        EXPECT_EQ(r.conversionA, a);
        EXPECT_EQ(r.conversionB, b);
        EXPECT_EQ(r.conversionNeeded, needed);
    }
}

}  // namespace
