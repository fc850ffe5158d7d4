/*
 * Carries bytes between the gateway and the program over a pseudo-terminal and models the time
 * they spend on the line. Pty owns both descriptors and the published symlink; Output and Input
 * are separate queues, each with its own lineFree_ that makes bytes cross one after another.
 * Neither queue sleeps: the caller passes in the time, takes what is due and waits until the time
 * returned by Pump or NextDue.
 */
#include "Port.h"

#include <errno.h>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace gwsim {

bool Pty::Open() {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        std::fprintf(stderr, "zorvex-gwsim: openpty failed: %s\n", std::strerror(errno));
        return false;
    }
    termios t{};
    if (tcgetattr(slave_, &t) == 0) {
        // Without raw mode the terminal would echo and translate binary bytes. It also clears
        // IXON, so OutputXonXoff reports false until the program turns flow control on.
        cfmakeraw(&t);
        t.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
        tcsetattr(slave_, TCSANOW, &t);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    return true;
}

bool Pty::Publish(const std::string& path) {
    const char* slaveName = ttyname(slave_);
    if (!slaveName) {
        std::fprintf(stderr, "zorvex-gwsim: no name for the pty slave\n");
        return false;
    }
    // The temporary name is hidden, so that no one listing the folder for
    // COMn entries sees it.
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string temp = dir + "." + base + ".tmp" + std::to_string(getpid());
    // A leftover link of the same name would make symlink fail.
    unlink(temp.c_str());
    // The rename replaces an old link at path in one step, so a reader finds either the old link
    // or the new one. Both names share a folder, as a rename can't cross file systems.
    if (symlink(slaveName, temp.c_str()) != 0 || rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "zorvex-gwsim: cannot publish %s: %s\n", path.c_str(), std::strerror(errno));
        unlink(temp.c_str());
        return false;
    }
    // Set only on success, so Close doesn't remove a path that this object failed to publish.
    link_ = path;
    return true;
}

bool Pty::OutputXonXoff() const {
    termios t{};
    if (slave_ < 0 || tcgetattr(slave_, &t) != 0) return false;
    return (t.c_iflag & IXON) && t.c_cc[VSTART] == 0x11 && t.c_cc[VSTOP] == 0x13;
}

void Pty::Close() {
    if (!link_.empty()) unlink(link_.c_str());
    link_.clear();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    master_ = slave_ = -1;
}

void Output::Send(const std::string& bytes, double delaySeconds) {
    if (bytes.empty()) return;
    queue_.push_back({bytes, 0, Now() + delaySeconds, false});
}

double Output::Pump(double now) {
    blocked_ = false;
    while (!queue_.empty()) {
        Frame& f = queue_.front();
        // Only the front frame is looked at, so a delayed frame also holds back those queued after
        // it.
        if (now < f.notBefore) return f.notBefore;
        // With pacing a byte reaches the program once its 10 bits have
        // crossed: it starts when the line is free (or when it was queued)
        // and is written at the end of its time.
        const double due = byteTime_ > 0 ? (lineFree_ > f.notBefore ? lineFree_ : f.notBefore) + byteTime_ : now;
        if (now < due) return due;
        if (!f.logged) {
            log_.Line("tx", f.bytes);
            f.logged = true;
        }
        std::size_t count = f.bytes.size() - f.sent;
        if (byteTime_ > 0) count = 1;
        const auto b = static_cast<unsigned char>(f.bytes[f.sent]);
        if (byteTime_ > 0 && (b == 0x11 || b == 0x13) && flow_ && flow_(b, now)) {
            // Taken by the PC's UART: it crossed the line, the program never
            // reads it.
            ++f.sent;
            lineFree_ = due;
            if (f.sent >= f.bytes.size()) queue_.pop_front();
            continue;
        }
        const ssize_t n = write(fd_, f.bytes.data() + f.sent, count);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                // The frame stays queued with its position kept. No time can be given for the
                // retry, so WantsWritable tells the caller to poll for POLLOUT instead.
                blocked_ = true;
                return -1;
            }
            queue_.clear();  // the line is gone; nothing more can be sent
            return -1;
        }
        f.sent += static_cast<std::size_t>(n);
        // Counted from due, not from now, so a late wake-up doesn't add up. At 9600 a byte takes
        // about 1.04 ms: a frame queued at 2 s on a free line has bytes due at 2.00104 s and
        // 2.00208 s.
        if (byteTime_ > 0) lineFree_ = due;
        if (f.sent >= f.bytes.size()) queue_.pop_front();
    }
    return -1;
}

void Input::Arrived(const std::string& bytes, double now) {
    for (char b : bytes) queue_.emplace_back(now, b);
    if (queue_.size() > largest_) largest_ = queue_.size();
}

std::string Input::Due(double now) {
    std::string due;
    while (!queue_.empty()) {
        const double start = StartOf(queue_.front().first);
        // With 1 ms a byte and a hold at 10.0005 s, a byte that started at 10.000 s still arrives,
        // while the next would start at 10.001 s and stays queued.
        if (held_ && start >= heldAt_) break;  // had not started when the XOFF came
        const double end = start + byteTime_;
        if (end > now) break;
        due.push_back(queue_.front().second);
        lineFree_ = end;
        queue_.pop_front();
    }
    return due;
}

double Input::NextDue() const {
    if (queue_.empty()) return -1;
    const double start = StartOf(queue_.front().first);
    if (held_ && start >= heldAt_) return -1;
    return start + byteTime_;
}

void Input::Hold(bool held, double now) {
    // A repeated XOFF changes nothing, so heldAt_ keeps the time of the first.
    if (held && !held_) {
        held_ = true;
        heldAt_ = now;
    } else if (!held && held_) {
        held_ = false;
        // Queued bytes start crossing from the resume; otherwise they would count as having
        // crossed during the hold.
        if (lineFree_ < now) lineFree_ = now;
    }
}

}  // namespace gwsim
