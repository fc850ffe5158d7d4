// bench-maintenance: the Xmodem sender against lrzsz's sx, and the
// terminal's append rate. Run by hand, no arguments; prints
//   xmodem_paired_ratio: R  (block phase of our sender / that of sx, taken
//                            pair by pair, median of the pairs)
//   terminal_mb_per_s: T    (TerminalView::Append, 1 MB in 100-byte pieces)
//
// Each sender sends the same 300 000-byte file to `rx -X`. Between the
// sender's pseudo-terminal and rx's sits a relay of our own
// (tests/maintenance/RxRelay.h) that timestamps the first SOH passing
// towards rx and the ACK that answers the EOT; the span between them is the
// block phase (whole-run times would mostly measure rx's start-up, since
// both senders purge the line first). The senders alternate (ours, sx,
// ours, sx ...), so that a change in the machine's load falls on both
// sides of a pair; each pair gives one ratio and the median of 7 pairs is
// printed.
#include <QApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/helpers/AppHooks.h"
#include "app/state/AppState.h"
#include "app/state/ScreenInterfaces.h"
#include "link/modCOMM.h"
#include "maintenance/Xmodem.h"
#include "maintenance/ui/TerminalView.h"
#include "models/registry/RegisterModels.h"
#include "tests/maintenance/RxRelay.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPairs = 7;
constexpr size_t kFileBytes = 300000;
constexpr int32_t kPort = 9;

struct NoProgress : zorvex::OfflineProgressTarget {
    void StartOfflineProgressBar() override {}
    void UpdateOfflineProgressBar(int32_t, int32_t) override {}
    void FinishOfflineProgressBar() override {}
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One transfer to rx; the block phase in seconds, or nothing when the file
// did not arrive intact.
std::optional<double> RunOnce(bool ours, const std::string& dir, const std::string& data) {
    using zorvex::testing::Child;
    zorvex::testing::Pty senderSide;
    if (!senderSide.ok()) return std::nullopt;
    const std::string link = dir + "/COM" + std::to_string(kPort);
    std::filesystem::remove(link);
    std::filesystem::create_symlink(senderSide.path, link);
    std::filesystem::remove(dir + "/received.rom");

    zorvex::testing::RxRelay relay(senderSide.master);
    // rx asks after a second, once the sender has purged its line.
    if (relay.StartRx({"rx", "-X", "-q", "--delay-startup", "1", "received.rom"}, dir) < 0) return std::nullopt;
    bool sent = false;
    if (ours) {
        NoProgress progress;
        sent = zorvex::Xmodem::Send(data, progress).result == 0;
        int32_t port = kPort;
        zorvex::modCOMM::CommClose(port);
    } else {
        Child sx({"sx", "-X", "-q", "sent.rom"}, senderSide.path, dir);
        sent = sx.Wait(120000) == 0;
    }
    const bool rxOk = relay.WaitRx(15000) == 0;
    const std::string got = ReadFile(dir + "/received.rom");
    const bool intact = got.size() >= data.size() && got.compare(0, data.size(), data) == 0;
    if (!sent || !rxOk || !intact) return std::nullopt;
    return relay.BlockPhaseSeconds();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Our sender, then sx, pair after pair; the median of the pairs' ratios.
std::optional<double> PairedRatio(const std::string& dir, const std::string& data) {
    std::vector<double> ratios;
    int failures = 0;
    while (static_cast<int>(ratios.size()) < kPairs && failures < kPairs) {
        const auto ours = RunOnce(true, dir, data);
        const auto sx = RunOnce(false, dir, data);
        if (!ours || !sx) {
            ++failures;
            std::fprintf(stderr, "pair failed (%s)\n", ours ? "sx" : "zorvex");
            continue;
        }
        ratios.push_back(*ours / *sx);
        std::fprintf(stderr, "pair %zu: zorvex %.3f s, sx %.3f s, ratio %.4f\n", ratios.size(), *ours, *sx,
                     ratios.back());
    }
    if (ratios.empty()) return std::nullopt;
    return Median(ratios);
}

double TerminalMegabytesPerSecond() {
    // Gateway-like text: menu lines with CR LF, now and then an edited echo.
    std::string piece;
    const std::string line = "  1) Show Configuration      2) Write New Firmware      3) Exit\r\n";
    std::string feed;
    while (feed.size() < (1u << 20)) {
        feed += line;
        feed += "Select> 2\b \b3\r\n";
    }
    feed.resize(1u << 20);
    zorvex::TerminalView view(nullptr, "Term");
    view.resize(640, 360);
    view.show();
    QApplication::processEvents();
    const Clock::time_point t0 = Clock::now();
    for (size_t at = 0; at < feed.size(); at += 100) view.Append(feed.substr(at, 100));
    QApplication::processEvents();
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    return 1.0 / seconds;
}

}  // namespace

int main(int argc, char** argv) {
    zorvex::RegisterModels();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zorvex::InstallEventLoopHook();

    char pattern[] = "/tmp/zv-bench-XXXXXX";
    const std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
    setenv("ZORVEX_PORT_DIR", dir.c_str(), 1);
    zorvex::AppState().ComPortNumber = kPort;
    zorvex::AppState().LinkSpeedText = "19200";

    std::string data(kFileBytes, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
    std::ofstream(dir + "/sent.rom", std::ios::binary) << data;

    const auto paired = PairedRatio(dir, data);
    if (paired)
        std::printf("xmodem_paired_ratio: %.4f\n", *paired);
    else
        std::printf("xmodem_paired_ratio: failed\n");
    std::printf("terminal_mb_per_s: %.3f\n", TerminalMegabytesPerSecond());
    std::fflush(stdout);

    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return paired ? 0 : 1;
}
