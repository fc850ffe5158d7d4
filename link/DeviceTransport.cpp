#include "link/DeviceTransport.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace zorvex::modCOMM {
namespace {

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

}  // namespace

bool IsKnownSpeed(int32_t bitsPerSecond) {
    speed_t code;
    return SpeedToCode(bitsPerSecond, code);
}

DeviceTransport::~DeviceTransport() {
    if (fd_ >= 0) ::close(fd_);
}

std::string DeviceTransport::StepName(Step step) const {
    switch (step) {
        case Step::Open:
            return "CreateFile";
        case Step::Purge:
            return "PurgeComm";
        case Step::GetState:
            return "GetCommState";
        case Step::SetState:
            return "SetCommState";
        case Step::Close:
            return "CloseHandle";
        case Step::Waiting:
            return "ClearCommError";
        case Step::Read:
            return "ReadFile";
        case Step::Write:
            return "WriteFile";
    }
    return {};
}

int DeviceTransport::Open() {
    const int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = (errno == EWOULDBLOCK) ? EBUSY : errno;
        ::close(fd);
        return err;
    }
    fd_ = fd;
    ErrorFlags();  // counters start from here
    return 0;
}

int DeviceTransport::Purge() { return tcflush(fd_, TCIOFLUSH) == 0 ? 0 : errno; }

int DeviceTransport::GetSettings(LineSettings& settings) {
    if (tcgetattr(fd_, &read_) != 0) return errno;
    settings = FromTermios(read_);
    return 0;
}

// Raw mode with `s` over what GetSettings read, then applied.
int DeviceTransport::ApplySettings(const LineSettings& s) {
    termios t = read_;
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
    if (tcsetattr(fd_, TCSANOW, &t) != 0) return errno;
    read_ = t;
    return 0;
}

int DeviceTransport::Waiting(int& count) {
    count = 0;
    return ioctl(fd_, FIONREAD, &count) == 0 ? 0 : errno;
}

ssize_t DeviceTransport::Read(char* buffer, size_t size) { return ::read(fd_, buffer, size); }

ssize_t DeviceTransport::Write(const char* data, size_t size) { return ::write(fd_, data, size); }

bool DeviceTransport::ShowsHangUp() {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

int DeviceTransport::OutputQueued() {
    int queued = 0;
    return ioctl(fd_, TIOCOUTQ, &queued) == 0 ? queued : -1;
}

int DeviceTransport::Drain(int) { return tcdrain(fd_) == 0 ? 0 : errno; }

// The line errors since the port was opened or last reported, as the bits
// of the COMM Error Flags; 0 for a device without counters.
unsigned DeviceTransport::ErrorFlags() {
    serial_icounter_struct icount{};
    if (fd_ < 0 || ioctl(fd_, TIOCGICOUNT, &icount) != 0) return 0;
    unsigned flags = 0;
    if (icount.buf_overrun != counters_.bufOverrun) flags |= 0x1;
    if (icount.overrun != counters_.overrun) flags |= 0x2;
    if (icount.parity != counters_.parity) flags |= 0x4;
    if (icount.frame != counters_.frame) flags |= 0x8;
    if (icount.brk != counters_.brk) flags |= 0x10;
    counters_ = {icount.frame, icount.overrun, icount.parity, icount.brk, icount.buf_overrun};
    return flags;
}

int DeviceTransport::Close() {
    const int fd = fd_;
    fd_ = -1;
    // POSIX releases the descriptor even when close(2) reports an error.
    return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace zorvex::modCOMM
