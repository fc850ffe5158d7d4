// The Xmodem sender against a receiver played by the test on a real
// pseudo-terminal, and against lrzsz's rx on a pty pair joined by a relay.
#include <gtest/gtest.h>
#include <termios.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/state/AppState.h"
#include "app/state/ScreenInterfaces.h"
#include "link/modCOMM.h"
#include "maintenance/Xmodem.h"
#include "tests/link/PtyPair.h"
#include "tests/maintenance/RxRelay.h"
#include "tests/support/SimProcess.h"

namespace zorvex {
namespace {

using testing::PtyPair;

constexpr char SOH = 0x01, EOT = 0x04, ACK = 0x06, NAK = 0x15, CAN = 0x18;
constexpr int32_t kPort = 5;

// Records the progress calls; the start call must come before the port is
// touched.
struct ProgressLog : OfflineProgressTarget {
    std::vector<std::string> calls;
    bool portOpenAtStart = false;
    void StartOfflineProgressBar() override {
        portOpenAtStart = modCOMM::PortDescriptor(kPort) >= 0;
        calls.push_back("start");
    }
    void UpdateOfflineProgressBar(int32_t done, int32_t total) override {
        calls.push_back(std::to_string(done) + "/" + std::to_string(total));
    }
    void FinishOfflineProgressBar() override { calls.push_back("finish"); }
};

// The gateway's side: once the sender has put the line in raw mode it asks
// with `start` (again every 500 ms until the sender answers, in case the
// sender's purge swallowed it), then answers each block or EOT with the
// next byte of `answers`, ACK when they run out. Keeps every frame.
class ScriptedReceiver {
public:
    ScriptedReceiver(const PtyPair& pty, char start, std::string answers)
        : pty_(pty), start_(start), answers_(std::move(answers)), thread_([this] { Run(); }) {}
    ~ScriptedReceiver() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    std::vector<std::string> frames;

private:
    bool ReadByte(char& c, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!stop_ && std::chrono::steady_clock::now() < end) {
            pollfd p{pty_.master(), POLLIN, 0};
            if (poll(&p, 1, 10) > 0 && ::read(pty_.master(), &c, 1) == 1) return true;
        }
        return false;
    }
    void Run() {
        termios t{};
        while (!stop_ && (tcgetattr(pty_.slave(), &t) != 0 || (t.c_lflag & ICANON)))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        char c = 0;
        bool started = false;
        size_t answered = 0;
        while (!stop_) {
            if (!started) pty_.Send(std::string(1, start_));
            if (!ReadByte(c, started ? 200 : 500)) continue;
            started = true;
            std::string frame(1, c);
            if (c == SOH)
                while (frame.size() < 132 && ReadByte(c, 1000)) frame.push_back(c);
            frames.push_back(frame);
            const char answer = answered < answers_.size() ? answers_[answered] : ACK;
            ++answered;
            pty_.Send(std::string(1, answer));
            if (frame[0] == EOT) return;
        }
    }
    const PtyPair& pty_;
    char start_;
    std::string answers_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class XmodemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty_.ok());
        ASSERT_TRUE(pty_.Link("COM5"));
        ResetAppState();
        AppState().ComPortNumber = kPort;
        AppState().LinkSpeedText = "19200";
    }
    void TearDown() override {
        int32_t port = kPort;
        modCOMM::CommClose(port);
    }
    PtyPair pty_;
};

// What block `count` of `data` must look like on the wire.
std::string ExpectedBlock(const std::string& data, size_t count) {
    std::string payload = data.substr((count - 1) * 128, 128);
    payload.resize(128, '\0');
    unsigned sum = 0;
    for (unsigned char b : payload) sum += b;
    std::string frame{SOH, static_cast<char>(count % 256), static_cast<char>(255 - count % 256)};
    return frame + payload + static_cast<char>(sum % 256);
}

std::string Pattern(size_t size) {
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 7 + 1);
    return data;
}

struct SendCase {
    const char* name;
    std::string data;
    char start;
    std::string answers;                // the receiver's answer to each frame
    std::vector<size_t> sent;           // block counts sent in order, 0 for EOT
    std::vector<std::string> progress;  // the progress calls
    int16_t result;
    bool portOpenAfter;
};

void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Updates(std::vector<std::string> updates, bool finish) {
    updates.insert(updates.begin(), "start");
    if (finish) updates.push_back("finish");
    return updates;
}

std::vector<SendCase> SendCases() {
    std::vector<size_t> blocks256;
    for (size_t n = 1; n <= 256; ++n) blocks256.push_back(n);
    blocks256.push_back(0);
    std::vector<std::string> updates256;
    for (size_t n = 1; n <= 256; ++n) updates256.push_back(std::to_string(n * 128) + "/32768");
    return {
        {"ThreeBlocksLastFilled",
         Pattern(300),
         NAK,
         "",
         {1, 2, 3, 0},
         Updates({"128/300", "256/300", "300/300"}, true),
         0,
         true},
        {"TwoFullBlocksNoFill", Pattern(256), NAK, "", {1, 2, 0}, Updates({"128/256", "256/256"}, true), 0, true},
        {"EmptyDataSendsEotAtOnce", "", NAK, "", {0}, Updates({}, true), 0, true},
        {"Block256NumberedZero", Pattern(256 * 128), NAK, "", blocks256, Updates(updates256, true), 0, true},
        {"AllFFBlock", std::string(128, '\xFF'), NAK, "", {1, 0}, Updates({"128/128"}, true), 0, true},
        {"ThreeNaksThenAck",
         Pattern(100),
         NAK,
         std::string(3, NAK),
         {1, 1, 1, 1, 0},
         Updates({"100/100"}, true),
         0,
         true},
        {"NineNaksThenAck",
         Pattern(100),
         NAK,
         std::string(9, NAK),
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
         Updates({"100/100"}, true),
         0,
         true},
        {"TenNaksGiveUp", Pattern(100), NAK, std::string(10, NAK), std::vector<size_t>(10, 1), Updates({}, false), -1,
         false},
        {"CrcStartSendsNothing", Pattern(300), 'C', "", {}, Updates({}, false), -1, false},
        {"CancelEndsTransfer",
         Pattern(300),
         NAK,
         std::string{ACK, CAN},
         {1, 2},
         Updates({"128/300"}, false),
         -1,
         false},
        {"EotNotAcknowledged", Pattern(10), NAK, std::string{ACK, NAK}, {1, 0}, Updates({"10/10"}, true), -1, true},
    };
}

class XmodemSendTest : public XmodemTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(XmodemSendTest, Exchange) {
    const SendCase& c = GetParam();
    ProgressLog progress;
    ScriptedReceiver receiver(pty_, c.start, c.answers);
    const Xmodem::SendResult sent = Xmodem::Send(c.data, progress);
    receiver.Stop();
    EXPECT_EQ(sent.result, c.result);
    EXPECT_EQ(sent.portClosed, !c.portOpenAfter);

    EXPECT_FALSE(progress.portOpenAtStart);
    EXPECT_EQ(progress.calls, c.progress);
    EXPECT_EQ(modCOMM::PortDescriptor(kPort) >= 0, c.portOpenAfter);
    ASSERT_EQ(receiver.frames.size(), c.sent.size());
    for (size_t i = 0; i < c.sent.size(); ++i) {
        if (c.sent[i] == 0)
            EXPECT_EQ(receiver.frames[i], std::string(1, EOT)) << "frame " << i;
        else
            EXPECT_EQ(testing::Hex(receiver.frames[i]), testing::Hex(ExpectedBlock(c.data, c.sent[i])))
                << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, XmodemSendTest, ::testing::ValuesIn(SendCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(XmodemTest, WireDetails) {
    // Block 256 goes out as number 0x00 with complement 0xFF; the last block
    // of 300 bytes carries 44 data bytes and 84 fill bytes; all 0xFF sums to 0x80.
    const std::string block256 = ExpectedBlock(Pattern(256 * 128), 256);
    EXPECT_EQ(testing::Hex(block256.substr(0, 3)), "0100ff");
    const std::string third = ExpectedBlock(Pattern(300), 3);
    EXPECT_EQ(third.substr(3, 44), Pattern(300).substr(256));
    EXPECT_EQ(third.substr(47, 84), std::string(84, '\0'));
    EXPECT_EQ(Xmodem::BlockChecksum(std::string(128, '\xFF')), 0x80);
    EXPECT_EQ(Xmodem::BlockChecksum(""), 0);
}

TEST_F(XmodemTest, WaitForByteTimesOutWithoutSpinning) {
    int32_t port = kPort;
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", modCOMM::SettingsText("19200")), 0);
    const std::clock_t cpu0 = std::clock();
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(Xmodem::WaitForByte(300), 255);
    const auto waited = std::chrono::steady_clock::now() - t0;
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(cpuMs, 150.0) << "the wait should sleep, not spin";

    pty_.Send("\x06");
    EXPECT_EQ(Xmodem::WaitForByte(1000), 0x06);
}

// A receiver that is gone (its end of the line closed) sends nothing more:
// the wait gives its time-out's 255 at once instead of after a minute.
TEST_F(XmodemTest, WaitForByteOnAHungUpLineEndsAtOnce) {
    int32_t port = kPort;
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", modCOMM::SettingsText("19200")), 0);
    pty_.CloseMaster();
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(Xmodem::WaitForByte(60000), 255);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30));
}

// --- against lrzsz's rx -----------------------------------------------

TEST_F(XmodemTest, LrzszReceiverGetsTheFileIntact) {
    testing::Pty senderSide;
    ASSERT_TRUE(senderSide.ok());
    ASSERT_TRUE(pty_.Link("COM6", senderSide.path));
    testing::RxRelay relay(senderSide.master);
    // rx asks after a second, once the sender has purged its line; it takes
    // only a name without a folder.
    ASSERT_GT(relay.StartRx({"rx", "-X", "-q", "--delay-startup", "1", "received.rom"}, pty_.dir()), 0);

    const std::string data = Pattern(300000);
    AppState().ComPortNumber = 6;
    ProgressLog progress;
    EXPECT_EQ(Xmodem::Send(data, progress).result, 0);
    ASSERT_GE(progress.calls.size(), 3u);
    EXPECT_EQ(progress.calls[progress.calls.size() - 2], "300000/300000");
    EXPECT_EQ(progress.calls.back(), "finish");
    EXPECT_EQ(relay.WaitRx(10000), 0);
    int32_t port = 6;
    modCOMM::CommClose(port);

    std::ifstream in(pty_.dir() + "/received.rom", std::ios::binary);
    std::stringstream got;
    got << in.rdbuf();
    const size_t padded = (data.size() + 127) / 128 * 128;
    ASSERT_EQ(got.str().size(), padded);
    EXPECT_TRUE(got.str() == data + std::string(padded - data.size(), '\0'));
}

}  // namespace
}  // namespace zorvex
