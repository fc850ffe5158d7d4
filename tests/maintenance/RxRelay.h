#pragma once
// A line between an Xmodem sender's pseudo-terminal and lrzsz's rx on
// another: a thread copies both ways and timestamps the block phase (the
// first SOH passing towards rx, the ACK that answers the EOT).
//
// rx purges its input right after it writes each ACK. On a serial line that
// purge is long done before the sender can even see the ACK (the byte alone
// takes half a millisecond at 19200 bit/s); on a pseudo-terminal a prompt
// sender's next block can land first and be purged, and rx asks again only
// after 5 to 6 s, when a sender bound to a 5 s answer time has given up.
// The relay therefore plays the line's part: after an answer has passed
// towards the sender, it hands the sender's next bytes to rx only once rx
// sits in read(2) on its input (seen in /proc/<rx>/syscall), at most 50 ms.
// rx's answers come through a pipe rather than its pseudo-terminal: on
// leaving, rx flushes its terminal both ways, which on a pseudo-terminal
// can drop its last ACK before anyone has read it.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zorvex::testing {

// A pseudo-terminal whose slave the holder keeps open (so the master never
// sees a hang-up between users).
struct Pty {
    int master = -1;
    int slave = -1;
    std::string path;
    Pty() {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0) path = name;
    }
    ~Pty() {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    bool ok() const { return !path.empty(); }
};

// A child process, killed if it is still running when this goes.
class Child {
public:
    // Runs `args` in `cwd` with stdin on `stdio`, stdout on `stdio` or on
    // descriptor `out` (when not -1), stderr dropped.
    Child(const std::vector<std::string>& args, const std::string& stdio, const std::string& cwd, int out = -1) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        posix_spawn_file_actions_addopen(&actions, 0, stdio.c_str(), O_RDWR | O_NOCTTY, 0);
        posix_spawn_file_actions_adddup2(&actions, out >= 0 ? out : 0, 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    pid_t pid() const { return pid_; }
    // Its exit status once it ends within `ms`; -1 when it did not.
    int Wait(int ms) {
        for (int waited = 0; pid_ > 0 && waited < ms; waited += 5) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
};

class RxRelay {
public:
    using Clock = std::chrono::steady_clock;

    explicit RxRelay(int senderMaster) : sender_(senderMaster) {
        if (pipe(answers_) != 0) answers_[0] = answers_[1] = -1;
        thread_ = std::thread([this] { Run(); });
    }
    ~RxRelay() {
        stop_ = true;
        thread_.join();
        rx_.reset();
        for (int fd : answers_)
            if (fd >= 0) ::close(fd);
    }
    RxRelay(const RxRelay&) = delete;
    RxRelay& operator=(const RxRelay&) = delete;

    // Starts rx (`args`, in `cwd`) on the far side; its pid, or -1.
    pid_t StartRx(const std::vector<std::string>& args, const std::string& cwd) {
        if (!rxSide_.ok() || answers_[1] < 0) return -1;
        rx_ = std::make_unique<Child>(args, rxSide_.path, cwd, answers_[1]);
        reader_ = rx_->pid();
        return rx_->pid();
    }
    // rx's exit status once it ends within `ms`; -1 when it did not.
    int WaitRx(int ms) { return rx_ ? rx_->Wait(ms) : -1; }
    // The block phase in seconds, once the EOT has been answered.
    std::optional<double> BlockPhaseSeconds() const {
        if (!done_) return std::nullopt;
        return std::chrono::duration<double>(end_ - start_).count();
    }

private:
    static void WriteAll(int fd, const char* data, ssize_t n) {
        while (n > 0) {
            const ssize_t w = ::write(fd, data, static_cast<size_t>(n));
            if (w < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (w <= 0) return;
            data += w;
            n -= w;
        }
    }
    bool ReaderWaitsForInput() const {
        std::ifstream in("/proc/" + std::to_string(reader_.load()) + "/syscall");
        long number = -1;
        std::string fd;
        in >> number >> fd;
        return number == 0 && fd == "0x0";  // read(0, ...)
    }
    void TowardsRx(const char* data, ssize_t n, Clock::time_point now) {
        if (answered_) {
            const auto limit = Clock::now() + std::chrono::milliseconds(50);
            while (reader_ > 0 && !ReaderWaitsForInput() && Clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            answered_ = false;
        }
        for (ssize_t i = 0; i < n; ++i) {
            if (inBlock_ > 0) {
                --inBlock_;
            } else if (data[i] == 0x01) {
                if (!started_) start_ = now;
                started_ = true;
                inBlock_ = 131;
            } else if (data[i] == 0x04 && started_) {
                eotSent_ = true;
            }
        }
        WriteAll(rxSide_.master, data, n);
    }
    void TowardsSender(const char* data, ssize_t n, Clock::time_point now) {
        if (eotSent_ && !done_ && std::find(data, data + n, 0x06) != data + n) {
            end_ = now;
            done_ = true;
        }
        answered_ = true;
        WriteAll(sender_, data, n);
    }
    void Run() {
        char buffer[4096];
        while (!stop_) {
            pollfd p[2] = {{sender_, POLLIN, 0}, {answers_[0], POLLIN, 0}};
            if (poll(p, 2, 20) <= 0) continue;
            const Clock::time_point now = Clock::now();
            if (p[1].revents & POLLIN) {
                const ssize_t n = ::read(answers_[0], buffer, sizeof buffer);
                if (n > 0) TowardsSender(buffer, n, now);
            }
            if (p[0].revents & POLLIN) {
                const ssize_t n = ::read(sender_, buffer, sizeof buffer);
                if (n > 0) TowardsRx(buffer, n, now);
            }
            if ((p[0].revents | p[1].revents) & (POLLHUP | POLLERR))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    int sender_;
    Pty rxSide_;
    int answers_[2] = {-1, -1};
    std::unique_ptr<Child> rx_;
    std::atomic<bool> stop_{false};
    std::atomic<pid_t> reader_{-1};
    bool answered_ = false;
    int inBlock_ = 0;
    bool started_ = false;
    bool eotSent_ = false;
    std::atomic<bool> done_{false};
    Clock::time_point start_{}, end_{};
    std::thread thread_;
};

}  // namespace zorvex::testing
