// The line's observer against a pty pair: every operation of the driver and
// every wait reports to it, in order, with what it did; with none attached
// the driver works as before.
#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>
#include <string>
#include <vector>

#include "app/state/AppState.h"
#include "app/state/ScreenInterfaces.h"
#include "link/LineObserver.h"
#include "link/RMComSubs.h"
#include "link/modCOMM.h"
#include "tests/link/PtyPair.h"
#include "tests/link/TestScreen.h"

using namespace zorvex;
using LineObserver::Event;
using LineObserver::LineEvent;
using LineObserver::WaitOutcome;
using zorvex::testing::PtyPair;
using zorvex::testing::TestScreen;
using zorvex::testing::WaitForWaiting;

namespace {

// Keeps a copy of each event in arrival order, so a test can run a whole sequence first and
// compare afterwards.
struct Recorder : LineObserver::Observer {
    void Observe(const LineEvent& event) override { events.push_back(event); }
    std::vector<LineEvent> events;
};

// SetUp attaches the recorder last, so the list starts empty with the test's own driver calls.
// TearDown detaches before it closes the port: that closing close is not recorded, and the
// observer no longer points at the recorder when the fixture's members are destroyed.
class LineObserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAppState();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(pty.Link("COM5"));
        AppState().ComPortNumber = port;
        AppState().LinkSpeedText = "19200";
        AppState().ModelName = "RM-HUB";
        LineObserver::Attach(&recorder);
    }
    void TearDown() override {
        LineObserver::Attach(nullptr);
        modCOMM::CommClose(port);
    }
    std::vector<Event> Kinds() const {
        std::vector<Event> kinds;
        for (const LineEvent& e : recorder.events) kinds.push_back(e.event);
        return kinds;
    }

    PtyPair pty;
    Recorder recorder;
    int32_t port = 5;
};

TEST_F(LineObserverTest, EveryDriverOperationReportsWhatItDidInOrder) {
    const std::string settings = modCOMM::SettingsText("19200");
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", settings), 0);
    modCOMM::CommSet(port, settings);
    modCOMM::CommFlush(port);
    modCOMM::CommSetNOXON(port, settings);
    modCOMM::CommWrite(port, std::string("\xA5\xA5", 2));
    EXPECT_EQ(pty.Receive(2), std::string("\xA5\xA5", 2));
    pty.Send("\x06\x15");
    // Both bytes must be queued before the read. Otherwise CommRead could return 1 and leave the
    // second byte for the call that expects 0.
    ASSERT_TRUE(WaitForWaiting(pty.slave(), 2));
    std::string data;
    EXPECT_EQ(modCOMM::CommRead(port, data, 10), 2);
    EXPECT_EQ(modCOMM::CommRead(port, data, 10), 0);  // nothing: no event
    modCOMM::CommDrain(port, 100);
    modCOMM::CommClose(port);
    modCOMM::CommClose(port);  // not open: nothing happened, nothing reported

    // Eleven steps give eight events: the pty's own Receive and Send, the empty read and the
    // second close add none, and CommOpen adds a single Open. The two Settings events come from
    // CommSet and CommSetNOXON and differ in flowControl, checked below.
    EXPECT_EQ(Kinds(), (std::vector<Event>{Event::Open, Event::Settings, Event::Purge, Event::Settings, Event::Write,
                                           Event::Read, Event::Drain, Event::Close}));
    const auto& e = recorder.events;
    EXPECT_EQ(e[0].text, pty.dir() + "/COM5");
    EXPECT_EQ(e[0].model, "RM-HUB");
    EXPECT_EQ(e[0].port, 5);
    EXPECT_EQ(e[1].text, settings);
    EXPECT_TRUE(e[1].flowControl);
    EXPECT_FALSE(e[3].flowControl);
    EXPECT_EQ(e[4].bytes, std::string("\xA5\xA5", 2));
    EXPECT_EQ(e[4].result, 2);
    EXPECT_EQ(e[5].bytes, std::string("\x06\x15", 2));
    // Equal times are allowed, since two quick operations can fall on the same clock reading.
    for (size_t i = 1; i < e.size(); ++i) EXPECT_LE(e[i - 1].time, e[i].time);
}

TEST_F(LineObserverTest, AFailedOpenAndAPortInUseAreReportedWithTheirResults) {
    int32_t missing = 6;  // no COM6 in the folder
    EXPECT_NE(modCOMM::CommOpen(missing, "COM6", modCOMM::SettingsText("19200")), 0);
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", modCOMM::SettingsText("19200")), 0);
    EXPECT_EQ(modCOMM::CommOpen(port, "COM5", modCOMM::SettingsText("19200")), modCOMM::kPortInUse);
    // Each of the three attempts leaves exactly one event, the refused ones included. The event
    // carries the error itself, where the first check above only asks for a nonzero return.
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0].result, ENOENT);
    EXPECT_EQ(recorder.events[1].result, 0);
    EXPECT_EQ(recorder.events[2].result, modCOMM::kPortInUse);
}

TEST_F(LineObserverTest, WaitsReportTheirLimitAndHowTheyEnded) {
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", modCOMM::SettingsText("19200")), 0);
    TestScreen screen(40);
    EXPECT_EQ(RMComSubs::WaitForAck(screen), -1);  // silence
    pty.Send("\x06");
    EXPECT_EQ(RMComSubs::WaitForAck(screen), 0);
    std::string buffer;
    pty.Send("abc");
    EXPECT_EQ(RMComSubs::ReadBytes(buffer, 5, screen), -1);  // 3 of 5
    // This has to be the last step, because the pair cannot be reopened. WaitForAck returns -1 for
    // silence and for a hang-up alike, so only the recorded outcome tells the two apart.
    pty.CloseMaster();
    EXPECT_EQ(RMComSubs::WaitForAck(screen), -1);  // the line hung up

    std::vector<std::pair<std::string, WaitOutcome>> ends;
    std::vector<int32_t> limits;
    bool hangUp = false;
    for (const LineEvent& e : recorder.events) {
        // The limit is taken from the start event, the awaited text and the outcome from the end
        // event. The four waits above therefore give four entries in each list.
        if (e.event == Event::WaitStart) limits.push_back(e.limitMs);
        if (e.event == Event::WaitEnd) ends.emplace_back(e.text, e.outcome);
        hangUp = hangUp || e.event == Event::HangUp;
    }
    EXPECT_EQ(limits, (std::vector<int32_t>{40, 40, 40, 40}));
    EXPECT_EQ(ends, (std::vector<std::pair<std::string, WaitOutcome>>{{"0x06", WaitOutcome::TimeOut},
                                                                      {"0x06", WaitOutcome::Byte},
                                                                      {"5 bytes", WaitOutcome::TimeOut},
                                                                      {"0x06", WaitOutcome::HangUp}}));
    EXPECT_TRUE(hangUp);
}

TEST_F(LineObserverTest, AWriteTheGatewayHoldsIsAWaitThatEndsByCancel) {
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", modCOMM::SettingsText("19200")), 0);
    // CommSet turns on the flow control that lets the XOFF below stop the output.
    modCOMM::CommSet(port, modCOMM::SettingsText("19200"));
    pty.Send("\x13");  // XOFF: output stops
    ASSERT_TRUE(WaitForWaiting(pty.slave(), 0));
    // The user answers the cancel question while the write sleeps.
    bool cancelled = false;
    // The timer fires only while Qt events are being processed, so the write has to keep handling
    // them as it waits. At 50 ms it comes well before the 5000 ms stall limit, which makes cancel
    // the expected end.
    QTimer::singleShot(50, [&cancelled] { cancelled = true; });
    modCOMM::WriteLimits limits;
    limits.stallMs = 5000;
    limits.stop = [&cancelled] { return cancelled; };
    // 65536 bytes are more than the stopped line takes in, so the write has to wait instead of
    // finishing at once.
    EXPECT_EQ(modCOMM::CommWrite(port, std::string(64 * 1024, ':'), limits), -1);
    bool started = false, endedByCancel = false;
    for (const LineEvent& e : recorder.events) {
        if (e.event == Event::WaitStart && e.text == LineObserver::kAwaitWritable) started = e.limitMs == 5000;
        if (e.event == Event::WaitEnd && e.outcome == WaitOutcome::Cancel) endedByCancel = true;
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(endedByCancel);
    // The Write event follows the end of its wait and is sent even on failure. Its bytes are fewer
    // than the 65536 asked for.
    EXPECT_EQ(recorder.events.back().event, Event::Write);
    EXPECT_EQ(recorder.events.back().result, -1);
    EXPECT_LT(recorder.events.back().bytes.size(), 64u * 1024);
}

TEST_F(LineObserverTest, DetachedTheDriverReportsNothing) {
    // Detaching comes before the open, so even the Open event must be absent.
    LineObserver::Attach(nullptr);
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", modCOMM::SettingsText("19200")), 0);
    modCOMM::CommWrite(port, "\x73");
    modCOMM::CommClose(port);
    EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
