#pragma once
// Xmodem: sends a block of bytes with basic checksum Xmodem (128-byte
// blocks, receiver-driven start by NAK).
#include <cstdint>
#include <string>

namespace zorvex {
class OfflineProgressTarget;

namespace Xmodem {

// 0 when the gateway acknowledged the final EOT; -1 otherwise.
int16_t Send(const std::string& data, OfflineProgressTarget& target);

// The first byte that arrives within `timeoutMs`, or 255 on time-out.
uint8_t WaitForByte(int32_t timeoutMs);

// Sum of the bytes modulo 256.
uint8_t BlockChecksum(const std::string& bytes);

}  // namespace Xmodem
}  // namespace zorvex
