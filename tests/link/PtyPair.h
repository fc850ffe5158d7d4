#pragma once
// A pseudo-terminal pair published as COM ports: the test plays the
// gateway on the master side; the slave side is linked as COMn in a
// temporary ZORVEX_PORT_DIR, so the driver opens it like any port.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace zorvex::testing {

class PtyPair {
public:
    PtyPair() {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
        slavePath_ = name;
        char pattern[] = "/tmp/zv-link-XXXXXX";
        if (mkdtemp(pattern)) dir_ = pattern;
        setenv("ZORVEX_PORT_DIR", dir_.c_str(), 1);
    }
    ~PtyPair() {
        CloseMaster();
        if (slave_ >= 0) ::close(slave_);
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
        unsetenv("ZORVEX_PORT_DIR");
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return master_ >= 0 && !dir_.empty(); }
    int master() const { return master_; }
    // The test's own descriptor of the slave (keeps it alive; tcgetattr).
    int slave() const { return slave_; }
    const std::string& slavePath() const { return slavePath_; }
    const std::string& dir() const { return dir_; }

    // Publishes the slave as COMn ("COM5"); `target` overrides the link's target.
    bool Link(const std::string& portName, const std::string& target = {}) {
        std::error_code ec;
        std::filesystem::create_symlink(target.empty() ? slavePath_ : target, dir_ + "/" + portName, ec);
        return !ec;
    }

    void Send(const std::string& bytes) const {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }

    // What the port sent, collected until `count` bytes came or `ms` passed.
    std::string Receive(size_t count, int ms = 1000) const {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (got.size() < count && std::chrono::steady_clock::now() < end) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 5) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, static_cast<size_t>(n));
        }
        return got;
    }

    void CloseMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
    std::string dir_;
};

// Waits (up to `ms`) until at least `count` bytes wait on descriptor `fd`.
inline bool WaitForWaiting(int fd, int count, int ms = 1000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    int waiting = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (ioctl(fd, FIONREAD, &waiting) == 0 && waiting >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace zorvex::testing
