#include "models/rmhub/RmHubBlocks.h"

#include <algorithm>
#include <vector>

#include "app/state/AppState.h"
#include "config/DottedAddress.h"
#include "models/rmhub/RmHubSettings.h"

namespace zorvex::RmHubBlocks {

namespace {

using namespace RmHub;

// Byte strings are built from numbers cut to their bytes; OutOfRangeMessage
// refuses a value that does not fit before a build.
void Put8(std::string& b, int32_t v) { b.push_back(static_cast<char>(v & 255)); }
void Put16(std::string& b, int32_t v) {
    Put8(b, v);
    Put8(b, v >> 8);
}

constexpr size_t kConversionHalf = kConversionHalfBytes;

// Gives a reference into the store, so assigning to it changes the block in place. The number must
// be a valid index; it is not checked here.
std::string& Block(int number) { return AppState().BlockStore[static_cast<size_t>(number)]; }

// The numbers of block `number` that the wizard's rows place
// (RmHubSettings::BlockFields) and that travel with the record as it is:
// when `building`, only those the record builds now.
std::vector<RmHubSettings::BlockField> RowFields(int number, bool building) {
    const RmHubConfigRecord& r = RmHubConfig();
    std::vector<RmHubSettings::BlockField> fields;
    for (const RmHubSettings::BlockField& f : RmHubSettings::BlockFields()) {
        if (f.block != number || (f.protocol >= 0 && r.protocol[f.copy] != f.protocol)) continue;
        if (building && f.builtWhen && !f.builtWhen(r, f.copy)) continue;
        fields.push_back(f);
    }
    return fields;
}

// The index of byte k (0 the low byte) of a row's number.
size_t ByteAt(const RmHubSettings::BlockField& f, int k) {
    return static_cast<size_t>(f.offset + (f.bigEndian ? f.bytes - 1 - k : k));
}

// The row numbers of block `number`, written into `b` at their bytes.
void PutRowFields(int number, std::string& b) {
    for (const RmHubSettings::BlockField& f : RowFields(number, true)) {
        const int32_t value = f.field(RmHubConfig(), f.copy);
        for (int k = 0; k < f.bytes; ++k) b[ByteAt(f, k)] = static_cast<char>((value >> (8 * k)) & 255);
    }
}

// A block of nothing but row numbers (the channels' protocol settings,
// blocks 4 and 5): as long as they reach, a single 0 without any.
std::string RowFieldsBlock(int number) {
    size_t size = 1;
    for (const RmHubSettings::BlockField& f : RowFields(number, true))
        size = std::max(size, static_cast<size_t>(f.offset + f.bytes));
    std::string b(size, '\0');
    PutRowFields(number, b);
    return b;
}

// Blocks 1 and 2: d0 (1 for Channel A; Channel B's enable), then the
// channel's settings; Channel B's handshake, which no list shows, at d7.
std::string ChannelBlock(int c) {
    std::string b(11, '\0');
    if (c == 0) b[0] = 1;
    PutRowFields(1 + c, b);
    if (c == 1) b[7] = static_cast<char>(RmHubConfig().channel[1].handshake & 255);
    return b;
}

std::string EthernetBlock() {
    const RmHubConfigRecord& r = RmHubConfig();
    const std::string none(4, '\0');
    std::string b = r.dhcp == 1
                        ? none + none
                        : DottedAddress::ReversedBytes(r.ipAddress) + DottedAddress::ReversedBytes(r.subnetMask);
    b += r.gateway.empty() ? none : DottedAddress::ReversedBytes(r.gateway);
    b.resize(21, '\0');
    PutRowFields(3, b);
    return b;
}

// A table spread over blocks: the first block starts with `head`, every
// later one with `laterHead`; rows go `perBlock` to a block.
void BuildTable(const std::vector<int>& blocks, const std::string& head, const std::string& laterHead,
                const std::vector<std::string>& rows, size_t perBlock) {
    // Every block in the list is written, so those past the last row hold just their header and no
    // rows of an earlier build. With 12 rows and 10 to a block, the first block takes rows 0-9,
    // the second rows 10-11, and the others only `laterHead`.
    for (size_t k = 0; k < blocks.size(); ++k) {
        std::string b = k == 0 ? head : laterHead;
        for (size_t i = k * perBlock; i < rows.size() && i < (k + 1) * perBlock; ++i) b += rows[i];
        Block(blocks[k]) = b;
    }
}

// Both ends are included: Range(20, 23) gives four numbers.
std::vector<int> Range(int first, int last) {
    std::vector<int> v;
    for (int b = first; b <= last; ++b) v.push_back(b);
    return v;
}

// A table whose count is 0 is skipped and its blocks are not touched, which relies on BuildBlocks
// having cleared blocks 20 to 43 just before. Table entries are taken from slot 1 upwards; slot 0
// is not sent.
void BuildModbusTables() {
    const RmHubConfigRecord& r = RmHubConfig();
    const std::string zero(1, '\0');
    if (r.peerCount > 0) {
        std::vector<std::string> rows;
        // The cap keeps the loop inside the table, while the header byte carries the count as it
        // stands. OutOfRangeMessage refuses a count above the cap, so after that check the two
        // agree.
        for (int i = 1; i <= std::min(r.peerCount, kMaxPeers); ++i) {
            // A row is 6 bytes, the address and then the port low byte first. Ten of them after
            // the count byte make a full block of 61 bytes.
            std::string row = DottedAddress::ReversedBytes(r.peer[static_cast<size_t>(i)].ipAddress);
            Put16(row, r.peer[static_cast<size_t>(i)].port);
            rows.push_back(row);
        }
        std::string head;
        Put8(head, r.peerCount);
        BuildTable(Range(20, 23), head, zero, rows, 10);
    }
    if (r.nodeIpCount > 0) {
        std::vector<std::string> rows;
        for (int i = 1; i <= std::min(r.nodeIpCount, kMaxNodeIps); ++i) {
            const NodeIpEntry& e = r.nodeIp[static_cast<size_t>(i)];
            std::string row;
            // The slave ID leads the 5-byte row and the address follows, last number first. Twelve
            // rows after the count byte also make 61 bytes.
            Put8(row, e.slaveId);
            rows.push_back(row + DottedAddress::ReversedBytes(e.ipAddress));
        }
        std::string head;
        Put8(head, r.nodeIpCount);
        BuildTable(Range(24, 26), head, zero, rows, 12);
    }
    if (r.mapCount > 0) {
        std::vector<std::string> rows;
        for (int i = 1; i <= std::min(r.mapCount, kMaxMaps); ++i) {
            const MapEntry& m = r.map[static_cast<size_t>(i)];
            std::string row;
            // The row's 13 bytes must keep the order in which TakeMapRows reads them. Four rows
            // after the leading byte make a full block of 53 bytes.
            Put8(row, m.lowAddress);
            Put8(row, m.highAddress);
            Put8(row, m.modbusReference);
            Put16(row, m.modbusStart);
            Put16(row, m.abFile);
            Put16(row, m.abWord);
            Put8(row, m.abFunction);
            Put16(row, m.dataPoints);
            Put8(row, m.dataType);
            rows.push_back(row);
        }
        std::string head;
        Put8(head, r.mapCount);
        BuildTable(Range(30, 43), head, zero, rows, 4);
    }
}

// Blocks 50 and 51: the client's address, then its routing byte and slot
// (the rows place them); 6 zeros without an address.
std::string EipClientBlock(size_t c) {
    const EipClientEntry& e = RmHubConfig().eipClient[c];
    if (e.ipAddress.empty() || e.ipAddress == "0.0.0.0") return std::string(6, '\0');
    std::string b = DottedAddress::ReversedBytes(e.ipAddress);
    b.resize(6, '\0');
    PutRowFields(50 + static_cast<int>(c), b);
    return b;
}

void BuildRoutingTable() {
    const RmHubConfigRecord& r = RmHubConfig();
    std::vector<std::string> rows;
    for (int i = 1; i <= std::min(r.routeCount, kMaxRoutes); ++i) {
        const RouteEntry& e = r.route[static_cast<size_t>(i)];
        std::string row;
        for (int32_t v : {e.srcProtocol, e.srcPort, e.dstLow, e.dstHigh, e.dstProtocol, e.dstPort}) Put8(row, v);
        row += e.ipAddress.empty() ? std::string(4, '\0') : DottedAddress::ForwardBytes(e.ipAddress);
        rows.push_back(row);
    }
    std::string head(3, '\0');
    head[0] = static_cast<char>(r.routeCount & 255);
    PutRowFields(100, head);
    BuildTable(Range(100, 103), head, std::string(3, '\0'), rows, 6);
}

// The first route in slot order leaving `port` while it runs ASCII.
const RouteEntry* FirstAsciiRouteFrom(int32_t port) {
    const RmHubConfigRecord& r = RmHubConfig();
    // The search stops at routeCount, so entries left above it cannot match.
    for (int i = 1; i <= std::min(r.routeCount, kMaxRoutes); ++i) {
        const RouteEntry& e = r.route[static_cast<size_t>(i)];
        if (e.srcPort == port && e.srcProtocol == kProtocolAscii) return &e;
    }
    return nullptr;
}

void BuildConversionBlock() {
    RmHubConfigRecord& r = RmHubConfig();
    const int32_t flags[2] = {r.conversionA, r.conversionB};
    const int32_t ports[2] = {kPortChannelA, kPortChannelB};
    for (size_t c = 0; c < 2; ++c) {
        if (flags[c] != 1) continue;
        if (const RouteEntry* e = FirstAsciiRouteFrom(ports[c])) r.conversion[c].node = e->dstLow;
    }
    if (flags[0] != 1 && flags[1] != 1) {
        Block(10).clear();
        return;
    }
    // A half whose channel needs none stays 16 zeros; the rest of a half
    // the rows place.
    std::string b(2 * kConversionHalf, '\0');
    for (size_t c = 0; c < 2; ++c)
        if (flags[c] == 1) b[kConversionHalf * c] = static_cast<char>(r.conversion[c].node & 255);
    PutRowFields(10, b);
    Block(10) = b;
}

// Reading a reply.
class Reply {
public:
    // Only a reference is kept, so the reply string must outlive this object.
    explicit Reply(const std::string& reply) : reply_(reply) {}
    // Data byte k sits one place further on in the reply, whose first byte is passed over. The
    // unsigned cast makes FF read as 255 and not as a negative number. A byte past the end reads
    // 0, so a short reply gives zeros instead of an error.
    int32_t d(int k) const {
        const size_t at = static_cast<size_t>(k) + 1;
        return at < reply_.size() ? static_cast<unsigned char>(reply_[at]) : 0;
    }
    // A little-endian 16-bit field; the field keeps its value when it would
    // not fit a signed 16-bit number.
    void Take16(int32_t& field, int low) const { Store16(field, d(low), d(low + 1)); }
    // The argument is the position of the high byte; the low byte is the one after it.
    void Take16BigEndian(int32_t& field, int high) const { Store16(field, d(high + 1), d(high)); }
    // Takes reply positions in the order the numbers are shown, which serves both byte orders: 3,
    // 2, 1, 0 for an address sent last number first, ascending positions for a route.
    std::string Address(int first, int second, int third, int fourth) const {
        return DottedAddress::Text(d(first), d(second), d(third), d(fourth));
    }

private:
    static void Store16(int32_t& field, int32_t low, int32_t high) {
        // Low 255 with high 127 gives 32767; a high byte of 128 or more leaves the field
        // untouched.
        if (high < 128) field = low + 256 * high;
    }
    const std::string& reply_;
};

// The row numbers of block `number`, taken from the reply (a 16-bit number
// as Reply takes it).
void TakeRowFields(int number, const Reply& d) {
    for (const RmHubSettings::BlockField& f : RowFields(number, false)) {
        int32_t& field = f.field(RmHubConfig(), f.copy);
        if (f.takenWhen && !f.takenWhen(RmHubConfig(), f.copy)) {
            field = 0;
            continue;
        }
        if (f.bytes == 2 && f.bigEndian) {
            d.Take16BigEndian(field, f.offset);
            continue;
        }
        if (f.bytes == 2) {
            d.Take16(field, f.offset);
            continue;
        }
        int32_t value = 0;
        for (int k = 0; k < f.bytes; ++k) value += d.d(static_cast<int>(ByteAt(f, k))) << (8 * k);
        field = value;
    }
}

// Reads up to four rows of 13 bytes. mapCount must already hold the count from block 30, since it
// ends the rows after a block's first, which is taken whatever the count. With a count of 6, the
// block starting at row 5 gives rows 5 and 6 and stops at 7.
void TakeMapRows(const Reply& d, int firstRow) {
    RmHubConfigRecord& r = RmHubConfig();
    for (int k = 0; k < 4; ++k) {
        const int row = firstRow + k;
        if (row > kMaxMaps || (k > 0 && row > r.mapCount)) break;
        MapEntry& m = r.map[static_cast<size_t>(row)];
        const int at = 1 + 13 * k;
        m.lowAddress = d.d(at);
        m.highAddress = d.d(at + 1);
        m.modbusReference = d.d(at + 2);
        d.Take16(m.modbusStart, at + 3);
        d.Take16(m.abFile, at + 5);
        d.Take16(m.abWord, at + 7);
        m.abFunction = d.d(at + 9);
        d.Take16(m.dataPoints, at + 10);
        m.dataType = d.d(at + 12);
    }
}

void TakeNodeIpRows(const Reply& d) {
    RmHubConfigRecord& r = RmHubConfig();
    for (int k = 0; k < 12; ++k) {
        const int row = 1 + k;
        if (row > kMaxNodeIps || (k > 0 && row > r.nodeIpCount)) break;
        NodeIpEntry& e = r.nodeIp[static_cast<size_t>(row)];
        // Row k begins at d(1 + 5k) with the slave ID, followed by the address last number first.
        // For k = 1 the ID is d6 and the address is read from d10 down to d7.
        e.slaveId = d.d(1 + 5 * k);
        e.ipAddress = d.Address(5 + 5 * k, 4 + 5 * k, 3 + 5 * k, 2 + 5 * k);
    }
}

void TakeRoutes(const Reply& d, int firstEntry) {
    RmHubConfigRecord& r = RmHubConfig();
    // The limit is the table size and not routeCount, so places after the last route are also
    // overwritten, with what the reply holds there or with zeros. Readers of the table must go by
    // routeCount.
    for (int k = 0; k < 6 && firstEntry + k <= kMaxRoutes; ++k) {
        RouteEntry& e = r.route[static_cast<size_t>(firstEntry + k)];
        const int at = 3 + 10 * k;
        e.srcProtocol = d.d(at);
        e.srcPort = d.d(at + 1);
        e.dstLow = d.d(at + 2);
        e.dstHigh = d.d(at + 3);
        e.dstProtocol = d.d(at + 4);
        e.dstPort = d.d(at + 5);
        e.ipAddress = d.Address(at + 6, at + 7, at + 8, at + 9);
    }
}

// The range check of one field; `where` follows the message of a field
// the user cannot see (ShownWhen).
struct Check {
    std::string name;
    int32_t value;
    int32_t min;
    int32_t max;
    std::string where = {};
};

std::string RangeMessage(const Check& c) {
    return c.name + " holds " + std::to_string(c.value) + ", which the RM-HUB cannot take: it must be from " +
           std::to_string(c.min) + " to " + std::to_string(c.max) + "." + c.where;
}

std::string AddressMessage(const std::string& name, const std::string& text) {
    return name + " \"" + text +
           "\" is not an address the RM-HUB can take: each of its four numbers must be from 0 to 255.";
}

constexpr int32_t kByte = 255;
// A value up to 32767 keeps its high byte below 128, so Store16 can take it back from an upload.
constexpr int32_t kWord = 32767;

// The check of a field that a wizard row shows: its range is the row's.
Check RowCheck(std::string name, int32_t value, const std::string& control, std::string where = {}) {
    const SettingRange range = RmHubSettings::RangeOf(control);
    return {std::move(name), value, range.min, range.max, std::move(where)};
}
std::string Copy(const char* control, size_t copy) { return std::string(control) + "(" + std::to_string(copy) + ")"; }

}  // namespace

void BuildBlocks(const std::string& variant) {
    const std::vector<int16_t>& list = AppState().BlockList;
    const size_t listed = list.empty() ? 0 : static_cast<size_t>(std::max<int16_t>(list[0], 0));
    for (size_t i = 1; i <= listed && i < list.size(); ++i)
        if (list[i] >= 0 && list[i] <= 255) Block(list[i]).clear();
    Block(1) = ChannelBlock(0);
    Block(2) = ChannelBlock(1);
    Block(3) = EthernetBlock();
    Block(4) = RowFieldsBlock(4);
    Block(5) = RowFieldsBlock(5);
    if (IsModbusVariant(variant)) {
        for (int b : Range(20, 43)) Block(b).clear();
        BuildModbusTables();
    } else if (IsAsciiVariant(variant)) {
        Block(50) = EipClientBlock(0);
        Block(51) = EipClientBlock(1);
        BuildRoutingTable();
        BuildConversionBlock();
    }
}

std::optional<std::string> OutOfRangeMessage(const std::string& variant) {
    const RmHubConfigRecord& r = RmHubConfig();
    std::vector<Check> checks;
    std::vector<std::pair<std::string, std::string>> addresses;
    const char* const channelNames[2] = {"Channel A", "Channel B"};
    // Channel B's lists show only while it is enabled (and never in the
    // "AB Ethernet, Modbus" variant, whose Channel B stays at its defaults).
    const std::string channelBWhere =
        r.channelBEnabled == 1 ? std::string() : ShownWhen("Serial Settings", "Channel B Enabled is True");
    for (size_t c = 0; c < 2; ++c) {
        const std::string n = channelNames[c];
        const std::string where = c == 1 ? channelBWhere : std::string();
        const RmHubChannel& ch = r.channel[c];
        checks.push_back(RowCheck(n + " Baud Rate", ch.baudRate, Copy("SerBaudLst", c), where));
        checks.push_back(RowCheck(n + " Data Bits", ch.dataBits, Copy("SerDataLst", c), where));
        checks.push_back(RowCheck(n + " Stop Bits", ch.stopBits, Copy("SerStopLst", c), where));
        checks.push_back(RowCheck(n + " Parity", ch.parityCode, Copy("SerParityLst", c), where));
        checks.push_back(RowCheck(n + " Handshaking", ch.handshake, "SerHandLst", where));
        checks.push_back(RowCheck(n + " Protocol", r.protocol[c], Copy("SerProtoLst", c), where));
        if (r.protocol[c] == kProtocolDf1)
            checks.push_back(RowCheck(n + " DF1 Settings", r.df1Flags[c], Copy("Df1ModeLst", c), where));
    }
    checks.push_back(RowCheck("Channel B Enabled", r.channelBEnabled, "EnableCHBLst"));
    if (r.protocol[0] == kProtocolModbus) {
        checks.push_back(RowCheck("Modbus Protocol", r.modbusProtocol, "ModbusProtocolLst(0)"));
        checks.push_back(RowCheck("Modbus Mode", r.modbusMode, "ModbusModeLst(0)"));
        checks.push_back(
            RowCheck("Request Timeout", r.modbusTimeout, "ModbusTimeoutTxt(0)", RmHubSettings::ModbusTimeoutWhere(r)));
    }
    if (r.dhcp != 1) {
        addresses.push_back({"IP Address", r.ipAddress});
        addresses.push_back({"Subnet Mask", r.subnetMask});
    }
    if (!r.gateway.empty()) addresses.push_back({"Default Gateway", r.gateway});
    checks.push_back(RowCheck("Speed", r.ethernetSpeed, "EthSpeedLst"));
    checks.push_back(RowCheck("DHCP", r.dhcp, "EthDHCPLst"));
    checks.push_back(RowCheck("Socket Timeout", r.socketTimeout, "SocketTimeOutTxt"));
    checks.push_back(RowCheck("Ethernet Protocol", r.ethernetProtocol, "EthProtoLst"));
    if (IsModbusVariant(variant)) {
        for (int i = 1; i <= std::min(r.peerCount, kMaxPeers); ++i) {
            addresses.push_back(
                {"Peer " + std::to_string(i) + " IP Address", r.peer[static_cast<size_t>(i)].ipAddress});
            checks.push_back({"Peer " + std::to_string(i) + " Port", r.peer[static_cast<size_t>(i)].port, 0, 65535});
        }
        checks.push_back({"The number of peers", r.peerCount, 0, kMaxPeers});
        checks.push_back({"The number of Slave/IP rows", r.nodeIpCount, 0, kMaxNodeIps});
        for (int i = 1; i <= std::min(r.nodeIpCount, kMaxNodeIps); ++i) {
            const std::string n = "Slave/IP slot " + std::to_string(i);
            checks.push_back({n + " Slave ID", r.nodeIp[static_cast<size_t>(i)].slaveId, 0, kByte});
            addresses.push_back({n + " IP Address", r.nodeIp[static_cast<size_t>(i)].ipAddress});
        }
        checks.push_back({"The number of mapping rows", r.mapCount, 0, kMaxMaps});
        for (int i = 1; i <= std::min(r.mapCount, kMaxMaps); ++i) {
            const MapEntry& m = r.map[static_cast<size_t>(i)];
            const std::string n = "Mapping slot " + std::to_string(i) + " ";
            checks.push_back({n + "Low Address", m.lowAddress, 0, kByte});
            checks.push_back({n + "High Address", m.highAddress, 0, kByte});
            checks.push_back({n + "Modbus Register/Coil Reference", m.modbusReference, 0, kByte});
            checks.push_back({n + "Modbus Start Address", m.modbusStart, 0, kWord});
            checks.push_back({n + "File", m.abFile, 0, kWord});
            checks.push_back({n + "Word", m.abWord, 0, kWord});
            checks.push_back({n + "Allen-Bradley Function", m.abFunction, 0, kByte});
            checks.push_back({n + "Number of Data Points", m.dataPoints, 0, kWord});
            checks.push_back({n + "Data Type", m.dataType, 0, kByte});
        }
    } else if (IsAsciiVariant(variant)) {
        for (size_t i = 0; i < 2; ++i) {
            const EipClientEntry& e = r.eipClient[i];
            if (e.ipAddress.empty() || e.ipAddress == "0.0.0.0") continue;
            const std::string n = "Ethernet/IP client " + std::to_string(i + 1);
            addresses.push_back({n + " IP Address", e.ipAddress});
            checks.push_back(RowCheck(n + " Routing Required", e.routingRequired, Copy("EIPClientRoutingChk", i)));
            checks.push_back(RowCheck(n + " Controller Slot Number", e.controllerSlot, Copy("EIPClientSlotTxt", i)));
        }
        checks.push_back({"The number of routes", r.routeCount, 0, kMaxRoutes});
        checks.push_back(RowCheck("Message Timeout", r.messageTimeout, "MsgTimeOutTxt"));
        for (int i = 1; i <= std::min(r.routeCount, kMaxRoutes); ++i) {
            const RouteEntry& e = r.route[static_cast<size_t>(i)];
            const std::string n = "Route " + std::to_string(i) + " ";
            checks.push_back({n + "Source Protocol", e.srcProtocol, 0, kByte});
            checks.push_back({n + "Source Port", e.srcPort, 0, kByte});
            checks.push_back({n + "Destination Range Low", e.dstLow, 0, kByte});
            checks.push_back({n + "Destination Range High", e.dstHigh, 0, kByte});
            checks.push_back({n + "Destination Protocol", e.dstProtocol, 0, kByte});
            checks.push_back({n + "Destination Port", e.dstPort, 0, kByte});
            if (!e.ipAddress.empty()) addresses.push_back({n + "IP Address", e.ipAddress});
        }
        const int32_t flags[2] = {r.conversionA, r.conversionB};
        for (size_t c = 0; c < 2; ++c) {
            if (flags[c] != 1) continue;
            const ConversionEntry& e = r.conversion[c];
            const std::string n = std::string(channelNames[c]) + " conversion ";
            checks.push_back(RowCheck(n + "File Number", e.file, Copy("ASCIIPcccFileTxt", c)));
            checks.push_back(RowCheck(n + "Element Number", e.element, Copy("ASCIIPcccWordTxt", c)));
            checks.push_back(RowCheck(n + "File Type", e.fileType, Copy("ASCIIPcccTypeLst", c)));
            checks.push_back(RowCheck(n + "DF1 Msg Function", e.function, Copy("ASCIIPcccFncLst", c)));
            checks.push_back({n + "node", e.node, 0, kByte});
        }
    }
    for (const Check& c : checks)
        if (c.value < c.min || c.value > c.max) return RangeMessage(c);
    for (const auto& [name, text] : addresses)
        if (!DottedAddress::NumbersFitBytes(text)) return AddressMessage(name, text);
    return std::nullopt;
}

std::string ShownWhen(const std::string& page, const std::string& choice) {
    return " It is on the " + page + " page, shown when " + choice + ".";
}

void RemoveData(int blockNumber, const std::string& reply) {
    RmHubConfigRecord& r = RmHubConfig();
    const Reply d(reply);
    switch (blockNumber) {
        case 1:
            TakeRowFields(1, d);
            break;
        case 2:
            TakeRowFields(2, d);
            r.channel[1].handshake = d.d(7);
            break;
        case 3:
            r.ipAddress = d.Address(3, 2, 1, 0);
            r.subnetMask = d.Address(7, 6, 5, 4);
            r.gateway = d.Address(11, 10, 9, 8);
            TakeRowFields(3, d);
            break;
        case 4:
        case 5:
            TakeRowFields(blockNumber, d);
            break;
        case 10:
            for (size_t c = 0; c < 2; ++c) r.conversion[c].node = d.d(static_cast<int>(kConversionHalf * c));
            TakeRowFields(10, d);
            break;
        case 24:
            r.nodeIpCount = std::min(d.d(0), kMaxNodeIps);
            TakeNodeIpRows(d);
            break;
        case 30:
            r.mapCount = std::min(d.d(0), kMaxMaps);
            TakeMapRows(d, 1);
            break;
        case 31:
        case 32:
        case 33:
        case 34:
            TakeMapRows(d, 4 * (blockNumber - 30) + 1);
            break;
        case 50:
        case 51: {
            EipClientEntry& e = r.eipClient[static_cast<size_t>(blockNumber - 50)];
            e.ipAddress = d.Address(3, 2, 1, 0);
            TakeRowFields(blockNumber, d);
            break;
        }
        case 100:
            r.routeCount = std::min(d.d(0), kMaxRoutes);
            TakeRowFields(100, d);
            TakeRoutes(d, 1);
            break;
        case 101:
        case 102:
        case 103:
            TakeRoutes(d, 6 * (blockNumber - 100) + 1);
            break;
        default:
            break;
    }
}

// The flags describe the routes as they are at the call and do not follow later edits.
// BuildConversionBlock goes by the flags when it picks the halves to fill, so they must be brought
// up to date after the routes change and before a build.
void UpdateConversionFlags() {
    RmHubConfigRecord& r = RmHubConfig();
    r.conversionA = FirstAsciiRouteFrom(kPortChannelA) ? 1 : 0;
    r.conversionB = FirstAsciiRouteFrom(kPortChannelB) ? 1 : 0;
    // True is -1 here, while the two channel flags use 1; comparisons must not mix the two.
    r.conversionNeeded = (r.conversionA == 1 || r.conversionB == 1) ? -1 : 0;
}

}  // namespace zorvex::RmHubBlocks
