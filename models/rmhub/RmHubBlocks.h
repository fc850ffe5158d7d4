#pragma once
// The RM-HUB's blocks: building the download blocks from RmHubConfig into
// AppState's BlockStore, taking one uploaded block apart into the record,
// and the conversion flags the routing table decides. Plain code.
//
// Block layouts (d0 is the first data byte; numbers are little-endian except
// the message timeout and the conversion file and element, which are
// big-endian; the baud rate is 24 bits):
//   1, 2    channel A, B: d0 1 (block 2: channelBEnabled), d1-d3 baud rate,
//           d4 data bits, d5 stop bits, d6 parity, d7 handshake, d8-d9 0,
//           d10 protocol (11 bytes)
//   3       Ethernet: d0-d3 address, d4-d7 mask (both 0.0.0.0 with DHCP),
//           d8-d11 gateway (0.0.0.0 when empty), all reversed; d12 speed,
//           d13 DHCP, d14 socket timeout, d15-d19 0, d20 protocol (21 bytes)
//   4       channel A's protocol: DF1 flags (1 byte), Modbus framing, mode,
//           timeout (4 bytes), or 0 (1 byte) for ASCII
//   5       channel B's DF1 flags when it runs DF1, else 0 (1 byte)
//   10      conversion: channel A's 16 bytes, channel B's 16 bytes (a half
//           whose channel needs none is 16 zeros); empty when neither does
//   20-23   peer list: block 20 the count and up to 10 entries of 6 bytes,
//           21-23 a 0 byte each; all empty when the count is 0
//   24-26   node IP table: block 24 the count and up to 12 rows of 5
//           bytes, 25-26 a 0 byte each; all empty when the count is 0
//   30-43   mapping table: block 30 the count and rows 1-4, 31-34 a 0 byte
//           and rows 5-8 ... 17-20, 35-43 a 0 byte; all empty when the count
//           is 0; rows of 13 bytes
//   50, 51  EtherNet/IP clients 0, 1: address reversed, routing, slot
//           (6 zeros when the address is empty or 0.0.0.0)
//   100-103 routing table: block 100 the count and the message timeout,
//           101-103 three 0 bytes; then up to 6 entries of 10 bytes each
//           (their addresses first number first)
#include <optional>
#include <string>

#include "models/rmhub/RmHubConfig.h"

namespace zorvex::RmHubBlocks {

// Fills AppState's BlockStore from RmHubConfig for `variant`: every block of
// AppState's BlockList is emptied first, then blocks 1-5, and for the
// "AB Ethernet, Modbus" variant blocks 20-26 and 30-43, for the
// "AB Ethernet, ASCII, DF1" variant blocks 50, 51, 100-103 and 10 (whose
// conversion nodes are taken from the routes as they stand: the first route
// in slot order from the channel running ASCII gives its dstLow; without
// one the node keeps its value). Call it only after OutOfRangeMessage has
// returned nothing: a value that does not fit its bytes is cut to them.
void BuildBlocks(const std::string& variant);

// The first field of RmHubConfig that `variant`'s blocks cannot hold
// (a number outside its bytes' range, which for a field a wizard list or
// box shows is its row's, RmHubSettings::RangeOf; an address piece outside
// 0-255), as
// the message that refuses the Finish; nothing when everything fits. A
// field whose box or list is hidden (Channel B's settings while Channel B is
// not enabled) is named with where it shows (ShownWhen).
std::optional<std::string> OutOfRangeMessage(const std::string& variant);

// Where a hidden box or list shows, to follow a refusal that names it:
// " It is on the " + page + " page, shown when " + choice + ".".
std::string ShownWhen(const std::string& page, const std::string& choice);

// Takes block `blockNumber` of a read reply into RmHubConfig: data byte dk
// is reply[k + 1] (a byte beyond the reply reads as 0). A 16-bit field
// whose high byte is 128 or more keeps its old value. Counts above their
// table (node IP 10, mapping and routes 20) are taken as the table's size.
// Blocks 20-23 (the peer list), 25, 26 and 35-43 are never taken apart.
void RemoveData(int blockNumber, const std::string& reply);

// conversionA / conversionB = 1 when a route in slots 1 to routeCount
// leaves Channel A / B while it runs ASCII, else 0; conversionNeeded -1
// when either is 1, else 0.
void UpdateConversionFlags();

}  // namespace zorvex::RmHubBlocks
