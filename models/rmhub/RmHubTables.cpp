#include "models/rmhub/RmHubTables.h"

#include <algorithm>

#include "config/DottedAddress.h"
#include "config/NumberConversion.h"
#include "models/rmhub/RmHubSettings.h"

namespace zorvex::RmHubTables {

namespace {

using namespace RmHub;

const char* const kChannelA = "Channel A";
const char* const kChannelB = "Channel B";
const char* const kEthernet = "Ethernet";

std::string PortText(int32_t port) {
    if (port == kPortChannelA) return kChannelA;
    if (port == kPortChannelB) return kChannelB;
    if (port == kPortEthernet) return kEthernet;
    return std::string();
}

// Text that yields no number becomes 0, so collecting a route does not fail on its low and high
// cells.
int32_t LeadingNumber(const std::string& text) { return NumberConversion::ToInt32(text).value_or(0); }

// A port text's code and the protocol that port runs now.
void PortCodes(const std::string& text, int32_t& port, int32_t& protocol) {
    const RmHubConfigRecord& r = RmHubConfig();
    if (text == kChannelA) {
        port = kPortChannelA;
        protocol = r.protocol[0];
    } else if (text == kChannelB) {
        port = kPortChannelB;
        protocol = r.protocol[1];
    } else {
        // Any text but the two channel names ends here, an empty one included, so a row without a
        // chosen port is stored as Ethernet.
        port = kPortEthernet;
        protocol = r.ethernetProtocol;
    }
}

bool IsAsciiRouteToEthernet(const RouteEntry& e) {
    return (e.srcPort == kPortChannelA || e.srcPort == kPortChannelB) && e.srcProtocol == kProtocolAscii &&
           e.dstPort == kPortEthernet;
}

}  // namespace

const char* const kInvalidNodeIpMessage = "One or more Mapping slots contain invalid entries.";

std::vector<RouteRow> RouteRows() {
    const RmHubConfigRecord& r = RmHubConfig();
    std::vector<RouteRow> rows;
    // Entry 0 is not shown. The cap keeps a routeCount above kMaxRoutes from reading beyond that
    // entry.
    for (int i = 1; i <= std::min(r.routeCount, kMaxRoutes); ++i) {
        const RouteEntry& e = r.route[static_cast<size_t>(i)];
        rows.push_back({PortText(e.srcPort), std::to_string(e.dstLow), std::to_string(e.dstHigh), PortText(e.dstPort),
                        e.dstPort == kPortEthernet ? e.ipAddress : std::string()});
    }
    return rows;
}

void CollectRoutes(const std::vector<RouteRow>& rowsInUse) {
    RmHubConfigRecord& r = RmHubConfig();
    // Rows beyond kMaxRoutes are dropped without a message. Entries after n keep their old
    // contents, so routeCount alone tells which ones are in use.
    const int n = std::min(static_cast<int>(rowsInUse.size()), kMaxRoutes);
    for (int i = 1; i <= n; ++i) {
        const RouteRow& row = rowsInUse[static_cast<size_t>(i - 1)];
        RouteEntry& e = r.route[static_cast<size_t>(i)];
        // Both ports must be coded before the check below, which may replace the destination
        // protocol just taken from the record.
        PortCodes(row.source, e.srcPort, e.srcProtocol);
        PortCodes(row.destination, e.dstPort, e.dstProtocol);
        // Ethernet after an ASCII serial source is Ethernet/IP.
        if (e.dstPort == kPortEthernet && e.srcPort != kPortEthernet && e.srcProtocol == kProtocolAscii)
            e.dstProtocol = kProtocolEthernetIp;
        e.dstLow = LeadingNumber(row.low);
        e.dstHigh = LeadingNumber(row.high);
        e.ipAddress = row.ipAddress;
    }
    r.routeCount = n;
}

std::array<EipRow, 2> CollectEipClients(const std::array<EipRow, 2>& shown) {
    RmHubConfigRecord& r = RmHubConfig();
    std::array<EipRow, 2> rows{};
    size_t found = 0;
    for (int i = 1; i <= std::min(r.routeCount, kMaxRoutes) && found < rows.size(); ++i) {
        const RouteEntry& e = r.route[static_cast<size_t>(i)];
        if (IsAsciiRouteToEthernet(e)) rows[found++].ipAddress = e.ipAddress;
    }
    for (size_t c = 0; c < rows.size(); ++c) {
        EipRow& row = rows[c];
        const auto same = std::find_if(shown.begin(), shown.end(), [&](const EipRow& s) {
            return !row.ipAddress.empty() && s.ipAddress == row.ipAddress;
        });
        if (same != shown.end()) {
            row.routingRequired = same->routingRequired;
            row.slotText = same->slotText;
        }
        EipClientEntry& client = r.eipClient[c];
        client.ipAddress = row.ipAddress;
        client.routingRequired = row.routingRequired ? 1 : 0;
        client.controllerSlot =
            same != shown.end()
                ? RmHubSettings::FieldValue("EIPClientSlotTxt(" + std::to_string(c) + ")", row.slotText).value_or(0)
                : 0;
    }
    return rows;
}

bool IsDottedQuad(const std::string& text) {
    return DottedAddress::Pieces(text).size() == 4 && DottedAddress::NumbersFitBytes(text);
}

bool CollectNodeIpTable(const std::vector<NodeIpRow>& rows) {
    RmHubConfigRecord& r = RmHubConfig();
    // The counts restart at 0 and grow with each accepted row, so after a refusal they cover just
    // the rows before the bad one.
    r.nodeIpCount = 0;
    r.peerCount = 0;
    for (size_t k = 0; k < rows.size() && k < static_cast<size_t>(kMaxNodeIps); ++k) {
        const NodeIpRow& row = rows[k];
        // This test has to precede the next, which would refuse a blank row. A blank row ends the
        // table, so filled rows after a gap are not read.
        if (row.slaveId.empty() && row.ipAddress.empty()) return true;
        if (row.slaveId.empty() || row.ipAddress.empty()) return false;
        const auto id = NumberConversion::StrictDecimal(row.slaveId);
        // The range is tested before the fraction is dropped, so "255.5" is refused although its
        // whole part would fit.
        if (!id || *id < 0 || *id > 255) return false;
        if (!IsDottedQuad(row.ipAddress)) return false;
        const size_t at = k + 1;
        // The leading whole number is stored: "1.5" is slave 1.
        r.nodeIp[at] = {static_cast<int32_t>(*id), row.ipAddress};
        // peer and nodeIp hold the same address at the same index and share one count, so they
        // have to change together.
        r.peer[at] = {row.ipAddress, kPeerPort};
        r.nodeIpCount = r.peerCount = static_cast<int32_t>(at);
    }
    return true;
}

std::vector<NodeIpRow> NodeIpRows() {
    const RmHubConfigRecord& r = RmHubConfig();
    std::vector<NodeIpRow> rows;
    for (int i = 1; i <= std::min(r.nodeIpCount, kMaxNodeIps); ++i)
        rows.push_back(
            {std::to_string(r.nodeIp[static_cast<size_t>(i)].slaveId), r.nodeIp[static_cast<size_t>(i)].ipAddress});
    return rows;
}

int32_t ReferenceOffset(int32_t reference) {
    switch (reference) {
        case 1:
            return 10000;
        case 3:
            return 30000;
        case 4:
            return 40000;
        default:
            return 0;
    }
}

std::string FunctionRowText(int32_t function) {
    if (function == 0) return "ProtTypedRW";
    if (function == 1) return "TypedRW";
    if (function == 2) return "WordRangeRW";
    return std::string();
}

// Code 2 has no text, so a code cannot serve as a position in a list of these names.
std::string DataTypeRowText(int32_t dataType) {
    if (dataType == 0) return "Int";
    if (dataType == 1) return "Bin";
    if (dataType == 3) return "Float";
    return std::string();
}

// The stored start counts from 0 and the shown one from 1: reference 4 with start 99 gives 40000 +
// 99 + 1 = "40100".
MapRow MapRowOf(int slot, const MapEntry& m) {
    return {std::to_string(slot),
            std::to_string(m.lowAddress) + " - " + std::to_string(m.highAddress),
            std::to_string(ReferenceOffset(m.modbusReference) + m.modbusStart + 1),
            std::to_string(m.abFile) + ":" + std::to_string(m.abWord),
            DataTypeRowText(m.dataType),
            std::to_string(m.dataPoints),
            FunctionRowText(m.abFunction)};
}

std::vector<MapRow> MapRows() {
    const RmHubConfigRecord& r = RmHubConfig();
    std::vector<MapRow> rows;
    // The index doubles as the slot text, so a row's slot is its place in the record.
    for (int i = 1; i <= std::min(r.mapCount, kMaxMaps); ++i)
        rows.push_back(MapRowOf(i, r.map[static_cast<size_t>(i)]));
    return rows;
}

}  // namespace zorvex::RmHubTables
