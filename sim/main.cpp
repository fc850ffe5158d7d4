// zorvex-gwsim: plays one gateway on a pseudo-terminal for Zorvex.
//
//   zorvex-gwsim --model TK210|TK230|TKCARD|RM350|RM-HUB
//                [--variant "AB Ethernet, ASCII, DF1"|"AB Ethernet, Modbus"]
//                --link PATH [--log FILE] [--state FILE] [faults]
//
// It publishes the pty's slave side as the symlink PATH once it is ready to
// answer and serves until SIGTERM (or SIGINT), then removes PATH and exits 0.
// With --hangup-after N it closes the pty, removes PATH and exits 0 right
// after the N-th received byte has been taken in (nothing still queued is
// sent). Everything waits in one ppoll(); there is no busy loop. With
// --line-rate what is read reaches the gateway only as fast as it could
// have crossed the line (Input in Port.h), and what it sends leaves as fast;
// a raw firmware stream, which drains at the drain rate under XON/XOFF, is
// taken as it comes.
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Configuration.h"
#include "Gateway.h"
#include "Options.h"
#include "Port.h"
#include "Wire.h"

using namespace gwsim;

namespace {

timespec Timeout(double seconds) {
    if (seconds < 0) seconds = 0;
    timespec ts;
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
    return ts;
}

double Earliest(double a, double b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return a < b ? a : b;
}

}  // namespace

int main(int argc, char** argv) {
    Now();  // the log's clock starts here
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;

    FrameLog log;
    if (!options.logPath.empty() && !log.Open(options.logPath)) {
        std::fprintf(stderr, "zorvex-gwsim: cannot open the log %s\n", options.logPath.c_str());
        return 2;
    }
    Configuration config = Configuration::Starting(options);
    if (!options.statePath.empty()) {
        struct stat st;
        if (stat(options.statePath.c_str(), &st) == 0 && !config.Load(options.statePath, options.model)) {
            std::fprintf(stderr, "zorvex-gwsim: cannot read the state file %s\n", options.statePath.c_str());
            return 2;
        }
        if (!config.Save(options.statePath)) {
            std::fprintf(stderr, "zorvex-gwsim: cannot write the state file %s\n", options.statePath.c_str());
            return 2;
        }
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC);
    signal(SIGPIPE, SIG_IGN);

    Pty pty;
    if (!pty.Open()) return 1;
    const double byteTime = options.lineRate ? 10.0 / options.LinkSpeed() : 0.0;
    Output out(pty.master(), log, byteTime);
    Input in(byteTime);
    Gateway gateway(options, config, out, log);
    if (!pty.Publish(options.linkPath)) {
        pty.Close();
        return 1;
    }

    long received = 0;
    double readPauseUntil = -1;  // after a read error, the master is left alone briefly
    char buffer[4096];
    for (;;) {
        double now = Now();
        const std::string arrived = in.Due(now);
        if (!arrived.empty()) gateway.Receive(arrived, now);
        if (options.hangupAfter >= 0 && received >= options.hangupAfter && in.NextDue() < 0) break;
        gateway.Tick(now);
        const double nextByte = out.Pump(now);
        now = Now();
        double deadline = Earliest(Earliest(nextByte, in.NextDue()), gateway.NextDeadline());
        const bool readPaused = readPauseUntil > now;
        if (readPaused) deadline = Earliest(deadline, readPauseUntil);

        pollfd fds[2];
        fds[0].fd = pty.master();
        fds[0].events = static_cast<short>((readPaused ? 0 : POLLIN) | (out.WantsWritable() ? POLLOUT : 0));
        fds[0].revents = 0;
        fds[1].fd = signalFd;
        fds[1].events = POLLIN;
        fds[1].revents = 0;
        timespec ts = Timeout(deadline - now);
        const int ready = ppoll(fds, 2, deadline < 0 ? nullptr : &ts, nullptr);
        if (ready < 0 && errno != EINTR) {
            std::fprintf(stderr, "zorvex-gwsim: poll failed: %s\n", std::strerror(errno));
            break;
        }
        if (ready <= 0) continue;
        if (fds[1].revents & POLLIN) break;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            std::size_t want = sizeof buffer;
            if (options.hangupAfter >= 0 && static_cast<std::size_t>(options.hangupAfter - received) < want)
                want = static_cast<std::size_t>(options.hangupAfter - received);
            const ssize_t n = read(pty.master(), buffer, want);
            if (n > 0) {
                received += n;
                // A raw firmware stream paces itself (its buffer drains at the
                // drain rate, under XON/XOFF), so it is not held on the line
                // again: the gateway must see it at once to hold it off.
                if (gateway.StreamPacesItself() && in.NextDue() < 0)
                    gateway.Receive(std::string(buffer, static_cast<std::size_t>(n)), Now());
                else
                    in.Arrived(std::string(buffer, static_cast<std::size_t>(n)), Now());
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                readPauseUntil = Now() + 0.02;
            }
        }
    }
    pty.Close();
    return 0;
}
