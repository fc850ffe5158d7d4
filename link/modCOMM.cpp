#include "link/modCOMM.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "app/state/AppState.h"
#include "app/state/EventHook.h"

namespace zorvex::modCOMM {
namespace {

constexpr int32_t kPorts = 32;
constexpr int32_t kErrorPortOutOfRange = 9;
constexpr size_t kReadChunk = 1024;
constexpr unsigned char kXon = 0x11;
constexpr unsigned char kXoff = 0x13;
constexpr int kYieldsAfterWrite = 10;
// After the wire time, the output queue is asked again this often while it
// still holds bytes.
constexpr int kQueuePollMs = 10;
// The output queue is asked for at most the wire time plus this.
constexpr int kQueueGraceMs = 1000;

struct LineSettings {
    int32_t speed = 0;  // bit/s
    char parity = 'N';  // N E O M S
    int dataBits = 8;
    int stopBits = 1;
    bool outputXonXoff = false;
    unsigned char xonChar = kXon;
    unsigned char xoffChar = kXoff;
};

struct LineErrorCounters {
    int frame = 0, overrun = 0, parity = 0, brk = 0, bufOverrun = 0;
};

struct PortEntry {
    int fd = -1;
    int16_t open = 0;  // flag: -1 open
    LineSettings settings;
    bool hungUp = false;   // the descriptor showed POLLHUP/POLLERR/POLLNVAL
    bool writing = false;  // a CommWrite is under way
    LineErrorCounters counters;
    // The line's count of what was written: when its last byte will have
    // crossed at the link speed, and the wire time of the bytes written
    // since the line was last idle. Once the wire time has passed, the
    // output queue is asked until queueAskedUntil.
    std::chrono::steady_clock::time_point lineIdleAt{};
    std::chrono::steady_clock::duration burstWire{};
    std::chrono::steady_clock::time_point queueAskedUntil{};
    bool queueAsked = false;
};

struct LastError {
    int32_t number = 0;
    std::string source;
    std::string description;
};

std::array<PortEntry, kPorts + 1>& Ports() {
    static std::array<PortEntry, kPorts + 1> ports;  // index 0 unused
    return ports;
}

LastError& Last() {
    static LastError last;
    return last;
}

bool InRange(int32_t port) { return port >= 1 && port <= kPorts; }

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

int32_t RecordSystem(int err, const std::string& source) {
    Record(err, source, Trim(std::strerror(err)));
    return err;
}

int32_t RecordOutOfRange(const std::string& operation) {
    Record(kErrorPortOutOfRange, operation, "Port number out of range (1 to 32).");
    return kErrorPortOutOfRange;
}

// The line errors since the port was opened or last reported, as the bits
// of the COMM Error Flags; 0 for a device without counters.
unsigned LineErrorFlags(PortEntry& entry) {
    serial_icounter_struct icount{};
    if (entry.fd < 0 || ioctl(entry.fd, TIOCGICOUNT, &icount) != 0) return 0;
    unsigned flags = 0;
    if (icount.buf_overrun != entry.counters.bufOverrun) flags |= 0x1;
    if (icount.overrun != entry.counters.overrun) flags |= 0x2;
    if (icount.parity != entry.counters.parity) flags |= 0x4;
    if (icount.frame != entry.counters.frame) flags |= 0x8;
    if (icount.brk != entry.counters.brk) flags |= 0x10;
    entry.counters = {icount.frame, icount.overrun, icount.parity, icount.brk, icount.buf_overrun};
    return flags;
}

// A read or write failure: the system's text and the line's error flags.
void RecordTransferFailure(int err, const std::string& source, PortEntry& entry) {
    char flags[16];
    std::snprintf(flags, sizeof flags, "%X", LineErrorFlags(entry));
    Record(err, source, Trim(std::strerror(err)) + "  COMM Error Flags = " + flags);
}

struct SpeedCode {
    int32_t bitsPerSecond;
    speed_t code;
};

constexpr SpeedCode kSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

bool SpeedToCode(int32_t bitsPerSecond, speed_t& code) {
    for (const auto& s : kSpeeds)
        if (s.bitsPerSecond == bitsPerSecond) {
            code = s.code;
            return true;
        }
    return false;
}

int32_t CodeToSpeed(speed_t code) {
    for (const auto& s : kSpeeds)
        if (s.code == code) return s.bitsPerSecond;
    return 0;
}

LineSettings FromTermios(const termios& t) {
    LineSettings s;
    s.speed = CodeToSpeed(cfgetospeed(&t));
    if (!(t.c_cflag & PARENB)) {
        s.parity = 'N';
    } else {
#ifdef CMSPAR
        if (t.c_cflag & CMSPAR)
            s.parity = (t.c_cflag & PARODD) ? 'M' : 'S';
        else
#endif
            s.parity = (t.c_cflag & PARODD) ? 'O' : 'E';
    }
    switch (t.c_cflag & CSIZE) {
        case CS5:
            s.dataBits = 5;
            break;
        case CS6:
            s.dataBits = 6;
            break;
        case CS7:
            s.dataBits = 7;
            break;
        default:
            s.dataBits = 8;
            break;
    }
    s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    s.outputXonXoff = (t.c_iflag & IXON) != 0;
    s.xonChar = t.c_cc[VSTART];
    s.xoffChar = t.c_cc[VSTOP];
    return s;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool ParseInt(const std::string& text, long& value) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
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
            speed_t code;
            if (!ParseInt(value, number) || !SpeedToCode(static_cast<int32_t>(number), code)) return false;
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

// Raw mode with `s` over `t`, then applied; 0 or errno.
int ApplySettings(int fd, termios t, const LineSettings& s) {
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                                        IXANY | INPCK | IGNPAR);
    if (s.outputXonXoff) t.c_iflag |= IXON;
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tcflag_t clear = CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS;
#ifdef CMSPAR
    clear |= CMSPAR;
#endif
    t.c_cflag &= ~clear;
    t.c_cflag |= CLOCAL | CREAD;
    switch (s.dataBits) {
        case 5:
            t.c_cflag |= CS5;
            break;
        case 6:
            t.c_cflag |= CS6;
            break;
        case 7:
            t.c_cflag |= CS7;
            break;
        default:
            t.c_cflag |= CS8;
            break;
    }
    if (s.stopBits == 2) t.c_cflag |= CSTOPB;
    switch (s.parity) {
        case 'E':
            t.c_cflag |= PARENB;
            break;
        case 'O':
            t.c_cflag |= PARENB | PARODD;
            break;
#ifdef CMSPAR
        case 'M':
            t.c_cflag |= PARENB | PARODD | CMSPAR;
            break;
        case 'S':
            t.c_cflag |= PARENB | CMSPAR;
            break;
#endif
        default:
            break;
    }
    t.c_cc[VSTART] = s.xonChar;
    t.c_cc[VSTOP] = s.xoffChar;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    speed_t code;
    if (s.speed != 0 && SpeedToCode(s.speed, code)) {
        if (cfsetispeed(&t, code) != 0 || cfsetospeed(&t, code) != 0) return errno;
    }
    if (tcsetattr(fd, TCSANOW, &t) != 0) return errno;
    return 0;
}

// CommSet and CommSetNOXON: read, parse over, switch output XON/XOFF, apply.
int32_t SetFlowControl(int32_t port, const std::string& settings, bool xonXoff, const std::string& operation) {
    if (!InRange(port)) return RecordOutOfRange(operation);
    PortEntry& entry = Ports()[static_cast<size_t>(port)];
    termios t{};
    if (tcgetattr(entry.fd, &t) != 0) return RecordSystem(errno, operation + " (GetCommState)");
    LineSettings s = FromTermios(t);
    if (!ParseSettings(settings, s)) return RecordSystem(EINVAL, operation + " (BuildCommDCB)");
    s.outputXonXoff = xonXoff;
    s.xonChar = kXon;
    s.xoffChar = kXoff;
    if (int err = ApplySettings(entry.fd, t, s)) return RecordSystem(err, operation + " (SetCommState)");
    entry.settings = s;
    return 0;
}

// Whether a hang-up or error shows on the descriptor right now (no wait).
bool ShowsHangUp(PortEntry& entry) {
    pollfd p{entry.fd, POLLIN, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
        entry.hungUp = true;
        return true;
    }
    return false;
}

using Clock = std::chrono::steady_clock;

// Bits a byte takes on the line: start, data, parity, stop.
int BitsPerByte(const LineSettings& s) { return 1 + s.dataBits + (s.parity == 'N' ? 0 : 1) + s.stopBits; }

// `bytes` went to the device now: they cross after what is still on the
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

}  // namespace

int32_t CommOpen(int32_t& port, const std::string& portName, const std::string& settings) {
    if (!InRange(port)) return RecordOutOfRange("CommOpen");
    PortEntry& entry = Ports()[static_cast<size_t>(port)];
    if (entry.open) {
        Record(kPortInUse, "CommOpen", "Port in use.");
        return kPortInUse;
    }

    const std::string path = DevicePathForPortName(portName);
    if (path.empty()) return RecordSystem(ENOENT, "CommOpen (CreateFile)");
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return RecordSystem(errno, "CommOpen (CreateFile)");
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = (errno == EWOULDBLOCK) ? EBUSY : errno;
        ::close(fd);
        return RecordSystem(err, "CommOpen (CreateFile)");
    }
    entry = PortEntry{};
    entry.fd = fd;
    entry.open = kTrue;
    LineErrorFlags(entry);  // counters start from here

    // Queue sizes are the kernel's and the time-outs are kept by the driver
    // itself (reads never wait, writes give up after 1000 ms per byte), so
    // the SetupComm and SetCommTimeouts steps have nothing to ask of it.
    if (tcflush(fd, TCIOFLUSH) != 0) return RecordSystem(errno, "CommOpen (PurgeComm)");
    termios t{};
    if (tcgetattr(fd, &t) != 0) return RecordSystem(errno, "CommOpen (GetCommState)");
    entry.settings = FromTermios(t);
    LineSettings s = entry.settings;
    if (!ParseSettings(settings, s)) return RecordSystem(EINVAL, "CommOpen (BuildCommDCB)");
    // Whatever an earlier program left, output XON/XOFF starts off.
    s.outputXonXoff = false;
    s.xonChar = kXon;
    s.xoffChar = kXoff;
    if (int err = ApplySettings(fd, t, s)) return RecordSystem(err, "CommOpen (SetCommState)");
    entry.settings = s;
    return 0;
}

int32_t CommSet(int32_t& port, const std::string& settings) { return SetFlowControl(port, settings, true, "CommSet"); }

int32_t CommSetNOXON(int32_t& port, const std::string& settings) {
    return SetFlowControl(port, settings, false, "CommSetNOXON");
}

int32_t CommClose(int32_t& port) {
    if (!InRange(port)) return RecordOutOfRange("CommClose");
    PortEntry& entry = Ports()[static_cast<size_t>(port)];
    if (!entry.open) return 0;
    const int fd = entry.fd;
    // POSIX releases the descriptor even when close(2) reports an error, so
    // the entry is closed either way; keeping the stale number would let a
    // later close hit whatever file reuses it.
    entry = PortEntry{};
    if (::close(fd) != 0) return RecordSystem(errno, "CommClose (CloseHandle)");
    return 0;
}

int32_t CommFlush(int32_t& port) {
    if (!InRange(port)) return RecordOutOfRange("CommFlush");
    PortEntry& entry = Ports()[static_cast<size_t>(port)];
    if (tcflush(entry.fd, TCIOFLUSH) != 0) return RecordSystem(errno, "CommFlush (PurgeComm)");
    // What was still queued for output is gone: the line is idle.
    entry.lineIdleAt = Clock::time_point{};
    entry.queueAsked = false;
    return 0;
}

int32_t CommRead(int32_t& port, std::string& data, int32_t wanted) {
    data.clear();
    EventHook::Yield();
    if (!InRange(port)) {
        RecordOutOfRange("CommRead");
        return -1;
    }
    PortEntry& entry = Ports()[static_cast<size_t>(port)];
    int waiting = 0;
    if (ioctl(entry.fd, FIONREAD, &waiting) != 0) {
        RecordSystem(errno, "CommRead (ClearCommError)");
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
    const ssize_t got = ::read(entry.fd, buffer, n);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    if (got <= 0) {
        // End of file on a terminal: the other end hung up.
        entry.hungUp = true;
        RecordTransferFailure(got < 0 ? errno : EIO, "CommRead (ReadFile)", entry);
        return -1;
    }
    data.assign(buffer, static_cast<size_t>(got));
    return static_cast<int32_t>(got);
}

int32_t CommWrite(int32_t& port, const std::string& data, const WriteLimits& limits) {
    if (!InRange(port)) {
        RecordOutOfRange("CommWrite");
        return -1;
    }
    const size_t index = static_cast<size_t>(port);
    if (Ports()[index].writing) {
        // Re-entered from a yield while this port's write waits: refused, so
        // that the bytes of the first write stay contiguous on the line.
        RecordTransferFailure(EBUSY, "CommWrite (WriteFile)", Ports()[index]);
        return -1;
    }
    const int fd = Ports()[index].fd;
    size_t done = 0;
    Ports()[index].writing = true;
    auto lastProgress = Clock::now();
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            CountWireTime(Ports()[index], static_cast<size_t>(n));
            lastProgress = Clock::now();
            continue;
        }
        const int err = (n < 0) ? errno : EIO;
        if (n < 0 && err != EAGAIN && err != EINTR) {
            Ports()[index].writing = false;
            RecordTransferFailure(err, "CommWrite (WriteFile)", Ports()[index]);
            return -1;
        }
        const auto stallLeft = std::chrono::milliseconds(limits.stallMs) - (Clock::now() - lastProgress);
        if (stallLeft <= Clock::duration::zero()) {
            Ports()[index].writing = false;
            RecordTransferFailure(ETIMEDOUT, "CommWrite (WriteFile)", Ports()[index]);
            return -1;
        }
        // Sleeps until the device takes bytes again, the user acts or the
        // stall limit falls due.
        EventHook::Sleep(fd, EventHook::Ready::Writable, CeilMs(stallLeft));
        EventHook::Yield();
        if (!Ports()[index].open || Ports()[index].fd != fd) {
            // Closed from a yield: the descriptor is no longer ours.
            Ports()[index].writing = false;
            RecordTransferFailure(EBADF, "CommWrite (WriteFile)", Ports()[index]);
            return -1;
        }
        // Asked after the yield in which a user may have ended it.
        if (limits.stop && limits.stop()) {
            Ports()[index].writing = false;
            RecordTransferFailure(ECANCELED, "CommWrite (WriteFile)", Ports()[index]);
            return -1;
        }
    }
    Ports()[index].writing = false;
    EventHook::Yield();
    for (int i = 0; i < kYieldsAfterWrite; ++i) EventHook::Yield();
    return static_cast<int32_t>(done);
}

int32_t CommWrite(int32_t& port, const std::string& data) { return CommWrite(port, data, WriteLimits{}); }

int32_t CommErrorText(std::string& errorText) {
    const LastError& last = Last();
    errorText = "Error (" + std::to_string(last.number) + "): " + last.source + " - " + last.description;
    return last.number;
}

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
        // A descriptor that has shown a hang-up or an error would report
        // readable for ever: it is no longer watched.
        if (entry.open && entry.fd >= 0 && !entry.hungUp && !ShowsHangUp(entry)) fd = entry.fd;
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
    int queued = 0;
    if (!entry.open || ioctl(entry.fd, TIOCOUTQ, &queued) != 0) return -1;
    return queued;
}

int CommLineBusyMs(int32_t port) {
    if (!InRange(port)) return 0;
    PortEntry& entry = Ports()[static_cast<size_t>(port)];
    if (!entry.open) return 0;
    const auto now = Clock::now();
    if (now < entry.lineIdleAt) return std::max(CeilMs(entry.lineIdleAt - now), 1);
    const int32_t queued = CommOutputQueued(port);
    if (queued <= 0) return 0;  // empty, or a device that cannot say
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
    return entry.open && entry.hungUp;
}

std::string DevicePathForPortName(const std::string& portName) {
    if (portName.size() < 4 || portName.size() > 5 || portName.compare(0, 3, "COM") != 0) return {};
    long n = 0;
    if (!ParseInt(portName.substr(3), n) || portName[3] == '0') return {};
    if (const char* dir = std::getenv("ZORVEX_PORT_DIR"); dir && *dir) {
        const std::string entry = std::string(dir) + "/" + portName;
        struct stat st {};
        if (lstat(entry.c_str(), &st) == 0) return entry;
    }
    if (n >= 1 && n <= 16) return "/dev/ttyS" + std::to_string(n - 1);
    if (n >= 17 && n <= 24) return "/dev/ttyUSB" + std::to_string(n - 17);
    if (n >= 25 && n <= 32) return "/dev/ttyACM" + std::to_string(n - 25);
    return {};
}

bool CommIsOpen(int32_t port) { return InRange(port) && Ports()[static_cast<size_t>(port)].open != 0; }

int PortDescriptor(int32_t port) {
    if (!InRange(port)) return -1;
    const PortEntry& entry = Ports()[static_cast<size_t>(port)];
    return entry.open ? entry.fd : -1;
}

}  // namespace zorvex::modCOMM
