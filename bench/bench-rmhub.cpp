// bench-rmhub: how close a whole RM-HUB transfer comes to the time its bytes
// take on the line. Runs zorvex-gwsim with --line-rate (each byte both ways
// takes 10 bits at 19200 bit/s) as an "AB Ethernet, Modbus" gateway, its 25
// blocks holding full tables (10 peers, 10 node IP rows, 20 mapping rows),
// then as an "AB Ethernet, ASCII, DF1" gateway with a full routing table
// (blocks 100-102 of 63 bytes), both conversions and two EtherNet/IP
// clients, and moves each through the transfer sequences five times each
// way. Prints, one figure a line:
//   rmhub_upload_wire_ratio: wall time of a whole block upload over the wire
//                            time of every byte of it, both ways (median of 5)
//   rmhub_download_wire_ratio: the same for a whole block download
//   rmhub_ascii_upload_wire_ratio, rmhub_ascii_download_wire_ratio: the same
//                            for the "AB Ethernet, ASCII, DF1" gateway
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/helpers/AppHooks.h"
#include "app/state/AppState.h"
#include "app/state/ProductCatalogue.h"
#include "app/state/ScreenInterfaces.h"
#include "link/ConfigMod.h"
#include "link/RMComSubs.h"
#include "models/registry/RegisterModels.h"
#include "models/rmhub/RmHubBlocks.h"
#include "models/rmhub/RmHubConfig.h"
#include "tests/support/SimProcess.h"

using namespace zorvex;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 5;
constexpr double kSecondsPerByte = 10.0 / 19200.0;

struct BenchScreen : TransferScreen {
    BenchScreen() : timer(RMComSubs::MakeTimeOutTimer(&owner, 3000)) {}
    QTimer* TimeOutTmr() override { return timer; }
    void RemoveData(std::string& reply) override { RmHubBlocks::RemoveData(AppState().BlockNumber, reply); }
    QObject owner;
    QTimer* timer;
};

// A Modbus-variant configuration whose tables are full.
void FillModbusRecord() {
    RmHubConfigRecord& r = RmHubConfig();
    r = NewRmHubConfig(kRmHubModbusVariant);
    r.ipAddress = "192.168.1.50";
    r.subnetMask = "255.255.255.0";
    r.gateway = "192.168.1.1";
    r.mapCount = RmHub::kMaxMaps;
    for (int i = 1; i <= RmHub::kMaxMaps; ++i) r.map[static_cast<size_t>(i)] = {i, i, 4, i * 10, 7, i, 1, 10, 0};
    r.nodeIpCount = r.peerCount = RmHub::kMaxNodeIps;
    for (int i = 1; i <= RmHub::kMaxNodeIps; ++i) {
        const std::string ip = "192.168.2." + std::to_string(i);
        r.nodeIp[static_cast<size_t>(i)] = {i, ip};
        r.peer[static_cast<size_t>(i)] = {ip, RmHub::kPeerPort};
    }
}

// An ASCII-variant configuration with a full routing table whose first two
// routes leave Channel A and Channel B, both running ASCII, for Ethernet.
void FillAsciiRecord() {
    RmHubConfigRecord& r = RmHubConfig();
    r = NewRmHubConfig(kRmHubAsciiVariant);
    r.ipAddress = "192.168.1.50";
    r.subnetMask = "255.255.255.0";
    r.gateway = "192.168.1.1";
    r.channelBEnabled = 1;
    r.protocol = {RmHub::kProtocolAscii, RmHub::kProtocolAscii};
    r.routeCount = RmHub::kMaxRoutes;
    r.route[1] = {3, RmHub::kPortChannelA, 1, 9, 5, RmHub::kPortEthernet, "10.0.0.1"};
    r.route[2] = {3, RmHub::kPortChannelB, 10, 19, 5, RmHub::kPortEthernet, "10.0.0.2"};
    for (int i = 3; i <= RmHub::kMaxRoutes; ++i)
        r.route[static_cast<size_t>(i)] = {4, RmHub::kPortEthernet, i, i, 3, RmHub::kPortChannelA, ""};
    r.eipClient[0] = {"10.0.0.1", 1, 3};
    r.eipClient[1] = {"10.0.0.2", 0, 0};
    r.conversionA = r.conversionB = 1;
    r.conversionNeeded = -1;
    r.conversion[0] = {1, 7, 10, 3, 0};
    r.conversion[1] = {10, 8, 20, 0, 1};
}

std::vector<int16_t> Blocks() {
    const std::vector<int16_t>& list = AppState().BlockList;
    return std::vector<int16_t>(list.begin() + 1, list.end());
}

std::string StateFile() {
    std::string text;
    for (int16_t b : Blocks())
        text += "block " + std::to_string(b) + " " + testing::Hex(AppState().BlockStore[b]) + "\n";
    return text;
}

// Bytes on the line: a read is a 9-byte request, 0x06 and the 66-byte reply;
// a write is 9 bytes and the data, then 0x06; either ends with A5 A5.
double UploadWireSeconds() { return kSecondsPerByte * (Blocks().size() * (9 + 1 + 66) + 2); }
double DownloadWireSeconds() {
    double bytes = 2;
    for (int16_t b : Blocks()) bytes += 9 + AppState().BlockStore[b].size() + 1;
    return kSecondsPerByte * bytes;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Five uploads and downloads of `variant` (its product button `button`)
// filled by `fill`; false when one fails. `full` tells whether an upload
// brought the whole configuration back.
bool Measure(const char* variant, const char* button, void (*fill)(), bool (*full)(), int com, const char* name) {
    ApplyCatalogueEntry(*FindCatalogueEntry("RMHUBCmd"));
    ApplyCatalogueEntry(*FindCatalogueEntry(button));
    fill();
    RmHubBlocks::BuildBlocks(variant);
    const auto built = AppState().BlockStore;

    testing::SimProcess sim({"--model", "RM-HUB", "--variant", variant, "--line-rate"}, com, StateFile());
    if (!sim.Start()) {
        std::fprintf(stderr, "the simulator did not start\n");
        return false;
    }
    AppState().ComPortNumber = com;
    AppState().ComPortSelection = "COM" + std::to_string(com);

    BenchScreen screen;
    std::vector<double> upload, download;
    for (int run = 0; run < kRuns; ++run) {
        RmHubConfig() = NewRmHubConfig(variant);
        auto start = Clock::now();
        ConfigMod::UploadBlocks(screen);
        upload.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (AppState().TransferFailed != kFalse || !full()) {
            std::fprintf(stderr, "%s upload %d failed\n", variant, run);
            return false;
        }
        AppState().BlockStore = built;
        start = Clock::now();
        const int16_t sent = ConfigMod::DownloadBlocks(screen);
        download.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (sent != kTrue) {
            std::fprintf(stderr, "%s download %d failed\n", variant, run);
            return false;
        }
    }
    std::printf("rmhub%s_upload_wire_ratio: %.3f\n", name, Median(upload) / UploadWireSeconds());
    std::printf("rmhub%s_download_wire_ratio: %.3f\n", name, Median(download) / DownloadWireSeconds());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    zorvex::RegisterModels();
    QCoreApplication app(argc, argv);
    InstallEventLoopHook();
    const bool modbus = Measure(
        kRmHubModbusVariant, "ABEthModbusModelCmd", FillModbusRecord,
        [] { return RmHubConfig().mapCount == RmHub::kMaxMaps; }, 5, "");
    const bool ascii = Measure(
        kRmHubAsciiVariant, "ABEthAsciiDf1ModelCmd", FillAsciiRecord,
        [] { return RmHubConfig().routeCount == RmHub::kMaxRoutes && RmHubConfig().conversion[1].node == 10; }, 6,
        "_ascii");
    return modbus && ascii ? 0 : 1;
}
