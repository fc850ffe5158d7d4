#include "link/NetworkTransport.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zorvex::modCOMM {
namespace {

// Telnet (RFC 854) and its COM-PORT-OPTION (RFC 2217).
constexpr unsigned char kIac = 255, kDont = 254, kDo = 253, kWont = 252, kWill = 251, kSb = 250, kSe = 240;
constexpr unsigned char kBinary = 0, kSuppressGoAhead = 3, kComPort = 44;
constexpr unsigned char kSetBaudRate = 1, kSetDataSize = 2, kSetParity = 3, kSetStopSize = 4, kSetControl = 5,
                        kPurgeData = 12;
constexpr unsigned char kServerOffset = 100;  // a server's answer to command c is c + 100

// The kernel doubles it and keeps at least about 4.5 KiB.
constexpr int kSendBufferBytes = 2048;
// The most a Write takes in at once: the caller's stall rule sees progress
// byte by byte, not one large piece parked here.
constexpr size_t kWriteSlice = 512;
// The pause before an open that met a busy port tries again: 1 ms, then
// doubled up to 16 ms.
constexpr int kBusyPauseMs = 1;
constexpr int kBusyPauseMaxMs = 16;
// How long a close waits for the server to close its side.
constexpr int kServerCloseMs = 100;
constexpr int kCloseDrainMs = 1000;
constexpr auto kRawRefusalMinimum = std::chrono::milliseconds(2);

// Whole milliseconds to the deadline, rounded up: 0 only once it passed.
int RemainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now()).count();
    return left > 0 ? static_cast<int>((left + 999) / 1000) : 0;
}

bool Refusal(const std::string& text) {
    return text.rfind("Port", 0) == 0 && text.find("already in use") != std::string::npos;
}

// The first bytes of a refusal have come: its close follows them.
bool MayBeRefusal(const std::string& text) {
    const size_t n = std::min<size_t>(4, text.size());
    return n > 0 && text.compare(0, n, "Port", n) == 0;
}

bool Accepted(unsigned char option, bool rfc2217) {
    return option == kBinary || option == kSuppressGoAhead || (rfc2217 && option == kComPort);
}

}  // namespace

NetworkTransport::~NetworkTransport() { CloseSocket(); }

std::string NetworkTransport::StepName(Step step) const {
    const std::string where = address_.HostPort();
    switch (step) {
        case Step::Open:
            return "connect " + where;
        case Step::Purge:
            return "PurgeComm " + where;
        case Step::GetState:
            return "GetCommState " + where;
        case Step::SetState:
            return "SetCommState " + where;
        case Step::Close:
            return "close " + where;
        case Step::Waiting:
        case Step::Read:
            return "recv " + where;
        case Step::Write:
            return "send " + where;
    }
    return where;
}

void NetworkTransport::CloseSocket() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int NetworkTransport::Connect(Clock::time_point deadline, Clock::duration& took) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(address_.port);
    if (getaddrinfo(address_.host.c_str(), service.c_str(), &hints, &found) != 0 || !found) return ENXIO;
    int err = ECONNREFUSED;
    for (addrinfo* a = found; a; a = a->ai_next) {
        const auto start = Clock::now();
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            err = errno;
            continue;
        }
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBufferBytes, sizeof kSendBufferBytes);
        if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            if (errno != EINPROGRESS) {
                err = errno;
                ::close(fd);
                continue;
            }
            pollfd p{fd, POLLOUT, 0};
            const int ready = poll(&p, 1, RemainingMs(deadline));
            int soError = 0;
            socklen_t length = sizeof soError;
            if (ready <= 0) {
                soError = ETIMEDOUT;
            } else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length) != 0) {
                soError = errno;
            }
            if (soError != 0) {
                err = soError;
                ::close(fd);
                if (soError == ETIMEDOUT) break;
                continue;
            }
        }
        took = Clock::now() - start;
        fd_ = fd;
        freeaddrinfo(found);
        return 0;
    }
    freeaddrinfo(found);
    return err;
}

int NetworkTransport::Handshake(Clock::time_point deadline, Clock::duration connectTook) {
    auto until = deadline;
    if (address_.rfc2217) {
        // WILL COM-PORT-OPTION, BINARY and SUPPRESS-GO-AHEAD both ways,
        // then the baud-rate query (0), whose answer proves the port ours.
        const unsigned char offers[][2] = {
            {kWill, kComPort}, {kWill, kBinary}, {kDo, kBinary}, {kWill, kSuppressGoAhead}, {kDo, kSuppressGoAhead}};
        for (const auto& o : offers) {
            pending_ += static_cast<char>(kIac);
            pending_ += static_cast<char>(o[0]);
            pending_ += static_cast<char>(o[1]);
            (o[0] == kWill ? saidWill_ : saidDo_)[o[1]] = true;
        }
        SendCommand(kSetBaudRate, std::string(4, '\0'));
        if (int err = Flush()) return err;
    } else {
        until = std::min(deadline, Clock::now() + std::max<Clock::duration>(2 * connectTook, kRawRefusalMinimum));
    }
    for (;;) {
        Pump();
        if (ended_) return Refusal(input_) ? EBUSY : (error_ ? error_ : ECONNRESET);
        if (address_.rfc2217 && comPortAnswered_) return 0;
        // A refusal's text is on its way: its close follows it.
        const auto limit = MayBeRefusal(input_) ? deadline : until;
        const int wait = RemainingMs(limit);
        if (wait == 0) break;
        pollfd p{fd_, POLLIN, 0};
        poll(&p, 1, wait);
    }
    return address_.rfc2217 ? ETIMEDOUT : 0;
}

int NetworkTransport::Open() {
    const auto start = Clock::now();
    int pause = kBusyPauseMs;
    for (;;) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(kConnectMs);
        Clock::duration took{};
        int err = Connect(deadline, took);
        if (err == 0) err = Handshake(deadline, took);
        if (err == 0) return 0;
        CloseSocket();
        input_.clear();
        pending_.clear();
        ended_ = false;
        error_ = 0;
        comPortAnswered_ = false;
        state_ = State::Data;
        std::fill(std::begin(saidWill_), std::end(saidWill_), false);
        std::fill(std::begin(saidDo_), std::end(saidDo_), false);
        std::fill(std::begin(saidWont_), std::end(saidWont_), false);
        std::fill(std::begin(saidDont_), std::end(saidDont_), false);
        if (err != EBUSY || Clock::now() - start >= std::chrono::milliseconds(kBusyRetryMs)) return err;
        poll(nullptr, 0, pause);
        pause = std::min(2 * pause, kBusyPauseMaxMs);
    }
}

void NetworkTransport::Pump() {
    if (fd_ < 0) return;
    char buffer[4096];
    while (!ended_) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            // Acknowledged at once, not 40 ms later: a server that gathers
            // small writes (Nagle) sends its next piece only then.
            const int one = 1;
            setsockopt(fd_, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
            Decode(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
        ended_ = true;
        error_ = n < 0 ? errno : 0;
        // A refusal that came after the open's watch: nothing of it is
        // data, and the line is busy.
        if (!taken_ && Refusal(input_)) {
            input_.clear();
            error_ = EBUSY;
        }
    }
    if (!pending_.empty()) Flush();  // answers to the server's options
}

void NetworkTransport::Decode(const char* data, size_t size) {
    if (!address_.rfc2217) {
        input_.append(data, size);
        return;
    }
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        switch (state_) {
            case State::Data:
                if (c == kIac)
                    state_ = State::Iac;
                else
                    input_ += static_cast<char>(c);
                break;
            case State::Iac:
                if (c == kIac) {
                    input_ += static_cast<char>(c);
                    state_ = State::Data;
                } else if (c == kWill || c == kWont || c == kDo || c == kDont) {
                    command_ = c;
                    state_ = State::Option;
                } else if (c == kSb) {
                    sub_.clear();
                    state_ = State::Sub;
                } else {
                    state_ = State::Data;  // NOP, GA and the like
                }
                break;
            case State::Option:
                Negotiate(command_, c);
                state_ = State::Data;
                break;
            case State::Sub:
                if (c == kIac)
                    state_ = State::SubIac;
                else
                    sub_ += static_cast<char>(c);
                break;
            case State::SubIac:
                if (c == kSe) {
                    SubNegotiation();
                    state_ = State::Data;
                } else {
                    sub_ += static_cast<char>(c);  // IAC IAC inside
                    state_ = State::Sub;
                }
                break;
        }
    }
}

// Each option is answered once: what the client asked for is taken as the
// answer, anything else refused.
void NetworkTransport::Negotiate(unsigned char command, unsigned char option) {
    auto send = [this](unsigned char verb, unsigned char opt) {
        pending_ += static_cast<char>(kIac);
        pending_ += static_cast<char>(verb);
        pending_ += static_cast<char>(opt);
    };
    const bool accepted = Accepted(option, address_.rfc2217);
    if (command == kDo) {
        if (accepted && !saidWill_[option]) {
            saidWill_[option] = true;
            send(kWill, option);
        } else if (!accepted && !saidWont_[option]) {
            saidWont_[option] = true;
            send(kWont, option);
        }
    } else if (command == kWill) {
        if (accepted && !saidDo_[option]) {
            saidDo_[option] = true;
            send(kDo, option);
        } else if (!accepted && !saidDont_[option]) {
            saidDont_[option] = true;
            send(kDont, option);
        }
    } else if (command == kDont && saidWill_[option]) {
        saidWill_[option] = false;
        send(kWont, option);
    } else if (command == kWont && saidDo_[option]) {
        saidDo_[option] = false;
        send(kDont, option);
    }
}

void NetworkTransport::SubNegotiation() {
    if (sub_.size() < 2 || static_cast<unsigned char>(sub_[0]) != kComPort) return;
    comPortAnswered_ = true;
    const unsigned char command = static_cast<unsigned char>(sub_[1]);
    if (command == kServerOffset + kSetBaudRate && sub_.size() >= 6) {
        uint32_t speed = 0;
        for (size_t i = 2; i < 6; ++i) speed = (speed << 8) | static_cast<unsigned char>(sub_[i]);
        if (speed > 0 && settings_.speed == 0) settings_.speed = static_cast<int32_t>(speed);
    }
}

void NetworkTransport::SendCommand(unsigned char command, const std::string& value) {
    pending_ += static_cast<char>(kIac);
    pending_ += static_cast<char>(kSb);
    pending_ += static_cast<char>(kComPort);
    pending_ += static_cast<char>(command);
    for (char c : value) {
        pending_ += c;
        if (static_cast<unsigned char>(c) == kIac) pending_ += c;
    }
    pending_ += static_cast<char>(kIac);
    pending_ += static_cast<char>(kSe);
}

int NetworkTransport::Flush() {
    while (!pending_.empty()) {
        const ssize_t n = ::send(fd_, pending_.data(), pending_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            pending_.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
        return n < 0 ? errno : EIO;
    }
    return 0;
}

int NetworkTransport::Purge() {
    Pump();
    input_.clear();
    if (!address_.rfc2217) return 0;
    SendCommand(kPurgeData, std::string(1, '\3'));
    return Flush();
}

int NetworkTransport::GetSettings(LineSettings& settings) {
    settings = settings_;
    return fd_ >= 0 ? 0 : EBADF;
}

int NetworkTransport::ApplySettings(const LineSettings& s) {
    if (fd_ < 0) return EBADF;
    settings_ = s;
    if (!address_.rfc2217) return 0;
    const uint32_t speed = static_cast<uint32_t>(s.speed);
    const char speedBytes[4] = {static_cast<char>(speed >> 24), static_cast<char>(speed >> 16),
                                static_cast<char>(speed >> 8), static_cast<char>(speed)};
    if (s.speed > 0) SendCommand(kSetBaudRate, std::string(speedBytes, 4));
    SendCommand(kSetDataSize, std::string(1, static_cast<char>(s.dataBits)));
    const std::string parities = "NOEMS";  // 1 none, 2 odd, 3 even, 4 mark, 5 space
    const size_t parity = parities.find(s.parity);
    SendCommand(kSetParity, std::string(1, static_cast<char>(parity == std::string::npos ? 1 : parity + 1)));
    SendCommand(kSetStopSize, std::string(1, static_cast<char>(s.stopBits == 2 ? 2 : 1)));
    SendCommand(kSetControl, std::string(1, static_cast<char>(s.outputXonXoff ? 2 : 1)));
    return Flush();
}

int NetworkTransport::Waiting(int& count) {
    Pump();
    count = static_cast<int>(std::min<size_t>(input_.size(), 1 << 20));
    return 0;
}

ssize_t NetworkTransport::Read(char* buffer, size_t size) {
    Pump();
    if (input_.empty()) {
        if (!ended_) {
            errno = EAGAIN;
            return -1;
        }
        errno = error_ ? error_ : ECONNRESET;
        return -1;
    }
    const size_t n = std::min(size, input_.size());
    taken_ = true;
    std::memcpy(buffer, input_.data(), n);
    input_.erase(0, n);
    return static_cast<ssize_t>(n);
}

ssize_t NetworkTransport::Write(const char* data, size_t size) {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    if (int err = Flush()) {
        errno = err;
        return -1;
    }
    if (!pending_.empty()) {
        errno = EAGAIN;
        return -1;
    }
    size_t n = std::min(size, kWriteSlice);
    if (settings_.speed > 0) {
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - credited_).count();
        credit_ = std::min(kPaceBudget, credit_ + seconds * settings_.speed / 10.0);
        credited_ = now;
        if (credit_ < 1) {
            errno = EAGAIN;
            return -1;
        }
        n = std::min(n, static_cast<size_t>(credit_));
        credit_ -= static_cast<double>(n);
    }
    if (address_.rfc2217) {
        for (size_t i = 0; i < n; ++i) {
            pending_ += data[i];
            if (static_cast<unsigned char>(data[i]) == kIac) pending_ += data[i];
        }
    } else {
        pending_.assign(data, n);
    }
    if (int err = Flush()) {
        errno = err;
        return -1;
    }
    return static_cast<ssize_t>(n);
}

short NetworkTransport::WriteWaitEvents() const { return pending_.empty() ? 0 : POLLOUT; }

bool NetworkTransport::ShowsHangUp() {
    Pump();
    return ended_ && input_.empty();
}

int NetworkTransport::OutputQueued() {
    // Not yet sent (SIOCOUTQNSD), not "not yet acknowledged" (SIOCOUTQ): a
    // server's delayed acknowledgement would hold a drain for 40 ms.
    int unsent = 0;
    if (fd_ < 0 || ioctl(fd_, SIOCOUTQNSD, &unsent) != 0) unsent = 0;
    return static_cast<int>(pending_.size()) + unsent;
}

int NetworkTransport::Drain(int maxMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(maxMs);
    for (;;) {
        if (int err = Flush()) return err;
        if (OutputQueued() == 0) return 0;
        if (Clock::now() >= deadline) return ETIMEDOUT;
        // The kernel's sending wakes no poll(2): look again in a millisecond.
        poll(nullptr, 0, 1);
    }
}

bool NetworkTransport::Reusable() {
    Pump();
    return fd_ >= 0 && !ended_;
}

int NetworkTransport::Close() {
    if (fd_ < 0) return 0;
    if (!ended_) {
        Drain(kCloseDrainMs);
        // The server closes its side once it has passed everything on and
        // let the port go: waiting for that here lets the next exchange's
        // open find the port free instead of busy.
        ::shutdown(fd_, SHUT_WR);
        const auto deadline = Clock::now() + std::chrono::milliseconds(kServerCloseMs);
        for (Pump(); !ended_ && RemainingMs(deadline) > 0; Pump()) {
            input_.clear();
            pollfd p{fd_, POLLIN, 0};
            poll(&p, 1, RemainingMs(deadline));
        }
    }
    Pump();
    input_.clear();
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace zorvex::modCOMM
