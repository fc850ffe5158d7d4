#include "link/Frames.h"

#include <algorithm>

#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "config/ParameterImage.h"

namespace zorvex::Frames {
namespace {

char Byte(int value) { return static_cast<char>(value & 0xFF); }

unsigned ByteSum(const std::string& bytes, size_t n) {
    unsigned sum = 0;
    const size_t end = std::min(n, bytes.size());
    for (size_t i = 0; i < end; ++i) sum += static_cast<unsigned char>(bytes[i]);
    return sum;
}

// 4E 45 45, L (low, high), 00 00, then the body: 00 01, eight 00 and the
// image text; then the body's 16-bit sum. L is the body's length.
std::string ImageDownloadFrame() {
    const std::string& image = ParameterImage().ImageText;
    std::string body("\x00\x01", 2);
    body.append(8, '\0');
    body += image;
    const size_t length = body.size();
    std::string frame = kImageDownloadStart;
    frame += Byte(static_cast<int>(length));
    frame += Byte(static_cast<int>(length >> 8));
    frame.append(2, '\0');
    frame += body;
    frame += Checksum16(body, body.size());
    return frame;
}

// A5 CE, LEN, command, prefix, block number, suffix, block length, the data
// of a block write, then the 8-bit checksum of everything from the command
// byte on. LEN counts the bytes after itself, checksum included.
std::string BlockFrame(unsigned char command) {
    const AppStateRecord& s = AppState();
    std::string covered;
    covered += static_cast<char>(command);
    covered += Byte(s.BlockPrefixByte);
    covered += Byte(s.BlockNumber);
    covered += Byte(s.BlockSuffixByte);
    covered += Byte(s.BlockLength);
    const bool write = command == kCmdBlockWrite;
    if (write) covered += s.BlockData;
    std::string frame = kBlockFrameStart;
    frame += Byte(write ? s.BlockLength + 6 : 6);
    frame += covered;
    frame += static_cast<char>(Checksum8(covered, covered.size()));
    return frame;
}

}  // namespace

unsigned char Checksum8(const std::string& bytes, size_t n) {
    return static_cast<unsigned char>((256 - ByteSum(bytes, n) % 256) % 256);
}

std::string Checksum16(const std::string& bytes, size_t n) {
    const unsigned sum = ByteSum(bytes, n) % 65536;
    std::string two;
    two += Byte(static_cast<int>(sum));
    two += Byte(static_cast<int>(sum >> 8));
    return two;
}

std::string BuildDeviceFrame(unsigned char command) {
    // A model with blocks and an image sends its image only with 0xD0.
    const ModelFacts* facts = CurrentModelFacts();
    if (!facts) return {};
    switch (facts->family) {
        case TransferFamily::Blocks:
            return BlockFrame(command);
        case TransferFamily::ImageAndBlocks:
            return command == kCmdImageDownload ? ImageDownloadFrame() : BlockFrame(command);
        case TransferFamily::Image:
            return ImageDownloadFrame();
    }
    return {};
}

}  // namespace zorvex::Frames
