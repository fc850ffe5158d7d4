#pragma once
// LineObserver: the one place that sees the configuration line. The serial
// driver (modCOMM) reports every byte it reads and writes and every line
// event (open, close, settings with output XON/XOFF on or off, purge,
// drain, a hang-up) and, as a wait, a write the device holds (XOFF, a full
// buffer); the waits (RMComSubs, the
// Xmodem sender, and the firmware install through them) report when they
// start, their limit, and how they ended. A time-out is not a line event
// the driver can see, so the waits tell it.
//
// Principles of operation
// -----------------------
// * One observer, optional. Attach sets it (nullptr detaches). With none
//   attached a report is one test of a pointer: the driver builds no event.
// * Plain code, no Qt: the Traffic window and zorvex-cli's --trace share it.
// * Nothing is written anywhere by this module. An observer only records;
//   it never changes what an exchange does (it must not yield, write or
//   touch the port).
// * Time: every event carries the monotonic clock's time when it happened.
// * One thread, as the driver.
//
// Functions
// ---------
// Attach(observer)    sets the observer; returns the one it replaces.
// Attached()          whether one is attached (callers test this before
//                     building an event).
// Report(event)       hands the event to the observer (none: nothing).
// WaitStarted(port, what, limitMs), WaitEnded(port, what, outcome)
//                     the waits' reports, built only when one is attached.
#include <chrono>
#include <cstdint>
#include <string>

namespace zorvex::LineObserver {

using Clock = std::chrono::steady_clock;

enum class Event : uint8_t {
    Open,       // text: the device file; result: CommOpen's (-1 port in use); model: AppState's ModelName
    Close,      // result: CommClose's
    Settings,   // text: the settings text; flowControl: output XON/XOFF on; result
    Purge,      // both queues discarded; result
    Drain,      // the written bytes have left; result
    Read,       // bytes: what CommRead returned
    Write,      // bytes: what went out (all of it, or the part before a failure); result: CommWrite's
    HangUp,     // the line hung up (a read failed on POLLHUP/EIO)
    WaitStart,  // text: what is awaited; limitMs
    WaitEnd,    // text: what was awaited; outcome
};

enum class WaitOutcome : uint8_t { Byte, TimeOut, HangUp, Cancel };

struct LineEvent {
    Clock::time_point time;
    int32_t port = 0;
    Event event = Event::Read;
    std::string bytes;
    std::string text;
    std::string model;
    int32_t result = 0;
    bool flowControl = false;
    int32_t limitMs = 0;
    WaitOutcome outcome = WaitOutcome::Byte;
};

class Observer {
public:
    virtual ~Observer() = default;
    virtual void Observe(const LineEvent& event) = 0;
};

namespace detail {
extern Observer* g_observer;
}

Observer* Attach(Observer* observer);
inline bool Attached() { return detail::g_observer != nullptr; }
void Report(const LineEvent& event);

// Shorthands for the driver and the waits; each does nothing when no
// observer is attached.
void ReportLine(int32_t port, Event event, int32_t result = 0, const std::string& text = std::string(),
                bool flowControl = false);
void ReportBytes(int32_t port, Event event, const std::string& bytes, int32_t result = 0);
void WaitStarted(int32_t port, const std::string& what, int32_t limitMs);
void WaitEnded(int32_t port, const std::string& what, WaitOutcome outcome);

// What the waits report as awaited; the decoder reads the Xmodem one as
// the start of an Xmodem transfer.
inline const char* const kAwaitAck = "0x06";
inline const char* const kAwaitBytes = "bytes";
inline const char* const kAwaitOfflineMenu = "offline menu";
inline const char* const kAwaitXmodem = "Xmodem answer";
inline const char* const kAwaitWritable = "the gateway to take the write";
inline const char* const kAwaitStream = "the gateway to take the file";

}  // namespace zorvex::LineObserver
