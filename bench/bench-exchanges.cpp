// bench-exchanges: every model's upload and download through zorvex-cli
// against the simulator as a line (`zorvex-gwsim --line-rate`: each byte
// takes 10 bits at the model's link speed, 9600 bit/s for the TK210, 19200
// for the others). Each exchange runs as a user runs it, `zorvex-cli upload
// ... --yes` into a file, then `zorvex-cli download ... --yes` of that file,
// five times; side by side, `zorvex-cli --version` measures what starting
// the program costs on this machine. For each exchange:
//   overhead = wall time - the CLI's start - wire time - fixed waits
// where the wire time is every byte both ways (counted from the simulator's
// log of the exchange) at 10 bits a byte, and the fixed waits are the
// RM350's 500 ms pause between its block and image exchanges (the protocol
// asks for it) and the 3 ms the program leaves the other end after each
// sequence before it closes the port (one per sequence; the RM350 runs
// three). Prints, one figure a line (each the median of five runs; the
// wall, wire and fixed times of each exchange go to standard error):
//   exchange_MODEL_upload_overhead_ms, exchange_MODEL_download_overhead_ms
//   fixed_rm350_pause_ms, fixed_settle_ms_per_sequence: the fixed waits
//   cli_start_ms: the median start of zorvex-cli
//   exchange_overhead_ms_max: the largest overhead of them all
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "models/registry/RegisterModels.h"
#include "tests/support/SimProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;
constexpr double kSettleMs = 3;
constexpr double kRm350PauseMs = 500;

struct Model {
    const char* name;     // in the exchange's figure
    const char* model;    // --model
    const char* variant;  // --variant, or nullptr
    int speed;
    int sequences;  // port closes per exchange
    double pauseMs;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs zorvex-cli with `args` (stdin and stdout to /dev/null); its wall time
// in ms, or -1 when it did not exit 0.
double RunCli(const std::vector<std::string>& args, const std::string& portDir) {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("ZORVEX_PORT_DIR", portDir.c_str(), 1);
        freopen("/dev/null", "r", stdin);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        std::vector<char*> argv{const_cast<char*>(ZORVEX_CLI)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(ZORVEX_CLI, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

// Bytes on the line in the log's frame lines from `from` on.
size_t LineBytes(const std::vector<std::string>& lines, size_t from) {
    size_t bytes = 0;
    for (size_t i = from; i < lines.size(); ++i) {
        std::istringstream fields(lines[i]);
        std::string time, direction, byte;
        fields >> time >> direction;
        if (direction != "rx" && direction != "tx") continue;
        while (fields >> byte) ++bytes;
    }
    return bytes;
}

struct Figure {
    double wall = 0, wire = 0, fixed = 0, overhead = 0;
};

}  // namespace

int main() {
    zorvex::RegisterModels();
    const std::vector<Model> models = {
        {"TK210", "TK210", nullptr, 9600, 1, 0},
        {"TK230", "TK230", nullptr, 19200, 1, 0},
        {"TKCARD", "TKCARD", nullptr, 19200, 1, 0},
        {"RM350", "RM350", nullptr, 19200, 3, kRm350PauseMs},
        {"RMHUB_ASCII", "RM-HUB", "AB Ethernet, ASCII, DF1", 19200, 1, 0},
        {"RMHUB_MODBUS", "RM-HUB", "AB Ethernet, Modbus", 19200, 1, 0},
    };
    std::vector<double> starts;
    double worst = 0;
    bool ok = true;
    int com = 20;
    for (const Model& m : models) {
        std::vector<std::string> simArgs = {"--model", m.model, "--line-rate"};
        if (m.variant) simArgs.insert(simArgs.end(), {"--variant", m.variant});
        zorvex::testing::SimProcess sim(simArgs, ++com);
        if (!sim.Start()) {
            std::fprintf(stderr, "bench-exchanges: the %s simulator did not start\n", m.name);
            return 1;
        }
        const std::string port = "COM" + std::to_string(com);
        const std::string file = sim.dir() + "/bench.cfg";
        std::vector<std::string> upload = {"upload", "--model", m.model};
        if (m.variant) upload.insert(upload.end(), {"--variant", m.variant});
        upload.insert(upload.end(), {"--port", port, "-o", file, "--yes"});
        const std::vector<std::string> download = {"download", "--port", port, file, "--yes"};
        const double byteMs = 10000.0 / m.speed;
        const double fixed = m.pauseMs + kSettleMs * m.sequences;
        std::vector<Figure> up, down;
        for (int run = 0; run < kRuns; ++run) {
            starts.push_back(RunCli({"--version"}, sim.dir()));
            for (int way = 0; way < 2; ++way) {
                const size_t before = sim.LogLines().size();
                const double wall = RunCli(way == 0 ? upload : download, sim.dir());
                if (wall < 0) {
                    std::fprintf(stderr, "bench-exchanges: %s %s failed\n", m.name, way == 0 ? "upload" : "download");
                    ok = false;
                    continue;
                }
                Figure f;
                f.wall = wall;
                f.wire = static_cast<double>(LineBytes(sim.LogLines(), before)) * byteMs;
                f.fixed = fixed;
                (way == 0 ? up : down).push_back(f);
            }
        }
        const double start = Median(starts);
        for (int way = 0; way < 2; ++way) {
            std::vector<Figure>& figures = way == 0 ? up : down;
            if (figures.empty()) continue;
            std::vector<double> overheads;
            for (Figure& f : figures) {
                f.overhead = f.wall - start - f.wire - f.fixed;
                overheads.push_back(f.overhead);
            }
            const double overhead = Median(overheads);
            std::vector<double> walls;
            for (const Figure& g : figures) walls.push_back(g.wall);
            const char* wayName = way == 0 ? "upload" : "download";
            std::fprintf(stderr, "%s %s: wall %.1f ms, wire %.1f ms, fixed %.1f ms, overhead %.1f ms\n", m.name,
                         wayName, Median(walls), figures[0].wire, figures[0].fixed, overhead);
            std::printf("exchange_%s_%s_overhead_ms: %.1f\n", m.name, wayName, overhead);
            worst = std::max(worst, overhead);
        }
        std::fflush(stdout);
    }
    std::printf("fixed_rm350_pause_ms: %.0f\n", kRm350PauseMs);
    std::printf("fixed_settle_ms_per_sequence: %.0f\n", kSettleMs);
    std::printf("cli_start_ms: %.1f\n", Median(starts));
    std::printf("exchange_overhead_ms_max: %.1f\n", worst);
    return ok ? 0 : 1;
}
