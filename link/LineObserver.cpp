#include "link/LineObserver.h"

#include "app/state/AppState.h"

namespace zorvex::LineObserver {

namespace detail {
Observer* g_observer = nullptr;
}

Observer* Attach(Observer* observer) {
    Observer* previous = detail::g_observer;
    detail::g_observer = observer;
    return previous;
}

void Report(const LineEvent& event) {
    if (detail::g_observer) detail::g_observer->Observe(event);
}

namespace {

// With an observer attached: an event of the port, stamped now, with the
// fields `fill` sets, reported.
template <typename Fill>
void ReportStamped(int32_t port, Event event, Fill fill) {
    if (!Attached()) return;
    LineEvent e;
    e.time = Clock::now();
    e.port = port;
    e.event = event;
    fill(e);
    Report(e);
}

}  // namespace

void ReportLine(int32_t port, Event event, int32_t result, const std::string& text, bool flowControl) {
    ReportStamped(port, event, [&](LineEvent& e) {
        e.result = result;
        e.text = text;
        e.flowControl = flowControl;
        if (event == Event::Open) e.model = AppState().ModelName;
    });
}

void ReportBytes(int32_t port, Event event, const std::string& bytes, int32_t result) {
    ReportStamped(port, event, [&](LineEvent& e) {
        e.bytes = bytes;
        e.result = result;
    });
}

void WaitStarted(int32_t port, const std::string& what, int32_t limitMs) {
    ReportStamped(port, Event::WaitStart, [&](LineEvent& e) {
        e.text = what;
        e.limitMs = limitMs;
    });
}

void WaitEnded(int32_t port, const std::string& what, WaitOutcome outcome) {
    ReportStamped(port, Event::WaitEnd, [&](LineEvent& e) {
        e.text = what;
        e.outcome = outcome;
    });
}

}  // namespace zorvex::LineObserver
