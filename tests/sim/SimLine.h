#pragma once
// The program's end of a simulated gateway's line, as a test drives it: the
// published link opened raw, whole writes, reads bounded by poll().
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace zorvex::testing {

class SimLine {
public:
    // `xonxoff`: output flow control on, so the gateway's XOFF holds our writes.
    explicit SimLine(const std::string& path, bool xonxoff = false) {
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0) return;
        termios t{};
        tcgetattr(fd_, &t);
        cfmakeraw(&t);
        if (xonxoff) t.c_iflag |= IXON;
        tcsetattr(fd_, TCSANOW, &t);
        tcflush(fd_, TCIOFLUSH);
    }
    ~SimLine() {
        if (fd_ >= 0) ::close(fd_);
    }
    SimLine(const SimLine&) = delete;
    SimLine& operator=(const SimLine&) = delete;

    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Writes all bytes (blocking while the gateway holds us off).
    bool Write(const std::string& bytes) {
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
        return done == bytes.size();
    }

    // Reads until `count` bytes have come or `ms` have passed.
    std::string Read(std::size_t count, int ms) {
        return ReadWhile(
            ms, [count](const std::string& got) { return got.size() < count; }, count);
    }
    // Reads until `needle` has come or `ms` have passed.
    std::string ReadUntil(const std::string& needle, int ms) {
        return ReadWhile(ms, [&needle](const std::string& got) { return got.find(needle) == std::string::npos; });
    }

private:
    template <class More>
    std::string ReadWhile(int ms, More more, std::size_t limit = std::string::npos) {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        std::string got;
        while (more(got)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) break;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
            char buf[4096];
            std::size_t want = sizeof buf;
            if (limit != std::string::npos && limit - got.size() < want) want = limit - got.size();
            const ssize_t n = ::read(fd_, buf, want);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }

    int fd_ = -1;
};

}  // namespace zorvex::testing
