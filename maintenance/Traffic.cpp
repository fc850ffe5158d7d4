#include "maintenance/Traffic.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/state/ModelFacts.h"
#include "link/Frames.h"
#include "link/modCOMM.h"
#include "maintenance/DeviceInformation.h"
#include "maintenance/FirmwareInstall.h"
#include "maintenance/Xmodem.h"

namespace zorvex::Traffic {

namespace {

using LineObserver::Clock;
using LineObserver::Event;

struct KindName {
    Kind kind;
    const char* token;
};
const KindName kKinds[] = {
    {Kind::Open, "open"},
    {Kind::Close, "close"},
    {Kind::Settings, "settings"},
    {Kind::Purge, "purge"},
    {Kind::Drain, "drain"},
    {Kind::HangUp, "hang-up"},
    {Kind::Wait, "wait"},
    {Kind::TimeOut, "time-out"},
    {Kind::Cancel, "cancel"},
    {Kind::Failed, "failed"},
    {Kind::UploadRequest, "upload-request"},
    {Kind::ImageDownload, "image-download"},
    {Kind::BlockRead, "block-read"},
    {Kind::BlockWrite, "block-write"},
    {Kind::EndOfBlocks, "end-of-blocks"},
    {Kind::Command73, "command-73"},
    {Kind::Ack, "ack"},
    {Kind::Nak, "nak"},
    {Kind::EscProbe, "esc-probe"},
    {Kind::InfoRequest, "info-request"},
    {Kind::NextRecord, "next-record"},
    {Kind::FirmwareInstall, "firmware-install"},
    {Kind::FirmwareStream, "firmware-stream"},
    {Kind::XmodemBlock, "xmodem-block"},
    {Kind::XmodemEot, "xmodem-eot"},
    {Kind::Key, "key"},
    {Kind::Data, "data"},
    {Kind::UploadReply, "upload-reply"},
    {Kind::BlockReply, "block-reply"},
    {Kind::IdentityRecord, "identity-record"},
    {Kind::NetworkRecord, "network-record"},
    {Kind::ProductModelRecord, "product-model-record"},
    {Kind::FirmwareVersionRecord, "firmware-version-record"},
    {Kind::FirmwareDateRecord, "firmware-date-record"},
    {Kind::MenuText, "menu-text"},
    {Kind::XmodemCrcRequest, "xmodem-crc-request"},
    {Kind::XmodemCancel, "xmodem-cancel"},
    {Kind::Unexpected, "unexpected"},
};

// The device information records, in the order the gateway sends them.
struct Record {
    Kind kind;
    int32_t bytes;
};
const Record kRecords[] = {
    {Kind::IdentityRecord, DeviceInformation::kIdentityBytes},
    {Kind::NetworkRecord, DeviceInformation::kNetworkBytes},
    {Kind::ProductModelRecord, DeviceInformation::kProductModelBytes},
    {Kind::FirmwareVersionRecord, DeviceInformation::kFirmwareVersionBytes},
    {Kind::FirmwareDateRecord, DeviceInformation::kFirmwareDateBytes},
};
constexpr int kRecordCount = static_cast<int>(sizeof kRecords / sizeof kRecords[0]);

constexpr size_t kBlockReplyBytes = 66;
constexpr size_t kUploadStartBytes = 4;
constexpr size_t kUploadTrailerBytes = 2;
constexpr size_t kTextUnitMost = 256;
constexpr size_t kRowHexBytes = 16;
// The longest kind, "firmware-version-record", and a space.
constexpr size_t kKindColumn = 24;

unsigned char At(const std::string& bytes, size_t i) { return static_cast<unsigned char>(bytes[i]); }

bool IsText(unsigned char c) { return (c >= 0x20 && c < 0x7F) || c == '\r' || c == '\n' || c == '\t' || c == 0x08; }

std::string Checked(bool ok) { return ok ? "checksum ok" : "checksum wrong"; }

std::string CutVerdict(size_t got, size_t of) {
    return "cut after " + std::to_string(got) + " of " + std::to_string(of) + " bytes";
}

std::string Number(const char* format, long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

const char* KindToken(Kind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k.token;
    return "unexpected";
}

bool IsWire(const Unit& unit) { return unit.direction != Direction::Line; }

std::string Hex(const std::string& bytes, size_t most) {
    std::string text;
    const size_t shown = bytes.size() < most ? bytes.size() : most;
    for (size_t i = 0; i < shown; ++i) {
        if (i) text += ' ';
        text += Number("%02X", At(bytes, i));
    }
    if (shown < bytes.size()) text += " \xE2\x80\xA6";  // "…"
    return text;
}

std::string Row(const Unit& unit) {
    char head[64];
    std::snprintf(head, sizeof head, "#%-4u %+10.3f ms  %s  ", unit.exchange, unit.sinceStartUs / 1000.0,
                  unit.direction == Direction::Out  ? "->"
                  : unit.direction == Direction::In ? "<-"
                                                    : "--");
    std::string row = head;
    std::string kind = KindToken(unit.kind);
    kind.resize(kind.size() < kKindColumn ? kKindColumn : kind.size(), ' ');
    row += kind;
    if (IsWire(unit)) row += " " + Hex(unit.bytes, kRowHexBytes) + " (" + std::to_string(unit.bytes.size()) + ")";
    if (!unit.detail.empty()) row += (IsWire(unit) ? "  " : " ") + unit.detail;
    if (!unit.verdict.empty()) row += "  [" + unit.verdict + "]";
    return row;
}

Decoder::Decoder(Sink sink) : sink_(std::move(sink)) {}

void Decoder::Emit(PortState& state, int32_t port, Direction direction, Kind kind, const std::string& bytes,
                   Clock::time_point time, std::string detail, std::string verdict, bool problem) {
    Unit unit;
    unit.exchange = state.exchange;
    unit.time = time;
    unit.sinceStartUs = std::chrono::duration_cast<std::chrono::microseconds>(time - state.start).count();
    unit.port = port;
    unit.direction = direction;
    unit.kind = kind;
    unit.bytes = bytes;
    unit.detail = std::move(detail);
    unit.verdict = std::move(verdict);
    unit.problem = problem || kind == Kind::Nak || kind == Kind::Unexpected || kind == Kind::TimeOut ||
                   kind == Kind::HangUp || kind == Kind::XmodemCancel || kind == Kind::Failed ||
                   unit.verdict == "checksum wrong";
    if (direction != Direction::Line)
        state.unexplained = unit.problem ? std::string(KindToken(kind)) + " " + Hex(bytes, 2) +
                                               (unit.verdict.empty() ? "" : ": " + unit.verdict)
                                         : std::string();
    else if (unit.problem)
        state.unexplained.clear();
    if (direction == Direction::In)
        for (PortState::Wait& wait : state.waits) {
            wait.came += bytes;
            if (kind != Kind::Nak) wait.onlyNaks = false;
        }
    if (sink_) sink_(unit);
}

void Decoder::StartPending(PortState& state, Kind kind, size_t target, Clock::time_point time, std::string detail) {
    state.pending = true;
    state.unit = Pending{kind, std::string(), target, time, std::move(detail)};
}

void Decoder::CompletePending(PortState& state, int32_t port) {
    Pending unit = std::move(state.unit);
    state.pending = false;
    std::string verdict;
    switch (unit.kind) {
        case Kind::BlockReply:
            verdict =
                Checked(Frames::Checksum8(unit.bytes, unit.bytes.size() - 1) == At(unit.bytes, unit.bytes.size() - 1));
            break;
        case Kind::UploadReply: {
            const int32_t header = UploadHeaderBytes(state.model);
            const size_t image = unit.bytes.size() - kUploadStartBytes - kUploadTrailerBytes;
            unit.detail = "header " + std::to_string(header) + ", image " +
                          std::to_string(image > static_cast<size_t>(header) ? image - header : 0) + ", trailer 2";
            state.context = Context::None;
            break;
        }
        default:
            break;
    }
    Emit(state, port, Direction::In, unit.kind, unit.bytes, unit.time, unit.detail, verdict);
}

void Decoder::FlushPending(PortState& state, int32_t port) {
    if (!state.pending) return;
    Pending unit = std::move(state.unit);
    state.pending = false;
    if (unit.bytes.empty()) return;
    if (unit.target == 0) {
        Emit(state, port, Direction::In, unit.kind, unit.bytes, unit.time, unit.detail);
        return;
    }
    const std::string verdict = CutVerdict(unit.bytes.size(), unit.target);
    state.cut = std::string(KindToken(unit.kind)) + " " + Hex(unit.bytes, 2) + " " + verdict;
    Emit(state, port, Direction::In, unit.kind, unit.bytes, unit.time, unit.detail, verdict, true);
}

void Decoder::In(PortState& state, int32_t port, const std::string& bytes, Clock::time_point time) {
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = At(bytes, i);
        if (state.pending && state.unit.target > 0) {
            const size_t take = std::min(state.unit.target - state.unit.bytes.size(), bytes.size() - i);
            state.unit.bytes.append(bytes, i, take);
            i += take;
            if (state.unit.kind == Kind::UploadReply && state.unit.bytes.size() == kUploadStartBytes) {
                const std::string& start = state.unit.bytes;
                if (start.compare(0, 2, Frames::kUploadReplyStart) != 0) {
                    // Not a reply: the rest is unexpected until the exchange moves on.
                    state.unit.kind = Kind::Unexpected;
                    state.unit.target = 0;
                    state.context = Context::None;
                    continue;
                }
                state.unit.target = kUploadStartBytes + At(start, 2) + 256u * At(start, 3) + kUploadTrailerBytes;
            }
            if (state.unit.bytes.size() >= state.unit.target) CompletePending(state, port);
            continue;
        }
        if (state.awaitingAck && (c == Frames::kAck || c == Frames::kNak)) {
            FlushPending(state, port);
            Emit(state, port, Direction::In, c == Frames::kAck ? Kind::Ack : Kind::Nak, bytes.substr(i, 1), time);
            ++i;
            if (c != Frames::kAck) continue;
            if (state.context == Context::BlockRead) {
                state.awaitingAck = false;
                StartPending(state, Kind::BlockReply, kBlockReplyBytes, time);
            } else if (state.context == Context::Info) {
                state.awaitingAck = false;
                state.record = 0;
                StartPending(state, kRecords[0].kind, static_cast<size_t>(kRecords[0].bytes), time);
            } else if (state.context != Context::Firmware) {
                state.awaitingAck = false;
            }
            continue;
        }
        if (state.context == Context::Xmodem) {
            Kind kind = Kind::Unexpected;
            if (c == Xmodem::kAck) kind = Kind::Ack;
            if (c == Xmodem::kNak) kind = Kind::Nak;
            if (c == Xmodem::kCrcRequest) kind = Kind::XmodemCrcRequest;
            if (c == Xmodem::kCan) kind = Kind::XmodemCancel;
            FlushPending(state, port);
            Emit(state, port, Direction::In, kind, bytes.substr(i, 1), time);
            ++i;
            continue;
        }
        if (state.context == Context::Upload && !state.pending) {
            StartPending(state, Kind::UploadReply, kUploadStartBytes, time);
            continue;
        }
        // Text, or bytes nothing asked for.
        const Kind kind = (!state.awaitingAck && IsText(c)) ? Kind::MenuText : Kind::Unexpected;
        if (state.pending && state.unit.kind != kind) FlushPending(state, port);
        if (!state.pending) StartPending(state, kind, 0, time);
        state.unit.bytes += static_cast<char>(c);
        ++i;
        if (kind == Kind::MenuText && (c == '\n' || state.unit.bytes.size() >= kTextUnitMost))
            FlushPending(state, port);
    }
}

void Decoder::Out(PortState& state, int32_t port, const std::string& b, Clock::time_point time) {
    FlushPending(state, port);
    const size_t n = b.size();
    Kind kind = Kind::Data;
    std::string detail, verdict;
    Context next = state.context;
    bool ack = false;
    if (b == Frames::kUploadRequest) {
        kind = Kind::UploadRequest;
        next = Context::Upload;
    } else if (n >= 19 && b.compare(0, 3, Frames::kImageDownloadStart) == 0) {
        kind = Kind::ImageDownload;
        const size_t length = At(b, 3) + 256u * At(b, 4);
        const std::string body = b.substr(7, n - 9);
        detail = std::to_string((n - 19) / 2) + " words";
        verdict = Checked(length == body.size() && Frames::Checksum16(body, body.size()) == b.substr(n - 2));
        next = Context::Ack;
        ack = true;
    } else if (n >= 9 && b.compare(0, 2, Frames::kBlockFrameStart) == 0 &&
               (At(b, 3) == Frames::kCmdBlockRead || At(b, 3) == Frames::kCmdBlockWrite)) {
        const bool read = At(b, 3) == Frames::kCmdBlockRead;
        kind = read ? Kind::BlockRead : Kind::BlockWrite;
        detail = "block " + std::to_string(At(b, 5)) + (read ? "" : ", " + std::to_string(At(b, 7)) + " bytes");
        const std::string covered = b.substr(3, n - 4);
        verdict = Checked(Frames::Checksum8(covered, covered.size()) == At(b, n - 1) && At(b, 2) == n - 3);
        next = read ? Context::BlockRead : Context::Ack;
        ack = true;
    } else if (b == Frames::kEndOfBlocks) {
        kind = Kind::EndOfBlocks;
        next = Context::None;
    } else if (b == FirmwareInstall::kInstallCommand) {
        kind = Kind::FirmwareInstall;
        next = Context::Firmware;
        state.streamed = 0;
        ack = true;
    } else if (b == DeviceInformation::kRequest) {
        kind = Kind::InfoRequest;
        next = Context::Info;
        state.record = -1;
        ack = true;
    } else if (n == Xmodem::kFrameBytes && At(b, 0) == Xmodem::kSoh && At(b, 2) == 255 - At(b, 1)) {
        kind = Kind::XmodemBlock;
        detail = "block " + std::to_string(At(b, 1));
        verdict = Checked(Xmodem::BlockChecksum(b.substr(3, Xmodem::kBlockSize)) == At(b, n - 1));
        next = Context::Xmodem;
    } else if (n == 1 && state.context == Context::Xmodem && At(b, 0) == Xmodem::kEot) {
        kind = Kind::XmodemEot;
    } else if (n == 1 && state.context == Context::Info && b[0] == DeviceInformation::kNextRecord) {
        kind = Kind::NextRecord;
        if (state.record + 1 < kRecordCount) {
            ++state.record;
            detail = KindToken(kRecords[state.record].kind);
        }
    } else if (n == 1 && At(b, 0) == Frames::kSingleCommand) {
        kind = Kind::Command73;
        next = Context::None;
    } else if (n == 1 && At(b, 0) == Frames::kAck) {
        kind = Kind::Ack;
    } else if (n == 1 && At(b, 0) == Frames::kOfflineMenuRequest) {
        kind = Kind::EscProbe;
        next = Context::Menu;
    } else if (state.context == Context::Firmware) {
        kind = Kind::FirmwareStream;
        state.streamed += n;
        detail = std::to_string(state.streamed) + " sent";
    } else if (n == 1) {
        kind = Kind::Key;
        next = Context::Menu;
    }
    if (kind != Kind::NextRecord && kind != Kind::FirmwareStream && kind != Kind::XmodemEot) {
        state.context = next;
        state.awaitingAck = ack;
    }
    Emit(state, port, Direction::Out, kind, b, time, detail, verdict);
    if (kind == Kind::NextRecord && state.record >= 0 && state.record < kRecordCount)
        StartPending(state, kRecords[state.record].kind, static_cast<size_t>(kRecords[state.record].bytes), time);
}

void Decoder::WaitEnd(PortState& state, const LineObserver::LineEvent& event) {
    // The innermost wait for what ended (or the innermost one).
    auto it = state.waits.end();
    while (it != state.waits.begin() && (it - 1)->awaited != event.text) --it;
    if (it == state.waits.begin()) it = state.waits.end();
    if (it == state.waits.begin()) return;
    const PortState::Wait wait = *(it - 1);
    state.waits.erase(it - 1);
    using LineObserver::WaitOutcome;
    if (event.outcome == WaitOutcome::Byte) return;
    // A held write inside the firmware stream: the stream's own end tells.
    if (wait.awaited == LineObserver::kAwaitWritable &&
        std::any_of(state.waits.begin(), state.waits.end(),
                    [](const PortState::Wait& w) { return w.awaited == LineObserver::kAwaitStream; }))
        return;
    const bool writable = wait.awaited == LineObserver::kAwaitWritable || wait.awaited == LineObserver::kAwaitStream;
    if (!writable && event.outcome != WaitOutcome::Cancel) {
        state.cut.clear();
        FlushPending(state, event.port);
    }
    const std::string within = " within " + std::to_string(wait.limitMs) + " ms";
    const std::string& waitedFor = wait.awaited;
    std::string why;
    Kind kind = Kind::TimeOut;
    if (event.outcome == WaitOutcome::Cancel) {
        kind = Kind::Cancel;
        why = "cancelled while waiting for " + waitedFor;
    } else if (event.outcome == WaitOutcome::HangUp) {
        kind = Kind::HangUp;
        why = "the line hung up while waiting for " + waitedFor;
    } else if (writable) {
        why = "the gateway took no byte" + within;
    } else if (!state.cut.empty()) {
        why = state.cut;
    } else if (wait.came.empty()) {
        why = "no reply" + within;
    } else if (wait.onlyNaks) {
        why = "answered 0x15, no " + waitedFor + within;
    } else {
        why = "no " + waitedFor + within + ", got " + Hex(wait.came, 8);
    }
    Emit(state, event.port, Direction::Line, kind, std::string(), event.time, why, std::string(), true);
}

void Decoder::Feed(const LineObserver::LineEvent& e) {
    PortState& state = ports_[e.port];
    // Events before any opening (a port opened before the observer came)
    // count from the first of them.
    if (state.start == Clock::time_point{}) state.start = e.time;
    switch (e.event) {
        case Event::Open: {
            if (e.result == modCOMM::kPortInUse) {
                Emit(state, e.port, Direction::Line, Kind::Open, std::string(), e.time, "port in use: " + e.text);
                break;
            }
            const uint32_t exchange = ++exchanges_;
            state = PortState{};
            state.exchange = exchange;
            state.start = e.time;
            state.model = e.model;
            std::string detail =
                modCOMM::PortName(e.port) + ", " + (e.model.empty() ? "no model" : e.model) + ", " + e.text;
            // A port that would not open (busy, missing, not allowed): why.
            if (e.result != 0) detail += ", error " + std::to_string(e.result) + " (" + std::strerror(e.result) + ")";
            Emit(state, e.port, Direction::Line, Kind::Open, std::string(), e.time, detail, std::string(),
                 e.result != 0);
            break;
        }
        case Event::Close:
            FlushPending(state, e.port);
            if (!state.unexplained.empty())
                Emit(state, e.port, Direction::Line, Kind::Failed, std::string(), e.time,
                     "ended after " + state.unexplained, std::string(), true);
            Emit(state, e.port, Direction::Line, Kind::Close, std::string(), e.time);
            break;
        case Event::Settings:
            state.flowControl = e.flowControl;
            Emit(state, e.port, Direction::Line, Kind::Settings, std::string(), e.time,
                 e.text + (e.flowControl ? ", XON/XOFF on" : ", XON/XOFF off"));
            break;
        case Event::Purge:
            Emit(state, e.port, Direction::Line, Kind::Purge, std::string(), e.time);
            break;
        case Event::Drain:
            Emit(state, e.port, Direction::Line, Kind::Drain, std::string(), e.time);
            break;
        case Event::HangUp:
            FlushPending(state, e.port);
            Emit(state, e.port, Direction::Line, Kind::HangUp, std::string(), e.time, "the line hung up");
            break;
        case Event::Read:
            In(state, e.port, e.bytes, e.time);
            break;
        case Event::Write:
            if (!e.bytes.empty()) Out(state, e.port, e.bytes, e.time);
            break;
        case Event::WaitStart:
            if (e.text == LineObserver::kAwaitXmodem && state.context != Context::Xmodem) {
                FlushPending(state, e.port);
                state.context = Context::Xmodem;
                state.awaitingAck = false;
            }
            state.waits.push_back({e.text, e.limitMs, std::string(), true});
            state.cut.clear();
            Emit(state, e.port, Direction::Line, Kind::Wait, std::string(), e.time,
                 e.text + ", " + std::to_string(e.limitMs) + " ms" +
                     (e.text == LineObserver::kAwaitWritable && state.flowControl ? " (XOFF or a full buffer)" : ""));
            break;
        case Event::WaitEnd:
            WaitEnd(state, e);
            break;
    }
}

void Decoder::Finish() {
    for (auto& [port, state] : ports_) FlushPending(state, port);
}

std::string SummaryText(const Summary& s) {
    return std::to_string(s.frames) + " frames, " + std::to_string(s.bytes) + " bytes, " + std::to_string(s.naks) +
           " NAKs, " + std::to_string(s.timeOuts) + " time-outs, " + std::to_string(s.checksumErrors) +
           " checksum errors";
}

void Count(Summary& summary, const Unit& unit) {
    if (IsWire(unit)) {
        ++summary.frames;
        summary.bytes += unit.bytes.size();
    }
    if (unit.kind == Kind::Nak) ++summary.naks;
    if (unit.kind == Kind::TimeOut) ++summary.timeOuts;
    if (unit.verdict == "checksum wrong") ++summary.checksumErrors;
}

Log::Log() : decoder_([this](const Unit& unit) { Add(unit); }) {}

void Log::Observe(const LineObserver::LineEvent& event) { decoder_.Feed(event); }

void Log::Add(const Unit& unit) {
    Count(summary_, unit);
    units_.push_back(unit);
    while (units_.size() > kMaxFrames) {
        units_.pop_front();
        ++dropped_;
    }
    if (changed) changed();
}

}  // namespace zorvex::Traffic
