#include "link/modCOMM.h"

#include <poll.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

#include "app/state/AppState.h"
#include "app/state/EventHook.h"
#include "link/DeviceTransport.h"
#include "link/LineObserver.h"
#include "link/PortNames.h"
#include "link/Transport.h"

namespace zorvex::modCOMM {
namespace {

constexpr int32_t kPorts = 32;
constexpr int32_t kErrorPortOutOfRange = 9;
constexpr size_t kReadChunk = 1024;
constexpr int kYieldsAfterWrite = 10;
// How long a write held by a network port's pacing sleeps before it tries
// again (19 bytes at 19 200 bit/s).
constexpr int kPacedWriteSleepMs = 10;
// After the wire time, the output queue is asked again this often while it
// still holds bytes.
constexpr int kQueuePollMs = 10;
// The output queue is asked for at most the wire time plus this.
constexpr int kQueueGraceMs = 1000;

struct PortEntry {
    std::unique_ptr<Transport> transport;  // set while open
    int16_t open = 0;                      // flag: -1 open
    LineSettings settings;
    bool hungUp = false;          // the line showed a hang-up or error
    bool writing = false;         // a CommWrite is under way
    bool hangUpReported = false;  // the observer has been told of the hang-up
    bool openFailed = false;      // the last CommOpen failed and left it closed
    std::string target;           // what it opened (a device path or URL)
    // The line's count of what was written: when its last byte will have
    // crossed at the link speed, and the wire time of the bytes written
    // since the line was last idle. Once the wire time has passed, the
    // output queue is asked until queueAskedUntil.
    std::chrono::steady_clock::time_point lineIdleAt{};
    std::chrono::steady_clock::duration burstWire{};
    std::chrono::steady_clock::time_point queueAskedUntil{};
    bool queueAsked = false;
};

// A network connection kept after its port closed, for the next open of the
// same target: ser2net lets its tty go only some 10 ms after a connection
// ends, which a close and at once a reopen (the port proof before an
// exchange, the RM350's chained halves) would wait for. Kept kKeepMs, then
// closed from the event loop; another client meanwhile finds the port busy,
// and its own retries outlast the keeping.
constexpr int kKeepMs = 250;

struct KeptLine {
    std::string target;
    std::unique_ptr<Transport> transport;
    unsigned generation = 0;
    // At the process's end too, the connection ends as a close ends it.
    ~KeptLine() {
        if (transport) transport->Close();
    }
};

KeptLine& Kept() {
    static KeptLine kept;
    return kept;
}

void CloseKept() {
    KeptLine& kept = Kept();
    if (kept.transport) kept.transport->Close();
    kept.transport.reset();
    kept.target.clear();
}

// Keeps `transport` for the next open of `target`; true when kept (an
// event loop must run to close it later).
bool Keep(const std::string& target, std::unique_ptr<Transport>& transport) {
    if (!QCoreApplication::instance() || !transport->Reusable()) return false;
    CloseKept();
    KeptLine& kept = Kept();
    kept.target = target;
    kept.transport = std::move(transport);
    const unsigned generation = ++kept.generation;
    QTimer::singleShot(kKeepMs, QCoreApplication::instance(), [generation] {
        if (Kept().generation == generation) CloseKept();
    });
    return true;
}

// The kept connection to `target` when it is still up; any other is closed
// first (it may hold the same device under another name).
std::unique_ptr<Transport> TakeKept(const std::string& target) {
    KeptLine& kept = Kept();
    if (kept.transport && kept.target == target && kept.transport->Reusable()) {
        kept.target.clear();
        ++kept.generation;
        return std::move(kept.transport);
    }
    CloseKept();
    return nullptr;
}

// One record serves all ports. A later failure overwrites it and a success leaves it alone, so it
// means something only right after a call that failed.
struct LastError {
    int32_t number = 0;
    std::string source;
    std::string description;
};

// The one spare element lets a port number index the array directly; callers check InRange first.
std::array<PortEntry, kPorts + 1>& Ports() {
    static std::array<PortEntry, kPorts + 1> ports;  // index 0 unused
    return ports;
}

LastError& Last() {
    static LastError last;
    return last;
}

bool InRange(int32_t port) { return port >= 1 && port <= kPorts; }

// Cuts at the first NUL before stripping spaces at both ends; text of spaces alone becomes empty.
std::string Trim(std::string text) {
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

void Record(int32_t number, const std::string& source, const std::string& description) {
    Last() = LastError{number, source, description};
}

// Takes the error number as a value, so errno is captured before strerror or a string allocation
// can change it, and returns it so that callers can record and return in one statement.
int32_t RecordSystem(int err, const std::string& source) {
    Record(err, source, Trim(std::strerror(err)));
    return err;
}

int32_t RecordOutOfRange(const std::string& operation) {
    Record(kErrorPortOutOfRange, operation, "Port number out of range (1 to 32).");
    return kErrorPortOutOfRange;
}

// The step's name in brackets after the operation; the device's names for
// a port that is not open.
std::string Source(const std::string& operation, const PortEntry& entry, Step step) {
    static const DeviceTransport closed{""};
    return operation + " (" + (entry.transport ? entry.transport->StepName(step) : closed.StepName(step)) + ")";
}

// A read or write failure: the system's text and the line's error flags.
void RecordTransferFailure(int err, const std::string& operation, Step step, PortEntry& entry) {
    char flags[16];
    std::snprintf(flags, sizeof flags, "%X", entry.transport ? entry.transport->ErrorFlags() : 0u);
    Record(err, Source(operation, entry, step), Trim(std::strerror(err)) + "  COMM Error Flags = " + flags);
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool ParseInt(const std::string& text, long& value) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    // Nine digits give at most 999999999, which fits int32_t, so the casts in the callers cannot
    // overflow.
    if (text.size() > 9) return false;
    value = std::strtol(text.c_str(), nullptr, 10);
    return true;
}

// Parses "baud=9600 parity=N data=8 stop=1" over `s`; false (nothing
// changed) when any part does not parse.
bool ParseSettings(const std::string& text, LineSettings& s) {
    LineSettings parsed = s;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const size_t eq = token.find('=');
        if (eq == std::string::npos) return false;
        const std::string key = Lower(token.substr(0, eq));
        const std::string value = Lower(token.substr(eq + 1));
        long number = 0;
        if (key == "baud") {
            if (!ParseInt(value, number) || !IsKnownSpeed(static_cast<int32_t>(number))) return false;
            parsed.speed = static_cast<int32_t>(number);
        } else if (key == "parity") {
            if (value == "n" || value == "e" || value == "o"
#ifdef CMSPAR
                || value == "m" || value == "s"
#endif
            )
                parsed.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
            else
                return false;
        } else if (key == "data") {
            if (!ParseInt(value, number) || number < 5 || number > 8) return false;
            parsed.dataBits = static_cast<int>(number);
        } else if (key == "stop") {
            if (value != "1" && value != "2") return false;
            parsed.stopBits = value == "1" ? 1 : 2;
        } else {
            return false;
        }
    }
    s = parsed;
    return true;
}

// CommSet and CommSetNOXON: read, parse over, switch output XON/XOFF, apply.
int32_t SetFlowControl(int32_t port, const std::string& settings, bool xonXoff, const std::string& operation) {
    if (!InRange(port)) return RecordOutOfRange(operation);
    PortEntry& entry = Ports()[static_cast<size_t>(port)];
    if (!entry.transport) return RecordSystem(EBADF, operation + " (GetCommState)");
    LineSettings s;
    if (int err = entry.transport->GetSettings(s)) return RecordSystem(err, Source(operation, entry, Step::GetState));
    if (!ParseSettings(settings, s)) return RecordSystem(EINVAL, operation + " (BuildCommDCB)");
    s.outputXonXoff = xonXoff;
    s.xonChar = kXon;
    s.xoffChar = kXoff;
    if (int err = entry.transport->ApplySettings(s)) return RecordSystem(err, Source(operation, entry, Step::SetState));
    entry.settings = s;
    return 0;
}

// Whether a hang-up or error shows on the line right now (no wait).
bool ShowsHangUp(PortEntry& entry) {
    if (entry.transport && entry.transport->ShowsHangUp()) {
        entry.hungUp = true;
        return true;
    }
    return false;
}

using Clock = std::chrono::steady_clock;

// Bits a byte takes on the line: start, data, parity, stop.
int BitsPerByte(const LineSettings& s) { return 1 + s.dataBits + (s.parity == 'N' ? 0 : 1) + s.stopBits; }

// `bytes` went to the line now: they cross after what is still on the
// line, or from now when the line is idle.
void CountWireTime(PortEntry& entry, size_t bytes) {
    if (entry.settings.speed <= 0 || bytes == 0) return;
    const auto now = Clock::now();
    const auto wire = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(bytes) * BitsPerByte(entry.settings) / entry.settings.speed));
    if (entry.lineIdleAt <= now) {
        entry.lineIdleAt = now;
        entry.burstWire = Clock::duration::zero();
    }
    entry.lineIdleAt += wire;
    entry.burstWire += wire;
    entry.queueAsked = false;
}

int CeilMs(Clock::duration d) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
    return static_cast<int>(std::clamp<decltype(ms)>(ms, 0, 1 << 30));
}

int32_t OpenPort(int32_t port, const std::string& portName, const std::string& settings) {
    if (!InRange(port)) return RecordOutOfRange("CommOpen");
    PortEntry& entry = Ports()[static_cast<size_t>(port)];
    if (entry.open) {
        Record(kPortInUse, "CommOpen", "Port in use.");
        return kPortInUse;
    }

    // Until it opens, nothing can arrive on it: a wait on it ends at once.
    entry.openFailed = true;
    const std::string target = DevicePathForPortName(portName);
    if (target.empty()) return RecordSystem(ENOENT, "CommOpen (CreateFile)");
    std::unique_ptr<Transport> transport = TakeKept(target);
    if (!transport) {
        int invalid = 0;
        transport = TransportFor(target, invalid);
        if (!transport) return RecordSystem(invalid, "CommOpen (connect " + target + ")");
        if (int err = transport->Open()) return RecordSystem(err, "CommOpen (" + transport->StepName(Step::Open) + ")");
    }
    entry = PortEntry{};
    entry.transport = std::move(transport);
    entry.open = kTrue;
    entry.target = target;

    // Queue sizes are the kernel's and the time-outs are kept by the driver
    // itself (reads never wait, writes give up after 1000 ms per byte), so
    // the SetupComm and SetCommTimeouts steps have nothing to ask of it.
    if (int err = entry.transport->Purge()) return RecordSystem(err, Source("CommOpen", entry, Step::Purge));
    LineSettings s;
    if (int err = entry.transport->GetSettings(s)) return RecordSystem(err, Source("CommOpen", entry, Step::GetState));
    entry.settings = s;
    if (!ParseSettings(settings, s)) return RecordSystem(EINVAL, "CommOpen (BuildCommDCB)");
    // Whatever an earlier program left, output XON/XOFF starts off.
    s.outputXonXoff = false;
    s.xonChar = kXon;
    s.xoffChar = kXoff;
    if (int err = entry.transport->ApplySettings(s))
        return RecordSystem(err, Source("CommOpen", entry, Step::SetState));
    entry.settings = s;
    return 0;
}

int32_t ClosePort(int32_t port) {
    if (!InRange(port)) return RecordOutOfRange("CommClose");
    PortEntry& entry = Ports()[static_cast<size_t>(port)];
    entry.openFailed = false;
    if (!entry.open) return 0;
    // The transport is closed whatever close reports (POSIX releases the
    // descriptor even then), so the entry is closed either way; keeping a
    // stale descriptor would let a later close hit whatever file reuses it.
    std::unique_ptr<Transport> transport = std::move(entry.transport);
    const std::string target = entry.target;
    const bool hungUp = entry.hungUp;
    entry = PortEntry{};
    if (!transport) return 0;
    if (!hungUp && Keep(target, transport)) return 0;
    if (int err = transport->Close()) return RecordSystem(err, "CommClose (" + transport->StepName(Step::Close) + ")");
    return 0;
}

int32_t FlushPort(int32_t port) {
    if (!InRange(port)) return RecordOutOfRange("CommFlush");
    PortEntry& entry = Ports()[static_cast<size_t>(port)];
    if (!entry.transport) return RecordSystem(EBADF, "CommFlush (PurgeComm)");
    if (int err = entry.transport->Purge()) return RecordSystem(err, Source("CommFlush", entry, Step::Purge));
    // What was still queued for output is gone: the line is idle.
    entry.lineIdleAt = Clock::time_point{};
    entry.queueAsked = false;
    return 0;
}

int32_t ReadPort(int32_t port, std::string& data, int32_t wanted) {
    if (!InRange(port)) {
        RecordOutOfRange("CommRead");
        return -1;
    }
    PortEntry& entry = Ports()[static_cast<size_t>(port)];
    if (!entry.transport) {
        RecordSystem(EBADF, "CommRead (ClearCommError)");
        return -1;
    }
    int waiting = 0;
    if (int err = entry.transport->Waiting(waiting)) {
        RecordSystem(err, Source("CommRead", entry, Step::Waiting));
        return -1;
    }
    if (waiting <= 0) {
        // Nothing waits: make sure that is not a line that has hung up.
        if (!ShowsHangUp(entry)) return 0;
        waiting = 1;  // the read below reports the hang-up
    }
    if (wanted <= 0) return 0;
    const size_t n = std::min({static_cast<size_t>(wanted), static_cast<size_t>(waiting), kReadChunk});
    char buffer[kReadChunk];
    const ssize_t got = entry.transport->Read(buffer, n);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    if (got <= 0) {
        // End of file on a terminal, a connection closed: the other end hung up.
        entry.hungUp = true;
        RecordTransferFailure(got < 0 ? errno : EIO, "CommRead", Step::Read, entry);
        return -1;
    }
    data.assign(buffer, static_cast<size_t>(got));
    return static_cast<int32_t>(got);
}

// Writes all of `data`; `done` counts what went out, also on a failure.
int32_t WritePort(int32_t port, const std::string& data, const WriteLimits& limits, size_t& done) {
    if (!InRange(port)) {
        RecordOutOfRange("CommWrite");
        return -1;
    }
    const size_t index = static_cast<size_t>(port);
    if (Ports()[index].writing) {
        // Re-entered from a yield while this port's write waits: refused, so
        // that the bytes of the first write stay contiguous on the line.
        RecordTransferFailure(EBUSY, "CommWrite", Step::Write, Ports()[index]);
        return -1;
    }
    Transport* const transport = Ports()[index].transport.get();
    if (!transport) {
        RecordTransferFailure(EBADF, "CommWrite", Step::Write, Ports()[index]);
        return -1;
    }
    Ports()[index].writing = true;
    // A write the device holds (the gateway's XOFF, a full buffer) is a wait
    // of its own for the line's observer.
    bool held = false;
    auto endHeld = [&](LineObserver::WaitOutcome outcome) {
        if (held) LineObserver::WaitEnded(port, LineObserver::kAwaitWritable, outcome);
        held = false;
    };
    auto lastProgress = Clock::now();
    while (done < data.size()) {
        const ssize_t n = transport->Write(data.data() + done, data.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            CountWireTime(Ports()[index], static_cast<size_t>(n));
            lastProgress = Clock::now();
            endHeld(LineObserver::WaitOutcome::Byte);
            continue;
        }
        const int err = (n < 0) ? errno : EIO;
        if (n < 0 && err != EAGAIN && err != EINTR) {
            endHeld(LineObserver::WaitOutcome::HangUp);
            Ports()[index].writing = false;
            RecordTransferFailure(err, "CommWrite", Step::Write, Ports()[index]);
            return -1;
        }
        const auto stallLeft = std::chrono::milliseconds(limits.stallMs) - (Clock::now() - lastProgress);
        if (stallLeft <= Clock::duration::zero()) {
            endHeld(LineObserver::WaitOutcome::TimeOut);
            Ports()[index].writing = false;
            RecordTransferFailure(ETIMEDOUT, "CommWrite", Step::Write, Ports()[index]);
            return -1;
        }
        if (!held && LineObserver::Attached()) {
            held = true;
            LineObserver::WaitStarted(port, LineObserver::kAwaitWritable, limits.stallMs);
        }
        // Sleeps until the line takes bytes again (a network port that
        // paces its writes: until the pace allows more), the user acts or
        // the stall limit falls due.
        if (transport->WriteWaitEvents() != 0)
            EventHook::Sleep(transport->Descriptor(), EventHook::Ready::Writable, CeilMs(stallLeft));
        else
            EventHook::Sleep(-1, EventHook::Ready::Writable, std::min(CeilMs(stallLeft), kPacedWriteSleepMs));
        EventHook::Yield();
        if (!Ports()[index].open || Ports()[index].transport.get() != transport) {
            // Closed from a yield: the line is no longer ours.
            endHeld(LineObserver::WaitOutcome::HangUp);
            Ports()[index].writing = false;
            RecordTransferFailure(EBADF, "CommWrite", Step::Write, Ports()[index]);
            return -1;
        }
        // Asked after the yield in which a user may have ended it.
        if (limits.stop && limits.stop()) {
            endHeld(LineObserver::WaitOutcome::Cancel);
            Ports()[index].writing = false;
            RecordTransferFailure(ECANCELED, "CommWrite", Step::Write, Ports()[index]);
            return -1;
        }
    }
    Ports()[index].writing = false;
    return static_cast<int32_t>(done);
}

}  // namespace

// The operations: each reports what it did to the line's observer (when one
// is attached).

int32_t CommOpen(int32_t& port, const std::string& portName, const std::string& settings) {
    const int32_t result = OpenPort(port, portName, settings);
    if (LineObserver::Attached()) {
        const std::string target = DevicePathForPortName(portName);
        LineObserver::ReportLine(port, LineObserver::Event::Open, result, target.empty() ? portName : target);
    }
    return result;
}

int32_t CommSet(int32_t& port, const std::string& settings) {
    const int32_t result = SetFlowControl(port, settings, true, "CommSet");
    LineObserver::ReportLine(port, LineObserver::Event::Settings, result, settings, true);
    return result;
}

int32_t CommSetNOXON(int32_t& port, const std::string& settings) {
    const int32_t result = SetFlowControl(port, settings, false, "CommSetNOXON");
    LineObserver::ReportLine(port, LineObserver::Event::Settings, result, settings, false);
    return result;
}

int32_t CommClose(int32_t& port) {
    const bool wasOpen = CommIsOpen(port);
    const int32_t result = ClosePort(port);
    if (wasOpen) LineObserver::ReportLine(port, LineObserver::Event::Close, result);
    return result;
}

int32_t CommFlush(int32_t& port) {
    const int32_t result = FlushPort(port);
    LineObserver::ReportLine(port, LineObserver::Event::Purge, result);
    return result;
}

int32_t CommRead(int32_t& port, std::string& data, int32_t wanted) {
    data.clear();
    EventHook::Yield();
    const int32_t result = ReadPort(port, data, wanted);
    if (LineObserver::Attached()) {
        if (result > 0) LineObserver::ReportBytes(port, LineObserver::Event::Read, data, result);
        // Once for each opening, however often a poll finds it again.
        if (result < 0 && CommHungUp(port) && CommIsOpen(port) && !Ports()[static_cast<size_t>(port)].hangUpReported) {
            Ports()[static_cast<size_t>(port)].hangUpReported = true;
            LineObserver::ReportLine(port, LineObserver::Event::HangUp);
        }
    }
    return result;
}

int32_t CommWrite(int32_t& port, const std::string& data, const WriteLimits& limits) {
    size_t done = 0;
    const int32_t result = WritePort(port, data, limits, done);
    LineObserver::ReportBytes(port, LineObserver::Event::Write, data.substr(0, done), result);
    if (result < 0) return result;
    EventHook::Yield();
    for (int i = 0; i < kYieldsAfterWrite; ++i) EventHook::Yield();
    return result;
}

int32_t CommWrite(int32_t& port, const std::string& data) { return CommWrite(port, data, WriteLimits{}); }

// Port 40 given to CommOpen yields "Error (9): CommOpen - Port number out of range (1 to 32)." and
// returns 9. The record is not cleared, so a second call gives the same text.
int32_t CommErrorText(std::string& errorText) {
    const LastError& last = Last();
    errorText = "Error (" + std::to_string(last.number) + "): " + last.source + " - " + last.description;
    return last.number;
}

// Switches output XON/XOFF on, empties both queues, yields once and switches it off again. The
// results are not checked: a failed step leaves its error in the shared record and the next one
// still runs.
void CommReset() {
    int32_t port = AppState().ComPortNumber;
    const std::string settings = SettingsText(AppState().LinkSpeedText);
    CommSet(port, settings);
    CommFlush(port);
    EventHook::Yield();
    CommSetNOXON(port, settings);
}

std::string SettingsText(const std::string& speedText) { return "baud=" + speedText + " parity=N data=8 stop=1"; }

std::string PortName(int32_t port) { return "COM" + std::to_string(port); }

void CommWaitReadable(int32_t port, int maxMs) {
    int fd = -1;
    if (InRange(port)) {
        PortEntry& entry = Ports()[static_cast<size_t>(port)];
        // Bytes already taken off the line (a network port's) are there now.
        if (CommInputHeld(port)) return;
        // A descriptor that has shown a hang-up or an error would report
        // readable for ever: it is no longer watched.
        if (entry.open && entry.transport && !entry.hungUp && !ShowsHangUp(entry)) fd = entry.transport->Descriptor();
    }
    EventHook::Sleep(fd, EventHook::Ready::Readable, maxMs);
}

void CommWaitLineIdle(int32_t port) {
    // Reads nothing and watches no descriptor: bytes that arrive meanwhile
    // wait for the caller's next read.
    for (int ms = CommLineBusyMs(port); ms > 0; ms = CommLineBusyMs(port)) {
        EventHook::Sleep(-1, EventHook::Ready::Readable, ms);
        EventHook::Yield();
    }
}

int32_t CommOutputQueued(int32_t port) {
    if (!InRange(port)) return -1;
    const PortEntry& entry = Ports()[static_cast<size_t>(port)];
    if (!entry.open || !entry.transport) return -1;
    return entry.transport->OutputQueued();
}

int CommLineBusyMs(int32_t port) {
    if (!InRange(port)) return 0;
    PortEntry& entry = Ports()[static_cast<size_t>(port)];
    if (!entry.open) return 0;
    const auto now = Clock::now();
    if (now < entry.lineIdleAt) return std::max(CeilMs(entry.lineIdleAt - now), 1);
    const int32_t queued = CommOutputQueued(port);
    if (queued <= 0) return 0;  // empty, or a line that cannot say
    if (!entry.queueAsked) {
        entry.queueAsked = true;
        entry.queueAskedUntil = now + entry.burstWire + std::chrono::milliseconds(kQueueGraceMs);
    }
    if (now >= entry.queueAskedUntil) return 0;
    return std::min(kQueuePollMs, std::max(CeilMs(entry.queueAskedUntil - now), 1));
}

bool CommHungUp(int32_t port) {
    if (!InRange(port)) return false;
    const PortEntry& entry = Ports()[static_cast<size_t>(port)];
    return (entry.open && entry.hungUp) || entry.openFailed;
}

bool CommInputHeld(int32_t port) {
    if (!InRange(port)) return false;
    const PortEntry& entry = Ports()[static_cast<size_t>(port)];
    return entry.open && entry.transport && entry.transport->HoldsInput();
}

void CommDrain(int32_t port, int maxMs) {
    if (!InRange(port)) return;
    PortEntry& entry = Ports()[static_cast<size_t>(port)];
    if (!entry.transport || entry.hungUp) return;
    entry.transport->Drain(maxMs);
    LineObserver::ReportLine(port, LineObserver::Event::Drain);
}

std::string DevicePathForPortName(const std::string& portName) { return PortNames::TargetOf(portName); }

bool CommIsOpen(int32_t port) { return InRange(port) && Ports()[static_cast<size_t>(port)].open != 0; }

int PortDescriptor(int32_t port) {
    if (!InRange(port)) return -1;
    const PortEntry& entry = Ports()[static_cast<size_t>(port)];
    return entry.open && entry.transport ? entry.transport->Descriptor() : -1;
}

}  // namespace zorvex::modCOMM
