// bench-firmware: the firmware installation against the simulated RM-HUB.
// Run by hand, no arguments; prints
//   firmware_stream_ratio: R
// R is the wall time from the first file byte on the line to the final 0x06
// (both as the simulator logs them), over the time the simulator needs to
// drain the file at its rate (100 000 bytes at 1920 bytes a second, the
// link speed): 1.00 means the stream never kept the gateway waiting.
// `zorvex-gwsim --model RM-HUB --line-rate` plays the gateway; the sequence
// runs as the screen runs it (probe, install), without a screen.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "tests/maintenance/FirmwareFile.h"

namespace {

constexpr int32_t kPort = 9;
constexpr size_t kFileBytes = 100000;
constexpr double kDrainBytesPerSecond = 19200 / 10.0;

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

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The simulator beside this program.
std::string SimulatorPath() {
    return (std::filesystem::canonical("/proc/self/exe").parent_path() / "zorvex-gwsim").string();
}

pid_t StartSimulator(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Log times: the first file byte received after A5 FB, the last 0x06 sent.
bool StreamTimes(const std::string& log, double& first, double& acknowledged) {
    std::istringstream lines(log);
    std::string line;
    bool commanded = false;
    first = acknowledged = -1;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        double t = 0;
        std::string direction, byte;
        std::string more;
        fields >> t >> direction >> byte;
        const bool oneByte = !(fields >> more);
        if (direction == "rx" && byte == "A5" && line.find("rx A5 FB") != std::string::npos) commanded = true;
        if (commanded && first < 0 && direction == "rx" && byte == "3A") first = t;
        if (first >= 0 && direction == "tx" && byte == "06" && oneByte) acknowledged = t;
    }
    return first >= 0 && acknowledged > first;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    zorvex::InstallEventLoopHook();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bench-firmware-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string link = (dir / ("COM" + std::to_string(kPort))).string();
    const std::string log = (dir / "sim.log").string();
    const std::string out = (dir / "firmware.out").string();
    const pid_t sim = StartSimulator(
        {SimulatorPath(), "--model", "RM-HUB", "--line-rate", "--link", link, "--log", log, "--firmware-out", out});
    for (int i = 0; i < 500 && !std::filesystem::exists(link); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("ZORVEX_PORT_DIR", dir.c_str(), 1);

    zorvex::AppStateRecord& s = zorvex::AppState();
    s.ModelName = "RM-HUB";
    s.LinkSpeedText = "19200";
    s.ComPortNumber = kPort;
    const std::string file = zorvex::testing::FirmwareBytes(kFileBytes);

    BenchScreen screen;
    int status = 1;
    if (zorvex::RMComSubs::ProbeOfflineManager(*screen.TimeOutTmr()) != zorvex::kTrue) {
        std::fprintf(stderr, "bench-firmware: the simulator did not answer the probe\n");
    } else {
        const auto outcome = zorvex::FirmwareInstall::Install(file, screen);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the simulator writes its output
        double first = 0, acknowledged = 0;
        if (outcome != zorvex::FirmwareInstall::Outcome::Installed || ReadFile(out) != file) {
            std::fprintf(stderr, "bench-firmware: the installation failed (outcome %d)\n", static_cast<int>(outcome));
        } else if (!StreamTimes(ReadFile(log), first, acknowledged)) {
            std::fprintf(stderr, "bench-firmware: the simulator's log shows no stream\n");
        } else {
            const double ideal = static_cast<double>(kFileBytes) / kDrainBytesPerSecond;
            std::printf("firmware_stream_ratio: %.3f\n", (acknowledged - first) / ideal);
            status = 0;
        }
    }
    kill(sim, SIGTERM);
    waitpid(sim, nullptr, 0);
    if (status == 0)
        std::filesystem::remove_all(dir);
    else
        std::fprintf(stderr, "bench-firmware: the simulator's log is kept in %s\n", log.c_str());
    return status;
}
