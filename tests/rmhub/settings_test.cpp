// The RM-HUB wizard's codings as data: what a list choice stores, which
// item a stored code shows, the text fields' readings and ranges, and the
// three tables' rows collected into the record and shown from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "models/rmhub/RmHubConfig.h"
#include "models/rmhub/RmHubSettings.h"
#include "models/rmhub/RmHubTables.h"

using namespace zorvex;

namespace {

// A list's coding, as the wizard binds it.
const SettingCoding& Coding(const std::string& control, const std::string& variant = kRmHubAsciiVariant) {
    return RmHubSettings::Table(variant).Find(control)->coding;
}

TEST(RmHubSettings, ChoicesStoreTheirCodesAndCodesShowTheirItems) {
    struct Case {
        std::string control;
        std::string choice;
        std::function<int32_t()> stored;
        int32_t code;
    };
    auto& r = RmHubConfig();
    const std::vector<Case> cases = {
        {"SerBaudLst(1)", "115200", [&] { return r.channel[1].baudRate; }, 115200},
        {"SerDataLst(0)", "7", [&] { return r.channel[0].dataBits; }, 7},
        {"SerParityLst(1)", "Even", [&] { return r.channel[1].parityCode; }, 0},
        {"SerParityLst(0)", "None", [&] { return r.channel[0].parityCode; }, 2},
        {"SerHandLst", "Yes", [&] { return r.channel[0].handshake; }, 1},
        {"EnableCHBLst", "True", [&] { return r.channelBEnabled; }, 1},
        {"EthDHCPLst", "Enabled", [&] { return r.dhcp; }, 1},
        {"EthSpeedLst", "100 Mbps", [&] { return r.ethernetSpeed; }, 100},
        {"EthProtoLst", "AB Ethernet", [&] { return r.ethernetProtocol; }, 4},
        {"SerProtoLst(1)", "ASCII", [&] { return r.protocol[1]; }, 3},
        {"SerProtoLst(0)", "Modbus", [&] { return r.protocol[0]; }, 1},
        {"Df1ErrorLst(1)", "CRC", [&] { return r.df1Flags[1]; }, 2},
        {"ModbusProtocolLst(0)", "ASCII", [&] { return r.modbusProtocol; }, 2},
        {"ModbusModeLst(0)", "Master", [&] { return r.modbusMode; }, 0},
        {"ASCIIPcccTypeLst(1)", "Integer", [&] { return r.conversion[1].fileType; }, 0},
        {"ASCIIPcccFncLst(0)", "Protected Typed Logical Write", [&] { return r.conversion[0].function; }, 1},
    };
    for (const auto& c : cases) {
        r = NewRmHubConfig(kRmHubAsciiVariant);
        Coding(c.control).write(c.choice);
        EXPECT_EQ(c.stored(), c.code) << c.choice;
        EXPECT_EQ(Coding(c.control).shown().value_or("(none)"), c.choice) << c.choice;
    }
}

// Every list row of both variants is coded: each item written as its code
// shows that item and decodes to it, and a choice's text stands for the
// code its write stores; a value no item names decodes to the item it
// shows (DHCP "Enabled").
TEST(RmHubSettings, ListRowsKeepTheirCodesApartFromTheirTexts) {
    auto& r = RmHubConfig();
    for (const std::string& variant : {std::string(kRmHubAsciiVariant), std::string(kRmHubModbusVariant)}) {
        for (const SettingRow& row : RmHubSettings::Table(variant).rows) {
            if (row.coding.kind != SettingKind::List) continue;
            ASSERT_TRUE(row.coding.IsCoded()) << row.controls[0];
            EXPECT_EQ(row.coding.storedCodes.ShownTexts(), row.coding.items) << row.controls[0];
            for (const SettingItem& item : row.coding.storedCodes.items) {
                r = NewRmHubConfig(variant);
                row.coding.encode(item.code);
                EXPECT_EQ(row.coding.decode(), std::optional<SettingCode>(item.code)) << row.controls[0];
                EXPECT_EQ(row.coding.shown(), std::optional<std::string>(item.text)) << row.controls[0];
                r = NewRmHubConfig(variant);
                row.coding.write(item.text);
                EXPECT_EQ(row.coding.decode(), std::optional<SettingCode>(item.code)) << row.controls[0];
                EXPECT_EQ(row.coding.CodeOf(item.text), std::optional<SettingCode>(item.code));
            }
        }
    }
    r = NewRmHubConfig(kRmHubAsciiVariant);
    r.dhcp = 5;
    EXPECT_EQ(Coding("EthDHCPLst").decode(), std::optional<SettingCode>(1));
}

TEST(RmHubSettings, CodesNoItemShowsLeaveNoSelectionAndAnyOtherRulesPickAnItem) {
    auto& r = RmHubConfig();
    r = NewRmHubConfig(kRmHubAsciiVariant);
    r.channel[0].parityCode = 7;
    r.ethernetSpeed = 1000;
    r.ethernetProtocol = 5;
    r.df1Flags[0] = 1;  // half duplex: no item shows it
    r.channel[1].baudRate = 4800;
    EXPECT_EQ(Coding("SerParityLst(0)").shown(), std::nullopt);
    EXPECT_EQ(Coding("EthSpeedLst").shown(), std::nullopt);
    EXPECT_EQ(Coding("EthProtoLst").shown(), std::nullopt);
    EXPECT_EQ(Coding("Df1ModeLst(0)").shown(), std::nullopt);
    EXPECT_EQ(Coding("Df1ErrorLst(0)").shown(), "BCC");
    EXPECT_EQ(Coding("SerBaudLst(1)").shown(), "4800");  // the list holds no such item
    // "Any other" rules: an uploaded handshake 2 shows "Yes", which stores 1.
    r.channel[0].handshake = 2;
    r.dhcp = 9;
    r.modbusMode = 4;
    EXPECT_EQ(Coding("SerHandLst").shown(), "Yes");
    EXPECT_EQ(Coding("EthDHCPLst").shown(), "Enabled");
    EXPECT_EQ(Coding("ModbusModeLst(0)").shown(), "Slave");
    Coding("SerHandLst").write("Yes");
    EXPECT_EQ(r.channel[0].handshake, 1);
    // Full Duplex clears only its bit.
    r.df1Flags[0] = 3;
    Coding("Df1ModeLst(0)").write("Full Duplex");
    EXPECT_EQ(r.df1Flags[0], 2);
    EXPECT_EQ(Coding("SerProtoLst(0)", kRmHubModbusVariant).items, std::vector<std::string>{"Modbus"});
}

TEST(RmHubSettings, TextFieldsAreReadAndRangeChecked) {
    struct Case {
        std::string box;
        std::string text;
        std::optional<int32_t> value;
    };
    const std::vector<Case> cases = {
        {"SocketTimeOutTxt", "30", 30},       {"SocketTimeOutTxt", "abc", 0},
        {"SocketTimeOutTxt", "12s", 12},      {"SocketTimeOutTxt", "", 0},
        {"SocketTimeOutTxt", "300", {}},      {"SocketTimeOutTxt", "-1", {}},
        {"MsgTimeOutTxt", "32767", 32767},    {"MsgTimeOutTxt", "40000", {}},
        {"ASCIIPcccFileTxt(0)", "1e3", 1000}, {"ModbusTimeoutTxt(0)", "1500", 1500},
        {"ModbusTimeoutTxt(0)", "15ms", {}},  {"ModbusTimeoutTxt(0)", "", {}},
        {"ModbusTimeoutTxt(0)", "1.5", {}},   {"ModbusTimeoutTxt(0)", " 20 ", 20},
        {"EIPClientSlotTxt(0)", "255", 255},  {"EIPClientSlotTxt(0)", "256", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(RmHubSettings::FieldValue(c.box, c.text), c.value) << c.text;
    EXPECT_EQ(RmHubSettings::FieldCheck("SocketTimeOutTxt", "300").value_or(""),
              "Socket Timeout must be a number from 0 to 255.");
    EXPECT_EQ(RmHubSettings::FieldCheck("EIPClientSlotTxt(1)", "x").value_or(""),
              "Controller Slot Number of Ethernet/IP client 2 must be a whole number from 0 to 255.");
    EXPECT_EQ(RmHubSettings::FieldCheck("ASCIIPcccWordTxt(1)", "99999").value_or(""),
              "Channel B Element Number must be a number from 0 to 32767.");
}

// The first call has one bad text among good ones and must change nothing. The second call differs
// in that text and a few additions, and must store them all.
TEST(RmHubSettings, ReadFieldValuesStoresAllOrNothing) {
    auto& r = RmHubConfig();
    r = NewRmHubConfig(kRmHubAsciiVariant);
    RmHubSettings::FieldTexts t;
    t.messageTimeout = "5000";
    t.socketTimeout = "300";
    t.ipAddress = "10.0.0.1";
    // With both slots filled in, the socket timeout is the only text this variant refuses. The
    // conversion texts left empty are accepted.
    t.controllerSlot[0] = t.controllerSlot[1] = "0";
    t.modbusTimeout = "not read in this variant";
    EXPECT_EQ(RmHubSettings::ReadFieldValues(t, kRmHubAsciiVariant).value_or(""),
              "Socket Timeout must be a number from 0 to 255.");
    // 5000 was a valid entry, yet the default 10000 is still there: values are stored only once
    // every text has passed.
    EXPECT_EQ(r.messageTimeout, 10000);
    EXPECT_EQ(r.ipAddress, "");
    t.socketTimeout = "45";
    t.eipClientIpAddress[0] = "192.168.1.60";
    t.controllerSlot[0] = "3";
    t.conversionFile[1] = "12";
    EXPECT_EQ(RmHubSettings::ReadFieldValues(t, kRmHubAsciiVariant), std::nullopt);
    EXPECT_EQ(r.messageTimeout, 5000);
    EXPECT_EQ(r.socketTimeout, 45);
    EXPECT_EQ(r.ipAddress, "10.0.0.1");
    EXPECT_EQ(r.eipClient[0].ipAddress, "192.168.1.60");
    EXPECT_EQ(r.eipClient[0].controllerSlot, 3);
    EXPECT_EQ(r.conversion[1].file, 12);
    // The Modbus timeout keeps its default, as its text is neither checked nor stored for the
    // ASCII variant.
    EXPECT_EQ(r.modbusTimeout, 3000);
}

// Only what the blocks carry is checked; what they carry from a hidden box
// is refused with where the box shows.
TEST(RmHubSettings, ReadFieldValuesChecksWhatIsSentAndSaysWhereHiddenBoxesShow) {
    const std::string slotWhere =
        " It is on the Ethernet/IP Client Setup page, shown when Routing Required is checked.";
    const std::string timeoutWhere = " It is on the Serial Protocol Settings page, shown when Modbus Mode is Master.";
    const std::string slotMessage =
        "Controller Slot Number of Ethernet/IP client 1 must be a whole number from 0 to 255.";
    const std::string timeoutMessage = "Request Timeout must be a whole number from 0 to 32767.";
    struct Case {
        const char* name;
        std::string variant;
        std::function<void(RmHubConfigRecord&, RmHubSettings::FieldTexts&)> set;
        std::string message;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {"no client row: its slot is not sent", kRmHubAsciiVariant, [](auto&, auto& t) { t.controllerSlot[0] = "x"; },
         ""},
        {"a client without routing: hidden slot, sent", kRmHubAsciiVariant,
         [](auto&, auto& t) {
             t.eipClientIpAddress[0] = "10.0.0.5";
             t.controllerSlot[0] = "x";
         },
         slotMessage + slotWhere},
        {"a client with routing: the slot shows", kRmHubAsciiVariant,
         [](auto& r, auto& t) {
             r.eipClient[0].routingRequired = 1;
             t.eipClientIpAddress[0] = "10.0.0.5";
             t.controllerSlot[0] = "x";
         },
         slotMessage},
        {"no conversion needed: not sent", kRmHubAsciiVariant, [](auto&, auto& t) { t.conversionFile[0] = "99999"; },
         ""},
        {"Channel A's conversion needed", kRmHubAsciiVariant,
         [](auto& r, auto& t) {
             r.conversionA = 1;
             t.conversionFile[0] = "99999";
         },
         "Channel A File Number must be a number from 0 to 32767."},
        {"Slave: hidden timeout, sent", kRmHubModbusVariant, [](auto&, auto& t) { t.modbusTimeout = "70000"; },
         timeoutMessage + timeoutWhere},
        {"Master: the timeout shows", kRmHubModbusVariant,
         [](auto& r, auto& t) {
             r.modbusMode = 0;
             t.modbusTimeout = "70000";
         },
         timeoutMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RmHubConfig() = NewRmHubConfig(c.variant);
        RmHubSettings::FieldTexts t;
        t.messageTimeout = "10000";
        t.socketTimeout = "30";
        t.controllerSlot[0] = t.controllerSlot[1] = "0";
        t.modbusTimeout = "3000";
        c.set(RmHubConfig(), t);
        EXPECT_EQ(RmHubSettings::ReadFieldValues(t, c.variant).value_or(""), c.message);
    }
    // The default gateway is sent with DHCP enabled too, its box hidden.
    RmHubConfig() = NewRmHubConfig(kRmHubAsciiVariant);
    EXPECT_EQ(RmHubSettings::GatewayRefusal(""), std::nullopt);
    EXPECT_EQ(RmHubSettings::GatewayRefusal("a.b.c").value_or(""), "An Invalid Gateway IP Address has been Entered.");
    RmHubConfig().dhcp = 1;
    EXPECT_EQ(RmHubSettings::GatewayRefusal("a.b.c").value_or(""),
              "An Invalid Gateway IP Address has been Entered. It is on the Ethernet Settings page, shown when DHCP is "
              "Disabled.");
}

using RmHubTables::RouteRow;

// A table row names only its two ends. The protocol codes are worked out when the rows are
// collected, from the protocols the channels have at that moment, so those must be set first.
TEST(RmHubTables, RoutesTakeTheirProtocolsFromTheChannelsWhenCollected) {
    auto& r = RmHubConfig();
    r = NewRmHubConfig(kRmHubAsciiVariant);
    // Channel A speaks ASCII (3) and channel B DF1 (0).
    r.protocol = {3, 0};
    // The columns are source, low, high, destination and IP address. The "9x" is read by its
    // leading number.
    RmHubTables::CollectRoutes({{"Channel A", "5", "9x", "Ethernet", "10.0.0.5"},
                                {"Channel B", "1", "2", "Ethernet", "10.0.0.6"},
                                {"Ethernet", "3", "4", "Channel A", ""},
                                {"Channel A", "6", "7", "Channel B", ""}});
    ASSERT_EQ(r.routeCount, 4);
    // Each line is source protocol, source port, low, high, destination protocol and destination
    // port. The ports are 255 for Channel A, 254 for Channel B and 0 for Ethernet. A channel's end
    // takes that channel's own protocol; the Ethernet end is 5 when an ASCII channel sends to it
    // and 4 in the other two routes here.
    const std::vector<std::array<int32_t, 6>> codes = {
        {3, 255, 5, 9, 5, 0},  // ASCII Channel A to Ethernet: Ethernet/IP
        {0, 254, 1, 2, 4, 0},  // DF1 Channel B to Ethernet: AB Ethernet
        {4, 0, 3, 4, 3, 255},
        {3, 255, 6, 7, 0, 254},
    };
    for (size_t i = 0; i < codes.size(); ++i) {
        const RouteEntry& e = r.route[i + 1];
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        EXPECT_EQ((std::array<int32_t, 6>{e.srcProtocol, e.srcPort, e.dstLow, e.dstHigh, e.dstProtocol, e.dstPort}),
                  codes[i])
            << "route " << i + 1;
    }
    const std::vector<RouteRow> shown = RmHubTables::RouteRows();
    ASSERT_EQ(shown.size(), 4u);
    // The rows are made from the stored numbers, so the "9x" typed above comes back as "9".
    EXPECT_EQ(shown[0].high, "9");
    EXPECT_EQ(shown[0].ipAddress, "10.0.0.5");
    EXPECT_EQ(shown[3].destination, "Channel B");
}

// What the user enters for a client belongs to its address. When the routes change, the old rows
// are passed in again so that these entries can move with the address.
TEST(RmHubTables, EipClientsFollowTheirAddressesNotTheirRows) {
    auto& r = RmHubConfig();
    r = NewRmHubConfig(kRmHubAsciiVariant);
    // With ASCII on both channels, routes from either one to Ethernet use Ethernet/IP, the
    // protocol that needs clients.
    r.protocol = {3, 3};
    RmHubTables::CollectRoutes({{"Channel A", "1", "1", "Ethernet", "10.0.0.5"},
                                {"Channel B", "1", "1", "Ethernet", "10.0.0.6"},
                                {"Channel A", "1", "1", "Ethernet", "10.0.0.7"}});
    auto rows = RmHubTables::CollectEipClients({});
    EXPECT_EQ(rows[0].ipAddress, "10.0.0.5");
    EXPECT_EQ(rows[1].ipAddress, "10.0.0.6");
    rows[1].routingRequired = true;
    rows[1].slotText = "4";
    // The first route goes: 10.0.0.6 moves to row 0 with its choice and slot.
    RmHubTables::CollectRoutes({{"Channel B", "1", "1", "Ethernet", "10.0.0.6"}});
    // The old row 1 is matched by its address, so row 0 receives its slot 4 and its routing
    // choice.
    rows = RmHubTables::CollectEipClients(rows);
    EXPECT_EQ(rows[0].ipAddress, "10.0.0.6");
    EXPECT_TRUE(rows[0].routingRequired);
    EXPECT_EQ(rows[0].slotText, "4");
    EXPECT_EQ(rows[1].ipAddress, "");
    // The row that became free goes back to slot "0" and does not keep the 4.
    EXPECT_EQ(rows[1].slotText, "0");
    // The same call also writes the clients into the record, so the rows and the record agree.
    EXPECT_EQ(r.eipClient[0].controllerSlot, 4);
    EXPECT_EQ(r.eipClient[0].routingRequired, 1);
    EXPECT_EQ(r.eipClient[1].ipAddress, "");
}

TEST(RmHubTables, NodeIpRowsAreCheckedAndCollected) {
    EXPECT_TRUE(RmHubTables::IsDottedQuad("10.0.0.1"));
    EXPECT_TRUE(RmHubTables::IsDottedQuad("10.0.0.1.5"));
    EXPECT_TRUE(RmHubTables::IsDottedQuad("a.b.c.d"));
    EXPECT_FALSE(RmHubTables::IsDottedQuad("10.0.0"));
    EXPECT_FALSE(RmHubTables::IsDottedQuad("10.0.0.256"));
    struct Case {
        std::vector<RmHubTables::NodeIpRow> rows;
        bool valid;
        int32_t count;
    };
    const std::vector<Case> cases = {
        {{{"1", "10.0.0.1"}, {"2", "10.0.0.2"}, {"", ""}, {"4", "10.0.0.4"}}, true, 2},
        {{{"1", "10.0.0.1"}, {"2", ""}}, false, 1},
        {{{"256", "10.0.0.1"}}, false, 0},
        {{{"x", "10.0.0.1"}}, false, 0},
        {{{"1", "10.0.0.256"}}, false, 0},
        {{{"", "10.0.0.1"}}, false, 0},
        {{{"-1", "10.0.0.1"}}, false, 0},
        {{{"1", "10.0.0"}}, false, 0},
        {{}, true, 0},
        {std::vector<RmHubTables::NodeIpRow>(10, {"3", "10.0.0.3"}), true, 10},
    };
    auto& r = RmHubConfig();
    for (const auto& c : cases) {
        r = NewRmHubConfig(kRmHubModbusVariant);
        EXPECT_EQ(RmHubTables::CollectNodeIpTable(c.rows), c.valid);
        EXPECT_EQ(r.nodeIpCount, c.count);
        EXPECT_EQ(r.peerCount, c.count);
    }
    r.nodeIpCount = 0;
    (void)RmHubTables::CollectNodeIpTable({{"7", "10.0.0.9"}, {"1.5", "10.0.0.8"}, {"255", "10.0.0.7"}});
    EXPECT_EQ(r.nodeIp[1].slaveId, 7);
    EXPECT_EQ(r.nodeIp[2].slaveId, 1);
    EXPECT_EQ(r.nodeIp[3].slaveId, 255);
    EXPECT_EQ(r.peer[1].ipAddress, "10.0.0.9");
    EXPECT_EQ(r.peer[1].port, 2222);
    EXPECT_EQ(RmHubTables::NodeIpRows().size(), 3u);
}

// The rows are made from the stored codes alone. A code without a text gives an empty cell, not a
// wrong name.
TEST(RmHubTables, MappingRowsShowTheirCodes) {
    auto& r = RmHubConfig();
    r = NewRmHubConfig(kRmHubModbusVariant);
    r.mapCount = 2;
    r.map[1] = {1, 5, 3, 99, 7, 0, 1, 10, 0};
    r.map[2] = {2, 2, 4, 10000, 9, 3, 5, 1, 8};
    const auto rows = RmHubTables::MapRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].addressRange, "1 - 5");
    // The reference digit gives the ten thousands and the stored start counts from 0: 3 * 10000 +
    // 99 + 1 = 30100.
    EXPECT_EQ(rows[0].modbusStart, "30100");
    EXPECT_EQ(rows[0].dataFile, "7:0");
    EXPECT_EQ(rows[0].dataType, "Int");
    EXPECT_EQ(rows[0].function, "TypedRW");
    // A start above 9998 runs into the next ten thousand: 4 * 10000 + 10000 + 1 = 50001, although
    // the reference is still 4.
    EXPECT_EQ(rows[1].modbusStart, "50001");
    EXPECT_EQ(rows[1].dataType, "");
    EXPECT_EQ(rows[1].function, "");
}

}  // namespace

namespace {

TEST(RmHubSettings, TableRowsNameTheirControlsPagesAndFrames) {
    const SettingsTable ascii = RmHubSettings::Table(kRmHubAsciiVariant);
    const SettingsTable modbus = RmHubSettings::Table(kRmHubModbusVariant);
    struct Case {
        std::string control, label, caption, frame;
        int page;
    };
    const std::vector<Case> cases = {
        {"SerBaudLst(1)", "SerBaudLbl(1)", "Baud Rate", "SerComFrame", 1},
        {"SerHandLst", "SerHandLbl", "Handshaking", "SerComFrame", 1},
        {"EthDHCPLst", "EthDHCPLbl", "DHCP", "EthComFrame", 2},
        {"Df1ErrorLst(1)", "Df1ErrorLbl(1)", "Error Checking", "Df1ParamFrame(1)", 4},
        {"ModbusModeLst(0)", "ModbusModeLbl(0)", "Modbus Mode", "ModbusParamFrame(0)", 3},
        {"ASCIIPcccFncLst(1)", "ASCIIPcccFncLbl(1)", "DF1 Msg Function", "ASCIIPcccConvFrame(1)", 8},
    };
    for (const auto& c : cases) {
        const SettingRow* row = ascii.Find(c.control);
        ASSERT_NE(row, nullptr) << c.control;
        EXPECT_EQ(row->label, c.label);
        EXPECT_EQ(row->caption, c.caption);
        EXPECT_EQ(row->frame, c.frame);
        EXPECT_EQ(row->page, c.page);
    }
    EXPECT_EQ(modbus.Find("ASCIIPcccTypeLst(0)"), nullptr);
    EXPECT_EQ(modbus.Find("SerProtoLst(0)")->coding.items, std::vector<std::string>{"Modbus"});
    // A row's coding is the setting's: its write stores, its shown reads back.
    RmHubConfig() = NewRmHubConfig(kRmHubAsciiVariant);
    ascii.Find("SerParityLst(1)")->coding.write("Odd");
    EXPECT_EQ(RmHubConfig().channel[1].parityCode, 1);
    EXPECT_EQ(ascii.Find("SerParityLst(1)")->coding.shown(), "Odd");
}

}  // namespace

namespace {

// A new wizard selects each row's value of a new record, on the frames that
// record shows (Channel B's page only where the variant has Channel B);
// Parameter_Setup_RM shows the rows whose frames the record shows.
TEST(RmHubSettings, DefaultsAndShownRowsFollowTheFramesTheRecordShows) {
    const auto valueOf = [](const auto& rows, const std::string& control) -> std::optional<std::string> {
        for (const auto& row : rows)
            if (row.control == control) return row.value;
        return std::nullopt;
    };
    const SettingDefaults ascii = RmHubSettings::Defaults(kRmHubAsciiVariant);
    const SettingDefaults modbus = RmHubSettings::Defaults(kRmHubModbusVariant);
    EXPECT_EQ(valueOf(ascii, "SerParityLst(1)"), "None");
    EXPECT_EQ(valueOf(ascii, "SerProtoLst(1)"), "DF1");
    EXPECT_EQ(valueOf(ascii, "Df1ErrorLst(1)"), "BCC");
    EXPECT_EQ(valueOf(ascii, "MsgTimeOutTxt"), "10000");
    EXPECT_EQ(valueOf(ascii, "ASCIIPcccTypeLst(0)"), "String");
    EXPECT_EQ(valueOf(ascii, "ModbusModeLst(0)"), std::nullopt);
    EXPECT_EQ(valueOf(ascii, "ASCIIPcccFileTxt(0)"), std::nullopt);  // the conversion boxes start empty
    EXPECT_EQ(valueOf(modbus, "SerProtoLst(0)"), "Modbus");
    EXPECT_EQ(valueOf(modbus, "ModbusTimeoutTxt(0)"), "3000");
    EXPECT_EQ(valueOf(modbus, "SocketTimeOutTxt"), "30");
    EXPECT_EQ(valueOf(modbus, "SerProtoLst(1)"), std::nullopt);
    EXPECT_EQ(valueOf(modbus, "Df1ModeLst(0)"), std::nullopt);

    struct Shown {
        std::string control;
        std::optional<std::string> value;
    };
    const auto shown = [] {
        std::vector<Shown> rows;
        for (const RmHubSettings::ShownRow& row : RmHubSettings::ShownRows(kRmHubAsciiVariant))
            rows.push_back({row.row->controls.front(), row.value});
        return rows;
    };
    auto& r = RmHubConfig();
    r = NewRmHubConfig(kRmHubAsciiVariant);
    r.protocol = {RmHub::kProtocolModbus, RmHub::kProtocolAscii};
    r.df1Flags[0] = 1;
    EXPECT_EQ(valueOf(shown(), "ModbusTimeoutTxt(0)"), "3000");
    EXPECT_EQ(valueOf(shown(), "Df1ModeLst(0)"), std::nullopt);
    EXPECT_EQ(valueOf(shown(), "SerProtoLst(1)"), std::nullopt);  // Channel B is not enabled
    EXPECT_EQ(valueOf(shown(), "SerBaudLst(1)"), "9600");
    r.channelBEnabled = 1;
    EXPECT_EQ(valueOf(shown(), "SerProtoLst(1)"), "ASCII");
    r.protocol[0] = RmHub::kProtocolDf1;
    const std::vector<Shown> df1 = shown();
    const auto at = std::find_if(df1.begin(), df1.end(), [](const Shown& s) { return s.control == "Df1ModeLst(0)"; });
    ASSERT_NE(at, df1.end());
    EXPECT_EQ(at->value, std::nullopt);  // half duplex: no item shows it, the list shows no selection
    EXPECT_EQ(valueOf(shown(), "EIPClientSlotTxt(0)"), std::nullopt);  // shown by its page with its row
}

}  // namespace

namespace {

// A client's "Routing Required" box shows 1 and 0; an uploaded number that
// is neither shows nothing and stays as it was when the record is shown.
TEST(RmHubSettings, RoutingCheckShowsOneAndZeroAndKeepsAnyOtherNumber) {
    const SettingsTable& table = RmHubSettings::Table(kRmHubAsciiVariant);
    const SettingCoding& coding = table.Find("EIPClientRoutingChk(1)")->coding;
    auto& r = RmHubConfig();
    r = NewRmHubConfig(kRmHubAsciiVariant);
    r.eipClient[1].routingRequired = 1;
    EXPECT_EQ(coding.shown(), kChecked);
    r.eipClient[1].routingRequired = 0;
    EXPECT_EQ(coding.shown(), kUnchecked);
    r.eipClient[1].routingRequired = 5;
    EXPECT_EQ(coding.shown(), std::nullopt);
    table.WriteShownValues();
    EXPECT_EQ(r.eipClient[1].routingRequired, 5);
    coding.write(kChecked);
    EXPECT_EQ(r.eipClient[1].routingRequired, 1);
    EXPECT_EQ(RmHubSettings::RangeOf("EIPClientRoutingChk(0)").max, 255);
    EXPECT_EQ(RmHubSettings::Table(kRmHubModbusVariant).Find("EIPClientRoutingChk(0)"), nullptr);
}

}  // namespace
