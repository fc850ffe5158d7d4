#pragma once
// Reception: wait for an acknowledgement, read a given number of bytes,
// probe for the gateway's offline menu. Each wait is bounded by the
// screen's TimeOutTmr (started when the wait begins, stopped when it ends)
// and yields to the GUI event loop while it polls; a poll that finds
// nothing lets the process sleep until the port is readable (at most 2 ms).
// A line that has hung up (modCOMM::CommHungUp) ends a wait at once, as its
// time-out would (TimedOut -1, the same result); bytes that arrived before
// the hang-up are taken first.
#include <cstdint>
#include <string>

class QObject;
class QTimer;

namespace zorvex {
class TimedScreen;

namespace RMComSubs {

// 0 when 0x06 arrived, -1 on time-out. Other bytes are read one at a time
// and dropped.
int16_t WaitForAck(TimedScreen& screen);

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
