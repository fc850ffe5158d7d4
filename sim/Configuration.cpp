#include "Configuration.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "Wire.h"

namespace gwsim {

// Starting configurations. Every model starts with settings that differ from
// the wizards' defaults, so that an upload visibly changes a wizard:
//
// TK210 (224 words): word 0 = 04 99; word 6 low 2; word 7 low 5 (DF1 station
//   address 5); word 8 = 09 06 (channel A 19200, even parity, 8 data, 1 stop,
//   no handshaking, RS-232); word 9 = 0A 68 (channel B 38400, no parity,
//   2 stop bits, RS-485); words 10 and 11 low 8; word 12 high 1 (CRC);
//   word 13 low 1; word 20 = 11 24 (Modbus slave, RTU, broadcast "Yes",
//   respond to specific address 17); word 21 = 08 3F (broadcast "10" to "77");
//   word 22 = 02 00 (SLC/MicroLogix/ControlLogix, NXYY:Z);
//   mapping slot 1: 40001-40010 -> N7:0; slot 2: 30001-30004 -> file 9
//   word 10, floating point; slot 3: 1-16 -> file 3 word 0.
// TK230 (224 words): word 0 = 04 99; words 6-11 and 13 as its fixed words;
//   word 20 high 4 (slave, broadcast "Yes"); word 21 = 01 08 (broadcast "1"
//   to "10"); word 22 = 01 02 (PLC-3, Micrologix - NYXZ:Z);
//   mapping slot 1: 40001-40020 -> N10:0; slot 2: 10001-10008 -> file 11
//   word 5.
// TKCARD (20 words): word 0 = 04 99; word 6 high 1 (DH485); word 7 low 12
//   (node 12); word 8 low 9 (19.2 kBaud); word 9 = 09 06 (DF1 19200, even
//   parity, 8 data, 1 stop); words 10, 11 low 8; word 12 high 5 (CRC,
//   duplicate messages "Ignore", embedded responses "Execute"); word 13 low 1.
// RM350 (20 words): word 0 = 04 99; word 6 high 0 (DH+); word 7 low 15 (node
//   "17" octal); word 8 low 9 (115.2 kBaud); word 9 low 11; word 10 low 8.
//   Block 3: IP 192.168.1.50, mask 255.255.255.0, gateway 192.168.1.1,
//   100 Mbps (3), DHCP disabled, socket timeout 45 s, d20 = 4.
// RM-HUB, both variants' blocks (shared blocks 1, 2, 4 follow the variant):
//   block 3: IP 192.168.1.50, mask 255.255.255.0, gateway 192.168.1.1,
//     100 Mbps, DHCP disabled, socket timeout 60 s; Ethernet protocol 5
//     (Ethernet/IP) for "AB Ethernet, ASCII, DF1", 4 for "AB Ethernet, Modbus".
//   "AB Ethernet, ASCII, DF1":
//     block 1: channel A 19200, 8 data, 1 stop, even parity, no handshake, DF1;
//     block 2: channel B enabled, 38400, 7 data, 2 stop, odd parity, ASCII;
//     block 4: DF1 flags 3 (half duplex, CRC).
//   "AB Ethernet, Modbus":
//     block 1: channel A 19200, 8 data, 1 stop, even parity, no handshake, Modbus;
//     block 2: channel B disabled, 9600, 8 data, 1 stop, no parity, DF1;
//     block 4: Modbus RTU, master, timeout 1500 ms.
//   block 5: 00 (channel B runs ASCII).
//   block 10: channel A half 16 zeros; channel B: node 5, file 10, element 0,
//     String, Typed Write.
//   block 50: EtherNet/IP client 0 = 192.168.1.60, routing required, slot 2;
//   block 51: six zeros.
//   block 100: 3 routes, message timeout 5000 ms: DF1 from channel A, nodes
//     1-10, to Ethernet at 192.168.1.70 (protocol 5, the Ethernet protocol);
//     ASCII from channel B, nodes 5-5, to DF1 on channel A; ASCII from
//     channel B, nodes 20-20, to Ethernet/IP at 192.168.1.60 (client 0).
//     Blocks 101-103: 00 00 00. The wizard writes all of it back unchanged.
//   blocks 20-23: peers 192.168.1.80 and 192.168.1.81, port 2222;
//   blocks 24-26: node IP rows slave 1 -> 192.168.1.80, slave 2 -> 192.168.1.81;
//   blocks 30-43: 2 mapping rows: 1-1 4X start 0 -> N7:0 Typed R/W 10 points
//     Integer; 2-2 3X start 100 -> file 9 word 20 Prot Typed R/W 4 points
//     Floating Pt; blocks 31-43 one byte 0 each.

namespace {

std::string B(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

void SetWord(std::string& image, int word, int low, int high) {
    image[2 * word] = static_cast<char>(low);
    image[2 * word + 1] = static_cast<char>(high);
}

void SetMapping(std::string& image, int slot, int start, int end, int file, int element, int floating) {
    const int base = 24 + 5 * slot;
    SetWord(image, base, start & 255, start >> 8);
    SetWord(image, base + 1, end & 255, end >> 8);
    SetWord(image, base + 2, file & 255, file >> 8);
    SetWord(image, base + 3, element & 255, element >> 8);
    SetWord(image, base + 4, floating, 0);
}

std::string Tk210Image() {
    std::string im(448, '\0');
    SetWord(im, 0, 4, 153);
    SetWord(im, 6, 2, 0);
    SetWord(im, 7, 5, 0);
    SetWord(im, 8, 9, 2 | 4);
    SetWord(im, 9, 10, 8 | 32 | 64);
    SetWord(im, 10, 8, 0);
    SetWord(im, 11, 8, 0);
    SetWord(im, 12, 0, 1);
    SetWord(im, 13, 1, 0);
    SetWord(im, 20, 17, 4 | 32);
    SetWord(im, 21, 8, 63);
    SetWord(im, 22, 2, 0);
    SetMapping(im, 0, 40001, 40010, 7, 0, 0);
    SetMapping(im, 1, 30001, 30004, 9, 10, 1);
    SetMapping(im, 2, 1, 16, 3, 0, 0);
    return im;
}

std::string Tk230Image() {
    std::string im(448, '\0');
    SetWord(im, 0, 4, 153);
    SetWord(im, 6, 2, 0);
    SetWord(im, 7, 1, 0);
    SetWord(im, 8, 8, 0);
    SetWord(im, 9, 8, 0);
    SetWord(im, 10, 8, 0);
    SetWord(im, 11, 8, 0);
    SetWord(im, 13, 1, 0);
    SetWord(im, 20, 0, 4);
    SetWord(im, 21, 1, 8);
    SetWord(im, 22, 1, 2);
    SetMapping(im, 0, 40001, 40020, 10, 0, 0);
    SetMapping(im, 1, 10001, 10008, 11, 5, 0);
    return im;
}

std::string TkcardImage() {
    std::string im(40, '\0');
    SetWord(im, 0, 4, 153);
    SetWord(im, 6, 0, 1);
    SetWord(im, 7, 12, 0);
    SetWord(im, 8, 9, 0);
    SetWord(im, 9, 9, 2 | 4);
    SetWord(im, 10, 8, 0);
    SetWord(im, 11, 8, 0);
    SetWord(im, 12, 0, 1 | 4);
    SetWord(im, 13, 1, 0);
    return im;
}

std::string Rm350Image() {
    std::string im(40, '\0');
    SetWord(im, 0, 4, 153);
    SetWord(im, 6, 0, 0);
    SetWord(im, 7, 15, 0);
    SetWord(im, 8, 9, 0);
    SetWord(im, 9, 11, 0);
    SetWord(im, 10, 8, 0);
    return im;
}

// IP 192.168.1.50, mask 255.255.255.0, gateway 192.168.1.1, each reversed.
std::string EthernetBlock(int speed, int socketTimeout, int protocol) {
    return B({50, 1, 168, 192, 0, 255, 255, 255, 1, 1, 168, 192, speed, 0, socketTimeout, 0, 0, 0, 0, 0, protocol});
}

void RmHubBlocks(const std::string& variant, std::map<int, std::string>& blocks) {
    const bool modbus = variant == "AB Ethernet, Modbus";
    if (modbus) {
        blocks[1] = B({1, 0x00, 0x4B, 0x00, 8, 1, 0, 0, 0, 0, 1});
        blocks[2] = B({0, 0x80, 0x25, 0x00, 8, 1, 2, 0, 0, 0, 0});
        blocks[4] = B({1, 0, 0xDC, 0x05});
    } else {
        blocks[1] = B({1, 0x00, 0x4B, 0x00, 8, 1, 0, 0, 0, 0, 0});
        blocks[2] = B({1, 0x00, 0x96, 0x00, 7, 2, 1, 0, 0, 0, 3});
        blocks[4] = B({3});
    }
    blocks[3] = EthernetBlock(100, 60, modbus ? 4 : 5);
    blocks[5] = B({0});
    blocks[10] = std::string(16, '\0') + B({5, 0, 10, 0, 0, 3, 0}) + std::string(9, '\0');
    blocks[50] = B({60, 1, 168, 192, 1, 2});
    blocks[51] = std::string(6, '\0');
    blocks[100] = B({3, 0x13, 0x88}) + B({0, 255, 1, 10, 5, 0, 192, 168, 1, 70}) +
                  B({3, 254, 5, 5, 0, 255, 0, 0, 0, 0}) + B({3, 254, 20, 20, 5, 0, 192, 168, 1, 60});
    for (int b = 101; b <= 103; ++b) blocks[b] = std::string(3, '\0');
    blocks[20] = B({2, 80, 1, 168, 192, 0xAE, 0x08, 81, 1, 168, 192, 0xAE, 0x08});
    for (int b = 21; b <= 23; ++b) blocks[b] = B({0});
    blocks[24] = B({2, 1, 80, 1, 168, 192, 2, 81, 1, 168, 192});
    blocks[25] = B({0});
    blocks[26] = B({0});
    blocks[30] = B({2, 1, 1, 4, 0, 0, 7, 0, 0, 0, 1, 10, 0, 0, 2, 2, 3, 100, 0, 9, 0, 20, 0, 0, 4, 0, 3});
    for (int b = 31; b <= 43; ++b) blocks[b] = B({0});
}

}  // namespace

int Configuration::ImageWords(Model model) {
    switch (model) {
        case Model::TK210:
        case Model::TK230:
            return 224;
        case Model::TKCARD:
        case Model::RM350:
            return 20;
        case Model::RMHUB:
            return 0;
    }
    return 0;
}

Configuration Configuration::Starting(const Options& options) {
    Configuration c;
    switch (options.model) {
        case Model::TK210:
            c.image = Tk210Image();
            break;
        case Model::TK230:
            c.image = Tk230Image();
            break;
        case Model::TKCARD:
            c.image = TkcardImage();
            break;
        case Model::RM350:
            c.image = Rm350Image();
            c.blocks[3] = EthernetBlock(3, 45, 4);
            break;
        case Model::RMHUB:
            RmHubBlocks(options.variant, c.blocks);
            break;
    }
    return c;
}

bool Configuration::Load(const std::string& path, Model model) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string kind, hex;
        fields >> kind;
        std::string bytes;
        if (kind == "image") {
            fields >> hex;
            if (!FromHex(hex, bytes)) return false;
            if (model == Model::RMHUB) continue;
            bytes.resize(static_cast<std::size_t>(2 * ImageWords(model)), '\0');
            image = bytes;
        } else if (kind == "block") {
            int number = -1;
            fields >> number >> hex;
            if (number < 0 || number > 255 || !FromHex(hex, bytes)) return false;
            auto it = blocks.find(number);
            if (it != blocks.end()) it->second = bytes.substr(0, 249);
        } else if (kind == "info") {
            int number = 0;
            fields >> number >> hex;
            if (number < 1 || number > 5 || !FromHex(hex, bytes)) return false;
            info[number] = bytes;
        } else {
            return false;
        }
    }
    return true;
}

bool Configuration::Save(const std::string& path) const {
    std::string text;
    if (!image.empty()) text += "image " + ToHex(image) + "\n";
    for (const auto& [number, data] : blocks) text += "block " + std::to_string(number) + " " + ToHex(data) + "\n";
    for (const auto& [number, data] : info) text += "info " + std::to_string(number) + " " + ToHex(data) + "\n";
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace gwsim
