#pragma once
// The body of the RM-HUB's .cfg files, one value a line unless noted:
//   the model name, the variant text (the header);
//   Channel A: baud rate, data bits, stop bits, parity, handshake, protocol;
//   "AB Ethernet, ASCII, DF1": Channel A's DF1 flags; then Channel B: baud
//     rate, data bits, stop bits, parity, handshake, enabled, protocol, DF1
//     flags;
//   "AB Ethernet, Modbus": Modbus framing, mode, timeout;
//   both: IP address, subnet mask, gateway (texts), speed, DHCP, socket
//     timeout, Ethernet protocol;
//   "AB Ethernet, ASCII, DF1": EtherNet/IP clients 0 and 1 (address,
//     routing, slot on one line each), the route count, the message timeout,
//     one line per route (source protocol, source port, low, high,
//     destination protocol, destination port, address), then the conversion
//     of Channel A and of Channel B (node, file, element, type, function);
//   "AB Ethernet, Modbus": the mapping count, one line per row (its nine
//     fields), the node IP count, one line per row (slave ID, address).
// The peer list is not saved. Plain code over RmHubConfig.
#include <string>

namespace zorvex {
class CfgReader;
class CfgWriter;

namespace RmHubFile {

// Writes the header and the body of `variant` (the type text).
[[nodiscard]] bool SaveFile(const std::string& modelName, const std::string& variant, CfgWriter& file);

// Reads the header into the outputs, then the body of the variant the file
// names straight into RmHubConfig. false when a value is missing or
// unreadable, a number does not fit its field, or a count is outside 0 to
// its table's size (20 routes, 20 mapping rows, 10 node IP rows); the values
// read before stay in the record (the caller's copy puts them back).
[[nodiscard]] bool OpenFile(std::string& modelName, std::string& variant, CfgReader& file);

}  // namespace RmHubFile
}  // namespace zorvex
