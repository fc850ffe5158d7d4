#include "link/RMComSubs.h"

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <chrono>

#include "app/state/AppState.h"
#include "app/state/EventHook.h"
#include "app/state/ScreenInterfaces.h"
#include "link/Frames.h"
#include "link/LineObserver.h"
#include "link/modCOMM.h"

namespace zorvex::RMComSubs {
namespace {

constexpr int32_t kOfflineMenuBytes = 340;
constexpr int kOfflineProbeMs = 1000;
// The longest a wait sleeps at once when nothing else bounds it (a wait
// without a timer, or one whose count has not started).
constexpr int kLongestSleepMs = 1000;
// A timer-bounded wait's sleep lasts a little beyond the timer, so that the
// timer itself (not the sleep's bound) is what wakes it.
constexpr int kPastTimerMs = 5;

using Clock = std::chrono::steady_clock;

// Reads into `buffer` until it holds `count` bytes or `timer` fired; true
// when the count was reached.
bool Collect(const char* name, std::string& buffer, int32_t count, QTimer* timer) {
    if (count <= 0) return true;
    int32_t got = 0;
    PortWait wait;
    wait.name = name;
    wait.limitMs = timer ? timer->interval() : 0;
    wait.timer = timer;
    wait.wanted = [&] { return count - got; };
    wait.take = [&](const std::string& data) {
        buffer += data;
        got += static_cast<int32_t>(data.size());
        return got >= count;
    };
    return Wait(wait) == WaitEnd::Satisfied;
}

int16_t WaitForAckWith(TimedScreen& screen, bool countFromLineIdle) {
    PortWait wait;
    wait.name = "WaitForAck";
    wait.timer = screen.TimeOutTmr();
    wait.limitMs = wait.timer ? wait.timer->interval() : 0;
    wait.countFromLineIdle = countFromLineIdle;
    wait.wanted = [] { return 1; };
    wait.take = [](const std::string& data) {
        return !data.empty() && static_cast<unsigned char>(data.back()) == Frames::kAck;
    };
    // An acknowledgement that came in is one, even when the timer fired in
    // the yield right after it.
    return Wait(wait) == WaitEnd::Satisfied ? 0 : AppState().TimedOut;
}

// What a wait awaits, as it reports to the line's observer.
std::string Awaited(const PortWait& wait) {
    const std::string name = wait.name;
    if (name == "WaitForAck") return LineObserver::kAwaitAck;
    if (name == "ReadBytes") return std::to_string(wait.wanted()) + " " + LineObserver::kAwaitBytes;
    if (name == "ProbeOfflineManager") return LineObserver::kAwaitOfflineMenu;
    if (name == "WaitForByte") return LineObserver::kAwaitXmodem;
    return name;
}

bool ContainsNoCase(const std::string& text, const std::string& phrase) {
    auto equal = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), phrase.begin(), phrase.end(), equal) != text.end();
}

}  // namespace

WaitEnd Wait(const PortWait& wait) {
    AppStateRecord& s = AppState();
    if (!wait.deadline) s.TimedOut = kFalse;
    // Its start, limit and end go to the line's observer (when one is there).
    const std::string awaited = LineObserver::Attached() ? Awaited(wait) : std::string();
    LineObserver::WaitStarted(s.ComPortNumber, awaited, wait.limitMs);
    bool counting = false;
    Clock::time_point deadline{};
    auto startCount = [&] {
        counting = true;
        if (wait.deadline) {
            deadline = Clock::now() + std::chrono::milliseconds(wait.limitMs);
        } else if (wait.timer) {
            s.TimedOut = kFalse;
            wait.timer->start();  // restarts its count
        }
    };
    auto expired = [&] { return counting && (wait.deadline ? Clock::now() >= deadline : s.TimedOut != 0); };
    if (!wait.countFromLineIdle)
        startCount();
    else if (wait.timer)
        wait.timer->stop();  // it runs once the count starts

    WaitEnd end = WaitEnd::TimedOut;
    std::string data;
    for (;;) {
        int32_t port = s.ComPortNumber;
        if (!counting && modCOMM::CommLineBusyMs(port) == 0) startCount();
        const int32_t result = modCOMM::CommRead(port, data, wait.wanted());
        if (result < 0 && modCOMM::CommHungUp(port)) {
            // Nothing can arrive any more: the wait ends now with its
            // time-out's result.
            end = WaitEnd::HungUp;
            break;
        }
        // A failed read (-1) brings nothing.
        const bool satisfied = result > 0 && wait.take(data);
        EventHook::Yield();
        if (satisfied && !(wait.limitWins && expired())) {
            end = WaitEnd::Satisfied;
            break;
        }
        if (expired() || satisfied) break;
        if (result > 0) continue;  // more may be waiting already
        int sleepMs = kLongestSleepMs;
        if (!counting)
            sleepMs = std::max(1, std::min(modCOMM::CommLineBusyMs(port), kLongestSleepMs));
        else if (!wait.deadline && wait.timer && wait.timer->remainingTime() >= 0)
            sleepMs = std::min(wait.timer->remainingTime() + kPastTimerMs, kLongestSleepMs);
        else if (wait.deadline)
            sleepMs = static_cast<int>(std::clamp<int64_t>(
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count(), 0, kLongestSleepMs));
        modCOMM::CommWaitReadable(port, sleepMs);
    }
    if (!wait.deadline) {
        if (wait.timer) wait.timer->stop();
        if (end == WaitEnd::HungUp) s.TimedOut = kTrue;
    }
    using LineObserver::WaitOutcome;
    LineObserver::WaitEnded(s.ComPortNumber, awaited,
                            end == WaitEnd::Satisfied ? WaitOutcome::Byte
                            : end == WaitEnd::HungUp  ? WaitOutcome::HangUp
                                                      : WaitOutcome::TimeOut);
    return end;
}

int16_t WaitForAck(TimedScreen& screen) { return WaitForAckWith(screen, false); }

int16_t WaitForAckOnceSent(TimedScreen& screen) { return WaitForAckWith(screen, true); }

int32_t ReadBytes(std::string& buffer, int32_t count, TimedScreen& screen) {
    AppState().TimedOut = kFalse;
    if (Collect("ReadBytes", buffer, count, screen.TimeOutTmr())) return std::max<int32_t>(count, 0);
    return -1;
}

int16_t ProbeOfflineManager(QTimer& timer) {
    AppStateRecord& s = AppState();
    s.TimedOut = 0;
    int32_t port = s.ComPortNumber;
    // A port another screen holds is left to it: no ESC, no purge.
    if (modCOMM::CommOpen(port, modCOMM::PortName(port), modCOMM::SettingsText(s.LinkSpeedText)) == modCOMM::kPortInUse)
        return kFalse;
    const int savedInterval = timer.interval();
    timer.setInterval(kOfflineProbeMs);
    modCOMM::CommWrite(port, std::string(1, static_cast<char>(Frames::kOfflineMenuRequest)));
    std::string text;
    const bool complete = Collect("ProbeOfflineManager", text, kOfflineMenuBytes, &timer);
    const bool recognised = complete && ContainsNoCase(text, "Offline Manager");
    timer.setInterval(savedInterval);
    port = s.ComPortNumber;
    modCOMM::CommFlush(port);
    return recognised ? kTrue : kFalse;
}

QTimer* MakeTimeOutTimer(QObject* parent, int intervalMs) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(QStringLiteral("TimeOutTmr"));
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(intervalMs);
    QObject::connect(timer, &QTimer::timeout, [] { AppState().TimedOut = kTrue; });
    return timer;
}

}  // namespace zorvex::RMComSubs
