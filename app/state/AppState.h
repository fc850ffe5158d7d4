#pragma once
// The process-wide application state: which gateway was chosen, how fast its
// configuration port runs, which COM port is used, the wait flags and the
// fields of the block frame being built. Every screen and module reads and
// writes it directly; nothing in it survives the process.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvex {

struct AppStateRecord {
    std::string ModelName;         // "TK210", "TK230", "TKCARD", "RM350", "RM-HUB"
    std::string SubModelName;      // RM-HUB only: "AB Ethernet, ASCII, DF1" / "AB Ethernet, Modbus"
    std::string LinkSpeedText;     // "9600" or "19200"
    std::string LedPatternText;    // lines joined by CR LF
    int32_t ComPortNumber = 0;     // 1..32
    std::string ComPortSelection;  // "None" or "COM1".."COM32"; set to "None" by the splash
    int16_t TimedOut = 0;          // flag: 0 false, -1 true
    int16_t TransferFailed = 0;    // flag
    int16_t BlockLength = 0;
    std::string BlockData;  // bytes
    int16_t BlockPrefixByte = 0;
    int16_t BlockNumber = 0;
    int16_t BlockSuffixByte = 0;
    std::array<std::string, 256> BlockStore{};  // data bytes per block number
    std::vector<int16_t> BlockList;             // [0] = count n, [1..n] block numbers
};

// The one record of the process.
AppStateRecord& AppState();

// Resets every value to its start value (tests use it between cases).
void ResetAppState();

// Flags are 16-bit integers: 0 is false, -1 is true.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;
// Such a flag, as the transfer and file functions give their results
// (DownloadImage, DownloadBlocks, ProbeOfflineManager,
// SaveConfigFile, OpenConfigFile), read as the project's own code reads a
// result: true for -1.
[[nodiscard]] constexpr bool IsTrue(int16_t flag) { return flag == kTrue; }

}  // namespace zorvex
