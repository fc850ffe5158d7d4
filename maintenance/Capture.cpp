/*
 * Turns traffic units into pcapng blocks on disk and reads such blocks back into units. Open
 * writes the section and interface blocks that must come before any packet, and Add then wraps the
 * bytes from Payload in one packet block per unit. Writes go through Put, which notes a failure in
 * failed_ for Open and Close to report. ReadPackets and ParsePayload undo Add and Payload with
 * fixed offsets, so a change to either layout has to be made on both sides.
 */
#include "maintenance/Capture.h"

#include <chrono>
#include <fstream>
#include <iterator>

namespace zorvex::Capture {

namespace {

constexpr uint32_t kSectionHeader = 0x0A0D0D0A;
constexpr uint32_t kByteOrderMagic = 0x1A2B3C4D;
constexpr uint32_t kInterfaceDescription = 1;
constexpr uint32_t kEnhancedPacket = 6;
constexpr uint16_t kOptionEnd = 0;
constexpr uint16_t kOptionPacketFlags = 2;
constexpr uint8_t kPayloadVersion = 1;

// pcapng blocks are written in the machine's byte order (the section
// header's magic tells readers which); the payload is big-endian.
void Le32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
void Le16(std::string& out, uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); }
void Be16(std::string& out, uint16_t v) {
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v & 0xFF);
}
void Be32(std::string& out, uint32_t v) {
    Be16(out, static_cast<uint16_t>(v >> 16));
    Be16(out, static_cast<uint16_t>(v & 0xFFFF));
}

// The length counts the padded body plus 12 bytes for the type and the two length fields: a 5-byte
// body is padded to 8 and gives 20. The outer % 4 keeps an aligned body from gaining four needless
// zeros.
std::string Block(uint32_t type, const std::string& body) {
    std::string padded = body;
    padded.append((4 - padded.size() % 4) % 4, '\0');
    const uint32_t total = static_cast<uint32_t>(padded.size() + 12);
    std::string block;
    Le32(block, type);
    Le32(block, total);
    block += padded;
    Le32(block, total);
    return block;
}

// Does no bounds check: the caller must know that four bytes exist from `at`.
uint32_t ReadLe32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
    return v;
}
uint32_t ReadBe(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
    return v;
}

}  // namespace

// Both clocks are read together here, so a unit's monotonic time can later be turned into wall
// time. A change of the system clock during the capture does not disturb the packets' spacing.
File::File()
    : steadyOrigin_(LineObserver::Clock::now()),
      wallOriginUs_(
          std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count()) {}

File::~File() { Close(); }

void File::Put(const std::string& bytes) {
    if (file_ && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
}

// The result of closing an earlier capture is dropped here, so a caller that wants it calls Close
// first. stdio may still be buffering the header when this returns true; a full disk can show as
// late as Close.
bool File::Open(const std::string& path) {
    Close();
    failed_ = false;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    std::string shb;
    Le32(shb, kByteOrderMagic);
    Le16(shb, 1);  // version 1.0
    Le16(shb, 0);
    Le32(shb, 0xFFFFFFFF);  // section length not given
    Le32(shb, 0xFFFFFFFF);
    Put(Block(kSectionHeader, shb));
    std::string idb;
    Le16(idb, static_cast<uint16_t>(kLinkTypeUser0));
    Le16(idb, 0);
    Le32(idb, 0);  // no snapshot limit
    Put(Block(kInterfaceDescription, idb));
    return !failed_;
}

void File::Add(const Traffic::Unit& unit) {
    if (!file_) return;
    // A unit that began 2.5 s after construction gets wallOriginUs_ + 2500000.
    const int64_t us =
        wallOriginUs_ + std::chrono::duration_cast<std::chrono::microseconds>(unit.time - steadyOrigin_).count();
    // A negative count would become a huge unsigned stamp, so it is held at 0.
    const uint64_t stamp = us > 0 ? static_cast<uint64_t>(us) : 0;
    const std::string data = Payload(unit);
    std::string epb;
    Le32(epb, 0);  // interface 0
    // The format wants the upper half of the 64-bit stamp first, whatever the byte order within
    // each half.
    Le32(epb, static_cast<uint32_t>(stamp >> 32));
    Le32(epb, static_cast<uint32_t>(stamp & 0xFFFFFFFF));
    // Captured and original length are equal because packets are never shortened; both leave out
    // the padding.
    Le32(epb, static_cast<uint32_t>(data.size()));
    Le32(epb, static_cast<uint32_t>(data.size()));
    epb += data;
    // Options must start on a 4-byte boundary, and Block pads only the end of the body, so 13 data
    // bytes get their 3 zeros here.
    epb.append((4 - data.size() % 4) % 4, '\0');
    Le16(epb, kOptionPacketFlags);
    Le16(epb, 4);
    Le32(epb, static_cast<uint32_t>(unit.direction));
    Le16(epb, kOptionEnd);
    Le16(epb, 0);
    Put(Block(kEnhancedPacket, epb));
}

// fclose writes out what is still buffered, so it can be the first call to fail. The pointer is
// dropped even then, since the stream is gone. Calling again repeats the last result.
bool File::Close() {
    if (!file_) return !failed_;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

std::string Payload(const Traffic::Unit& unit) {
    std::string data;
    data += static_cast<char>(kPayloadVersion);
    data += static_cast<char>(unit.kind);
    Be16(data, static_cast<uint16_t>(unit.port));
    Be32(data, unit.exchange);
    data += static_cast<char>(unit.problem ? 1 : 0);
    data += static_cast<char>(unit.direction);
    // Cut to what the 16-bit length can express, so that length and text agree; the verdict is cut
    // to 255 for its 8-bit length.
    const std::string text = unit.detail.substr(0, 0xFFFF);
    Be16(data, static_cast<uint16_t>(text.size()));
    data += text;
    const std::string verdict = unit.verdict.substr(0, 0xFF);
    data += static_cast<char>(verdict.size());
    data += verdict;
    // The bytes carry no length of their own: they run to the end of the packet, so nothing can be
    // added after them.
    data += unit.bytes;
    return data;
}

std::vector<Packet> ReadPackets(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Packet> packets;
    // The magic is compared low byte first, so a big-endian file gives an empty list, as does a
    // missing or short one.
    if (file.size() < 12 || ReadLe32(file, 0) != kSectionHeader || ReadLe32(file, 8) != kByteOrderMagic) return packets;
    size_t at = 0;
    while (at + 12 <= file.size()) {
        const uint32_t type = ReadLe32(file, at);
        const uint32_t length = ReadLe32(file, at + 4);
        // A length under 12 could leave the loop standing still. A last block that was cut off
        // ends the reading, and the packets before it are kept.
        if (length < 12 || at + length > file.size()) break;
        if (type == kEnhancedPacket && length >= 32) {
            Packet p;
            p.timeUs = (static_cast<uint64_t>(ReadLe32(file, at + 12)) << 32) | ReadLe32(file, at + 16);
            const uint32_t captured = ReadLe32(file, at + 20);
            p.data = file.substr(at + 28, captured);
            const size_t options = at + 28 + captured + (4 - captured % 4) % 4;
            // Option code 2 with length 4 reads as the single word 0x00040002. Only the first
            // option is looked at; with any other there, flags stays 0.
            if (options + 8 <= at + length && ReadLe32(file, options) == (4u << 16 | kOptionPacketFlags))
                p.flags = ReadLe32(file, options + 4);
            packets.push_back(std::move(p));
        }
        at += length;
    }
    return packets;
}

// Each length is checked before the bytes it covers are read, and `unit` is written only after the
// last check, so a false return leaves it untouched. The 13 is the 12 fixed bytes plus the
// verdict's length byte: with a 2-byte text that byte is data[14] and the verdict starts at 15.
// The unit's time is not in the payload and is not set.
bool ParsePayload(const std::string& data, Traffic::Unit& unit) {
    if (data.size() < 12 || static_cast<unsigned char>(data[0]) != kPayloadVersion) return false;
    const size_t textLength = ReadBe(data, 10, 2);
    if (data.size() < 13 + textLength) return false;
    const size_t verdictLength = static_cast<unsigned char>(data[12 + textLength]);
    if (data.size() < 13 + textLength + verdictLength) return false;
    unit.kind = static_cast<Traffic::Kind>(static_cast<unsigned char>(data[1]));
    unit.port = static_cast<int32_t>(ReadBe(data, 2, 2));
    unit.exchange = ReadBe(data, 4, 4);
    unit.problem = (data[8] & 1) != 0;
    unit.direction = static_cast<Traffic::Direction>(static_cast<unsigned char>(data[9]));
    unit.detail = data.substr(12, textLength);
    unit.verdict = data.substr(13 + textLength, verdictLength);
    unit.bytes = data.substr(13 + textLength + verdictLength);
    return true;
}

}  // namespace zorvex::Capture
