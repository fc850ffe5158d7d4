#pragma once
// Runs the event loop until `done` holds or `ms` milliseconds have passed;
// whether it holds at the end.
#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <thread>

namespace zorvex::testing {

inline bool PumpUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

}  // namespace zorvex::testing
