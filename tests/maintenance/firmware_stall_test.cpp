// A gateway that holds XOFF for ever: the chunk's write gives up after the
// stream's stall limit and the installation fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <thread>

#include "tests/maintenance/FirmwareFixture.h"

namespace zorvex {
namespace {

using testing::FirmwareBytes;
using testing::FirmwareTest;
using testing::PumpUntil;
using testing::Received;

TEST_F(FirmwareTest, XoffForEverEndsInTheFailureText) {
    ASSERT_TRUE(StartSim({"--xoff-after", "20000", "--drain-rate", "60000"}));
    Open();
    Install(Write("fw.rom", FirmwareBytes(50000)));
    EXPECT_EQ(Info(), FirmwareInstall::kFailedText);
    EXPECT_EQ(Bar(), 1000);
    EXPECT_TRUE(PumpUntil([&] { return !Received(*sim).empty() && Received(*sim).back() == "A5 A5"; }, 2000));
    EXPECT_LT(Output().size(), 50000u);
}

}  // namespace
}  // namespace zorvex
