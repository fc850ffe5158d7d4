#include "fuzz/PtyGateway.h"

#include "app/state/AppState.h"
#include "app/state/EventHook.h"
#include "fuzz/FuzzCheck.h"

namespace zorvex::fuzzing {
namespace {

// Far longer than the pseudo-terminal takes to pass bytes from one side to
// the other, far shorter than any time-out of the program.
constexpr auto kQuiet = std::chrono::milliseconds(3);
constexpr auto kDeliveryLimit = std::chrono::milliseconds(200);

}  // namespace

PtyGateway& PtyGateway::Shared() {
    static PtyGateway gateway;
    return gateway;
}

PtyGateway::PtyGateway() {
    ZV_FUZZ_CHECK(pty_.ok() && pty_.Link("COM" + std::to_string(kPort)), "no pseudo-terminal");
    EventHook::Install([this] { Pump(); });
}

PtyGateway::~PtyGateway() { EventHook::Install({}); }

void PtyGateway::Script(std::vector<size_t> requestLengths, std::vector<std::string> replies) {
    // What the program sent after the last exchange's end.
    Collect();
    AppState().ComPortNumber = kPort;
    requestLengths_ = std::move(requestLengths);
    replies_ = std::move(replies);
    answered_ = 0;
    requestEnd_ = requestLengths_.empty() ? 0 : requestLengths_[0];
    received_.clear();
    lastWaiting_ = 0;
    lastChange_ = std::chrono::steady_clock::now();
}

const std::string& PtyGateway::Received() {
    // The last bytes written may still be on their way to this side.
    const auto end = std::chrono::steady_clock::now() + kQuiet;
    while (std::chrono::steady_clock::now() < end) Collect();
    return received_;
}

void PtyGateway::Collect() {
    char buffer[4096];
    for (;;) {
        pollfd p{pty_.master(), POLLIN, 0};
        if (poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return;
        const ssize_t n = ::read(pty_.master(), buffer, sizeof buffer);
        if (n <= 0) return;
        received_.append(buffer, static_cast<size_t>(n));
        lastChange_ = std::chrono::steady_clock::now();
    }
}

int PtyGateway::SlaveWaiting() const {
    int waiting = 0;
    if (ioctl(pty_.slave(), FIONREAD, &waiting) != 0) return 0;
    return waiting;
}

void PtyGateway::Send(const std::string& bytes) {
    const int before = SlaveWaiting();
    pty_.Send(bytes);
    // Returns once the program's side can read all of it.
    const auto end = std::chrono::steady_clock::now() + kDeliveryLimit;
    while (SlaveWaiting() < before + static_cast<int>(bytes.size()) && std::chrono::steady_clock::now() < end)
        usleep(20);
    lastChange_ = std::chrono::steady_clock::now();
}

void PtyGateway::Pump() {
    Collect();
    while (answered_ < requestLengths_.size() && received_.size() >= requestEnd_) {
        if (answered_ < replies_.size() && !replies_[answered_].empty()) Send(replies_[answered_]);
        ++answered_;
        if (answered_ < requestLengths_.size()) requestEnd_ += requestLengths_[answered_];
    }
    const int waiting = SlaveWaiting();
    if (waiting != lastWaiting_) {
        lastWaiting_ = waiting;
        lastChange_ = std::chrono::steady_clock::now();
    }
    if (waiting == 0 && std::chrono::steady_clock::now() - lastChange_ >= kQuiet) AppState().TimedOut = kTrue;
}

}  // namespace zorvex::fuzzing
