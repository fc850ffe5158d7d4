// The firmware installation against the simulated RM-HUB's faults: each
// ends in the failure text, never in success, with A5 A5 on the line
// wherever it is still up.
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <thread>

#include "tests/maintenance/FirmwareFixture.h"

namespace zorvex {
namespace {

using testing::FirmwareBytes;
using testing::FirmwareTest;
using testing::kCom;
using testing::PumpUntil;
using testing::Received;
using testing::ScriptedSeam;

// --- the gateway's faults and a file gone since page 0 -------------------------------

struct FaultCase {
    const char* name;
    std::vector<std::string> args;
    bool lineUp;  // the line is still there for A5 A5
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultTest : public FirmwareTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTest, EndsInTheFailureText) {
    const FaultCase& c = GetParam();
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--drain-rate", "60000"});
    ASSERT_TRUE(StartSim(args));
    Open();
    Install(Write("fw.rom", FirmwareBytes(50000)));
    EXPECT_EQ(Info(), FirmwareInstall::kFailedText);
    EXPECT_EQ(Bar(), 1000);
    EXPECT_TRUE(Button("NextCmd")->isVisible());
    int32_t port = kCom;
    EXPECT_FALSE(modCOMM::CommIsOpen(port));
    if (c.lineUp) {
        EXPECT_TRUE(PumpUntil([&] { return !Received(*sim).empty() && Received(*sim).back() == "A5 A5"; }, 2000));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FaultTest,
                         ::testing::Values(FaultCase{"NoEraseAck", {"--no-erase-ack"}, true},
                                           FaultCase{"FinalNak", {"--final-nak"}, true},
                                           FaultCase{"HangUpMidStream", {"--hangup-after", "30000"}, false}));

}  // namespace
}  // namespace zorvex
