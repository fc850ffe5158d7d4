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
// --line-rate the simulator is the line and the PC's UART as well: what the
// program writes is read at once into the PC's transmit queue (Input in
// Port.h), from which each byte takes 10 bits at the link speed to reach
// the gateway, and what the gateway sends leaves as slowly. The queue holds
// --tx-queue bytes: with the program's output XON/XOFF on, an XOFF written
// straight to the pty stops the program's writes once more are queued, and
// an XON lets them go on once it has drained back to that. The
// gateway's own XOFF and XON cross the line and stop and resume the queue,
// as a PC's UART does. The log notes ("pc ...") what was written and how
// much was queued, every hold, every change of the program's flow control,
// and at the end the largest backlog.
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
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
    // A line delivers each byte on time: the kernel's default 50 us of timer
    // slack on every wake would add up to the simulator's own lateness.
    prctl(PR_SET_TIMERSLACK, 1UL);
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

    // The PC's side of the line (--line-rate only).
    const bool paced = options.lineRate;
    const std::size_t queueHigh = static_cast<std::size_t>(options.txQueue);
    bool pcFlow = false;      // the program has output XON/XOFF on
    bool writerHeld = false;  // the queue model's XOFF holds the program's writes
    auto note = [&log](const std::string& text) { log.Note(text); };
    auto backlogText = [&in] { return "backlog " + std::to_string(in.Backlog()); };
    // The gateway's XOFF/XON reach a PC that honours them.
    out.InterceptFlow([&](unsigned char b, double now) {
        if (!pcFlow) return false;
        in.Hold(b == 0x13, now);
        note(std::string(b == 0x13 ? "held by XOFF " : "resumed by XON ") + backlogText());
        return true;
    });
    auto writeControl = [&pty](char c) { return write(pty.master(), &c, 1) == 1; };
    // Follows the program's flow control and keeps its queue within bounds.
    auto modelQueue = [&] {
        if (!paced) return;
        const bool flow = pty.OutputXonXoff();
        if (flow != pcFlow) {
            pcFlow = flow;
            note(std::string("flow-control ") + (flow ? "on " : "off ") + backlogText());
            if (!flow) {
                writerHeld = false;  // the tty lets the writer go by itself
                in.Hold(false, Now());
            }
        }
        if (pcFlow && !writerHeld && in.Backlog() > queueHigh && writeControl('\x13')) {
            writerHeld = true;
            note("xoff " + backlogText());
        } else if (writerHeld && in.Backlog() <= queueHigh && writeControl('\x11')) {
            writerHeld = false;
            note("xon " + backlogText());
        }
    };
    Gateway gateway(options, config, out, log);
    if (!pty.Publish(options.linkPath)) {
        pty.Close();
        return 1;
    }

    long received = 0;
    double readPauseUntil = -1;  // after a read error, the master is left alone briefly
    char buffer[4096];
    for (;;) {
        modelQueue();
        double now = Now();
        const std::string arrived = in.Due(now);
        if (!arrived.empty()) gateway.Receive(arrived, now);
        if (options.hangupAfter >= 0 && received >= options.hangupAfter && in.NextDue() < 0) break;
        gateway.Tick(now);
        const double nextByte = out.Pump(now);
        gateway.WriteStateWhenIdle();
        now = Now();
        double deadline = Earliest(Earliest(nextByte, in.NextDue()), gateway.NextDeadline());
        const bool readPaused = readPauseUntil > now;
        if (readPaused) deadline = Earliest(deadline, readPauseUntil);
        // The program's flow control is read from the pty's settings, which
        // wake no one: with a line it is looked at every 10 ms at least.
        if (paced) deadline = Earliest(deadline, now + 0.01);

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
                in.Arrived(std::string(buffer, static_cast<std::size_t>(n)), Now());
                if (paced) note("wrote " + std::to_string(n) + " " + backlogText());
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                readPauseUntil = Now() + 0.02;
            }
        }
    }
    if (paced) note("largest backlog " + std::to_string(in.LargestBacklog()));
    pty.Close();
    return 0;
}
