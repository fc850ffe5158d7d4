#include "app/state/EventHook.h"

#include <poll.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace zorvex::EventHook {
namespace {

// Without a sleep hook: short enough that a harness whose yield plays the
// gateway is answered at once.
constexpr int kFallbackSliceMs = 2;

struct Hooks {
    std::function<void()> yield;
    std::function<void(int, Ready, int)> sleep;
};

Hooks& Installed() {
    static Hooks hooks;
    return hooks;
}

void PollSleep(int fd, Ready ready, int maxMs) {
    pollfd p{fd, static_cast<short>(ready == Ready::Readable ? POLLIN : POLLOUT), 0};
    poll(fd >= 0 ? &p : nullptr, fd >= 0 ? 1 : 0, maxMs);
}

// One pass of the event loop that waits for an event: the descriptor's
// notifier, the bound, any timer of the program or the user.
void QtSleep(int fd, Ready ready, int maxMs) {
    QTimer bound;
    bound.setSingleShot(true);
    bound.setTimerType(Qt::PreciseTimer);
    bound.start(maxMs);
    QSocketNotifier* notifier = nullptr;
    if (fd >= 0)
        notifier =
            new QSocketNotifier(fd, ready == Ready::Readable ? QSocketNotifier::Read : QSocketNotifier::Write, &bound);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    delete notifier;
}

}  // namespace

void Install(std::function<void()> yield) { Installed() = Hooks{std::move(yield), {}}; }

void InstallSleep(std::function<void(int fd, Ready ready, int maxMs)> sleep) { Installed().sleep = std::move(sleep); }

void InstallQtEventLoop() {
    Install([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
    InstallSleep(QtSleep);
}

void Yield() {
    if (Installed().yield) Installed().yield();
}

void Sleep(int fd, Ready ready, int maxMs) {
    maxMs = std::max(maxMs, 0);
    if (Installed().sleep)
        Installed().sleep(fd, ready, maxMs);
    else
        PollSleep(fd, ready, std::min(maxMs, kFallbackSliceMs));
}

}  // namespace zorvex::EventHook
