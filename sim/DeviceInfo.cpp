// The RM350's device information: A5 DD is answered 0x06 and the identity
// record; each 0xDD that follows brings the next record.
//
//   identity (16): serial number 123456 (40 E2 01), hardware model 5-258
//     (05 02 01), 00 00 00, distributor 0 ("Varnholt"), EMAC 00-0A-1B-2C-3D-4E;
//   network (12): the IP address, subnet mask and gateway of block 3, last
//     number first, as the block holds them;
//   product model (256), firmware version (16), firmware date (32): texts
//     filled with NUL bytes.
// A state file's "info N HEX" line replaces record N (1-5) with its bytes,
// of any length. --reply-delay holds the first byte of every record.
#include "Gateway.h"

namespace gwsim {

namespace {

std::string Padded(const std::string& text, std::size_t size) {
    std::string out = text.substr(0, size);
    out.resize(size, '\0');
    return out;
}

}  // namespace

void Gateway::StartDeviceInfo() {
    std::string identity("\x40\xE2\x01\x05\x02\x01\x00\x00\x00\x00\x00\x0A\x1B\x2C\x3D\x4E", 16);
    const auto set = config_.info.find(1);
    if (set != config_.info.end()) identity = set->second;
    Reply(std::string(1, '\x06'));
    Reply(identity);
    infoRecord_ = 1;
}

bool Gateway::NextDeviceInfoRecord() {
    if (infoRecord_ < 1 || infoRecord_ > 4 || options_.silent) return false;
    std::string record;
    switch (infoRecord_) {
        case 1: {
            const auto block3 = config_.blocks.find(3);
            record = Padded(block3 == config_.blocks.end() ? std::string() : block3->second, 12);
            break;
        }
        case 2:
            record = Padded("RM350 DH+/DH-485 to AB Ethernet Gateway", 256);
            break;
        case 3:
            record = Padded("3.07", 16);
            break;
        default:
            record = Padded("Nov 14 2026", 32);
            break;
    }
    ++infoRecord_;
    const auto set = config_.info.find(infoRecord_);
    if (set != config_.info.end()) record = set->second;
    Reply(record);
    return true;
}

}  // namespace gwsim
