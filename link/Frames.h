#pragma once
// The frames that travel on the configuration line, their checksums and
// the constants of the exchanges. Byte strings throughout (values 0-255).
#include <cstdint>
#include <string>

namespace zorvex::Frames {

constexpr unsigned char kAck = 0x06;
constexpr unsigned char kNak = 0x15;
constexpr unsigned char kCmdImageDownload = 0xD0;
constexpr unsigned char kCmdBlockRead = 0xF5;
constexpr unsigned char kCmdBlockWrite = 0xFA;
constexpr unsigned char kSingleCommand = 0x73;
constexpr unsigned char kOfflineMenuRequest = 0x1B;
inline const std::string kBlockFrameStart = "\xA5\xCE";
inline const std::string kEndOfBlocks = "\xA5\xA5";
inline const std::string kImageDownloadStart = "\x4E\x45\x45";
inline const std::string kUploadRequest = "\x54\x45\x45";
inline const std::string kUploadReplyStart = "\x54\x52";

// (256 - (sum of the first n bytes mod 256)) mod 256; 0 for n = 0.
unsigned char Checksum8(const std::string& bytes, size_t n);
// The sum of the first n bytes modulo 65536, low byte then high byte.
std::string Checksum16(const std::string& bytes, size_t n);

// The frame for `command` built from AppState (ModelName, BlockLength,
// BlockData, BlockPrefixByte, BlockNumber, BlockSuffixByte) and the
// ImageText of the ParameterImage; empty when the model has no such frame.
std::string BuildDeviceFrame(unsigned char command);

}  // namespace zorvex::Frames
