// bench-network: every exchange of every model through ser2net on
// 127.0.0.1, over RFC 2217 and raw TCP, beside the same exchange over the
// simulator's own pseudo-terminal, in one run. `zorvex-gwsim --line-rate`
// plays each gateway (each byte both ways takes 10 bits at the link speed);
// ser2net serves its pseudo-terminal with `chardelay: false`. The exchanges
// run through zorvex-cli's commands in this process (Cli::Run), as a script
// runs them: upload and download of TK210, TK230, TKCARD, RM350 and both
// RM-HUB variants, the RM350's device information and the RM-HUB's firmware
// install (a 20 000-byte file at 19 200 bit/s under XON/XOFF). Each exchange
// runs kRuns times, the three lines taking turns (an argument names one
// gateway, or "firmware", to measure alone); the figure is the median
// time over the median time on the local line. Prints, one a line:
//   network_<line>_<model>_<exchange>_ratio: R   (line: rfc2217, tcp)
//   network_ratio_max: R                          the largest of them
//   network_<line>_reopen_ms: T   a close and at once an open of the same
//       network port (a chained exchange, the port proof before one): the
//       open's time (median)
//   network_<line>_RMHUB_firmware_ratio: R        the install against the
//       local line's; and <line>_RMHUB_firmware_wire_ratio: the install's
//       time over the erase (1 s) and the file's wire time
//   network_<line>_firmware_backlog_max_bytes: N  the most the install's
//       stream ran ahead of the line: the largest backlog of the
//       simulator's PC transmit queue (what reached its pty and had not yet
//       crossed at the line rate); local_firmware_backlog_max_bytes the same
//       over the pseudo-terminal, where the client writes into that queue
// The raw TCP line's server has XON/XOFF set in its own connector, as a
// raw server must (RFC 2217 switches it from the client).
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "link/PortNames.h"
#include "link/modCOMM.h"
#include "models/registry/RegisterModels.h"
#include "tests/maintenance/FirmwareFile.h"
#include "tests/support/Ser2NetProcess.h"
#include "tests/support/SimProcess.h"

using namespace zorvex;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 5;
constexpr int kPaceMs = 400;
constexpr int32_t kBenchPort = 31;
constexpr size_t kFirmwareBytes = 20000;
const char* const kLines[] = {"local", "rfc2217", "tcp"};

struct Gateway {
    const char* name;  // in the figures' names
    const char* model;
    const char* variant;
    const char* speed;
};

const Gateway kGateways[] = {
    {"TK210", "TK210", "", "9600"},
    {"TK230", "TK230", "", "19200"},
    {"TKCARD", "TKCARD", "", "19200"},
    {"RM350", "RM350", "", "19200"},
    {"RMHUB_ASCII", "RM-HUB", "AB Ethernet, ASCII, DF1", "19200"},
    {"RMHUB_MODBUS", "RM-HUB", "AB Ethernet, Modbus", "19200"},
};

std::string g_dir;
int g_results = -1;  // the bench's own standard output

// Runs one zorvex-cli command line; its output goes to a log file.
int RunCli(std::vector<std::string> args) {
    args.insert(args.begin(), "zorvex-cli");
    args.push_back("--yes");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    return Cli::Run(static_cast<int>(args.size()), argv.data());
}

double Seconds(const std::vector<std::string>& args, bool& ok) {
    // The pace between two exchanges, the event loop running as it runs in
    // the program between two clicks: a network port's connection is kept
    // 250 ms after its close for a reopen, and ends meanwhile; the local
    // line's exchange then finds the simulator's tty no longer held by the
    // server.
    QEventLoop pause;
    QTimer::singleShot(kPaceMs, &pause, &QEventLoop::quit);
    pause.exec();
    const auto start = Clock::now();
    const int status = RunCli(args);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (status != 0) {
        dprintf(g_results, "failed (%d):", status);
        for (const auto& a : args) dprintf(g_results, " %s", a.c_str());
        dprintf(g_results, "\n");
        std::fflush(stderr);
        std::ifstream in(g_dir + "/cli.log");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        dprintf(g_results, "%s\n", text.substr(text.size() > 600 ? text.size() - 600 : 0).c_str());
        ok = false;
    }
    return seconds;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The most the firmware stream ran ahead of the line: the largest backlog
// of the simulated PC transmit queue ("SECONDS pc ... backlog M" notes).
long BacklogFromLog(const std::vector<std::string>& lines) {
    long worst = 0;
    for (const std::string& line : lines) {
        const size_t backlog = line.rfind(" backlog ");
        if (line.find(" pc ") == std::string::npos || backlog == std::string::npos) continue;
        worst = std::max(worst, std::atol(line.c_str() + backlog + 9));
    }
    return worst;
}

// A close and at once an open of the same network port, as a chained
// exchange does: how long the open takes, retries included (median, ms).
void MeasureReopen(const std::map<std::string, std::string>& ports, std::map<std::string, double>& figures) {
    for (const char* line : {"rfc2217", "tcp"}) {
        PortNames::AssignPort(kBenchPort, ports.at(line));
        std::vector<double> ms;
        for (int run = 0; run < kRuns; ++run) {
            int32_t port = kBenchPort;
            const std::string settings = modCOMM::SettingsText("9600");
            modCOMM::CommOpen(port, modCOMM::PortName(port), settings);
            modCOMM::CommClose(port);
            const auto start = Clock::now();
            const int32_t opened = modCOMM::CommOpen(port, modCOMM::PortName(port), settings);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            modCOMM::CommClose(port);
            if (opened != 0) ms.back() = -1;
        }
        figures[std::string("network_") + line + "_reopen_ms"] = Median(ms);
    }
    PortNames::AssignPort(kBenchPort, "");
}

void Measure(const Gateway& g, std::map<std::string, double>& ratios) {
    std::vector<std::string> simArgs = {"--model", g.model, "--line-rate"};
    if (*g.variant) simArgs.insert(simArgs.end(), {"--variant", g.variant});
    testing::SimProcess sim(simArgs, 27);
    if (!sim.Start()) {
        dprintf(g_results, "the simulator did not start\n");
        return;
    }
    testing::Ser2NetProcess server(sim.linkPath(), std::string(g.speed) + "n81");
    if (!server.Start()) {
        dprintf(g_results, "ser2net did not start\n");
        return;
    }
    const std::map<std::string, std::string> ports = {
        {"local", "COM27"}, {"rfc2217", server.Rfc2217Url()}, {"tcp", server.TcpUrl()}};
    const std::string file = g_dir + "/" + g.name + ".cfg";
    std::map<std::string, std::vector<double>> times;
    bool ok = true;
    for (int run = 0; run < kRuns && ok; ++run) {
        for (const char* line : kLines) {
            std::vector<std::string> up = {"upload", "--model", g.model, "--port", ports.at(line), "-o", file};
            if (*g.variant) up.insert(up.begin() + 3, {"--variant", g.variant});
            times[std::string(line) + " upload"].push_back(Seconds(up, ok));
            times[std::string(line) + " download"].push_back(Seconds({"download", "--port", ports.at(line), file}, ok));
            if (std::string(g.model) == "RM350")
                times[std::string(line) + " info"].push_back(Seconds({"info", "--port", ports.at(line)}, ok));
        }
    }
    if (!ok) return;
    if (std::string(g.name) == "TK210") MeasureReopen(ports, ratios);
    for (const auto& [key, runs] : times) {
        const std::string line = key.substr(0, key.find(' '));
        const std::string exchange = key.substr(key.find(' ') + 1);
        if (line == "local") continue;
        const double ratio = Median(runs) / Median(times.at("local " + exchange));
        ratios["network_" + line + "_" + g.name + "_" + exchange + "_ratio"] = ratio;
    }
}

void MeasureFirmware(std::map<std::string, double>& firmware, std::map<std::string, long>& backlogs) {
    const std::string rom = g_dir + "/fw.rom";
    std::ofstream(rom, std::ios::binary) << testing::FirmwareBytes(kFirmwareBytes);
    std::map<std::string, double> seconds;
    for (const char* line : kLines) {
        testing::SimProcess sim({"--model", "RM-HUB", "--line-rate", "--firmware-out", g_dir + "/out.rom"}, 27);
        if (!sim.Start()) return;
        testing::Ser2NetProcess server(sim.linkPath(), "19200n81", ",xonxoff");
        if (!server.Start()) return;
        const std::string port = std::string(line) == "local"     ? "COM27"
                                 : std::string(line) == "rfc2217" ? server.Rfc2217Url()
                                                                  : server.TcpUrl();
        bool ok = true;
        seconds[line] = Seconds({"firmware", "--port", port, rom}, ok);
        if (!ok) return;
        backlogs[line] = BacklogFromLog(sim.LogLines());
    }
    for (const char* line : {"rfc2217", "tcp"})
        firmware[std::string("network_") + line + "_RMHUB_firmware_ratio"] = seconds[line] / seconds["local"];
    // The erase takes the simulator one second; the file then needs its wire time.
    const double wire = 1.0 + kFirmwareBytes * 10.0 / 19200.0;
    for (const char* line : kLines) firmware[std::string(line) + "_RMHUB_firmware_wire_ratio"] = seconds[line] / wire;
}

}  // namespace

int main(int argc, char** argv) {
    zorvex::RegisterModels();
    QCoreApplication app(argc, argv);
    char tmpl[] = "/tmp/zorvex-bench-network-XXXXXX";
    g_dir = mkdtemp(tmpl);
    // The commands' own output goes to a log; the figures to standard output.
    g_results = dup(STDOUT_FILENO);
    const std::string log = g_dir + "/cli.log";
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(logFd, STDOUT_FILENO);
    dup2(logFd, STDERR_FILENO);

    std::map<std::string, double> ratios, firmware;
    std::map<std::string, long> backlogs;
    // An argument names the one gateway to measure (TK210 ... RMHUB_MODBUS,
    // or "firmware").
    const std::string only = argc > 1 ? argv[1] : "";
    for (const Gateway& g : kGateways)
        if (only.empty() || only == g.name) Measure(g, ratios);
    if (only.empty() || only == "firmware") MeasureFirmware(firmware, backlogs);

    double worst = 0;
    for (const auto& [name, ratio] : ratios) {
        dprintf(g_results, "%s: %.3f\n", name.c_str(), ratio);
        if (name.find("_ratio") != std::string::npos) worst = std::max(worst, ratio);
    }
    dprintf(g_results, "network_ratio_max: %.3f\n", worst);
    for (const auto& [name, ratio] : firmware) dprintf(g_results, "%s: %.3f\n", name.c_str(), ratio);
    for (const auto& [line, bytes] : backlogs)
        dprintf(g_results, "%s%s_firmware_backlog_max_bytes: %ld\n", line == "local" ? "" : "network_", line.c_str(),
                bytes);
    std::filesystem::remove_all(g_dir);
    return 0;
}
