// The RM350 wizard against zorvex-gwsim --model RM350 over a pseudo-terminal,
// read from the simulator's log and state: Upload's order and pause, Finish's
// blocks and image, the pause only for "Download Configuration", a NAK that
// stops before the 0x73, a cancelled save that sends nothing, and a saved
// file that reopens the same.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "app/state/AppState.h"
#include "app/state/Busy.h"
#include "config/ParameterImage.h"
#include "link/LineObserver.h"
#include "models/rm350/Rm350Map.h"
#include "models/rm350/ui/Configuration_RM350.h"
#include "tests/support/SimProcess.h"
#include "tests/support/WizardFixture.h"

using namespace zorvex;
using zorvex::testing::Bytes;
using zorvex::testing::Hex;
using zorvex::testing::SimProcess;

namespace {

// One line of the simulator's log, split into its time, its direction and the frame's bytes as
// spaced hex.
struct LogLine {
    double time;
    std::string direction;
    std::string hex;  // "A5 CE 06 ..."
};

// Reads the log afresh on each call, so a later call also sees frames logged in between. The
// stream leaves the blank after the direction in the rest of the line; it is removed so that the
// hex text starts at the first byte.
std::vector<LogLine> Log(const SimProcess& sim) {
    std::vector<LogLine> lines;
    for (const std::string& text : sim.LogLines()) {
        std::istringstream in(text);
        LogLine line;
        in >> line.time >> line.direction;
        std::getline(in, line.hex);
        if (!line.hex.empty() && line.hex[0] == ' ') line.hex.erase(0, 1);
        lines.push_back(line);
    }
    return lines;
}

// The received frames' first bytes, in order ("A5 CE 06 F5", "73" ...), and when each came.
std::vector<std::pair<std::string, double>> Received(const SimProcess& sim) {
    // Eleven characters are four bytes in spaced hex, 4 * 2 digits and 3 blanks. Shorter frames
    // such as "73" are kept whole, so the tests compare them in full.
    std::vector<std::pair<std::string, double>> rx;
    for (const LogLine& line : Log(sim))
        if (line.direction == "rx") rx.emplace_back(line.hex.substr(0, 11), line.time);
    return rx;
}

// Waits (up to 3 s) until the simulator has logged `frame` as received.
bool WaitForRx(const SimProcess& sim, const std::string& frame) {
    // The simulator is another process and may log a frame after the wizard's click has returned,
    // so the log is polled every 10 ms. The count covers the sleeps alone; reading the log adds to
    // the real wait.
    for (int waited = 0; waited < 3000; waited += 10) {
        for (const auto& [first, time] : Received(sim))
            if (first == frame) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Drops the times, so that the order of frames can be compared with a plain list.
std::vector<std::string> Frames(const std::vector<std::pair<std::string, double>>& rx) {
    std::vector<std::string> frames;
    for (const auto& [frame, time] : rx) frames.push_back(frame);
    return frames;
}

// The client's own writes and when it made them. The pause is measured
// where it is made: the simulator's receive times also carry how late it was
// scheduled under load, which can shorten a gap it sees.
class WriteRecorder : public LineObserver::Observer {
public:
    void Observe(const LineObserver::LineEvent& event) override {
        if (event.event == LineObserver::Event::Write) writes.emplace_back(Hex(event.bytes), event.time);
    }
    // Seconds from the write that starts with `from` to the next one that
    // starts with `to` (hex digits, as Hex writes them); -1 when not seen.
    double Gap(const std::string& from, const std::string& to) const {
        const LineObserver::Clock::time_point* start = nullptr;
        for (const auto& [hex, time] : writes) {
            if (hex.rfind(from, 0) == 0) start = &time;
            if (hex.rfind(to, 0) == 0 && start) return std::chrono::duration<double>(time - *start).count();
        }
        return -1;
    }
    std::vector<std::pair<std::string, LineObserver::Clock::time_point>> writes;
};

class Rm350EndToEndTest : public zorvex::testing::WizardFixture<Configuration_RM350> {
protected:
    Rm350EndToEndTest() : WizardFixture("RM350", "19200", 30) {}
    void SetUp() override {
        WizardFixture::SetUp();
        AppState().BlockList = {1, 3};
        ClearImage();
        LineObserver::Attach(&clientWrites);
        dir = std::filesystem::temp_directory_path() / ("rm350-e2e-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        WizardFixture::TearDown();
        LineObserver::Attach(nullptr);
        std::filesystem::remove_all(dir);
    }
    QString Shown(const char* list) { return List(list)->Text(); }
    QLineEdit* Box(const char* name) { return Find<QLineEdit>(name); }
    void ChooseOption(const char* option) { Find<QRadioButton>(option)->setChecked(true); }

    std::filesystem::path dir;
    WriteRecorder clientWrites;
};

TEST_F(Rm350EndToEndTest, UploadReadsBlockThenCommandThenPauseThenImage) {
    SimProcess sim({"--model", "RM350"}, Com());
    ASSERT_TRUE(sim.Start());
    Open();
    // Between the two halves (in the pause) every screen's controls stay held.
    bool busyInPause = false;
    seam.onMessage = [&](const zorvex::testing::ShownMessage&) {
        QTimer::singleShot(250, [&] { busyInPause = Busy::TransferInProgress(); });
    };
    Click("UploadCmd");
    ASSERT_EQ(seam.messages.size(), 1u) << "the Configure prompt only";
    EXPECT_TRUE(busyInPause);
    EXPECT_FALSE(Busy::TransferInProgress());

    ASSERT_TRUE(WaitForRx(sim, "06"));
    const auto rx = Received(sim);
    EXPECT_EQ(Frames(rx), (std::vector<std::string>{"A5 CE 06 F5", "A5 A5", "73", "54 45 45", "06"}));
    EXPECT_GE(clientWrites.Gap("73", "544545"), 0.5);
    EXPECT_EQ(wizard->Page(), 0);
    EXPECT_EQ(Shown("DhNetworkLst"), "DH+");
    EXPECT_EQ(Shown("DhNodeLst"), "17");
    EXPECT_EQ(Shown("DhSpeedLst"), "115.2");
    EXPECT_EQ(Box("EthIPTxt")->text(), "192.168.1.50");
    EXPECT_EQ(Box("EthSubTxt")->text(), "255.255.255.0");
    EXPECT_EQ(Box("EthGateTxt")->text(), "192.168.1.1");
    EXPECT_EQ(Shown("EthSpeedLst"), "100 Mbps");
    EXPECT_EQ(Shown("EthDHCPLst"), "Disabled");
    EXPECT_EQ(Box("SocketTimeOutTxt")->text(), "45");
    EXPECT_EQ(ParameterImage().ownerModel, "RM350");
}

TEST_F(Rm350EndToEndTest, FinishWritesBlockThreeAndTheImage) {
    SimProcess sim({"--model", "RM350"}, Com());
    ASSERT_TRUE(sim.Start());
    Open();
    Click("UploadCmd");
    Choose("DhNetworkLst", "DH-485");
    Choose("DhNodeLst", "5");
    Box("EthIPTxt")->setText("10.1.2.3");
    Click("NextCmd");
    Click("NextCmd");
    Click("NextCmd");
    ASSERT_EQ(wizard->Page(), 3);
    seam.messages.clear();
    Click("NextCmd");

    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].text, "Configuration has been downloaded to the RM350");
    EXPECT_EQ(seam.messages[1].title, "Success!");
    EXPECT_TRUE(wizard.isNull() || !wizard->isVisible());
    const std::string state = sim.ReadState();
    EXPECT_NE(
        state.find("block 3 " + Hex(Bytes("03 02 01 0a 00 ff ff ff 01 01 a8 c0 03 00 2d 00 00 00 00 00 04")) + "\n"),
        std::string::npos)
        << state;
    std::string image = Bytes("0499 0000 0000 0000 0000 0000 0001 0500 0900 0b00 0800");
    image.resize(40, '\0');
    // The simulator writes its state file once its reply has gone: block 3's
    // before it reads the image, the image's only after the 0x06 that ends
    // Finish, so that one may land a moment later.
    EXPECT_TRUE(sim.WaitForState("image " + Hex(image) + "\n", 2000)) << sim.ReadState();
    const auto rx = Received(sim);
    const std::vector<std::string> frames = Frames(rx);
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(frames.end() - 4, frames.end()),
              (std::vector<std::string>{"A5 CE 1B FA", "A5 A5", "73", "4E 45 45 32"}));
    EXPECT_GE(clientWrites.Gap("73", "4e454532"), 0.5) << "the pause of Download Configuration";

    // A new wizard's Upload shows what went down.
    Open();
    Click("UploadCmd");
    EXPECT_EQ(Shown("DhNetworkLst"), "DH-485");
    EXPECT_EQ(Shown("DhNodeLst"), "5");
    EXPECT_EQ(Shown("DhSpeedLst"), "19200");
    EXPECT_EQ(Box("EthIPTxt")->text(), "10.1.2.3");
}

// A failed upload shows the failure message once, whichever part failed:
// after the Configure prompt, one message; TransferFailed is set.
TEST_F(Rm350EndToEndTest, FailedBlockUploadStillUploadsTheImage) {
    SimProcess sim({"--model", "RM350", "--bad-checksum-block", "3"}, Com());
    ASSERT_TRUE(sim.Start());
    Open();
    Click("UploadCmd");
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].text, "A timeout or error has occured while communicating to the RM350");
    EXPECT_EQ(AppState().TransferFailed, kTrue);
    EXPECT_EQ(Box("EthIPTxt")->text(), "") << "the Ethernet page as it was";
    EXPECT_EQ(Rm350Settings().ipAddress, "");
    EXPECT_EQ(Shown("DhNodeLst"), "17") << "the image came";
    ASSERT_TRUE(WaitForRx(sim, "06"));
    const auto frames = Frames(Received(sim));
    EXPECT_EQ(std::vector<std::string>(frames.end() - 3, frames.end()),
              (std::vector<std::string>{"73", "54 45 45", "06"}));
}

TEST_F(Rm350EndToEndTest, ASilentGatewayIsReportedOnce) {
    SimProcess sim({"--model", "RM350", "--silent"}, Com());
    ASSERT_TRUE(sim.Start());
    Open();
    const QString node = Shown("DhNodeLst");
    Click("UploadCmd");
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].text, "A timeout or error has occured while communicating to the RM350");
    EXPECT_EQ(AppState().TransferFailed, kTrue);
    EXPECT_EQ(Shown("DhNodeLst"), node) << "the page as it was";
}

TEST_F(Rm350EndToEndTest, DownloadAndSaveHasNoPauseAndReopensTheSame) {
    SimProcess sim({"--model", "RM350"}, Com());
    ASSERT_TRUE(sim.Start());
    Open();
    Click("UploadCmd");
    Choose("DhSpeedLst", "230.4");
    Choose("EthDHCPLst", "Enabled");
    Box("EthGateTxt")->setText("");
    Box("SocketTimeOutTxt")->setText("300");
    Click("NextCmd");
    Click("NextCmd");
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 2);
    EXPECT_EQ(seam.messages.back().text, "Socket Timeout must be a number from 0 to 255.");
    Box("SocketTimeOutTxt")->setText("12");
    GoToLastPage();
    ChooseOption("DownSaveOpt");
    const std::string path = (dir / "rm350.cfg").string();
    seam.paths.push_back(path);
    Click("NextCmd");
    EXPECT_EQ(seam.messages.back().text, "Configuration has been downloaded to the RM350");
    const double gap = clientWrites.Gap("73", "4e454532");
    EXPECT_GE(gap, 0);
    EXPECT_LT(gap, 0.45) << "no pause";
    EXPECT_NE(sim.ReadState().find("block 3 " + Hex(Bytes("00000000 00000000 00000000 03 01 0c 0000000000 04"))),
              std::string::npos);

    // A new wizard opens the file: all back.
    ClearImage();
    Open();
    Find<QCheckBox>("OpenConfigChk")->setChecked(true);
    seam.paths.push_back(path);
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 1);
    EXPECT_EQ(Shown("DhNodeLst"), "17");
    EXPECT_EQ(Shown("DhSpeedLst"), "230.4");
    EXPECT_EQ(Shown("EthDHCPLst"), "Enabled");
    EXPECT_FALSE(Box("EthIPTxt")->isVisible());
    EXPECT_EQ(Box("EthIPTxt")->text(), "192.168.1.50");
    EXPECT_EQ(Box("SocketTimeOutTxt")->text(), "12");
    EXPECT_EQ(Shown("EthSpeedLst"), "100 Mbps");
}

TEST_F(Rm350EndToEndTest, NakStopsBeforeTheCommandAndTheImage) {
    SimProcess sim({"--model", "RM350", "--nak"}, Com());
    ASSERT_TRUE(sim.Start());
    Open();
    // Nothing was uploaded, so the address boxes are empty. With DHCP disabled they would be
    // refused before anything is sent.
    Choose("EthDHCPLst", "Enabled");
    GoToLastPage();
    Click("NextCmd");
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].text, "A timeout or error has occured while communicating to the RM350");
    ASSERT_TRUE(WaitForRx(sim, "A5 CE 1B FA"));
    EXPECT_EQ(Frames(Received(sim)), (std::vector<std::string>{"A5 CE 1B FA"})) << "no 73, no image";
    // After a failed download the wizard stays open on its last page with the settings still in
    // place.
    ASSERT_FALSE(wizard.isNull());
    EXPECT_EQ(wizard->Page(), 3);
}

TEST_F(Rm350EndToEndTest, CancelledSaveSendsNothing) {
    SimProcess sim({"--model", "RM350"}, Com());
    ASSERT_TRUE(sim.Start());
    Open();
    Choose("EthDHCPLst", "Enabled");
    GoToLastPage();
    ChooseOption("DownSaveOpt");
    // No path was queued for this dialog.
    Click("NextCmd");  // the save dialog is cancelled
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_TRUE(Received(sim).empty());
    ASSERT_FALSE(wizard.isNull());
    EXPECT_EQ(wizard->Page(), 3);
}

}  // namespace
