#pragma once
// Reception: wait for an acknowledgement, read a given number of bytes,
// probe for the gateway's offline menu. Each wait is bounded by the
// screen's TimeOutTmr (started when the wait begins, stopped when it ends)
// and yields to the GUI event loop while it polls; a poll that finds
// nothing sleeps in the event loop until the port is readable, a timer
// falls due (the TimeOutTmr among them) or the user acts: a silent wait
// wakes only for those, never on a fixed slice. A line that has hung up
// (modCOMM::CommHungUp), or a port whose open failed (a server that refused
// or cannot be reached), ends a wait at once, as its time-out would
// (TimedOut -1, the same result); bytes that arrived before the hang-up are
// taken first.
//
// Every wait on the gateway, here and in the Xmodem sender, runs the one
// loop Wait(PortWait): what it is called, its limit, how it is bounded and
// how it ended are all in one place.
#include <cstdint>
#include <functional>
#include <string>

class QObject;
class QTimer;

namespace zorvex {
class TimedScreen;

namespace RMComSubs {

// How a wait ended.
enum class WaitEnd { Satisfied, TimedOut, HungUp };

// One wait on AppState's port.
struct PortWait {
    const char* name = "";  // "WaitForAck", "ReadBytes", "ProbeOfflineManager", "WaitForByte"
    int limitMs = 0;        // the bound: the timer's interval, or the deadline's length
    // By default AppState's TimedOut ends the wait: the timer's tick sets it
    // (the wait starts and stops the timer; without one, whatever sets the
    // flag ends it). With `deadline` the wait ends limitMs after its count
    // started instead.
    QTimer* timer = nullptr;
    bool deadline = false;
    // The count starts once everything written has crossed the line
    // (modCOMM::CommLineBusyMs is 0); until then the wait reads but its
    // limit does not run.
    bool countFromLineIdle = false;
    // A limit that ran out in the pass that brought what the wait waited for
    // wins (TimedOut) instead of the bytes.
    bool limitWins = false;
    // Bytes the next read asks for (at least 1).
    std::function<int32_t()> wanted;
    // Takes what a read brought; true when the wait has what it waited for.
    std::function<bool(const std::string&)> take;
};

// Runs `wait`: reads, hands the bytes to `take`, yields; sleeps while the
// line brings nothing. A TimedOut-bounded wait sets TimedOut to 0 first and to
// -1 when it ends by a hang-up. Never fails otherwise.
WaitEnd Wait(const PortWait& wait);

// 0 when 0x06 arrived, -1 on time-out. Other bytes are read one at a time
// and dropped.
int16_t WaitForAck(TimedScreen& screen);

// WaitForAck whose TimeOutTmr starts only once every byte written has
// crossed the line (its wire time, then the port's output queue empty):
// the wait after a stream, which a USB adapter may still be sending when
// the last write returns. An acknowledgement that comes earlier still ends
// it at once.
int16_t WaitForAckOnceSent(TimedScreen& screen);

// Appends to `buffer` until `count` bytes arrived (returns count) or the
// timer fired (returns -1; the buffer holds what did arrive).
int32_t ReadBytes(std::string& buffer, int32_t count, TimedScreen& screen);

// -1 when the offline menu answered ESC with at least 340 bytes containing
// "Offline Manager" (any letter case) within a second, 0 otherwise. Leaves
// the port open. A port another screen holds (CommOpen -1) gets nothing
// written or purged: 0 at once.
int16_t ProbeOfflineManager(QTimer& timer);

// Makes a precise single-purpose TimeOutTmr: objectName "TimeOutTmr",
// Qt::PreciseTimer, `intervalMs`, timeout sets AppState().TimedOut to -1.
// Owned by `parent`.
QTimer* MakeTimeOutTimer(class QObject* parent, int intervalMs);

}  // namespace RMComSubs
}  // namespace zorvex
