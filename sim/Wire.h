#pragma once
// Bytes on the configuration line as the gateway sees them: the two
// checksums, hex text for the log and the state file, the clock every
// log line is stamped with, and the frame log itself.
#include <cstdint>
#include <cstdio>
#include <string>

namespace gwsim {

// Seconds since the simulator started (monotonic clock).
double Now();

// Two's complement of the byte sum: the covered bytes and the result add up
// to 0 modulo 256. An empty range gives 0x00.
std::uint8_t Checksum8(const std::string& bytes, std::size_t first, std::size_t count);
// Sum of the bytes modulo 65536.
std::uint16_t Sum16(const std::string& bytes, std::size_t first, std::size_t count);

// Lower-case hex, no separators ("a5ce06"); and back (spaces ignored).
// FromHex returns false on an odd count of digits or a non-hex character.
std::string ToHex(const std::string& bytes);
bool FromHex(const std::string& text, std::string& bytes);

// One line per frame: "0.012345 rx 54 45 45" (upper-case hex), and with
// --line-rate notes of the PC's side ("0.012345 pc ..."). Each line is
// flushed as it is written. Without a file nothing is written.
class FrameLog {
public:
    bool Open(const std::string& path);
    void Line(const char* direction, const std::string& bytes);
    // The same, stamped `at` (seconds since start) instead of now.
    void Line(const char* direction, const std::string& bytes, double at);
    // "0.012345 pc TEXT": what the simulated PC's side of the line did.
    void Note(const std::string& text);
    ~FrameLog();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace gwsim
