// bench-link: what a wait on the gateway costs and how soon it sees the
// acknowledgement. Makes its own pseudo-terminal pair, publishes the slave
// as COM5 in a temporary ZORVEX_PORT_DIR and plays the gateway on the
// master side from a thread. Prints, one figure a line:
//   wait_cpu_percent: process CPU time over wall time during a 27.4 s
//                     WaitForAck that no acknowledgement ends (a TK210
//                     download's time-out), as a percentage of one core
//   wait_wakeups_per_s: how often the waiting thread woke in that wait (its
//                     voluntary context switches) per second
//   ack_latency_p50_ms, ack_latency_p99_ms: from the gateway writing 0x06
//                     to WaitForAck returning, over 200 exchanges
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/helpers/AppHooks.h"
#include "app/state/AppState.h"
#include "app/state/ScreenInterfaces.h"
#include "link/RMComSubs.h"
#include "link/modCOMM.h"
#include "models/registry/RegisterModels.h"
#include "tests/link/PtyPair.h"

using namespace zorvex;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kExchanges = 200;
constexpr int kSilentWaitMs = 27400;
constexpr int kAnsweredWaitMs = 3000;

struct BenchScreen : TimedScreen {
    explicit BenchScreen(int intervalMs) : timer(RMComSubs::MakeTimeOutTimer(&owner, intervalMs)) {}
    QTimer* TimeOutTmr() override { return timer; }
    QObject owner;
    QTimer* timer;
};

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Times the calling thread gave up the processor (slept and woke).
long Wakeups() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[index];
}

// The gateway's end: on each request it waits a little (so that the wait
// is idle when the byte comes, at every phase of its sleep), notes the time
// and writes the acknowledgement.
class Gateway {
public:
    explicit Gateway(int master) : master_(master), thread_([this] { Run(); }) {}
    ~Gateway() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void RequestAck() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++requests_;
        wake_.notify_all();
    }
    // The time the last requested acknowledgement was written.
    Clock::time_point WaitWritten() {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return written_ == requests_; });
        return writtenAt_;
    }

private:
    void Run() {
        int served = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || requests_ > served; });
                if (stop_) return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(3000 + 137 * (served % 23)));
            const auto at = Clock::now();
            const char ack = 0x06;
            if (::write(master_, &ack, 1) != 1) return;
            ++served;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                written_ = served;
                writtenAt_ = at;
            }
            wake_.notify_all();
        }
    }

    int master_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int requests_ = 0;
    int written_ = 0;
    Clock::time_point writtenAt_{};
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    zorvex::RegisterModels();
    QCoreApplication app(argc, argv);
    InstallEventLoopHook();

    testing::PtyPair pty;
    if (!pty.ok() || !pty.Link("COM5")) {
        std::perror("pseudo-terminal");
        return 1;
    }

    AppState().ComPortNumber = 5;
    AppState().LinkSpeedText = "19200";
    int32_t port = 5;
    if (modCOMM::CommOpen(port, "COM5", modCOMM::SettingsText("19200")) != 0) {
        std::string text;
        modCOMM::CommErrorText(text);
        std::fprintf(stderr, "%s\n", text.c_str());
        return 1;
    }

    // A silent wait.
    BenchScreen silent(kSilentWaitMs);
    const double cpuStart = CpuSeconds();
    const long wakeStart = Wakeups();
    const auto wallStart = Clock::now();
    const int16_t silentResult = RMComSubs::WaitForAck(silent);
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const double cpu = CpuSeconds() - cpuStart;
    const long wakeups = Wakeups() - wakeStart;
    if (silentResult != -1) std::fprintf(stderr, "the silent wait did not time out\n");

    // Acknowledgements.
    BenchScreen answered(kAnsweredWaitMs);
    std::vector<double> latencies;
    {
        Gateway gateway(pty.master());
        for (int i = 0; i < kExchanges; ++i) {
            gateway.RequestAck();
            const int16_t result = RMComSubs::WaitForAck(answered);
            const auto returned = Clock::now();
            const auto written = gateway.WaitWritten();
            if (result != 0) std::fprintf(stderr, "exchange %d timed out\n", i);
            latencies.push_back(std::chrono::duration<double, std::milli>(returned - written).count());
        }
    }

    modCOMM::CommClose(port);

    std::printf("wait_cpu_percent: %.3f\n", 100.0 * cpu / wall);
    std::printf("wait_wakeups_per_s: %.2f\n", static_cast<double>(wakeups) / wall);
    std::printf("ack_latency_p50_ms: %.3f\n", Percentile(latencies, 0.50));
    std::printf("ack_latency_p99_ms: %.3f\n", Percentile(latencies, 0.99));
    return 0;
}
