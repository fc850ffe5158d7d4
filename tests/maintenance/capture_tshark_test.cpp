// Captures that Wireshark decodes. For each exchange kind, made against the
// simulator (zorvex-cli --trace FILE, or the Xmodem sender in process),
// tshark with the shipped dissector (packaging/zorvex.lua) lists the same
// units, in the same order, with the same directions and verdicts, as the
// program's own decoder wrote into the capture; and both are the table of
// expected units below.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/state/AppState.h"
#include "app/state/ProductCatalogue.h"
#include "app/state/ScreenInterfaces.h"
#include "link/LineObserver.h"
#include "link/modCOMM.h"
#include "maintenance/Capture.h"
#include "maintenance/Traffic.h"
#include "maintenance/Xmodem.h"
#include "tests/maintenance/FirmwareFile.h"
#include "tests/support/SimProcess.h"

using namespace zorvex;
using zorvex::testing::SimProcess;

namespace {

// One decoded unit reduced to the three things both decoders report, so that the program's list
// and tshark's compare with plain ==. Order counts too, since whole vectors are compared.
struct Listed {
    int direction;  // 0 line, 1 from the gateway, 2 to it
    std::string kind;
    std::string verdict;
    bool operator==(const Listed& o) const {
        return direction == o.direction && kind == o.kind && verdict == o.verdict;
    }
};
// GoogleTest prints a Listed through this when a comparison fails, for example "2 block-read
// [checksum ok]"; an empty verdict leaves out the brackets.
std::ostream& operator<<(std::ostream& out, const Listed& l) {
    return out << l.direction << " " << l.kind << (l.verdict.empty() ? "" : " [" + l.verdict + "]");
}

// Returns standard output only. A program that does not start, or runs past 90 s, gives an empty
// string and leaves `status` untouched, so a caller that checks it presets a failing value.
std::string RunProgram(const std::string& program, const std::vector<std::string>& args, int* status = nullptr) {
    QProcess process;
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    // With the null device as input, a program that asks something reads end-of-file instead of
    // waiting for an answer.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QString::fromStdString(program), list);
    if (!process.waitForFinished(90000)) return {};
    if (status) *status = process.exitCode();
    return process.readAllStandardOutput().toStdString();
}

// What the program's decoder wrote into the capture.
std::vector<Listed> ProgramUnits(const std::string& capture) {
    std::vector<Listed> units;
    for (const Capture::Packet& p : Capture::ReadPackets(capture)) {
        Traffic::Unit u;
        // Packets that carry no unit are skipped here but not in TsharkUnits, so one of them would
        // make the two lists differ in length.
        if (!Capture::ParsePayload(p.data, u)) continue;
        // The direction is stored twice: in the payload, used here, and in the packet's flags,
        // which tshark reports. The whole flags word has to equal the direction, with no other bit
        // set.
        EXPECT_EQ(p.flags, static_cast<uint32_t>(u.direction)) << "the packet's direction flags";
        units.push_back({static_cast<int>(u.direction), Traffic::KindToken(u.kind), u.verdict});
    }
    return units;
}

// What tshark with the shipped dissector lists.
std::vector<Listed> TsharkUnits(const std::string& capture) {
    // `-T fields` prints one line per packet, its columns in the order of the -e options; "/t" is
    // tshark's own notation for a tab. The script path is joined from adjacent literals, so
    // ZORVEX_SOURCE_DIR has to be a string literal.
    const std::string out = RunProgram(
        "tshark", {"-X", "lua_script:" ZORVEX_SOURCE_DIR "/packaging/zorvex.lua", "-r", capture, "-T", "fields", "-E",
                   "separator=/t", "-e", "frame.packet_flags_direction", "-e", "zorvex.kind", "-e", "zorvex.verdict"});
    std::vector<Listed> units;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        // Fresh strings for each line: a column missing at the end stays empty and so equals the
        // program's empty verdict.
        std::string direction, kind, verdict;
        std::getline(fields, direction, '\t');
        std::getline(fields, kind, '\t');
        std::getline(fields, verdict, '\t');
        // The flags are read as hexadecimal, with or without 0x; an empty column counts as 0, a
        // unit of the line itself.
        units.push_back(
            {static_cast<int>(std::stoul(direction.empty() ? "0" : direction, nullptr, 16)), kind, verdict});
    }
    return units;
}

// The units on the wire and the failures, a run of menu text as one.
std::vector<std::string> WireAndFailures(const std::vector<Listed>& units) {
    // Direction 0 also holds units that are neither traffic nor failure; only these four kinds
    // survive from it.
    std::vector<std::string> kept;
    for (const Listed& u : units) {
        const bool failure = u.kind == "time-out" || u.kind == "hang-up" || u.kind == "cancel" || u.kind == "failed";
        if (u.direction == 0 && !failure) continue;
        const std::string row = u.kind + (u.verdict.empty() ? "" : " [" + u.verdict + "]");
        // How many pieces the menu arrives in depends on the timing of the reads, so neighbours
        // are merged. The comparison is with the last row kept, so a dropped line unit between two
        // pieces does not split the run.
        if (row == "menu-text" && !kept.empty() && kept.back() == row) continue;
        kept.push_back(row);
    }
    return kept;
}

// The expected rows of a block upload: three for each block, then the closing row. The twelve
// blocks of kAsciiDf1Blocks give 12 * 3 + 1 = 37 rows. With block 50 bad, the upload stops there:
// six good blocks make 18 rows, then four more, 22 in all, without end-of-blocks.
std::vector<std::string> BlockUpload(const std::vector<int>& blocks, int badBlock = -1) {
    std::vector<std::string> units;
    for (int b : blocks) {
        units.insert(units.end(), {"block-read [checksum ok]", "ack"});
        if (b == badBlock) {
            units.insert(units.end(), {"block-reply [checksum wrong]", "failed"});
            return units;
        }
        units.push_back("block-reply [checksum ok]");
    }
    units.push_back("end-of-blocks");
    return units;
}

// One exchange: the simulator's arguments and port, the command line run against it, and the rows
// it must leave. `com` has to agree with the COM port named in `cli`, and `name` becomes part of
// the test's name.
struct Case {
    const char* name;
    std::vector<std::string> sim;
    int com;
    std::vector<std::string> cli;  // FILE is the capture, CFG a file beside it, ROM a firmware file
    std::vector<std::string> expected;
};

const std::vector<int> kAsciiDf1Blocks = {1, 2, 3, 4, 5, 10, 50, 51, 100, 101, 102, 103};

std::vector<Case> Cases() {
    const std::vector<std::string> upload = {"upload", "--model", "RM-HUB", "--variant", "AB Ethernet, ASCII, DF1",
                                             "--port", "COM31",   "-o",     "CFG",       "--yes"};
    // Besides complete exchanges, the table has ones that break off: a wrong checksum, a silent
    // gateway and a reply cut short. In those the failure is the last row.
    return {
        {"RmHubBlockUpload", {"--model", "RM-HUB"}, 31, upload, BlockUpload(kAsciiDf1Blocks)},
        {"RmHubBlock50WithAWrongChecksum",
         {"--model", "RM-HUB", "--bad-checksum-block", "50"},
         31,
         upload,
         BlockUpload(kAsciiDf1Blocks, 50)},
        {"RmHubSilent", {"--model", "RM-HUB", "--silent"}, 31, upload, {"block-read [checksum ok]", "time-out"}},
        {"Tk230ImageUpload",
         {"--model", "TK230"},
         28,
         {"upload", "--model", "TK230", "--port", "COM28", "-o", "CFG", "--yes"},
         {"upload-request", "upload-reply", "ack"}},
        {"Tk230ReplyCut",
         {"--model", "TK230", "--cut-reply", "212"},
         28,
         {"upload", "--model", "TK230", "--port", "COM28", "-o", "CFG", "--yes"},
         {"upload-request", "upload-reply [cut after 212 of 464 bytes]", "time-out"}},
        {"Tk210ImageDownload",
         {"--model", "TK210"},
         27,
         {"download", "--port", "COM27", "CFG", "--yes"},
         {"image-download [checksum ok]", "ack"}},
        {"Rm350DeviceInformation",
         {"--model", "RM350"},
         30,
         {"info", "--port", "COM30", "--yes"},
         {"info-request", "ack", "identity-record", "next-record", "network-record", "next-record",
          "product-model-record", "next-record", "firmware-version-record", "next-record", "firmware-date-record"}},
        {"RmHubFirmwareInstall",
         {"--model", "RM-HUB"},
         31,
         {"firmware", "--port", "COM31", "ROM", "--yes"},
         {"esc-probe", "menu-text", "firmware-install", "ack", "ack", "firmware-stream", "firmware-stream",
          "firmware-stream", "ack", "end-of-blocks"}},
    };
}

// Serves both the parameterised test and the plain Xmodem test; the latter has no parameter, so it
// must not call GetParam.
class CaptureTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/zv-capture-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_P(CaptureTest, TsharkListsTheProgramsUnits) {
    const Case& c = GetParam();
    SimProcess sim(c.sim, c.com);
    ASSERT_TRUE(sim.Start());
    const std::string capture = dir + "/capture.pcapng";
    const std::string cfg = dir + "/gateway.cfg";
    const std::string rom = dir + "/firmware.rom";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // command line program opens it.
    std::ofstream(rom, std::ios::binary) << zorvex::testing::FirmwareBytes(25000);
    // A download needs a configuration file, so one is first uploaded from the same simulator.
    // That run has no --trace, which keeps its units out of the capture.
    if (c.cli[0] == "download") {
        int status = -1;
        RunProgram(ZORVEX_CLI, {"upload", "--model", "TK210", "--port", "COM27", "-o", cfg, "--yes"}, &status);
        ASSERT_EQ(status, 0);
    }
    std::vector<std::string> args;
    // Placeholders are replaced only when they are the whole argument.
    for (const std::string& a : c.cli) args.push_back(a == "CFG" ? cfg : a == "ROM" ? rom : a);
    args.insert(args.end(), {"--trace", capture});
    // The exit status is not checked, because some cases are meant to fail; the capture is what
    // counts.
    RunProgram(ZORVEX_CLI, args);

    const std::vector<Listed> program = ProgramUnits(capture);
    // Without this, two empty lists would pass as equal.
    ASSERT_FALSE(program.empty());
    // The full lists are compared here, line units included; the expected table below covers only
    // the filtered rows.
    EXPECT_EQ(TsharkUnits(capture), program);
    EXPECT_EQ(WireAndFailures(program), c.expected);
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Exchanges, CaptureTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

struct NoProgress : OfflineProgressTarget {
    void StartOfflineProgressBar() override {}
    void UpdateOfflineProgressBar(int32_t, int32_t) override {}
    void FinishOfflineProgressBar() override {}
};

// The Offline Manager's Xmodem transfer: the menu's keys, then the sender.
TEST_F(CaptureTest, XmodemTransfer) {
    SimProcess sim({"--model", "RM-HUB"}, 31);
    ASSERT_TRUE(sim.Start());
    // The reset comes first, or it would wipe the catalogue entry and port number set after it.
    ResetAppState();
    for (const CatalogueEntry& entry : ProductCatalogue())
        if (entry.modelName == "RM-HUB" && entry.variant.empty()) ApplyCatalogueEntry(entry);
    AppState().ComPortNumber = 31;
    const std::string capture = dir + "/xmodem.pcapng";
    Capture::File file;
    ASSERT_TRUE(file.Open(capture));
    // The sender runs in this process, so the test builds the capture itself: line events go
    // through Feed to the decoder, whose finished units the callback adds to the file.
    Traffic::Decoder decoder([&file](const Traffic::Unit& u) { file.Add(u); });
    struct Feed : LineObserver::Observer {
        Traffic::Decoder* decoder;
        void Observe(const LineObserver::LineEvent& e) override { decoder->Feed(e); }
    } feed;
    feed.decoder = &decoder;
    // Attached before the port opens, so that the first ESC is already seen.
    LineObserver::Attach(&feed);

    int32_t port = 31;
    ASSERT_EQ(modCOMM::CommOpen(port, "COM31", modCOMM::SettingsText("19200")), 0);
    std::string menu;
    // `menu` keeps growing over the calls, so a phrase split between two reads is still found, but
    // a phrase already seen would end the next call at once. After 2000 rounds it returns without
    // an error, and the checks further down have to show the failure.
    auto readUntil = [&](const std::string& phrase) {
        std::string data;
        for (int i = 0; i < 2000 && menu.find(phrase) == std::string::npos; ++i) {
            if (modCOMM::CommRead(port, data, 100) > 0) menu += data;
            modCOMM::CommWaitReadable(port, 2);
        }
    };
    modCOMM::CommWrite(port, "\x1b");
    readUntil("Select an option: ");
    modCOMM::CommWrite(port, "2");
    readUntil("(Y/N)");
    modCOMM::CommWrite(port, "Y");
    readUntil("now.\r\n");
    NoProgress progress;
    // 300 bytes need three 128-byte Xmodem blocks (128 + 128 + 44, the last one padded), hence
    // three block rows in `tail`.
    EXPECT_EQ(Xmodem::Send(std::string(300, 'A'), progress).result, 0);
    modCOMM::CommClose(port);
    // Finish comes while the file is still open, since units it completes go there; the observer
    // is detached before `feed` goes out of scope.
    decoder.Finish();
    LineObserver::Attach(nullptr);
    ASSERT_TRUE(file.Close());

    const std::vector<Listed> program = ProgramUnits(capture);
    EXPECT_EQ(TsharkUnits(capture), program);
    std::vector<std::string> units = WireAndFailures(program);
    const std::vector<std::string> tail = {"nak", "xmodem-block [checksum ok]", "ack", "xmodem-block [checksum ok]",
                                           "ack", "xmodem-block [checksum ok]", "ack", "xmodem-eot",
                                           "ack"};
    // Guards the iterator arithmetic below, which would run before the start of a shorter list.
    ASSERT_GE(units.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(units.end() - static_cast<long>(tail.size()), units.end()), tail);
    // Only the first two rows and the last nine are fixed; the menu dialogue between them is left
    // open.
    EXPECT_EQ(std::vector<std::string>(units.begin(), units.begin() + 2),
              (std::vector<std::string>{"esc-probe", "menu-text"}));
}

}  // namespace
