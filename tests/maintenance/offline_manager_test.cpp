// The Offline Manager: its terminal's append rules, and the screen against
// the gateway simulator's own menu and firmware receive.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/helpers/Controls.h"
#include "app/state/AppState.h"
#include "app/state/UiSeam.h"
#include "link/modCOMM.h"
#include "maintenance/Traffic.h"
#include "maintenance/ui/OfflineMngr.h"
#include "maintenance/ui/TerminalView.h"
#include "maintenance/ui/TrafficWindow.h"
#include "tests/support/Files.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/ScriptedSeam.h"
#include "tests/support/Ser2NetProcess.h"
#include "tests/support/SimProcess.h"

namespace zorvex {
using zorvex::testing::ReadFileBytes;

namespace {

using testing::PumpUntil;
using testing::ScriptedSeam;
using testing::Ser2NetProcess;
using testing::SimProcess;

// Hands the key press straight to the widget, so neither focus nor a running event loop is needed.
// Printable characters are sent with key 0 and only their text.
void Type(QWidget* term, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(term, &press);
}

// --- the append rules -----------------------------------------------------

struct AppendCase {
    const char* name;
    std::string shown;     // already in the terminal
    std::string received;  // the piece that arrives
    std::string expected;  // the terminal afterwards ('\n' line breaks)
};
void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.name; }

class AppendTest : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendTest, ShowsWhatTheGatewayMeant) {
    const AppendCase& c = GetParam();
    TerminalView term(nullptr, "Term");
    term.Append(c.shown);
    // The result is not used. The call separates the two pieces, so that the second one meets text
    // already shown instead of text still waiting.
    term.ShownText();
    term.Append(c.received);
    EXPECT_EQ(term.ShownText(), c.expected);
}

// Backspaces act in order on whatever stands last. "AB\bC" after X adds A and B, drops B and adds
// C, giving XAC. "\b \b" on XYZ removes Z, adds a space and removes it again. A line break counts
// as one character, and backspaces with nothing left to erase are ignored, so "\b\b\bQ" on A
// leaves just Q.
INSTANTIATE_TEST_SUITE_P(Cases, AppendTest,
                         ::testing::Values(AppendCase{"CrDroppedLfBreaks", "X", "AB\r\nC", "XAB\nC"},
                                           AppendCase{"LoneBackspaceErasesShown", "XYZ", "\b", "XY"},
                                           AppendCase{"BackspaceSpaceBackspace", "XYZ", "\b \b", "XY"},
                                           AppendCase{"LaterBackspaceRemovesItsCharacter", "X", "AB\bC", "XAC"},
                                           AppendCase{"BackspaceAfterBreakRemovesIt", "AB\n", "\b", "AB"},
                                           AppendCase{"MoreBackspacesThanShown", "A", "\b\b\bQ", "Q"},
                                           AppendCase{"TwoLeadingBackspaces", "XAB", "\b\b", "X"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalViewTest, ControlBytesShowAsDimMarksOneCharacterEach) {
    TerminalView term(nullptr, "Term");
    term.Append(
        std::string("A\x15"
                    "B\x1b\x00\t\x7f",
                    7));
    EXPECT_EQ(term.Shown(), QString::fromUtf8("A\u2415B\u241b\u2400\t\x7f"));
    EXPECT_EQ(term.ShownText(), std::string("A\x15"
                                            "B\x1b\x00\t\x7f",
                                            7));
    // The marks are dimmer than the text beside them.
    QTextCursor at(term.document());
    at.setPosition(2);  // after the mark
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(0x5f, 0x66, 0x6e));
    at.setPosition(3);  // after "B"
    EXPECT_FALSE(at.charFormat().foreground().style() != Qt::NoBrush &&
                 at.charFormat().foreground().color() == QColor(0x5f, 0x66, 0x6e));
    // A backspace takes one byte's mark.
    term.Append("\b\b\b\b");
    EXPECT_EQ(term.Shown(), QString::fromUtf8("A\u2415B"));
}

TEST(TerminalViewTest, PiecesGatheredBeforeAPaintFollowTheSameRules) {
    // Two pieces in one pass of the event loop: the second one's backspaces
    // reach into the first and then into what was shown before.
    TerminalView term(nullptr, "Term");
    term.Append("Line\n");
    // Lets the first line be shown, so that the next two pieces are gathered after it.
    QApplication::processEvents();
    term.Append("ab");
    // The four backspaces remove b, a, the line break and the e of Line; X then follows Lin.
    term.Append("\b\b\b\bX");
    EXPECT_EQ(term.ShownText(), "LinX");
}

// --- the screen against the simulator --------------------------------------

class OfflineManagerTest : public ::testing::Test {
protected:
    void Open(const std::vector<std::string>& simArgs, const std::string& model, const std::string& speed) {
        sim_ = std::make_unique<SimProcess>(simArgs);
        ASSERT_TRUE(sim_->Start());
        OpenScreen(model, speed, sim_->comNumber());
    }
    void OpenScreen(const std::string& model, const std::string& speed, int32_t comNumber) {
        ResetAppState();
        AppState().ModelName = model;
        AppState().LinkSpeedText = speed;
        AppState().ComPortNumber = comNumber;
        screen_ = new OfflineMngr();
        screen_->show();
        term_ = screen_->findChild<TerminalView*>("Term");
        bar_ = screen_->findChild<QProgressBar*>("ProgressBar");
        ASSERT_TRUE(term_ && bar_);
    }
    void TearDown() override {
        if (screen_) screen_->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool Shows(const std::string& text, int ms = 3000) {
        return PumpUntil([&] { return term_->ShownText().find(text) != std::string::npos; }, ms);
    }
    void TypeText(const std::string& keys) {
        for (char k : keys) Type(term_, 0, QString(QChar(k)));
    }
    // Puts the gateway's menu into its firmware receive.
    void AskForFirmware() {
        Type(term_, Qt::Key_Escape, QString());
        ASSERT_TRUE(Shows("Write New Firmware"));
        TypeText("2");
        ASSERT_TRUE(Shows("(Y/N)"));
        TypeText("Y");
        ASSERT_TRUE(Shows("Send the firmware file now."));
    }
    std::string FirmwareFile(size_t size) {
        std::string data(size, '\0');
        for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i % 251);
        data[0] = ':';
        const std::string path = sim_->dir() + "/gateway.rom";
        std::ofstream(path, std::ios::binary) << data;
        return data;
    }
    void Click(const char* name) { screen_->findChild<ImageButton*>(name)->Click(); }

    ScriptedSeam seam_;
    std::unique_ptr<SimProcess> sim_;
    // Turns null when the screen is deleted, which lets tests ask whether it is still there.
    QPointer<OfflineMngr> screen_;
    TerminalView* term_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

const char* const kEraseQuestion =
    "Before continuing, you must select the \"Write New Firmware\" option\r\nfrom the Main Menu and then choose "
    "\"Yes\" to erase the system code.\r\n\nHas this been done?";

TEST_F(OfflineManagerTest, MenuShowsAndKeysEcho) {
    Open({"--model", "TK210"}, "TK210", "9600");
    EXPECT_EQ(screen_->objectName(), "OfflineMngr");
    EXPECT_EQ(screen_->windowTitle(), "Offline Manager");
    EXPECT_TRUE(bar_->isHidden());
    Type(term_, Qt::Key_Escape, QString());
    EXPECT_TRUE(Shows("Offline Manager"));
    TypeText("q");
    EXPECT_TRUE(Shows("Select an option: q"));
    // One byte per key on the line.
    bool sentOne = false;
    // 71 is the hex code of q, and a log line ending in " rx 71" means that the byte arrived
    // alone. The length check keeps size() - 6 from wrapping around on short lines.
    for (const auto& line : sim_->LogLines()) sentOne |= line.size() > 6 && line.substr(line.size() - 6) == " rx 71";
    EXPECT_TRUE(sentOne);
}

// The terminal on a gateway behind ser2net (RFC 2217 and raw TCP), its
// port named by a COMn file holding the URL.
TEST_F(OfflineManagerTest, MenuOverASerialDeviceServer) {
    sim_ = std::make_unique<SimProcess>(std::vector<std::string>{"--model", "TK210"});
    ASSERT_TRUE(sim_->Start());
    Ser2NetProcess server(sim_->linkPath(), "9600n81");
    ASSERT_TRUE(server.Start());
    for (const std::string& url : {server.Rfc2217Url(), server.TcpUrl()}) {
        SCOPED_TRACE(url);
        zorvex::testing::WriteFile(sim_->dir(), "COM5", url + "\n");
        OpenScreen("TK210", "9600", 5);
        Type(term_, Qt::Key_Escape, QString());
        EXPECT_TRUE(Shows("Offline Manager"));
        TypeText("q");
        EXPECT_TRUE(Shows("Select an option: q"));
        screen_->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(modCOMM::CommIsOpen(5));
    }
}

TEST_F(OfflineManagerTest, TextTransferToTk210InChunksOf512) {
    const std::string out = "/tmp/zv-offline-fw-" + std::to_string(getpid()) + ".rom";
    Open({"--model", "TK210", "--firmware-out", out}, "TK210", "9600");
    AskForFirmware();
    const std::string data = FirmwareFile(1300);
    seam_.paths.push_back(sim_->dir() + "/gateway.rom");
    std::vector<int> progress;
    std::vector<bool> shown;  // the bar and its count while the bytes go
    auto* count = screen_->findChild<QLabel*>("ProgressCountLbl");
    ASSERT_NE(count, nullptr);
    QObject::connect(bar_, &QProgressBar::valueChanged, [&](int v) {
        progress.push_back(v);
        shown.push_back(bar_->isVisible() && count->isVisible());
    });

    Click("SendFirmwareCmd");
    ASSERT_EQ(seam_.messages.size(), 1u);  // no mode question for a TK210
    EXPECT_EQ(seam_.messages[0].text, kEraseQuestion);
    EXPECT_EQ(seam_.messages[0].title, Seam::kApplicationName);
    EXPECT_EQ(seam_.messages[0].icon, Seam::Icon::Question);
    EXPECT_EQ(seam_.messages[0].buttons, Seam::Buttons::YesNo);
    ASSERT_EQ(seam_.dialogs.size(), 1u);
    EXPECT_EQ(seam_.dialogs[0].request.title, "Select Firmware File");
    EXPECT_EQ(seam_.dialogs[0].request.filter, "TK210 Firmware Files (*.rom)|*.rom|All Files (*.*)|*.*");
    EXPECT_EQ(progress, (std::vector<int>{0, 393, 787, 1000}));
    EXPECT_TRUE(bar_->isHidden());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(count->text(), "100 % (1300 of 1300 bytes)");
    EXPECT_TRUE(count->isHidden());
    EXPECT_TRUE(Shows("Firmware received: 1300 bytes.", 8000));
    EXPECT_TRUE(ReadFileBytes(out) == data);
    std::remove(out.c_str());
}

// Over a line (the simulator's --line-rate) the text send ends only once
// its last byte has crossed: when the click returns, the gateway has taken
// the file (all but the run of at most 256 bytes its log has not yet
// written), though the pty took every chunk seconds before.
TEST_F(OfflineManagerTest, TextTransferEndsOnceTheLastByteHasCrossedTheLine) {
    Open({"--model", "TK230", "--line-rate"}, "TK230", "19200");
    AskForFirmware();
    const std::string data = FirmwareFile(6000);  // 3.1 s at 19200 bit/s
    seam_.paths.push_back(sim_->dir() + "/gateway.rom");
    auto crossed = [&] {
        size_t bytes = 0;
        bool streaming = false;
        for (const auto& line : sim_->LogLines()) {
            const size_t at = line.find(" rx ");
            if (at == std::string::npos) continue;
            streaming |= line.compare(at + 4, 2, "3A") == 0;  // the file's first byte, ':'
            if (streaming) bytes += (line.size() - at - 3) / 3;
        }
        return bytes;
    };
    Click("SendFirmwareCmd");
    EXPECT_TRUE(bar_->isHidden());
    EXPECT_GE(crossed(), data.size() - 256);
    EXPECT_TRUE(PumpUntil([&] { return crossed() == data.size(); }, 2000));
}

TEST_F(OfflineManagerTest, XmodemTransferToRmHubArrivesIntact) {
    const std::string out = "/tmp/zv-offline-xm-" + std::to_string(getpid()) + ".rom";
    Open({"--model", "RM-HUB", "--variant", "AB Ethernet, ASCII, DF1", "--firmware-out", out}, "RM-HUB", "19200");
    AskForFirmware();
    const std::string data = FirmwareFile(5000);
    seam_.paths.push_back(sim_->dir() + "/gateway.rom");
    // Clicks during the transfer: neither a second transfer nor a close.
    bool barShownDuringTransfer = false;
    // This can fire only because the transfer keeps the event loop running inside Click; the call
    // below does not return until the transfer is over.
    QTimer::singleShot(20, [&] {
        barShownDuringTransfer = bar_->isVisible();
        Click("SendFirmwareCmd");
        Click("CloseCmd");
    });

    Click("SendFirmwareCmd");
    // The erase question and the protocol question. A second transfer started by the timer's click
    // would have added more messages, and another file dialog.
    ASSERT_EQ(seam_.messages.size(), 2u);
    EXPECT_EQ(seam_.messages[1].text,
              "Click Yes to transfer the firmware file using the Xmodem protocol.\r\n"
              "Click No to transfer the firmware file as text.");
    EXPECT_EQ(seam_.messages[1].icon, Seam::Icon::Question);
    EXPECT_EQ(seam_.dialogs.size(), 1u);
    EXPECT_TRUE(barShownDuringTransfer);
    // Still set, so the click on Close during the transfer was ignored.
    EXPECT_TRUE(screen_);
    EXPECT_TRUE(bar_->isHidden());
    EXPECT_TRUE(Shows("Firmware received"));
    // Xmodem sends blocks of 128 bytes, so the file is rounded up: (5000 + 127) / 128 is 40
    // blocks, or 5120 bytes. The last 120 are expected as zeros.
    const size_t padded = (data.size() + 127) / 128 * 128;
    EXPECT_TRUE(ReadFileBytes(out) == data + std::string(padded - data.size(), '\0'));
    std::remove(out.c_str());
}

// A FIFO, /dev/zero or a folder chosen as the firmware file is refused at
// once by the chooser and never read: nothing goes out, in either mode.
TEST_F(OfflineManagerTest, FilesThatAreNoFilesAreNeverSent) {
    for (const char* model : {"TK210", "RM-HUB"}) {
        SCOPED_TRACE(model);
        const std::string out = "/tmp/zv-offline-none-" + std::to_string(getpid()) + ".rom";
        std::remove(out.c_str());
        if (std::string(model) == "TK210")
            Open({"--model", "TK210", "--firmware-out", out}, "TK210", "9600");
        else
            Open({"--model", "RM-HUB", "--variant", "AB Ethernet, Modbus", "--firmware-out", out}, "RM-HUB", "19200");
        AskForFirmware();
        const std::string fifo = sim_->dir() + "/pipe.rom";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        for (const std::string& path : {fifo, std::string("/dev/zero"), sim_->dir()}) {
            SCOPED_TRACE(path);
            seam_.messages.clear();
            seam_.paths.push_back(path);
            Click("SendFirmwareCmd");
            ASSERT_FALSE(seam_.messages.empty());
            EXPECT_EQ(seam_.messages.back().text, "The selected firmware file cannot be opened for reading.");
            EXPECT_EQ(seam_.messages.back().icon, Seam::Icon::Critical);
            EXPECT_TRUE(bar_->isHidden());
        }
        // The gateway still waits for its file: nothing reached it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(std::filesystem::exists(out) && std::filesystem::file_size(out) > 0);
        TearDown();
        sim_.reset();
    }
}

TEST_F(OfflineManagerTest, FailedXmodemTransferLeavesALiveTerminal) {
    Open({"--model", "RM-HUB", "--variant", "AB Ethernet, Modbus", "--xmodem-cancel-after", "1"}, "RM-HUB", "19200");
    AskForFirmware();
    // Only the file is needed; its contents are not compared, since the transfer is made to fail.
    FirmwareFile(1000);
    seam_.paths.push_back(sim_->dir() + "/gateway.rom");

    Click("SendFirmwareCmd");
    EXPECT_TRUE(bar_->isHidden());
    // Read without waiting, because the failure line must already be there when Click returns.
    EXPECT_NE(term_->ShownText().find(OfflineMngr::kTransferFailedLine), std::string::npos);
    // The menu and the echoed key show that the port is still open and read after the failure.
    Type(term_, Qt::Key_Escape, QString());
    EXPECT_TRUE(Shows("Display Gateway Status"));
    TypeText("w");
    EXPECT_TRUE(Shows("Select an option: w"));
}

// F12 opens the Traffic window and sends nothing to the gateway; a typed
// key shows there as the one byte it sent.
TEST_F(OfflineManagerTest, F12OpensTrafficAndSendsNothing) {
    InstallTraffic();
    Open({"--model", "TK210"}, "TK210", "9600");
    auto sent = [] {
        std::vector<std::string> out;
        for (const Traffic::Unit& u : TrafficLog()->Units())
            if (u.direction == Traffic::Direction::Out)
                out.push_back(std::string(Traffic::KindToken(u.kind)) + " " + u.bytes);
        return out;
    };
    const std::vector<std::string> before = sent();
    Type(term_, Qt::Key_F12, QString());
    QWidget* traffic = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Traffic" && w->isVisible()) traffic = w;
    ASSERT_TRUE(traffic);
    EXPECT_EQ(sent(), before);
    TypeText("q");
    ASSERT_EQ(sent().size(), before.size() + 1);
    EXPECT_EQ(sent().back(), "key q");
    traffic->close();
}

TEST(OfflineManagerNoGatewayTest, KeysAreNotShownLocallyAndCloseEndsTheScreen) {
    ResetAppState();
    AppState().ModelName = "TK230";
    AppState().LinkSpeedText = "19200";
    AppState().ComPortNumber = 31;  // no such device
    QPointer<OfflineMngr> screen = new OfflineMngr();
    screen->show();
    auto* term = screen->findChild<TerminalView*>("Term");
    Type(term, Qt::Key_Return, QString("\r"));
    Type(term, 0, QString("a"));
    // The condition is never true, so this just runs the event loop for 50 ms and gives a local
    // echo the time to appear.
    PumpUntil([] { return false; }, 50);
    // What the user types becomes visible only when the gateway sends it back, and here there is
    // none, even for Return.
    EXPECT_EQ(term->ShownText(), "");
    screen->findChild<ImageButton*>("CloseCmd")->Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The pointer has turned null, so the screen can be closed and deleted even though its port
    // never opened.
    EXPECT_FALSE(screen);
}

}  // namespace
}  // namespace zorvex
