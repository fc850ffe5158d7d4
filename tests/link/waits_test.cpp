// The reception routines against a pty pair: the test plays the gateway on
// the master side, from QTimers (which fire inside the waits' yields) or a
// thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/state/AppState.h"
#include "app/state/ScreenInterfaces.h"
#include "link/Frames.h"
#include "link/RMComSubs.h"
#include "link/modCOMM.h"
#include "tests/link/PtyPair.h"
#include "tests/link/TestScreen.h"

using namespace zorvex;
using zorvex::testing::PtyPair;
using zorvex::testing::WaitForWaiting;
using Clock = std::chrono::steady_clock;

namespace {

using zorvex::testing::TestScreen;

class WaitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAppState();
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(pty.Link("COM5"));
        AppState().ComPortNumber = port;
        AppState().LinkSpeedText = "19200";
    }
    void TearDown() override { modCOMM::CommClose(port); }
    void Open() { ASSERT_EQ(modCOMM::CommOpen(port, "COM5", modCOMM::SettingsText("19200")), 0); }
    // The gateway sends `bytes` `ms` after now (fires inside a wait's yield).
    void SendLater(int ms, std::string bytes) {
        QTimer::singleShot(ms, Qt::PreciseTimer, [this, bytes] { pty.Send(bytes); });
    }

    PtyPair pty;
    int32_t port = 5;
};

TEST_F(WaitsTest, TheTimeOutTimerIsPreciseNamedAndSetsTimedOut) {
    TestScreen screen(20);
    EXPECT_EQ(screen.timer->objectName(), "TimeOutTmr");
    EXPECT_EQ(screen.timer->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(screen.timer->interval(), 20);
    EXPECT_EQ(screen.owner.findChild<QTimer*>("TimeOutTmr"), screen.timer);
    EXPECT_FALSE(screen.timer->isActive());
    screen.timer->start();
    while (AppState().TimedOut == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(AppState().TimedOut, kTrue);
}

TEST_F(WaitsTest, WaitForAckDropsOtherBytesAndTakesTheAcknowledgement) {
    Open();
    TestScreen screen(3000);
    SendLater(20, "\x15\x06");
    EXPECT_EQ(RMComSubs::WaitForAck(screen), 0);
    EXPECT_FALSE(screen.timer->isActive());
    std::string left;
    EXPECT_EQ(modCOMM::CommRead(port, left, 10), 0);  // both bytes were taken
}

TEST_F(WaitsTest, WaitForAckEndsByTimeOutAfterItsInterval) {
    Open();
    TestScreen screen(200);
    AppState().TimedOut = kTrue;  // a stale flag does not end the next wait
    SendLater(20, "\x15\x15\x00");
    const auto start = Clock::now();
    EXPECT_EQ(RMComSubs::WaitForAck(screen), -1);
    const auto elapsed = Clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(195));
    EXPECT_LT(elapsed, std::chrono::milliseconds(2000));
    EXPECT_FALSE(screen.timer->isActive());
}

// The wait sleeps between polls: a byte from the line (here from another
// thread, so that no timer of the program wakes it) ends it at once, long
// before its time-out.
TEST_F(WaitsTest, AByteFromTheLineWakesASleepingWait) {
    Open();
    TestScreen screen(30000);
    std::thread gateway([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pty.Send("\x06");
    });
    const auto start = Clock::now();
    EXPECT_EQ(RMComSubs::WaitForAck(screen), 0);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(29000));
    gateway.join();
}

// After a stream the time-out counts only once its bytes have crossed the
// line (3840 bytes at 19200 bit/s: 2 s of wire time); an acknowledgement
// that comes sooner still ends the wait at once.
TEST_F(WaitsTest, TheWaitAfterAStreamCountsFromTheEndOfItsWireTime) {
    Open();
    const std::string stream(3840, 'x');
    TestScreen screen(100);
    ASSERT_EQ(modCOMM::CommWrite(port, stream), 3840);
    EXPECT_GT(modCOMM::CommLineBusyMs(port), 0);
    const auto start = Clock::now();
    EXPECT_EQ(RMComSubs::WaitForAckOnceSent(screen), -1);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1950));
    EXPECT_EQ(modCOMM::CommLineBusyMs(port), 0);
    EXPECT_EQ(AppState().TimedOut, kTrue);

    ASSERT_EQ(modCOMM::CommWrite(port, stream), 3840);
    SendLater(50, "\x06");
    EXPECT_EQ(RMComSubs::WaitForAckOnceSent(screen), 0);
    EXPECT_GT(modCOMM::CommLineBusyMs(port), 0);  // ended by the byte, not the count
    modCOMM::CommWaitLineIdle(port);
    EXPECT_EQ(modCOMM::CommLineBusyMs(port), 0);
}

TEST_F(WaitsTest, ReadBytesCollectsAReplyThatArrivesInPieces) {
    Open();
    TestScreen screen(3000);
    std::string reply(66, '\0');
    for (size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<char>(0xC0 + i);
    SendLater(20, reply.substr(0, 40));
    SendLater(60, reply.substr(40));
    std::string buffer;
    EXPECT_EQ(RMComSubs::ReadBytes(buffer, 66, screen), 66);
    EXPECT_EQ(buffer, reply);
    EXPECT_FALSE(screen.timer->isActive());
}

TEST_F(WaitsTest, ReadBytesShortOfItsCountTimesOutWithWhatArrived) {
    Open();
    TestScreen screen(150);
    SendLater(10, std::string(30, 'r'));
    std::string buffer = "kept:";
    EXPECT_EQ(RMComSubs::ReadBytes(buffer, 66, screen), -1);
    EXPECT_EQ(buffer, "kept:" + std::string(30, 'r'));
    EXPECT_EQ(AppState().TimedOut, kTrue);
}

// Reads that fail (the port is not open yet) bring nothing and take nothing
// from the count: four bytes that then arrive complete the read.
TEST_F(WaitsTest, FailedReadsDoNotLowerTheCount) {
    TestScreen screen(2000);
    QTimer::singleShot(50, [this] {
        ASSERT_EQ(modCOMM::CommOpen(port, "COM5", modCOMM::SettingsText("19200")), 0);
        pty.Send("ABCD");
    });
    std::string buffer;
    EXPECT_EQ(RMComSubs::ReadBytes(buffer, 4, screen), 4);
    EXPECT_EQ(buffer, "ABCD");
}

// The gateway goes away (its end of the line closes) while a wait runs:
// the wait ends at once with its time-out's result, long before its
// TimeOutTmr could fire; bytes that came before the hang-up are kept.
TEST_F(WaitsTest, AHangUpEndsAWaitAtOnceAsItsTimeOutWould) {
    struct Case {
        const char* name;
        std::string before;  // sent before the hang-up
        std::function<int32_t(TestScreen&, std::string&)> wait;
        std::string kept;  // what the wait took in
    };
    const std::vector<Case> cases = {
        {"WaitForAck", "\x15", [](TestScreen& s, std::string&) { return int32_t{RMComSubs::WaitForAck(s)}; }, ""},
        {"ReadBytes", std::string(30, 'r'),
         [](TestScreen& s, std::string& buffer) { return RMComSubs::ReadBytes(buffer, 66, s); }, std::string(30, 'r')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyPair line;
        ASSERT_TRUE(line.ok() && line.Link("COM5"));
        Open();
        TestScreen screen(3600 * 1000);
        bool timerFired = false;
        QObject::connect(screen.timer, &QTimer::timeout, [&] { timerFired = true; });
        // Should the hang-up go unseen, this ends the wait instead.
        bool watchdogFired = false;
        QTimer::singleShot(10000, &screen.owner, [&] {
            watchdogFired = true;
            AppState().TimedOut = kTrue;
        });
        QTimer::singleShot(20, &screen.owner, [&] { line.Send(c.before); });
        QTimer::singleShot(80, &screen.owner, [&] { line.CloseMaster(); });
        std::string buffer;
        EXPECT_EQ(c.wait(screen, buffer), -1);
        EXPECT_EQ(AppState().TimedOut, kTrue);
        EXPECT_EQ(buffer, c.kept);
        EXPECT_FALSE(watchdogFired);
        EXPECT_FALSE(timerFired);
        EXPECT_FALSE(screen.timer->isActive());
        EXPECT_TRUE(modCOMM::CommHungUp(port));
        modCOMM::CommClose(port);
        EXPECT_FALSE(modCOMM::CommHungUp(port));
    }
}

class OfflineProbeTest : public WaitsTest {
protected:
    // The gateway answers ESC with `menu`; returns what it received first.
    int16_t Probe(const std::string& menu) {
        std::string received;
        std::thread gateway([&] {
            received = pty.Receive(1, 2000);
            if (received == "\x1B") pty.Send(menu);
        });
        QTimer timer;
        timer.setObjectName("TimeOutTmr");
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(15000);
        QObject::connect(&timer, &QTimer::timeout, [] { AppState().TimedOut = kTrue; });
        const int16_t answer = RMComSubs::ProbeOfflineManager(timer);
        gateway.join();
        EXPECT_EQ(received, "\x1B");
        EXPECT_EQ(timer.interval(), 15000);  // restored
        EXPECT_FALSE(timer.isActive());
        EXPECT_GE(modCOMM::PortDescriptor(port), 0);  // left open for the caller
        return answer;
    }
    static std::string Menu(size_t size, const std::string& phrase) {
        std::string text = "\r\n  Gateway " + phrase + " 1.0\r\n";
        text.resize(size, '.');
        return text;
    }
};

TEST_F(OfflineProbeTest, AFullMenuWithThePhraseInAnyCaseIsRecognised) {
    EXPECT_EQ(Probe(Menu(400, "OFFLINE MANAGER")), kTrue);
    std::string rest;
    EXPECT_EQ(modCOMM::CommRead(port, rest, 100), 0);  // the rest was flushed
}

TEST_F(OfflineProbeTest, AShortMenuOrOneWithoutThePhraseIsNot) {
    EXPECT_EQ(Probe(Menu(300, "Offline Manager")), kFalse);
    modCOMM::CommClose(port);
    EXPECT_EQ(Probe(Menu(400, "Offline Mangler")), kFalse);
}

}  // namespace
