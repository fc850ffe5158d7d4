// bench-firmware: the firmware installation against the simulated RM-HUB
// as a line (`zorvex-gwsim --model RM-HUB --line-rate --tx-queue N`: every
// byte takes 10 bits at 19200 bit/s to cross, the PC's transmit queue holds
// N bytes). The sequence runs as the screen runs it (probe, install),
// without a screen. Run by hand; prints, one figure a line:
//   firmware_stream_at_receiver_ratio: the time from the first to the last
//       file byte crossing the simulated line (as the simulator's log
//       stamps them), over bytes x 10 / 19200; 1.0 when the program never
//       let the line go idle, more when it starved it. The worst install.
//   firmware_install_ratio: the whole Install call (A5 FB to the port
//       closed) over the wire time of every byte of it both ways plus the
//       gateway's 1 s erase. The worst install.
//   firmware_installs_ok: K/N, installs that reported success and whose
//       file the simulator holds byte for byte.
//   firmware_largest_backlog_bytes: the most bytes the simulator held in
//       the PC's transmit queue in any install (a pseudo-terminal lets a
//       writer past the queue's XOFF by up to one write).
// The default plan is the full one: 5 installs of a 100 000-byte file at
// --tx-queue 4096 and 5 at 16384, then one of 500 000 bytes at each (about
// 17 minutes of line time). --quick runs one 100 000-byte install at each
// queue size (about 2 minutes); --runs N and --large N set the counts.
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/helpers/AppHooks.h"
#include "app/state/AppState.h"
#include "link/RMComSubs.h"
#include "link/modCOMM.h"
#include "maintenance/FirmwareInstall.h"
#include "models/registry/RegisterModels.h"
#include "tests/maintenance/FirmwareFile.h"
#include "tests/support/Files.h"
#include "tests/support/SimProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCom = 9;
constexpr double kByteSeconds = 10.0 / 19200;
constexpr double kEraseSeconds = 1.0;
// On the line besides the file: A5 FB, the two erase acknowledgements, the
// final 0x06, A5 A5.
constexpr size_t kExchangeBytes = 2 + 2 + 1 + 2;

struct BenchScreen : zorvex::FirmwareScreen {
    QTimer* timeOut = zorvex::RMComSubs::MakeTimeOutTimer(nullptr, 3000);
    QTimer erase;
    int progress = 0;
    BenchScreen() {
        QObject::connect(&erase, &QTimer::timeout, [this] { zorvex::FirmwareInstall::EraseTick(*this); });
    }
    ~BenchScreen() override { delete timeOut; }
    QTimer* TimeOutTmr() override { return timeOut; }
    QTimer* FirmEraseTmr() override { return &erase; }
    void ShowProgressInfo(const std::string&) override {}
    void ShowProgress(int value) override { progress = value; }
    int Progress() const override { return progress; }
    bool CancelAnswered() const override { return false; }
};

struct Install {
    bool ok = false;
    double streamRatio = 0;
    double installRatio = 0;
    long largestBacklog = 0;
};

// From the simulator's log: the stream's rx runs (after the erase
// acknowledgements, before A5 A5), each stamped when its last byte crossed;
// and the largest backlog it noted.
bool ReadLog(const std::vector<std::string>& lines, size_t fileBytes, double& firstStart, double& lastEnd,
             long& largest) {
    bool streaming = false;
    size_t bytes = 0;
    firstStart = lastEnd = -1;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        double t = 0;
        std::string direction;
        fields >> t >> direction;
        std::string rest;
        std::getline(fields, rest);
        if (direction == "tx" && rest == " 06 06") streaming = true;
        if (direction == "pc" && rest.rfind(" largest backlog ", 0) == 0) largest = std::atol(rest.c_str() + 17);
        if (!streaming || direction != "rx" || rest == " A5 A5") continue;
        const size_t run = rest.size() / 3;
        if (firstStart < 0) firstStart = t - static_cast<double>(run) * kByteSeconds;
        lastEnd = t;
        bytes += run;
        if (bytes >= fileBytes) streaming = false;
    }
    return firstStart >= 0 && bytes == fileBytes;
}

Install RunOnce(const std::string& file, const char* txQueue) {
    Install result;
    const std::string out = "/tmp/bench-firmware-" + std::to_string(getpid()) + ".out";
    std::remove(out.c_str());
    zorvex::testing::SimProcess sim({"--model", "RM-HUB", "--line-rate", "--tx-queue", txQueue, "--firmware-out", out},
                                    kCom);
    if (!sim.Start()) {
        std::fprintf(stderr, "bench-firmware: the simulator did not start\n");
        return result;
    }
    BenchScreen screen;
    zorvex::AppStateRecord& s = zorvex::AppState();
    s.ModelName = "RM-HUB";
    s.LinkSpeedText = "19200";
    s.ComPortNumber = kCom;
    if (zorvex::RMComSubs::ProbeOfflineManager(*screen.TimeOutTmr()) != zorvex::kTrue) {
        std::fprintf(stderr, "bench-firmware: the simulator did not answer the probe\n");
        return result;
    }
    const auto start = Clock::now();
    const auto outcome = zorvex::FirmwareInstall::Install(file, screen);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the simulator writes its output
    sim.Stop();
    double firstStart = 0, lastEnd = 0;
    const bool logged = ReadLog(sim.LogLines(), file.size(), firstStart, lastEnd, result.largestBacklog);
    const bool intact = zorvex::testing::ReadFileBytes(out) == file;
    std::remove(out.c_str());
    result.ok = outcome == zorvex::FirmwareInstall::Outcome::Installed && intact;
    if (!result.ok)
        std::fprintf(stderr, "bench-firmware: install failed (outcome %d, file %s)\n", static_cast<int>(outcome),
                     intact ? "intact" : "not as sent");
    const double wire = static_cast<double>(file.size()) * kByteSeconds;
    if (logged) result.streamRatio = (lastEnd - firstStart) / wire;
    result.installRatio = took / (wire + kExchangeBytes * kByteSeconds + kEraseSeconds);
    std::fprintf(stderr, "  %zu bytes, queue %s: %s, stream %.4f, install %.4f, backlog %ld\n", file.size(), txQueue,
                 result.ok ? "ok" : "FAILED", result.streamRatio, result.installRatio, result.largestBacklog);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    zorvex::RegisterModels();
    QCoreApplication app(argc, argv);
    zorvex::InstallEventLoopHook();
    int runs = 5, large = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quick") {
            runs = 1;
            large = 0;
        } else if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--large" && i + 1 < argc) {
            large = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: bench-firmware [--quick] [--runs N] [--large N]\n");
            return 2;
        }
    }
    struct Plan {
        size_t bytes;
        const char* queue;
        int count;
    };
    const std::vector<Plan> plan = {
        {100000, "4096", runs}, {100000, "16384", runs}, {500000, "4096", large}, {500000, "16384", large}};
    int ok = 0, total = 0;
    double streamWorst = 0, installWorst = 0;
    long backlog = 0;
    for (const Plan& p : plan) {
        const std::string file = zorvex::testing::FirmwareBytes(p.bytes);
        for (int i = 0; i < p.count; ++i) {
            const Install r = RunOnce(file, p.queue);
            ++total;
            if (r.ok) ++ok;
            streamWorst = std::max(streamWorst, r.streamRatio);
            installWorst = std::max(installWorst, r.installRatio);
            backlog = std::max(backlog, r.largestBacklog);
        }
    }
    std::printf("firmware_stream_at_receiver_ratio: %.4f\n", streamWorst);
    std::printf("firmware_install_ratio: %.4f\n", installWorst);
    std::printf("firmware_installs_ok: %d/%d\n", ok, total);
    std::printf("firmware_largest_backlog_bytes: %ld\n", backlog);
    return ok == total ? 0 : 1;
}
