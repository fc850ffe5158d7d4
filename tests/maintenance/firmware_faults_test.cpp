// The firmware installation against the simulated RM-HUB's faults: each
// ends in the failure text, never in success, with A5 A5 on the line
// wherever it is still up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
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

namespace zorvex {
namespace {

// Cancel clicked while the installation runs, shortly before the line hangs
// up: the installation ends as failed under the question, and the question
// stays up to be answered. No leaves the result shown; Yes closes the screen.
TEST_F(FirmwareTest, ACancelJustBeforeTheLineHangsUpIsStillAnswered) {
    for (const Seam::Answer answer : {Seam::Answer::No, Seam::Answer::Yes}) {
        SCOPED_TRACE(answer == Seam::Answer::Yes ? "Yes" : "No");
        // The erase acknowledgement comes late, so that Cancel lands in the
        // installation whatever the machine's pace.
        ASSERT_TRUE(StartSim({"--hangup-after", "9000", "--reply-delay", "1200"}));
        Open();
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (Info() != FirmwareInstall::kErasingText) return;
            watch.stop();
            Button("CancelCmd")->Click();
        });
        watch.start(5);
        Install(Write("fw.rom", FirmwareBytes(50000)));
        EXPECT_EQ(Info(), FirmwareInstall::kFailedText);
        ASSERT_EQ(seam.pending.size(), 1u) << "the question is still up";
        EXPECT_TRUE(seam.dismissed.empty());
        EXPECT_EQ(seam.messages.back().text, Firmware::CancelQuestionText());
        EXPECT_TRUE(screen->isVisible());
        seam.AnswerQuestion(answer);
        if (answer == Seam::Answer::Yes) {
            EXPECT_TRUE(PumpUntil([&] { return screen.isNull(); }, 2000));
        } else {
            EXPECT_TRUE(screen->isVisible());
            EXPECT_EQ(Info(), FirmwareInstall::kFailedText);
            screen->close();
        }
        sim.reset();
        seam.messages.clear();
    }
}

}  // namespace
}  // namespace zorvex
