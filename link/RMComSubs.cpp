#include "link/RMComSubs.h"

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <cctype>

#include "app/state/AppState.h"
#include "app/state/EventHook.h"
#include "app/state/ScreenInterfaces.h"
#include "link/Frames.h"
#include "link/modCOMM.h"

namespace zorvex::RMComSubs {
namespace {

// The longest a wait lets the process sleep between polls: short enough
// that an arriving byte is seen within a couple of milliseconds.
constexpr int kIdleSliceMs = 2;
constexpr int32_t kOfflineMenuBytes = 340;
constexpr int kOfflineProbeMs = 1000;

void StartTimer(QTimer* timer) {
    if (timer) timer->start();  // restarts the count
}

void StopTimer(QTimer* timer) {
    if (timer) timer->stop();
}

// A read failed on a line that has hung up (a removed adapter, a closed
// pseudo-terminal): nothing can arrive any more, so the wait ends now with
// its time-out's result.
bool EndedByHangUp(int32_t result, int32_t port) {
    if (result >= 0 || !modCOMM::CommHungUp(port)) return false;
    AppState().TimedOut = kTrue;
    return true;
}

// A poll found nothing: sleep until the port is readable (at most 2 ms).
void IdleAfterEmptyPoll(int32_t result, int32_t port) {
    if (result <= 0 && AppState().TimedOut == 0) modCOMM::CommWaitReadable(port, kIdleSliceMs);
}

// Reads into `buffer` until it holds `count` bytes or the timer fired;
// true when the count was reached.
bool Collect(std::string& buffer, int32_t count) {
    AppStateRecord& s = AppState();
    int32_t got = 0;
    std::string data;
    while (got < count && s.TimedOut == 0) {
        int32_t port = s.ComPortNumber;
        const int32_t result = modCOMM::CommRead(port, data, count - got);
        if (EndedByHangUp(result, port)) break;
        // A failed read (-1) brings nothing, so it adds nothing to the count.
        if (result > 0) {
            buffer += data;
            got += result;
        }
        EventHook::Yield();
        if (got < count) IdleAfterEmptyPoll(result, port);
    }
    return got >= count;
}

bool ContainsNoCase(const std::string& text, const std::string& phrase) {
    auto equal = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), phrase.begin(), phrase.end(), equal) != text.end();
}

}  // namespace

int16_t WaitForAck(TimedScreen& screen) {
    AppStateRecord& s = AppState();
    QTimer* timer = screen.TimeOutTmr();
    s.TimedOut = 0;
    StartTimer(timer);
    bool acknowledged = false;
    std::string data;
    while (!acknowledged && s.TimedOut == 0) {
        data.clear();
        int32_t port = s.ComPortNumber;
        const int32_t result = modCOMM::CommRead(port, data, 1);
        if (EndedByHangUp(result, port)) break;
        acknowledged = !data.empty() && static_cast<unsigned char>(data.back()) == Frames::kAck;
        EventHook::Yield();
        if (!acknowledged) IdleAfterEmptyPoll(result, port);
    }
    StopTimer(timer);
    // An acknowledgement that came in is one, even when the timer fired in
    // the yield right after it.
    return acknowledged ? 0 : s.TimedOut;
}

int32_t ReadBytes(std::string& buffer, int32_t count, TimedScreen& screen) {
    AppStateRecord& s = AppState();
    QTimer* timer = screen.TimeOutTmr();
    s.TimedOut = 0;
    StartTimer(timer);
    const bool complete = Collect(buffer, count);
    StopTimer(timer);
    if (complete) return std::max<int32_t>(count, 0);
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
    timer.start();
    std::string text;
    const bool complete = Collect(text, kOfflineMenuBytes);
    timer.stop();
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
