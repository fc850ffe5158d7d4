// The gateway's own menu (its offline manager) and the firmware receive.
//
// "2" "Write New Firmware" asks "Erase the system code? (Y/N)"; after "Y"
// the gateway waits for the file and sends NAK (0x15; 'C' with
// --xmodem-crc) once a second until its first byte arrives. A first byte
// SOH starts an Xmodem receive (RM-HUB and RM350): 128-byte blocks with
// block number and complement and a 1-byte sum (CRC-16 with --xmodem-crc);
// good blocks are ACKed, bad ones NAKed, a repeated block is ACKed again and
// not kept, EOT is ACKed and ends the receive. A block cut off by 1 s of
// silence is NAKed; 10 s without a block ends the receive. A first byte ":"
// starts a raw stream (every model): the bytes enter a buffer that drains at
// the link speed (or --drain-rate); XOFF (0x13) goes out when the buffer
// passes 4 KiB and XON (0x11) when it has drained to 512 bytes; the stream
// ends after 2 s of silence (counted from the XON while one was held off).
// With --line-rate the bytes reach the buffer as they cross the line, and
// the XOFF and XON cross back to the PC.
// ESC while waiting gives up.
//
// The install command A5 FB (RM-HUB) takes the file the same way, under the
// same XON/XOFF (no forced resume: XON only once the buffer has drained to
// 512 bytes, however long that takes), and ends it only at its end-of-file
// record :00000001FF: once that has arrived and been processed (the buffer
// has drained through it) the final 0x06 goes out (0x15 with --final-nak),
// with no cap measured from the record. A pause ends nothing; a file without
// the record is never answered. Afterwards the menu session goes on and
// --firmware-out holds what was received.
#include <cstdio>
#include <fstream>

#include "Gateway.h"

namespace gwsim {

namespace {

constexpr unsigned char kSoh = 0x01;
constexpr unsigned char kEot = 0x04;
constexpr unsigned char kAck = 0x06;
constexpr unsigned char kNak = 0x15;
constexpr unsigned char kCan = 0x18;
constexpr unsigned char kEsc = 0x1B;

const char* const kPrompt = "Select an option: ";
constexpr double kRawLowWater = 512;  // XON once a held raw stream's buffer has drained to this

std::uint16_t Crc16(const std::string& bytes, std::size_t first, std::size_t count) {
    std::uint16_t crc = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ (static_cast<unsigned char>(bytes[i]) << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

std::string One(unsigned char b) { return std::string(1, static_cast<char>(b)); }

}  // namespace

std::string Gateway::MenuText() const {
    std::string text;
    text += "\r\n";
    text += "==========================================================\r\n";
    text += "  Varnholt " + options_.modelName + " Offline Manager\r\n";
    text += "  Firmware 3.07 (boot loader 1.12)\r\n";
    text += "==========================================================\r\n";
    text += "\r\n";
    text += "  Main Menu\r\n";
    text += "\r\n";
    text += "    1  Display Gateway Status\r\n";
    text += "    2  Write New Firmware\r\n";
    text += "    ESC  Show This Menu Again\r\n";
    text += "\r\n";
    text += "  Press the Configure button to return to configuration mode.\r\n";
    text += "\r\n";
    text += kPrompt;
    return text;
}

std::string Gateway::StatusText() const {
    std::string text = "\r\n\r\nModel: " + options_.modelName;
    if (options_.model == Model::RMHUB) text += " (" + options_.variant + ")";
    text += "\r\nConfiguration link: " + std::to_string(options_.LinkSpeed()) + " bit/s, 8 data, no parity, 1 stop";
    text += "\r\nFirmware: 3.07\r\n\r\n";
    text += kPrompt;
    return text;
}

void Gateway::AskEraseKey(unsigned char b) {
    log_.Line("rx", One(b));
    if (b == 'Y' || b == 'y') {
        Echo(One(b) + "\r\nErasing system code... done.\r\nSend the firmware file now.\r\n");
        StartFirmwareWait(Now());
    } else if (b == 'N' || b == 'n') {
        mode_ = Mode::Config;
        Echo(One(b) + "\r\n");
        Echo(MenuText());
    } else if (b == kEsc) {
        mode_ = Mode::Config;
        Echo(MenuText());
    } else {
        Echo(b == '\r' ? std::string("\r\n") : One(b));
    }
}

void Gateway::StartFirmwareWait(double now) {
    mode_ = Mode::FirmwareWait;
    firmware_.clear();
    block_.clear();
    expected_ = 1;
    acceptedBlocks_ = 0;
    nakedUpTo_ = 0;
    buffered_ = 0;
    xoff_ = false;
    nextRequest_ = now;
    lastRx_ = now;
}

void Gateway::FirmwareWaitByte(unsigned char b, double now) {
    if (b == kSoh && options_.Blocks()) {
        mode_ = Mode::Xmodem;
        XmodemByte(b, now);
    } else if (b == ':') {
        mode_ = Mode::Raw;
        lastDrain_ = now;
        resumedAt_ = now;
        RawByte(b, now);
    } else if (b == kEsc) {
        log_.Line("rx", One(b));
        mode_ = Mode::Config;
        Echo(MenuText());
    } else {
        log_.Line("rx", One(b));  // not the start of a file: still waiting
    }
}

void Gateway::XmodemByte(unsigned char b, double now) {
    lastRx_ = now;
    if (block_.empty()) {
        if (b == kSoh) {
            block_.assign(1, static_cast<char>(b));
            return;
        }
        log_.Line("rx", One(b));
        if (b == kEot) {
            Echo(One(kAck));
            FinishFirmware("Firmware received: " + std::to_string(firmware_.size()) + " bytes.");
        } else if (b == kCan) {
            FinishFirmware("Firmware transfer cancelled by the sender.");
        }
        return;
    }
    block_.push_back(static_cast<char>(b));
    if (block_.size() == (options_.xmodemCrc ? 133u : 132u)) XmodemBlock();
}

void Gateway::XmodemBlock() {
    std::string block;
    block.swap(block_);
    log_.Line("rx", block);
    const unsigned number = static_cast<unsigned char>(block[1]);
    const unsigned complement = static_cast<unsigned char>(block[2]);
    bool good = number + complement == 255;
    if (options_.xmodemCrc) {
        const std::uint16_t crc = Crc16(block, 3, 128);
        good = good && static_cast<unsigned char>(block[131]) == (crc >> 8) &&
               static_cast<unsigned char>(block[132]) == (crc & 0xFF);
    } else {
        good = good && static_cast<unsigned char>(block[131]) == (Sum16(block, 3, 128) & 0xFF);
    }
    if (!good) return Echo(One(kNak));
    if (number == ((expected_ - 1) & 0xFF)) return Echo(One(kAck));  // a repeat of the last block
    if (number != (expected_ & 0xFF)) return Echo(One(kNak));
    if (options_.xmodemCancelAfter >= 0 && acceptedBlocks_ >= options_.xmodemCancelAfter) {
        Echo(One(kCan));
        FinishFirmware("Firmware transfer cancelled.");
        return;
    }
    if (static_cast<int>(expected_) <= options_.xmodemNakBlocks && nakedUpTo_ < static_cast<int>(expected_)) {
        nakedUpTo_ = static_cast<int>(expected_);
        return Echo(One(kNak));
    }
    firmware_ += block.substr(3, 128);
    ++acceptedBlocks_;
    ++expected_;
    Echo(One(kAck));
}

void Gateway::RawByte(unsigned char b, double now) {
    firmware_.push_back(static_cast<char>(b));
    rawChunk_.push_back(static_cast<char>(b));
    buffered_ += 1;
    lastRx_ = now;
}

void Gateway::FirmwareTick(double now) {
    switch (mode_) {
        case Mode::FirmwareWait:
            if (now >= nextRequest_) {
                Echo(One(options_.xmodemCrc ? 'C' : kNak));
                nextRequest_ += 1.0;
                if (nextRequest_ <= now) nextRequest_ = now + 1.0;
            }
            break;
        case Mode::Xmodem:
            if (!block_.empty() && now - lastRx_ >= 1.0) {
                log_.Line("rx", block_);
                block_.clear();
                lastRx_ = now;
                Echo(One(kNak));
            } else if (block_.empty() && now - lastRx_ >= 10.0) {
                FinishFirmware("Firmware transfer timed out.");
            }
            break;
        case Mode::Raw: {
            buffered_ -= static_cast<double>(options_.drainRate) * (now - lastDrain_);
            lastDrain_ = now;
            if (buffered_ < 0) buffered_ = 0;
            // No forced resume: XON only once the buffer has drained.
            if (xoff_ && !xoffForever_ && buffered_ <= kRawLowWater) {
                Echo(One(0x11));
                xoff_ = false;
                resumedAt_ = now;
            }
            if (installing_) {
                // The end record processed: the buffer has drained through it.
                if (fileEnded_ && buffered_ <= 0)
                    FinishFirmware("Firmware installed: " + std::to_string(firmware_.size()) + " bytes.");
                break;
            }
            const double quietSince = lastRx_ > resumedAt_ ? lastRx_ : resumedAt_;
            if (!xoff_ && now - quietSince >= 2.0)
                FinishFirmware("Firmware received: " + std::to_string(firmware_.size()) + " bytes.");
            break;
        }
        default:
            break;
    }
}

void Gateway::FinishFirmware(const std::string& note) {
    FlushRawLog();
    if (!options_.firmwareOut.empty()) {
        std::ofstream out(options_.firmwareOut, std::ios::binary | std::ios::trunc);
        out << firmware_;
        if (!out.flush()) std::fprintf(stderr, "zorvex-gwsim: cannot write %s\n", options_.firmwareOut.c_str());
    }
    mode_ = Mode::Config;
    block_.clear();
    buffered_ = 0;
    xoff_ = false;
    if (installing_) {
        installing_ = false;
        menuSession_ = false;
        Echo(One(options_.finalNak ? kNak : kAck));  // installed (or refused)
        return;
    }
    menuSession_ = true;
    Echo("\r\n" + note + "\r\n\r\n" + kPrompt);
}

// The install command A5 FB: the flash is erased (one second), both
// acknowledgements go out, and the file follows as a raw stream.
void Gateway::StartInstall(double now) {
    constexpr double kEraseSeconds = 1.0;
    StartFirmwareWait(now);
    out_.Send(std::string(2, static_cast<char>(kAck)), replyDelay_ + kEraseSeconds);
    installing_ = true;
    mode_ = Mode::Raw;
    installFrom_ = now + replyDelay_ + kEraseSeconds;
    tail_.clear();
    fileEnded_ = false;
    xoffForever_ = false;
    lastDrain_ = now;
    lastRx_ = resumedAt_ = installFrom_;
}

// A byte of the install stream. Before the second 0x06 nothing belongs to
// the file: such bytes are logged on their own and dropped.
void Gateway::InstallByte(unsigned char b, double now) {
    if (now < installFrom_) {
        log_.Line("rx", One(b));
        return;
    }
    if (firmware_.empty()) lastDrain_ = now;  // the buffer starts draining with the file
    RawByte(b, now);
    static const std::string kEndRecord = ":00000001FF";
    tail_.push_back(static_cast<char>(b));
    if (tail_.size() > kEndRecord.size()) tail_.erase(0, tail_.size() - kEndRecord.size());
    if (!fileEnded_ && tail_ == kEndRecord) fileEnded_ = true;
    if (options_.xoffAfter >= 0 && !xoffForever_ && static_cast<long>(firmware_.size()) >= options_.xoffAfter) {
        xoffForever_ = true;
        if (!xoff_) out_.Send(One(0x13));
        xoff_ = true;
    }
}

}  // namespace gwsim
