/*
 * Takes the configuration line's bytes in and decides what each one means: part of a frame, a menu
 * key or firmware data. Receive drives the byte side and Tick the time side, and NextDeadline
 * tells the caller when Tick is next due, so its conditions have to match those Tick acts on. In
 * configuration mode, bytes gather in pending_ until ScanPending judges them; they then leave as a
 * frame through HandleFrame or as keys through LoneByte. Answers to frames go out through Reply
 * with the configured delay, menu text and echoes through Echo without it.
 */
#include "Gateway.h"

#include <cstdio>

namespace gwsim {

namespace {

constexpr unsigned char kAck = 0x06;
constexpr unsigned char kNak = 0x15;
constexpr unsigned char kEsc = 0x1B;
constexpr double kPrefixGap = 0.1;       // a held frame start becomes keys after this
constexpr double kFrameGap = 1.0;        // a started frame is cut off after this
constexpr double kRawHighWater = 4096;   // XOFF when a raw stream's buffer passes this
constexpr std::size_t kRawLogRun = 256;  // with a line, a raw stream is logged in runs of this

// Plain char may be signed, so 0xA5 would compare as a negative number without this cast.
unsigned char At(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

}  // namespace

// The four arguments are kept as references and must outlive the gateway. A byte is counted as 10
// bits on the line (start, 8 data, stop), so 9600 bit/s would give about 1.04 ms; 0 means bytes
// are not paced.
Gateway::Gateway(const Options& options, Configuration& config, Output& out, FrameLog& log)
    : options_(options),
      config_(config),
      out_(out),
      log_(log),
      replyDelay_(options.replyDelayMs / 1000.0),
      byteTime_(options.lineRate ? 10.0 / options.LinkSpeed() : 0.0) {}

void Gateway::Receive(const std::string& bytes, double now) {
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // The mode is looked up again for each byte, because one byte can change it and the rest
        // of the same read then belongs to the new mode.
        switch (mode_) {
            case Mode::Config:
                ConfigByte(b, now);
                break;
            case Mode::AskErase:
                AskEraseKey(b);
                break;
            case Mode::FirmwareWait:
                FirmwareWaitByte(b, now);
                break;
            case Mode::Xmodem:
                XmodemByte(b, now);
                break;
            case Mode::Raw:
                if (installing_)
                    InstallByte(b, now);
                else
                    RawByte(b, now);
                break;
        }
    }
    // Without a line a raw stream is logged per read; with one, bytes cross
    // one by one and are logged in runs (FlushRawLog).
    if (!rawChunk_.empty() && (byteTime_ <= 0 || rawChunk_.size() >= kRawLogRun)) FlushRawLog();
    // Checked once per call, after the whole read is in the buffer. xoff_ keeps a second XOFF from
    // going out before FirmwareTick has sent the XON.
    if (mode_ == Mode::Raw && !xoff_ && buffered_ > kRawHighWater) {
        out_.Send(std::string(1, '\x13'));
        xoff_ = true;
    }
}

void Gateway::FlushRawLog() {
    if (rawChunk_.empty()) return;
    log_.Line("rx", rawChunk_, lastRx_);  // stamped when its last byte arrived
    rawChunk_.clear();
}

void Gateway::Tick(double now) {
    if (!rawChunk_.empty() && now >= lastRx_ + 2 * byteTime_) FlushRawLog();
    // Held bytes that already prove a frame get the long gap; bytes that may still be keys get the
    // short one, so typing is echoed soon.
    if (!pending_.empty() && now - pendingLast_ >= (PendingConfirmed() ? kFrameGap : kPrefixGap)) ExpirePending();
    FirmwareTick(now);
}

// Keeps the earliest of the times that apply, with -1 standing for none. A timer added to Tick or
// FirmwareTick needs its counterpart here.
double Gateway::NextDeadline() const {
    double next = -1;
    auto consider = [&next](double t) {
        if (next < 0 || t < next) next = t;
    };
    if (!rawChunk_.empty()) consider(lastRx_ + 2 * byteTime_);
    if (!pending_.empty()) consider(pendingLast_ + (PendingConfirmed() ? kFrameGap : kPrefixGap));
    switch (mode_) {
        case Mode::FirmwareWait:
            consider(nextRequest_);
            break;
        case Mode::Xmodem:
            consider(lastRx_ + (block_.empty() ? 10.0 : 1.0));
            break;
        case Mode::Raw:
            // A filled buffer asks for a tick every 10 ms so that draining is noticed promptly.
            // Once empty, a menu stream waits for its 2 s of silence, while an install is due at
            // once after its end record and has no deadline before it.
            if (buffered_ > 0)
                consider(lastDrain_ + 0.01);
            else if (!installing_)
                consider((lastRx_ > resumedAt_ ? lastRx_ : resumedAt_) + 2.0);
            else if (fileEnded_)
                consider(lastDrain_);
            break;
        default:
            break;
    }
    return next;
}

// ---- configuration frames -------------------------------------------------

void Gateway::ConfigByte(unsigned char b, double now) {
    if (pending_.empty()) {
        // 0x54 and 0x4E are also the letters T and N, so a typed T is echoed only after the prefix
        // gap has passed.
        if (b == 0x54 || b == 0x4E || b == 0xA5) {
            pending_.assign(1, static_cast<char>(b));
            pendingLast_ = now;
        } else {
            LoneByte(b);
        }
        return;
    }
    pending_.push_back(static_cast<char>(b));
    pendingLast_ = now;
    switch (ScanPending()) {
        case Scan::Incomplete:
            return;
        case Scan::Invalid: {
            // Only the first byte is given up as a key; the rest is scanned afresh, since a frame
            // may start inside it. With 54 54 45 45 the first 54 becomes a key and the other three
            // bytes form an upload request.
            const std::string rest = pending_.substr(1);
            const unsigned char first = At(pending_, 0);
            pending_.clear();
            LoneByte(first);
            for (char c : rest) ConfigByte(static_cast<unsigned char>(c), now);
            return;
        }
        case Scan::Complete: {
            // pending_ is emptied before the frame is handled, or Tick would later expire the same
            // bytes again.
            std::string frame;
            frame.swap(pending_);
            HandleFrame(frame);
            return;
        }
    }
}

Gateway::Scan Gateway::ScanPending() const {
    const std::string& p = pending_;
    const std::size_t n = p.size();
    switch (At(p, 0)) {
        case 0x54:
        case 0x4E:
            if ((n >= 2 && At(p, 1) != 0x45) || (n >= 3 && At(p, 2) != 0x45)) return Scan::Invalid;
            if (At(p, 0) == 0x54) return n == 3 ? Scan::Complete : Scan::Incomplete;
            if (n < 5) return Scan::Incomplete;
            // The length field leaves out 9 bytes of the frame: the start (3), the field itself
            // (2), the first two fixed bytes and the sum (2). A TK210 image of 448 bytes has
            // length 458 (CA 01) and a frame of 467 bytes. Whether the length suits the model is
            // left to HandleDownload.
            return n >= static_cast<std::size_t>(At(p, 3) + 256 * At(p, 4)) + 9 ? Scan::Complete : Scan::Incomplete;
        case 0xA5:
            if (n < 2) return Scan::Incomplete;
            if (At(p, 1) == 0xA5 || At(p, 1) == 0xDD || At(p, 1) == 0xFB) return Scan::Complete;
            if (At(p, 1) != 0xCE) return Scan::Invalid;  // A5 followed by a key
            if (n < 3) return Scan::Incomplete;
            // LEN counts what follows it, checksum included: a block read has LEN 6 and is 9 bytes
            // long.
            return n >= 3u + At(p, 2) ? Scan::Complete : Scan::Incomplete;
        default:
            return Scan::Invalid;
    }
}

// Needs a non-empty pending_. The count alone is proof, because ConfigByte has already broken up
// any wrong start.
bool Gateway::PendingConfirmed() const { return pending_.size() >= (At(pending_, 0) == 0xA5 ? 2u : 3u); }

void Gateway::ExpirePending() {
    std::string held;
    held.swap(pending_);
    if (held.size() >= (At(held, 0) == 0xA5 ? 2u : 3u)) {
        // A frame cut off before its end.
        log_.Line("rx", held);
        menuSession_ = false;
        if (options_.silent) return;
        if (At(held, 0) != 0x54) Ack(false);
        return;
    }
    // These go straight to LoneByte; ConfigByte would hold a T or N once more.
    for (char c : held) LoneByte(static_cast<unsigned char>(c));
}

void Gateway::LoneByte(unsigned char b) {
    log_.Line("rx", std::string(1, static_cast<char>(b)));
    if (b == kAck) return;                   // the program accepts an upload reply
    if (b == 0x73 && !menuSession_) return;  // single command between block and image exchange
    // With no record due this returns false and 0xDD falls through to be an ordinary key.
    if (b == 0xDD && NextDeviceInfoRecord()) return;
    Key(b);
}

void Gateway::HandleFrame(const std::string& frame) {
    log_.Line("rx", frame);
    menuSession_ = false;
    // A 0xDD after some other frame must not continue an earlier record sequence; StartDeviceInfo
    // sets the count again.
    infoRecord_ = 0;
    if (options_.silent) return;
    switch (At(frame, 0)) {
        case 0x54:
            if (options_.WordImage()) SendUploadReply();
            break;
        case 0x4E:
            HandleDownload(frame);
            break;
        default:
            if (At(frame, 1) == 0xCE) HandleBlock(frame);
            if (At(frame, 1) == 0xDD && options_.model == Model::RM350) StartDeviceInfo();
            if (At(frame, 1) == 0xFB && options_.model == Model::RMHUB && !options_.noEraseAck) StartInstall(Now());
            break;  // A5 A5: end of blocks, nothing to answer
    }
}

void Gateway::HandleDownload(const std::string& frame) {
    const std::size_t n = 2u * static_cast<std::size_t>(Configuration::ImageWords(options_.model));
    const std::size_t length = n + 10;
    // The size test comes first in effect: the fixed bytes and the sum are read only once the
    // frame is known to be long enough.
    bool good = options_.WordImage() && frame.size() == length + 9 && At(frame, 3) + 256u * At(frame, 4) == length;
    static const unsigned char fixed[12] = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; good && i < 12; ++i) good = At(frame, 5 + i) == fixed[i];
    if (good) {
        // The sum starts at the third fixed byte and runs to the end of the image, which begins at
        // offset 17.
        const unsigned sum = Sum16(frame, 7, length);
        good = At(frame, 17 + n) == (sum & 0xFF) && At(frame, 18 + n) == (sum >> 8);
    }
    if (good && !options_.nak) {
        if (!options_.ignoreWrites) {
            config_.image = frame.substr(17, n);
            SaveState();
        }
        Ack(true);
    } else {
        Ack(false);
    }
}

void Gateway::HandleBlock(const std::string& frame) {
    const std::size_t len = At(frame, 2);
    const std::size_t last = frame.size() - 1;
    // The order matters: LEN and size are proved before any later byte is read. The checksum
    // covers the command up to the last data byte, LEN - 1 bytes in all.
    bool good = options_.Blocks() && len >= 6 && frame.size() == 3 + len &&
                At(frame, last) == Checksum8(frame, 3, len - 1) && At(frame, 4) == 0 && At(frame, 6) == 0;
    const int number = good ? At(frame, 5) : -1;
    const unsigned command = good ? At(frame, 3) : 0;
    const std::size_t blockLength = good ? At(frame, 7) : 0;
    auto held = config_.blocks.find(number);
    good = good && held != config_.blocks.end();
    if (good && command == 0xF5 && len == 6 && blockLength == 0x40) {
        if (options_.nak) return Ack(false);
        std::string reply(1, static_cast<char>(number));
        std::string data = held->second;
        // Padding is done on a copy, so the held block keeps its own length.
        data.resize(64, '\0');
        reply += data;
        unsigned char check = Checksum8(reply, 0, 65);
        if (number == options_.badChecksumBlock) check = static_cast<unsigned char>(check + 0x5A);
        reply.push_back(static_cast<char>(check));
        Ack(true);
        out_.Send(Cut(reply));
    } else if (good && command == 0xFA && len == blockLength + 6) {
        // The RM350's Ethernet block is exactly 21 bytes.
        if (options_.nak || (options_.model == Model::RM350 && number == 3 && blockLength != 21)) return Ack(false);
        if (!options_.ignoreWrites) {
            // Replaces the whole block, so a shorter write also shortens what is held.
            held->second = frame.substr(8, blockLength);
            SaveState();
        }
        Ack(true);
    } else {
        Ack(false);
    }
}

// The length field counts header and image: 10 + 448 = 458 for a TK210, 12 + 40 = 52 for an RM350.
// Start, length and sum add 6 bytes to that.
void Gateway::SendUploadReply() {
    const std::size_t header = (options_.model == Model::TK210 || options_.model == Model::TK230) ? 10 : 12;
    std::string body(header, '\0');
    body[1] = 0x01;
    body += config_.image;
    const std::size_t length = body.size();
    const unsigned sum = Sum16(body, 0, body.size());
    std::string reply = options_.wrongStart ? "\x54\x53" : "\x54\x52";
    reply.push_back(static_cast<char>(length & 0xFF));
    reply.push_back(static_cast<char>(length >> 8));
    reply += body;
    reply.push_back(static_cast<char>(sum & 0xFF));
    reply.push_back(static_cast<char>(sum >> 8));
    Reply(Cut(reply));
}

// Applied to the finished reply, so its length and sum still describe the uncut one. A negative
// setting means no cut.
std::string Gateway::Cut(const std::string& reply) const {
    if (options_.cutReply < 0 || reply.size() <= static_cast<std::size_t>(options_.cutReply)) return reply;
    return reply.substr(0, static_cast<std::size_t>(options_.cutReply));
}

void Gateway::Reply(const std::string& bytes) {
    if (!options_.silent) out_.Send(bytes, replyDelay_);
}

void Gateway::Ack(bool good) { Reply(std::string(1, static_cast<char>(good ? kAck : kNak))); }

void Gateway::Echo(const std::string& bytes) {
    if (!options_.silent) out_.Send(bytes);
}

void Gateway::Key(unsigned char b) {
    if (b == kEsc) {
        menuSession_ = true;
        Echo(MenuText());
    } else if (menuSession_ && b == '1') {
        Echo("1" + StatusText());
    } else if (menuSession_ && b == '2') {
        Echo("2\r\n\r\nWrite New Firmware\r\nErase the system code? (Y/N) ");
        // From the next byte on, the answer bypasses ConfigByte, which would hold an N as a
        // possible frame start.
        mode_ = Mode::AskErase;
    } else if (b == '\r') {
        Echo("\r\n");
    } else {
        Echo(std::string(1, static_cast<char>(b)));
    }
}

// Several changes made before the output falls idle end in a single write.
void Gateway::SaveState() { statePending_ = !options_.statePath.empty(); }

void Gateway::WriteStateWhenIdle() {
    if (!statePending_ || !out_.Idle()) return;
    // Cleared before saving, so a failed write is reported once and not tried again until the next
    // change.
    statePending_ = false;
    if (!config_.Save(options_.statePath))
        std::fprintf(stderr, "zorvex-gwsim: cannot write %s\n", options_.statePath.c_str());
}

}  // namespace gwsim
