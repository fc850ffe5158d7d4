#pragma once
// Xmodem: sends a block of bytes (a firmware file read whole) to the gateway
// with basic checksum Xmodem, after the user has put the gateway's own menu
// into its firmware-receive state.
//
// Principles of operation
// -----------------------
// * The exchange. The receiver starts it with NAK (0x15). Each block goes
//   out as 132 bytes in one CommWrite: SOH (0x01), the block count modulo
//   256 (1, 2, ... 255, 0, 1 ...), 255 minus that number, 128 data bytes
//   (the last block filled with 0x00) and the sum of the 128 bytes modulo
//   256. The receiver answers ACK (0x06) to take it or NAK to have it again.
//   After the last block the sender writes EOT (0x04) and the receiver
//   answers ACK.
//
// * The port. Send opens AppState's ComPortNumber with its LinkSpeedText;
//   under the Offline Manager the port is already open, the open's
//   "Port in use." result is ignored and the open port is used. It then runs
//   CommReset, which leaves the port without XON/XOFF output flow control,
//   and CommFlush. What happens to the port afterwards depends on how the
//   transfer ended (below), and SendResult says which.
//
// * Waits. Each wait for an answer is bounded by a deadline on the monotonic
//   clock tested between one-byte reads (RMComSubs::Wait); a read that finds
//   nothing sleeps in the event loop until the port is readable, the
//   deadline falls due or the user acts, so the calling screen stays
//   responsive and a wait never spins the CPU. 60000 ms for the start NAK,
//   5000 ms for each answer to a block or to EOT. The end of a stream: each
//   deadline counts from when the block (or EOT) just written has crossed
//   the line (its wire time at the link speed, then the port's output queue
//   empty, modCOMM::CommLineBusyMs), not from when its write returned, so
//   an adapter that queues the block does not eat the gateway's 5 s; an
//   answer that comes sooner is taken at once.
//
// * Progress. The target's StartOfflineProgressBar is called once, before
//   the port is touched; UpdateOfflineProgressBar after each acknowledged
//   block with the data bytes acknowledged so far (the last block's real
//   bytes only) and the total; FinishOfflineProgressBar only once the EOT
//   exchange has run, whatever its answer.
//
// * No messages. The sender shows nothing; port errors go to the driver's
//   last-error record and show up here as time-outs.
//
// Functions
// ---------
// Send(data, target)
//     Sends `data` (any length, 0 included). How it ends:
//       gateway acknowledged the EOT        result 0,  port left open,
//                                           FinishOfflineProgressBar called
//       EOT answered otherwise or not       result -1, port left open,
//       within 5000 ms                      FinishOfflineProgressBar called
//       no NAK within 60000 ms, or another  result -1, port CLOSED,
//       first byte (0x43 asking for CRC)    no block sent, no Finish call
//       a block answered by anything but    result -1, port CLOSED,
//       ACK or NAK within 5000 ms (a time-  no Finish call; the blocks
//       out, CAN 0x18), or NAKed 10 times   acknowledged before stay
//       in a row                            reported by Update
//     SendResult::portClosed is true exactly in the CLOSED cases: the caller
//     must open the port again before it uses it.
// WaitForByte(timeoutMs)
//     The first byte that arrives within timeoutMs (counted from when what
//     was written has crossed the line), or 255 when the time runs
//     out first (also when a byte arrived in the same pass; a received 0xFF
//     cannot be told from a time-out). Never fails otherwise; a port that is
//     not open times out, one that has hung up (modCOMM::CommHungUp) gives
//     255 at once.
// BlockChecksum(bytes)
//     The sum of the bytes modulo 256 (0 for none).
#include <cstddef>
#include <cstdint>
#include <string>

namespace zorvex {
class OfflineProgressTarget;

namespace Xmodem {

// How a transfer ended.
struct SendResult {
    int16_t result = -1;      // 0 when the gateway acknowledged the final EOT; -1 otherwise
    bool portClosed = false;  // the sender closed the port (every failure before the EOT)
};

// The control bytes and the block's size on the wire (132 bytes: SOH, the
// number, its complement, 128 data bytes, the sum).
constexpr uint8_t kSoh = 0x01;
constexpr uint8_t kEot = 0x04;
constexpr uint8_t kAck = 0x06;
constexpr uint8_t kNak = 0x15;
constexpr uint8_t kCan = 0x18;
constexpr uint8_t kCrcRequest = 0x43;
constexpr size_t kBlockSize = 128;
constexpr size_t kFrameBytes = kBlockSize + 4;

[[nodiscard]] SendResult Send(const std::string& data, OfflineProgressTarget& target);

uint8_t WaitForByte(int32_t timeoutMs);

uint8_t BlockChecksum(const std::string& bytes);

}  // namespace Xmodem
}  // namespace zorvex
