// A gateway that holds XOFF for ever: the chunk's write gives up after the
// stream's stall limit and the installation fails.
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
using testing::PumpUntil;
using testing::Received;
using testing::ScriptedSeam;

TEST_F(FirmwareTest, XoffForEverEndsInTheFailureText) {
    ASSERT_TRUE(StartSim({"--xoff-after", "20000", "--drain-rate", "60000"}));
    Open();
    Install(Write("fw.rom", FirmwareBytes(50000)));
    EXPECT_EQ(Info(), FirmwareInstall::kFailedText);
    EXPECT_EQ(Bar(), 1000);
    EXPECT_TRUE(PumpUntil([&] { return !Received(*sim).empty() && Received(*sim).back() == "A5 A5"; }, 2000));
    EXPECT_LT(Output().size(), 50000u);
}

TEST_F(FirmwareTest, YesEndsAWriteTheGatewayHolds) {
    ASSERT_TRUE(StartSim({"--xoff-after", "20000", "--drain-rate", "60000"}));
    Open();
    QTimer yes;
    yes.setSingleShot(true);
    QObject::connect(&yes, &QTimer::timeout, [&] {
        Button("CancelCmd")->Click();
        seam.AnswerQuestion(Seam::Answer::Yes);
    });
    QObject::connect(Find<QProgressBar>("ProgressBar"), &QProgressBar::valueChanged, [&](int v) {
        if (Info() == FirmwareInstall::kInstallingText && v > 0 && !yes.isActive()) yes.start(1000);
    });
    const auto start = std::chrono::steady_clock::now();
    Install(Write("fw.rom", FirmwareBytes(50000)));
    const auto took = std::chrono::steady_clock::now() - start;
    // Not the 15 s stall limit: the held write ended at Yes, then the final wait.
    EXPECT_LT(took, std::chrono::seconds(12));
    EXPECT_EQ(Info(), FirmwareInstall::kFailedText);
    EXPECT_TRUE(PumpUntil([&] { return !Received(*sim).empty() && Received(*sim).back() == "A5 A5"; }, 2000));
}

}  // namespace
}  // namespace zorvex
