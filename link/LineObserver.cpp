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

void ReportLine(int32_t port, Event event, int32_t result, const std::string& text, bool flowControl) {
    if (!Attached()) return;
    LineEvent e;
    e.time = Clock::now();
    e.port = port;
    e.event = event;
    e.result = result;
    e.text = text;
    e.flowControl = flowControl;
    if (event == Event::Open) e.model = AppState().ModelName;
    Report(e);
}

void ReportBytes(int32_t port, Event event, const std::string& bytes, int32_t result) {
    if (!Attached()) return;
    LineEvent e;
    e.time = Clock::now();
    e.port = port;
    e.event = event;
    e.bytes = bytes;
    e.result = result;
    Report(e);
}

void WaitStarted(int32_t port, const std::string& what, int32_t limitMs) {
    if (!Attached()) return;
    LineEvent e;
    e.time = Clock::now();
    e.port = port;
    e.event = Event::WaitStart;
    e.text = what;
    e.limitMs = limitMs;
    Report(e);
}

void WaitEnded(int32_t port, const std::string& what, WaitOutcome outcome) {
    if (!Attached()) return;
    LineEvent e;
    e.time = Clock::now();
    e.port = port;
    e.event = Event::WaitEnd;
    e.text = what;
    e.outcome = outcome;
    Report(e);
}

}  // namespace zorvex::LineObserver
