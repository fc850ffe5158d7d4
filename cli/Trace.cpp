/*
 * Feeds the line's events through a decoder and writes each finished unit to standard error or to
 * a capture file. The Trace object's lifetime bounds the recording.
 */
#include "cli/Trace.h"

#include <iostream>

#include "link/LineObserver.h"
#include "maintenance/Capture.h"
#include "maintenance/Traffic.h"

namespace zorvex::Cli {

struct Trace::Impl : LineObserver::Observer {
    // The decoder's callback holds this object's address, so an Impl must not move; handing over
    // the unique_ptr leaves it in place.
    Impl() : decoder([this](const Traffic::Unit& unit) { Take(unit); }) {}
    void Observe(const LineObserver::LineEvent& event) override { decoder.Feed(event); }
    void Take(const Traffic::Unit& unit) {
        if (toText)
            std::cerr << Traffic::Row(unit) << std::endl;
        else
            capture.Add(unit);
    }
    bool toText = false;
    Capture::File capture;
    Traffic::Decoder decoder;
    LineObserver::Observer* previous = nullptr;
};

std::unique_ptr<Trace> Trace::Start(const std::string& where, std::string& problem) {
    auto impl = std::make_unique<Impl>();
    impl->toText = where == "-";
    if (!impl->toText && !impl->capture.Open(where)) {
        problem = "cannot write the trace " + where;
        return nullptr;
    }
    // Attached last, so a capture that fails to open leaves the earlier observer untouched.
    impl->previous = LineObserver::Attach(impl.get());
    return std::unique_ptr<Trace>(new Trace(std::move(impl)));
}

Trace::Trace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Trace::~Trace() {
    // Finish can still hand a unit to Take, so it must come before the capture is closed.
    impl_->decoder.Finish();
    LineObserver::Attach(impl_->previous);
    if (!impl_->toText && !impl_->capture.Close())
        std::cerr << "zorvex-cli: the trace was not written whole" << std::endl;
}

}  // namespace zorvex::Cli
