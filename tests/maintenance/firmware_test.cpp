// The firmware upgrade screen against the simulated RM-HUB over a pty: the
// file checks of page 0, the installation's chunks and progress, the erase
// animation, cancelling, and the port after a failed probe.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include <QPushButton>
#include <QTimer>
#include <functional>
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

// --- the screen -------------------------------------------------------------------

TEST_F(FirmwareTest, StepsFollowThePagesAndBrowseFillsTheBox) {
    // No simulator is started here: the test goes no further than page 1 and back, and both Next
    // and Back work without a gateway behind the port.
    Open();
    EXPECT_EQ(screen->windowTitle(), "Upgrade Firmware");
    EXPECT_EQ(Find<QLabel>("DeviceLbl")->text(), "RM-HUB");
    EXPECT_EQ(Button("NextCmd")->ReleasedFace(), Faces::NextFace);
    EXPECT_FALSE(Button("BackCmd")->isVisible());
    auto colour = [&](const char* name) { return Find<QLabel>(name)->palette().color(QPalette::WindowText); };
    // The step labels show the page by text colour alone: the current step is red and the other
    // two are grey-green, so moving from page 0 to page 1 must swap the first two labels.
    const QColor current(172, 36, 36), other(134, 141, 131);
    EXPECT_EQ(colour("SelectFirmLbl"), current);
    EXPECT_EQ(colour("ConfirmFirmLbl"), other);
    EXPECT_EQ(colour("InstallFirmLbl"), other);

    const std::string path = Write("fw.rom", FirmwareBytes(100));
    // The scripted answers are used up in order: the first Browse gets the path, and the second
    // gets nullopt, which stands for a dialog the user cancelled.
    seam.paths = {path, std::nullopt};
    Find<QPushButton>("BrowseCmd")->click();
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(seam.dialogs[0].request.title, "Select Firmware File");
    EXPECT_EQ(seam.dialogs[0].request.filter, "RM-HUB Firmware Files (*.rom)|*.rom|All Files (*.*)|*.*");
    EXPECT_EQ(Find<QLineEdit>("FirmFileTxt")->text().toStdString(), path);
    Button("NextCmd")->Click();
    EXPECT_EQ(colour("SelectFirmLbl"), other);
    EXPECT_EQ(colour("ConfirmFirmLbl"), current);
    EXPECT_TRUE(Button("BackCmd")->isVisible());
    Button("BackCmd")->Click();
    EXPECT_EQ(screen->Page(), 0);
    Find<QPushButton>("BrowseCmd")->click();  // cancelled
    // A cancelled dialog empties the box; it does not keep the path chosen before.
    EXPECT_TRUE(Find<QLineEdit>("FirmFileTxt")->text().isEmpty());
    Button("CancelCmd")->Click();  // before the installation: closes at once
    // Closing does not delete the screen inside Click. The pointer turns null once the deletion
    // has run, so the test pumps events and allows up to 2 s for it.
    EXPECT_TRUE(PumpUntil([&] { return screen.isNull(); }, 2000));
}

// --- page 0 ------------------------------------------------------------------

struct FileCase {
    const char* name;
    // A function rather than a string, because the cases are built when the suite is registered,
    // before a test has its directory. The test body calls it with the fixture's dir, and the call
    // also creates the file, pipe or socket.
    std::function<std::string(const std::filesystem::path& dir)> path;
    const char* message;  // nullptr: accepted
    // Compared only when a message is expected; the accepted cases pass None to fill the field.
    Seam::Icon icon;
};
// GoogleTest finds this by the argument's type and prints the case's name in its output instead of
// the struct's raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

const char* const kNoPath = "Must select a firmware file to continue.";
const char* const kMissing = "File does not exist.  Select a Firmware file to continue.";
const char* const kInvalid = "The selected file is not a valid firmware file.\r\nSelect another file to continue.";

// Binary mode keeps CR LF and non-text bytes as given. The stream is a temporary that closes at
// the end of its statement, so the bytes are in the file before the path is returned and a caller
// can resize it at once.
std::string Put(const std::filesystem::path& dir, const char* name, const std::string& bytes) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

class FilePageTest : public FirmwareTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FilePageTest, ChecksTheFileAndLeavesTheLineAlone) {
    const FileCase& c = GetParam();
    // The simulator runs although page 0 needs no gateway: its log is the evidence that checking a
    // file puts nothing on the line.
    ASSERT_TRUE(StartSim({}));
    Open();
    ChooseFile(c.path(dir));
    Button("NextCmd")->Click();
    if (!c.message) {
        EXPECT_TRUE(seam.messages.empty());
        EXPECT_EQ(screen->Page(), 1);
        // Page 1 shows the path for confirmation, and it has to be the very text of page 0's box.
        EXPECT_EQ(Find<QLabel>("FirmFileConTxt")->text(), Find<QLineEdit>("FirmFileTxt")->text());
    } else {
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, c.message);
        EXPECT_EQ(seam.messages[0].icon, c.icon);
        EXPECT_EQ(seam.messages[0].title, Seam::kApplicationName);
        EXPECT_EQ(screen->Page(), 0);
    }
    // Bytes sent by mistake would need a moment to reach the simulator's log. Without this pause
    // the check for an empty log could pass before they were written there.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(Received(*sim).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilePageTest,
    ::testing::Values(FileCase{"EmptyBox", [](const std::filesystem::path&) { return std::string(); }, kNoPath,
                               Seam::Icon::Information},
                      FileCase{"Missing", [](const std::filesystem::path& d) { return (d / "none.rom").string(); },
                               kMissing, Seam::Icon::Information},
                      FileCase{"Folder", [](const std::filesystem::path& d) { return d.string(); }, kInvalid,
                               Seam::Icon::Exclamation},
                      FileCase{"DevZero", [](const std::filesystem::path&) { return std::string("/dev/zero"); },
                               kInvalid, Seam::Icon::Exclamation},
                      FileCase{"Socket",
                               [](const std::filesystem::path& d) {
                                   // bind creates the socket's entry in the directory, and closing
                                   // the descriptor does not remove it. The case therefore has a
                                   // path that exists, with the right extension, but is no regular
                                   // file.
                                   const std::string path = (d / "socket.rom").string();
                                   sockaddr_un address{};
                                   address.sun_family = AF_UNIX;
                                   std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
                                   const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                                   ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
                                   ::close(fd);
                                   return path;
                               },
                               kInvalid, Seam::Icon::Exclamation},
                      FileCase{"AboveTheCeiling",
                               [](const std::filesystem::path& d) {
                                   // The file starts with a colon, as the accepted ones do, so its
                                   // size is the one thing left to refuse. resize_file then
                                   // extends it with zero bytes to one byte above the limit.
                                   const std::string path = Put(d, "huge.rom", ":");
                                   std::filesystem::resize_file(path, FirmwareInstall::kMaxFileBytes + 1);
                                   return path;
                               },
                               kInvalid, Seam::Icon::Exclamation},
                      FileCase{"AtTheCeiling",
                               [](const std::filesystem::path& d) {
                                   // One byte shorter than the case above and accepted: the limit
                                   // itself is still allowed. The rest of the file is zeros, so
                                   // page 0 does not ask for valid records after the leading
                                   // colon.
                                   const std::string path = Put(d, "full.rom", ":");
                                   std::filesystem::resize_file(path, FirmwareInstall::kMaxFileBytes);
                                   return path;
                               },
                               nullptr, Seam::Icon::None},
                      FileCase{"EmptyFile", [](const std::filesystem::path& d) { return Put(d, "empty.rom", ""); },
                               kInvalid, Seam::Icon::Exclamation},
                      FileCase{"Hello", [](const std::filesystem::path& d) { return Put(d, "hello.rom", "hello"); },
                               kInvalid, Seam::Icon::Exclamation},
                      FileCase{"ByteOrderMark",
                               [](const std::filesystem::path& d) { return Put(d, "bom.rom", "\xEF\xBB\xBF:00"); },
                               kInvalid, Seam::Icon::Exclamation},
                      FileCase{"Pipe",
                               [](const std::filesystem::path& d) {
                                   // A plain blocking open of a pipe for reading waits until a
                                   // writer appears, and here none ever does. The case thus also
                                   // checks that page 0 comes back instead of freezing the screen.
                                   const std::string path = (d / "pipe.rom").string();
                                   ::mkfifo(path.c_str(), 0600);
                                   return path;
                               },
                               kInvalid, Seam::Icon::Exclamation},
                      FileCase{"Valid",
                               [](const std::filesystem::path& d) { return Put(d, "good.rom", ":00000001FF\r\n"); },
                               nullptr, Seam::Icon::None}));

// --- installing ----------------------------------------------------------------

struct StreamCase {
    const char* name;
    size_t bytes;
    // In thousandths of the file, rounded down, with chunks of 10240 bytes. For 25000 bytes: 10240
    // gives 409, 20480 gives 819, and the last 4520 bytes bring it to 1000. A file of exactly
    // 10240 bytes goes straight to 1000.
    std::vector<int> progress;  // after each chunk
};
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class StreamTest : public FirmwareTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(StreamTest, SendsTheFileInChunksAndSucceeds) {
    const StreamCase& c = GetParam();
    ASSERT_TRUE(StartSim({"--drain-rate", "60000"}));
    const std::string file = FirmwareBytes(c.bytes);
    Open();
    std::vector<int> progress;
    // Set by the first value above 0 under the installing text. This keeps the erase animation's
    // steps and the reset to 0 out of the list, which then holds the stream's values alone.
    bool streaming = false;
    // Connected before Install, which returns only when the installation has ended. QProgressBar
    // signals changes only, so setting 1000 a second time adds no entry.
    QObject::connect(Find<QProgressBar>("ProgressBar"), &QProgressBar::valueChanged, [&](int v) {
        if (Info() == FirmwareInstall::kInstallingText && v > 0) streaming = true;
        if (streaming && Info() == FirmwareInstall::kInstallingText) progress.push_back(v);
    });
    Install(Write("fw.rom", file));
    EXPECT_EQ(Info(), FirmwareInstall::kInstalledText);
    EXPECT_EQ(Bar(), 1000);
    EXPECT_EQ(progress, c.progress);
    EXPECT_TRUE(Button("NextCmd")->isVisible());
    EXPECT_EQ(Button("NextCmd")->ReleasedFace(), Faces::FinishFace);
    EXPECT_FALSE(Button("BackCmd")->isVisible());
    EXPECT_FALSE(Button("CancelCmd")->isVisible());
    // A5 A5 is the last thing sent, so once the simulator has logged it, the file before it has
    // arrived too. Comparing Output earlier could find it incomplete.
    ASSERT_TRUE(PumpUntil([&] { return !Received(*sim).empty() && Received(*sim).back() == "A5 A5"; }, 2000));
    EXPECT_EQ(Output(), file);
    Button("NextCmd")->Click();  // Finish
    EXPECT_TRUE(PumpUntil([&] { return screen.isNull(); }, 2000));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamTest,
    ::testing::Values(StreamCase{"Bytes25000", 25000, {409, 819, 1000}}, StreamCase{"OneChunk", 10240, {1000}},
                      StreamCase{"Bytes100000UnderXoff", 100000, {102, 204, 307, 409, 512, 614, 716, 819, 921, 1000}}));

TEST_F(FirmwareTest, AFileDeletedSincePageZeroSendsNothing) {
    ASSERT_TRUE(StartSim({}));
    Open();
    const std::string path = Write("fw.rom", FirmwareBytes(1000));
    ChooseFile(path);
    Button("NextCmd")->Click();
    ASSERT_EQ(screen->Page(), 1);
    // Page 0 has already accepted the file. The second Next must therefore look at the disk again
    // and refuse before it sends anything to the gateway.
    std::filesystem::remove(path);
    Button("NextCmd")->Click();
    // A count of one also shows that the first Next, with the file still there, raised no message.
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, kMissing);
    EXPECT_EQ(screen->Page(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(Received(*sim).empty());
}

TEST_F(FirmwareTest, EraseAnimationReaches335BeforeTheLateAcknowledgement) {
    // The acknowledgement is held back 4.5 s, long enough for the animation's five steps of 67,
    // which end at 5 x 67 = 335.
    ASSERT_TRUE(StartSim({"--reply-delay", "4500", "--drain-rate", "60000"}));
    Open();
    std::vector<int> bar;
    QObject::connect(Find<QProgressBar>("ProgressBar"), &QProgressBar::valueChanged, [&](int v) { bar.push_back(v); });
    Install(Write("fw.rom", FirmwareBytes(2000)));
    EXPECT_EQ(Info(), FirmwareInstall::kInstalledText);
    // The animation's steps, then the reset to 0 for the stream.
    const std::vector<int> expected = {67, 134, 201, 268, 335, 0};
    // Guards the begin() + 6 below, which would run past the end of a shorter list. More than six
    // values are normal, as the stream's own progress follows the 0.
    ASSERT_GE(bar.size(), expected.size());
    EXPECT_EQ(std::vector<int>(bar.begin(), bar.begin() + 6), expected);
}

// --- cancelling ------------------------------------------------------------------

TEST_F(FirmwareTest, CancelYesMidStreamStopsBeforeTheNextChunkAndStillCloses) {
    ASSERT_TRUE(StartSim({"--drain-rate", "20000"}));
    const std::string file = FirmwareBytes(100000);
    Open();
    bool asked = false;
    // Stays at -1 if the question never came up, so the comparison with 102 below fails in that
    // case too.
    int barAtYes = -1;
    QObject::connect(Find<QProgressBar>("ProgressBar"), &QProgressBar::valueChanged, [&](int v) {
        // The 0 is the reset before the stream, when no chunk has gone out yet. The asked flag
        // limits the test to one click, since later changes of the bar come through here as well.
        if (asked || Info() != FirmwareInstall::kInstallingText || v == 0) return;
        asked = true;
        Button("CancelCmd")->Click();
        // A failed ASSERT leaves only this lambda, not the test; barAtYes then keeps its -1.
        ASSERT_EQ(seam.pending.size(), 1u);
        EXPECT_EQ(seam.messages.back().text, Firmware::CancelQuestionText());
        EXPECT_EQ(seam.messages.back().icon, Seam::Icon::Question);
        EXPECT_EQ(seam.messages.back().buttons, Seam::Buttons::YesNo);
        barAtYes = v;
        seam.AnswerQuestion(Seam::Answer::Yes);
        EXPECT_FALSE(screen->isVisible());  // at once
    });
    Install(Write("fw.rom", file));
    // Yes hid the screen while the installation was still running beneath it. Its bar and text are
    // read here before events are pumped, so the screen must outlive Install and may be deleted
    // only afterwards.
    EXPECT_EQ(Bar(), 1000);
    EXPECT_EQ(Info(), FirmwareInstall::kFailedText);
    // 10240 of 100000 bytes is 102.4 thousandths, rounded down to 102.
    EXPECT_EQ(barAtYes, 102);  // one chunk went out
    ASSERT_TRUE(PumpUntil([&] { return screen.isNull(); }, 2000));
    ASSERT_TRUE(PumpUntil([&] { return !Received(*sim).empty() && Received(*sim).back() == "A5 A5"; }, 2000));
    // A log line holds two hex digits a byte with a space between, so n bytes take 3n - 1
    // characters: "3A 30 0D" has 8, and (8 + 1) / 3 = 3. Lines starting with 3A or 30, a colon or
    // a zero in ASCII, are counted as firmware.
    size_t fileBytes = 0;
    for (const std::string& line : Received(*sim))
        if (line.rfind("3A", 0) == 0 || line.rfind("30", 0) == 0) fileBytes += (line.size() + 1) / 3;
    EXPECT_LT(fileBytes, file.size());
}

TEST_F(FirmwareTest, CancelNoOrAQuestionLeftUpChangesNothing) {
    // The drain is slow enough that the gateway holds XOFF under the question.
    ASSERT_TRUE(StartSim({"--drain-rate", "15000"}));
    const std::string file = FirmwareBytes(60000);
    Open();
    bool asked = false;
    QTimer later;
    later.setSingleShot(true);
    // Fires while Install is still running, because the installation goes on handling events as it
    // streams. That is how an answer can arrive in mid-stream.
    QObject::connect(&later, &QTimer::timeout, [&] { seam.AnswerQuestion(Seam::Answer::No); });
    QObject::connect(Find<QProgressBar>("ProgressBar"), &QProgressBar::valueChanged, [&](int v) {
        if (Info() != FirmwareInstall::kInstallingText || v == 0) return;
        if (!asked) {
            asked = true;
            Button("CancelCmd")->Click();
            later.start(1500);  // No, after the stream has gone on under the question
        } else if (v >= 800 && seam.pending.empty() && seam.messages.size() == 1) {
            // Reached once the first question has been answered and no other was asked. With 60000
            // bytes the bar goes 170, 341, 512, 682, 853, so the click comes at 853 at the
            // earliest, with 8800 bytes still to go.
            Button("CancelCmd")->Click();  // this one is never answered
        }
    });
    Install(Write("fw.rom", file));
    EXPECT_EQ(Info(), FirmwareInstall::kInstalledText);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(seam.messages.size(), 2u);
    EXPECT_TRUE(seam.pending.empty());  // the second was taken down
    // Only the unanswered question counts as dismissed; the one answered No ended by its answer.
    EXPECT_EQ(seam.dismissed.size(), 1u);
    EXPECT_EQ(Output(), file);
}

// --- the port ---------------------------------------------------------------------

TEST_F(FirmwareTest, AFailedProbeThenCancelLeavesThePortFree) {
    ASSERT_TRUE(StartSim({"--silent"}));
    Open();
    ChooseFile(Write("fw.rom", FirmwareBytes(1000)));
    Button("NextCmd")->Click();
    // The first Next leads to page 1; this one starts the probe, which the silent gateway leaves
    // unanswered.
    Button("NextCmd")->Click();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, "Press the Configuration Button on the RM-HUB\r\nbefore attepmting to continue.");
    EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Information);
    EXPECT_EQ(screen->Page(), 1);
    Button("CancelCmd")->Click();
    EXPECT_TRUE(PumpUntil([&] { return screen.isNull(); }, 2000));
    int32_t port = kCom;
    EXPECT_FALSE(modCOMM::CommIsOpen(port));
    // CommOpen returns 0 on success. Opening the port anew goes beyond CommIsOpen: it shows that
    // the port can really be taken again after the failed probe.
    EXPECT_EQ(modCOMM::CommOpen(port, modCOMM::PortName(port), modCOMM::SettingsText("19200")), 0);
}

TEST_F(FirmwareTest, APortAnotherScreenHoldsIsLeftAlone) {
    ASSERT_TRUE(StartSim({}));
    int32_t port = kCom;
    // The test itself plays the other screen and takes the port through the same module before the
    // upgrade screen tries to.
    ASSERT_EQ(modCOMM::CommOpen(port, modCOMM::PortName(port), modCOMM::SettingsText("19200")), 0);
    Open();
    ChooseFile(Write("fw.rom", FirmwareBytes(1000)));
    Button("NextCmd")->Click();
    Button("NextCmd")->Click();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, Firmware::ProbeFailedText());
    // The failed probe must not close a port it did not open, or the screen that holds it would
    // lose its connection.
    EXPECT_TRUE(modCOMM::CommIsOpen(port));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(Received(*sim).empty());
}

}  // namespace
}  // namespace zorvex
