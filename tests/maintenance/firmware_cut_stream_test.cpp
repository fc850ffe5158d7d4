// A stream cut by a stalled write is a failure even when the final 0x06
// comes in time afterwards (a gateway the test plays on a pty pair).
#include <gtest/gtest.h>

#include <QApplication>
#include <atomic>
#include <chrono>
#include <thread>

#include "tests/link/PtyPair.h"
#include "tests/maintenance/FirmwareFixture.h"

namespace zorvex {
namespace {

using testing::FirmwareBytes;
using testing::FirmwareTest;

TEST_F(FirmwareTest, AStalledWriteThenAFinalAckIsStillAFailure) {
    testing::PtyPair line;
    ASSERT_TRUE(line.ok());
    ASSERT_TRUE(line.Link("COM" + std::to_string(testing::kCom)));
    std::atomic<bool> done{false};
    std::string afterAck;  // what the program sent after the gateway's final 0x06
    std::thread gateway([&] {
        std::string got;
        auto until = [&](const std::string& text, int ms) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
            while (got.find(text) == std::string::npos && std::chrono::steady_clock::now() < end)
                got += line.Receive(1, 20);
            return got.find(text) != std::string::npos;
        };
        if (!until("\x1b", 5000)) return;
        std::string menu = "  Varnholt RM-HUB Offline Manager\r\n";
        menu.resize(400, ' ');
        line.Send(menu);
        if (!until("\xA5\xFB", 5000)) return;
        got.clear();
        line.Send("\x06\x06");
        while (got.size() < 5000 && !done) got += line.Receive(5000 - got.size(), 100);
        line.Send("\x13");  // XOFF, and never XON
        const auto held = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - held < std::chrono::milliseconds(16000)) line.Receive(65536, 50);
        line.Send("\x06");  // within the final wait that follows the stall
        afterAck = line.Receive(2, 8000);
    });
    Open();
    Install(Write("fw.rom", FirmwareBytes(60000)));
    done = true;
    gateway.join();
    EXPECT_EQ(Info(), FirmwareInstall::kFailedText);
    EXPECT_EQ(afterAck, "\xA5\xA5");
}

}  // namespace
}  // namespace zorvex
