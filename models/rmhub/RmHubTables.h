#pragma once
// The RM-HUB's three tables as their pages show them: the routing table
// rows and their codes, the EtherNet/IP client rows the routes give, the
// node IP rows with their check, and the mapping rows' texts. Plain code
// over RmHubConfig; the pages hold the row texts and call these to show the
// record and to collect it back.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "models/rmhub/RmHubConfig.h"

namespace zorvex::RmHubTables {

// Routing table. Port texts: "Channel A", "Channel B", "Ethernet".
struct RouteRow {
    std::string source;
    std::string low;
    std::string high;
    std::string destination;
    std::string ipAddress;
};
// The rows of route[1..routeCount] as shown: ports by their codes (255
// "Channel A", 254 "Channel B", 0 "Ethernet", any other no text), low and
// high in decimal, the address only when the destination is Ethernet.
std::vector<RouteRow> RouteRows();
// CollectRoutes: routeCount = the number of rows in use (at most 20) and
// route[1..n] from them, the protocols taken from the channels and the
// Ethernet protocol as they are now (a destination "Ethernet" after an ASCII
// serial source is Ethernet/IP, 5). Low and high are their leading numbers.
void CollectRoutes(const std::vector<RouteRow>& rowsInUse);

// EtherNet/IP client rows (page 7): the address shown, the routing check
// box and the slot text.
struct EipRow {
    std::string ipAddress;
    bool routingRequired = false;
    std::string slotText = "0";
};
// CollectEipClients over the routes as last collected: the addresses of the
// first two ASCII serial routes to Ethernet become clients 0 and 1; a
// client keeps the routing choice and slot of the row that showed its
// address (whichever row), else they are cleared. Sets eipClient[0] and [1]
// (a slot text without a whole number gives 0 there, and stays in the row
// for the page's check) and returns the rows to show; an empty address is a
// hidden row.
std::array<EipRow, 2> CollectEipClients(const std::array<EipRow, 2>& shown);

// Node IP table (page 6 of "AB Ethernet, Modbus").
struct NodeIpRow {
    std::string slaveId;
    std::string ipAddress;
};
// "One or more Mapping slots contain invalid entries."
extern const char* const kInvalidNodeIpMessage;
// True when the text has four pieces whose leading numbers are 0-255
// ("10.0.0.1.5" passes, "a.b.c.d" is 0.0.0.0 and passes, "10.0.0" fails).
bool IsDottedQuad(const std::string& text);
// CollectNodeIpTable: the rows up to the first empty one become nodeIp and
// peer (port 2222) with both counts; false at the first invalid row (one of
// the two empty, a slave ID that is not a number 0-255, an address that is
// not a dotted quad), the rows before it staying collected.
[[nodiscard]] bool CollectNodeIpTable(const std::vector<NodeIpRow>& rows);
// The rows of nodeIp[1..nodeIpCount] as shown.
std::vector<NodeIpRow> NodeIpRows();

// Mapping table (page 7 of "AB Ethernet, Modbus").
struct MapRow {
    std::string slot;
    std::string addressRange;  // "1 - 5"
    std::string modbusStart;   // the reference's offset + start + 1: "40001"
    std::string dataFile;      // "7:0"
    std::string dataType;      // "Int", "Bin", "Float"
    std::string dataPoints;
    std::string function;  // "TypedRW", "ProtTypedRW", "WordRangeRW"
};
// The rows of map[1..mapCount] as shown (a code outside the table shows no
// text; a reference outside it adds no offset).
std::vector<MapRow> MapRows();
// One of them: the row of `entry` at `slot`.
MapRow MapRowOf(int slot, const MapEntry& entry);
// What a row shows for the codes: the reference's offset to the start
// (0X 0, 1X 10000, 3X 30000, 4X 40000, any other 0), the function's and the
// data type's texts (empty for a code outside the table).
int32_t ReferenceOffset(int32_t reference);
std::string FunctionRowText(int32_t function);
std::string DataTypeRowText(int32_t dataType);

}  // namespace zorvex::RmHubTables
