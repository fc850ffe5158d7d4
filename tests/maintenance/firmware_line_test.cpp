// The installation against the simulator as a line (--line-rate: 10 bits a
// byte at 19200 bit/s both ways, the PC's transmit queue at --tx-queue):
// it succeeds at a UART's 4 KiB queue and at an adapter's 16 KiB one, its
// final wait fails only once the whole file has crossed, and on every path
// XON/XOFF goes off and A5 A5 goes out only after the last firmware byte
// has crossed the line, as the simulator's log shows.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <iostream>
#include <sstream>

#include "tests/maintenance/FirmwareFixture.h"

namespace zorvex {
namespace {

using testing::FirmwareBytes;
using testing::FirmwareTest;
using testing::PumpUntil;
using testing::Received;

struct LineCase {
    const char* name;
    const char* txQueue;
    // 24 000 bytes take 12.5 s of wire time. 40 960 bytes are four whole
    // chunks: over a 16 KiB queue the last chunk goes in once the queue has
    // drained to 4 KiB, and the end of the stream then lies 7.5 s after the
    // last write.
    size_t fileBytes;
    bool finalNak;  // the gateway answers the end of the file 0x15
    bool cancel;    // Yes to the cancel question after the first chunk
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// The simulator's log: time and the rest of each line.
struct LogLine {
    double time;
    std::string rest;  // "rx 3A 31 ...", "pc flow-control off backlog 0"
};

std::vector<LogLine> Parse(const std::vector<std::string>& lines) {
    std::vector<LogLine> parsed;
    for (const std::string& line : lines) {
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        parsed.push_back({std::stod(line.substr(0, space)), line.substr(space + 1)});
    }
    return parsed;
}

class LineTest : public FirmwareTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, TheStreamEndsBeforeAnythingFollowsIt) {
    const LineCase& c = GetParam();
    std::vector<std::string> args = {"--line-rate", "--tx-queue", c.txQueue};
    if (c.finalNak) args.push_back("--final-nak");
    ASSERT_TRUE(StartSim(args));
    const std::string file = FirmwareBytes(c.fileBytes);
    Open();
    bool asked = false;
    if (c.cancel) {
        QObject::connect(Find<QProgressBar>("ProgressBar"), &QProgressBar::valueChanged, [&](int v) {
            if (asked || Info() != FirmwareInstall::kInstallingText || v == 0) return;
            asked = true;
            Button("CancelCmd")->Click();
            seam.AnswerQuestion(Seam::Answer::Yes);
        });
    }
    Install(Write("fw.rom", file));
    const bool installed = !c.finalNak && !c.cancel;
    if (!c.cancel) {
        EXPECT_EQ(Info(), installed ? FirmwareInstall::kInstalledText : FirmwareInstall::kFailedText);
    }
    ASSERT_TRUE(PumpUntil([&] { return !Received(*sim).empty() && Received(*sim).back() == "A5 A5"; }, 3000));
    if (!c.cancel) {
        EXPECT_EQ(Output(), file);
    }

    const std::vector<LogLine> log = Parse(sim->LogLines());
    // The last firmware bytes: the last rx line before the closing A5 A5.
    size_t end = log.size();
    while (end > 0 && log[end - 1].rest != "rx A5 A5") --end;
    ASSERT_GT(end, 0u);
    double lastFirmware = -1;
    for (size_t i = end - 1; i > 0 && lastFirmware < 0; --i)
        if (log[i - 1].rest.rfind("rx ", 0) == 0) lastFirmware = log[i - 1].time;
    ASSERT_GT(lastFirmware, 0);
    double flowOff = -1, lastWrite = -1;
    std::string lastWriteText;
    for (const LogLine& l : log) {
        if (l.rest.rfind("pc flow-control off", 0) == 0) flowOff = l.time;
        if (l.rest.rfind("pc wrote ", 0) == 0) {
            lastWrite = l.time;
            lastWriteText = l.rest;
        }
    }
    EXPECT_GE(flowOff, lastFirmware) << "XON/XOFF went off while firmware was still on the line";
    std::cerr << c.name << ": last firmware byte " << lastFirmware << " s, XON/XOFF off " << flowOff << " s, "
              << lastWriteText << " at " << lastWrite << " s\n";
    EXPECT_EQ(lastWriteText.rfind("pc wrote 2 ", 0), 0u) << lastWriteText;  // A5 A5, on its own
    EXPECT_GE(lastWrite, lastFirmware) << "A5 A5 was written behind firmware still on the line";
}

INSTANTIATE_TEST_SUITE_P(Cases, LineTest,
                         ::testing::Values(LineCase{"Uart4K", "4096", 24000, false, false},
                                           LineCase{"Adapter16K", "16384", 40960, false, false},
                                           LineCase{"Uart4KFinalNak", "4096", 24000, true, false},
                                           LineCase{"Adapter16KFinalNak", "16384", 40960, true, false},
                                           LineCase{"Adapter16KCancel", "16384", 40960, false, true}));

}  // namespace
}  // namespace zorvex
