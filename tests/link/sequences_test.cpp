// The transfer sequences against zorvex-gwsim (or, where a reply must be
// malformed in a way the simulator does not offer, a gateway played by the
// test on a pseudo-terminal), driven through a small screen as the wizards
// drive them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <functional>
#include <thread>

#include "app/state/AppState.h"
#include "app/state/Busy.h"
#include "app/state/ProductCatalogue.h"
#include "app/state/ScreenInterfaces.h"
#include "config/ConfigurationCopy.h"
#include "config/ParameterImage.h"
#include "link/ConfigMod.h"
#include "link/RMComSubs.h"
#include "link/ui/DownloadingMsg.h"
#include "tests/link/PtyPair.h"
#include "tests/support/ScriptedSeam.h"
#include "tests/support/SimProcess.h"

namespace zorvex {
namespace {

using testing::Bytes;
using testing::Hex;
using testing::PtyPair;
using testing::ScriptedSeam;
using testing::SimProcess;

// The spelling and the trailing space are part of the text: ExpectFailureMessage appends the model
// name and compares the whole message, so the constant has to match the program's wording exactly.
const std::string kFailureText = "A timeout or error has occured while communicating to the ";
// Compared in order with RemovedBlocks, so the sequence matters as well as the set. Tests also
// index by position: entry 2 is block 3 and entry 6 is block 50.
const std::vector<int> kAsciiDf1Blocks = {1, 2, 3, 4, 5, 10, 50, 51, 100, 101, 102, 103};

// The part of a screen the sequences use, recording what they call.
class SequenceScreen : public QObject, public TransferScreen {
public:
    // 15000 is only a starting interval. An image transfer sets its own (3000 after an upload,
    // 27400 or 7000 during a download), while a block download runs with whatever the timer holds.
    SequenceScreen() : timer_(RMComSubs::MakeTimeOutTimer(this, 15000)) {}
    QTimer* TimeOutTmr() override { return timer_; }
    // Counted rather than flagged, so that a test can tell one refresh after a good upload from
    // none after a failed one, and would notice a second.
    void Parameter_Setup_TK() override { ++setupTK; }
    void Parameter_Setup_RM() override { ++setupRM; }
    // Keeps each block's data where a wizard keeps it, and copies what a
    // wizard copies.
    void RemoveData(std::string& reply) override {
        // Records the whole reply under the block number current at the call, before the store is
        // touched; the tests check both the order of the blocks and the full reply size.
        removed.emplace_back(AppState().BlockNumber, reply);
        // Byte 0 is skipped and the 64 data bytes after it are stored; in a 66-byte reply that
        // leaves out byte 65 too. An empty reply would make substr throw, so the caller must pass
        // at least one byte.
        AppState().BlockStore[static_cast<size_t>(AppState().BlockNumber)] = reply.substr(1, 64);
    }
    // The sequence sees the copy only as a std::any, and RestoreData must get back the type stored
    // here: any_cast throws on any other. The bad-checksum test relies on this pair to find
    // BlockStore as it was.
    std::any CopyData() const override { return CopyConfiguration(); }
    void RestoreData(const std::any& copy) override { RestoreConfiguration(std::any_cast<ConfigurationCopy>(copy)); }

    std::vector<int> RemovedBlocks() const {
        std::vector<int> numbers;
        for (const auto& r : removed) numbers.push_back(r.first);
        return numbers;
    }

    int setupTK = 0;
    int setupRM = 0;
    std::vector<std::pair<int, std::string>> removed;

private:
    QTimer* timer_;
};

// Ends a screen's waits early, as its TimeOutTmr's tick would: while a wait
// runs (the timer is active) and `ready` agrees, `observe` runs once and
// TimedOut is set. Keeps the tests from sitting out 27-second time-outs.
class WaitShortener {
public:
    // Keeps a reference to `screen`, which must outlive this object, but copies of `ready` and
    // `observe`. An empty `ready` agrees to every wait. Whatever `observe` captures by reference
    // has to live as long as the poll can tick.
    WaitShortener(SequenceScreen& screen, std::function<bool()> ready, std::function<void()> observe = {}) {
        // The poll needs a running event loop, which the sequence's own wait provides. A wait is
        // therefore cut about 20 ms after it starts, or after `ready` first agrees.
        poll_.setInterval(20);
        QObject::connect(&poll_, &QTimer::timeout, [this, &screen, ready, observe] {
            if (!screen.TimeOutTmr()->isActive() || (ready && !ready())) return;
            // Runs before TimedOut is set, while the wait is still on, so it sees the interval and
            // the busy state that the wait really uses.
            if (observe && !observed_) observe();
            // Set even without an `observe`, so fired() tells whether a wait was cut at all. Later
            // ticks skip `observe` but still set TimedOut, which ends further waits as well.
            observed_ = true;
            AppState().TimedOut = kTrue;
        });
        poll_.start();
    }
    bool fired() const { return observed_; }

private:
    QTimer poll_;
    bool observed_ = false;
};

// Byte i is (7 * i + seed) mod 256: Pattern(4, 3) is 03 0A 11 18. As 7 is odd, 256 bytes in a row
// are all different, so data shifted by a few bytes cannot pass for the right data. Two seeds
// below 256 differ at every position.
std::string Pattern(size_t size, int seed) {
    std::string bytes;
    for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>((i * 7 + static_cast<size_t>(seed)) & 0xFF));
    return bytes;
}

void ChooseProduct(const std::vector<std::string>& buttons) {
    // Entries are applied in the order given, as a user would press the buttons: the hub first,
    // then the model behind it. The lookup result is dereferenced unchecked, so each name must be
    // in the catalogue.
    for (const auto& b : buttons) ApplyCatalogueEntry(*FindCatalogueEntry(b));
}

// The frames the simulator received, one per log line, as bytes.
std::vector<std::string> Received(const SimProcess& sim) {
    std::vector<std::string> frames;
    for (const auto& line : sim.LogLines()) {
        // Log lines without " rx" are skipped; the 3 steps over that mark to the hex text behind
        // it.
        const size_t at = line.find(" rx");
        if (at != std::string::npos) frames.push_back(Bytes(line.substr(at + 3)));
    }
    return frames;
}

// Waits for the simulator to log a frame (it logs from its own process).
bool WaitForReceived(const SimProcess& sim, const std::string& frame, int ms = 2000) {
    // Reads the whole log again every 10 ms and compares complete frames. Only the sleeps are
    // counted, so the real wait is somewhat longer than `ms`. Tests also use it to show absence:
    // with 200 ms, a false result means the frame was not logged in that time.
    for (int waited = 0; waited <= ms; waited += 10) {
        for (const auto& f : Received(sim))
            if (f == frame) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Lets time pass with the event loop running, so timers fire; a plain sleep would hold them back.
void ProcessFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class SequencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAppState();
        // The image and its text are global state, so one test's bytes would otherwise be there
        // for the next test's comparison.
        ClearImage();
        ParameterImage().ImageText.clear();
        // The simulators and the pseudo-terminal link of these tests are reached as COM27.
        AppState().ComPortNumber = 27;
    }
    // Holds for the derived fixtures too: whether a sequence succeeded, failed or lost its
    // gateway, it must have released the busy mark by the time it returned.
    void TearDown() override { EXPECT_FALSE(Busy::TransferInProgress()); }

    void ExpectFailureMessage(const std::string& model) {
        // Exactly one message: a failure reported twice is an error too. The assertion leaves only
        // this helper, not the calling test, but it keeps messages[0] from being read when there
        // is none.
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, kFailureText + model);
        EXPECT_EQ(seam.messages[0].title, "Error!");
        EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);
        EXPECT_EQ(seam.messages[0].buttons, Seam::Buttons::Ok);
    }

    ScriptedSeam seam;
    SequenceScreen screen;
};

// --- the downloading dialog ----------------------------------------------

TEST(DownloadingMsgTest, FillsInSecondStepsThatNeverPassTheTimeOutAndCannotBeClosed) {
    ASSERT_EQ(DownloadingMsg::Current(), nullptr);
    DownloadingMsg::StartDownloadTimer(1500);
    // A QPointer turns null when the dialog is destroyed, which is how the end of the test can
    // tell deletion from mere closing.
    QPointer<DownloadingMsg> dialog = DownloadingMsg::Current();
    ASSERT_NE(dialog, nullptr);

    EXPECT_EQ(dialog->objectName(), "DownloadingMsg");
    EXPECT_EQ(dialog->windowTitle(), "Downloading...");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes make the dialog impossible to resize.
    EXPECT_EQ(dialog->minimumSize(), QSize(353, 113));
    EXPECT_EQ(dialog->maximumSize(), QSize(353, 113));

    auto* label = dialog->findChild<QLabel*>("Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Downloading Configuration...");
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->pos(), QPoint(32, 16));

    auto* bar = dialog->findChild<QProgressBar*>("ProgressBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(32, 56, 289, 25));
    EXPECT_EQ(bar->minimum(), 0);
    // The bar's range is the time-out in milliseconds, so each one-second tick is worth 1000.
    EXPECT_EQ(bar->maximum(), 1500);
    EXPECT_EQ(bar->value(), 0);

    auto* tick = dialog->findChild<QTimer*>("DownloadTmr");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->interval(), 1000);
    EXPECT_EQ(tick->timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(tick->isActive());

    // The user's close request is refused.
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());

    // 1000 after the first second; 2000 would pass 1500, so it stays.
    ProcessFor(2300);
    // 2300 ms take in the ticks at 1000 and 2000 but not the one at 3000, with room on both sides
    // for a slow machine.
    EXPECT_EQ(bar->value(), 1000);

    DownloadingMsg::StopDownloadTimer();
    EXPECT_EQ(DownloadingMsg::Current(), nullptr);
    // Current() is null at once, but the object waits for its deferred deletion. No event loop
    // runs here, so those events have to be delivered by hand before the pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    DownloadingMsg::StopDownloadTimer();  // nothing open: nothing happens
}

// --- word image ----------------------------------------------------------

TEST_F(SequencesTest, ImageUploadFillsTheImageAndADownloadLeavesExactlyItsBytesInTheGateway) {
    ChooseProduct({"TK210Cmd"});
    // 448 bytes are 224 words of two bytes, words 0 to 223; word 224 is the first one outside the
    // transfer and serves as a marker.
    const std::string held = Pattern(448, 3);
    SimProcess sim({"--model", "TK210"}, 27, "image " + Hex(held) + "\n");
    ASSERT_TRUE(sim.Start());
    Word(224).low = 0x11;  // never sent or received

    ConfigMod::UploadImage(screen);
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(screen.setupTK, 1);
    EXPECT_EQ(AppState().TransferFailed, 0);
    // Compared as hex so that a failure prints readable bytes.
    EXPECT_EQ(Hex(*ImageToText(0, 224)), Hex(held));
    EXPECT_EQ(ParameterImage().ownerModel, "TK210");
    EXPECT_EQ(Word(224).low, 0x11);
    EXPECT_EQ(screen.TimeOutTmr()->interval(), 3000);
    EXPECT_FALSE(screen.TimeOutTmr()->isActive());
    EXPECT_TRUE(WaitForReceived(sim, "\x06"));  // the reply was acknowledged

    // Changes one word after the upload, both halves differently, so a download that sent the old
    // bytes or swapped the halves would leave another image in the simulator.
    Word(7).low = 0x5A;
    Word(7).high = 0xA5;
    // The download is expected to send ImageText, so the changed image has to be turned into text
    // first.
    ParameterImage().ImageText = *ImageToText(0, 224);
    EXPECT_EQ(ConfigMod::DownloadImage(screen), kTrue);
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_TRUE(sim.WaitForState("image " + Hex(ParameterImage().ImageText) + "\n", 2000)) << sim.ReadState();
    EXPECT_EQ(DownloadingMsg::Current(), nullptr);
}

// An upload against a simulator started with `simArgs`, the image holding
// `before` (words 0-223); false when the simulator did not come up.
class ImageUploadTest : public SequencesTest {
protected:
    void Upload(const std::vector<std::string>& simArgs) {
        // Puts a known image in place before each run. The tests call this in a loop, so the
        // counter, the messages and the failure flag are reset too; ExpectFailureMessage would
        // otherwise count the previous run's message.
        TextToImage(before, 0);
        screen.setupTK = 0;
        seam.messages.clear();
        AppState().TransferFailed = 0;
        // The assignment destroys the previous simulator, so it is gone before the new one is
        // started on the same port.
        sim = std::make_unique<SimProcess>(simArgs);
        ASSERT_TRUE(sim->Start());
        ConfigMod::UploadImage(screen);
    }
    const std::string before = Pattern(448, 9);
    std::unique_ptr<SimProcess> sim;
};

// A reply that never starts is a failure, not a quiet success: the wizard
// would otherwise keep showing values that are not the gateway's.
TEST_F(ImageUploadTest, WithoutAValidReplyStartTheImageStaysAndTheFailureIsReported) {
    ChooseProduct({"TK210Cmd"});
    const std::vector<std::vector<std::string>> gateways = {
        {"--model", "TK210", "--silent"},
        {"--model", "TK210", "--hangup-after", "3"},  // gone right after the request
        {"--model", "TK210", "--wrong-start"},        // 54 53 ...
    };
    for (const auto& args : gateways) {
        SCOPED_TRACE(args.back());
        Upload(args);
        ExpectFailureMessage("TK210");
        EXPECT_EQ(screen.setupTK, 0);
        EXPECT_EQ(AppState().TransferFailed, kTrue);
        EXPECT_EQ(Hex(*ImageToText(0, 224)), Hex(before));
        EXPECT_FALSE(WaitForReceived(*sim, "\x06", 200));  // not acknowledged
    }
}

TEST_F(ImageUploadTest, AReplyCutShortAfterAValidStartLeavesTheImageUnchangedAndIsReported) {
    ChooseProduct({"TK210Cmd"});
    // The TK210's reply: 54 52, L = 458, a 10-byte header, 448 image bytes,
    // a 2-byte trailer: 464 bytes.
    for (const char* cut : {"9", "14", "463"}) {
        // Three places in the 464 bytes: 9 falls inside the header, 14 (2 + 2 + 10) is just before
        // the first image byte, and 463 lacks only the last byte of the trailer. Even then no word
        // may reach the image.
        SCOPED_TRACE(std::string("cut after ") + cut);
        Upload({"--model", "TK210", "--cut-reply", cut});
        ExpectFailureMessage("TK210");
        EXPECT_EQ(screen.setupTK, 0);
        EXPECT_EQ(AppState().TransferFailed, kTrue);
        EXPECT_EQ(Hex(*ImageToText(0, 224)), Hex(before));
        EXPECT_FALSE(WaitForReceived(*sim, "\x06", 200));  // not acknowledged
    }
}

TEST_F(SequencesTest, AnUploadReplyLongerThanTheImageFillsItUpToWord256) {
    // No gateway answers so; the test plays one. TKCARD (12-byte header)
    // with 300 words: L = 612 (0x64 0x02).
    ChooseProduct({"TKCARDCmd"});
    PtyPair pty;
    ASSERT_TRUE(pty.ok() && pty.Link("COM27"));
    // L covers header and words: 12 + 600 = 612 = 0x0264, sent low byte first. The image takes 256
    // words, 512 of the 600 bytes; the last 88 are dropped.
    const std::string words = Pattern(600, 4);
    std::string request, afterReply;
    // The gateway needs its own thread because UploadImage does not return until its wait is over.
    // Both strings are written there and may be read only after the join.
    std::thread gateway([&] {
        request = pty.Receive(3, 3000);
        // Without a full request nothing is sent, and the upload then fails by its own time-out
        // instead of hanging the test.
        if (request.size() == 3) pty.Send(Bytes("54 52 64 02") + Pattern(12, 1) + words + "\x01\x02");
        afterReply = pty.Receive(1, 3000);
    });
    ConfigMod::UploadImage(screen);
    gateway.join();

    EXPECT_EQ(Hex(request), "544545");
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(screen.setupTK, 1);
    EXPECT_EQ(Hex(afterReply), "06");
    EXPECT_EQ(Hex(*ImageToText(0, kImageWords)), Hex(words.substr(0, 2 * kImageWords)));
}

struct SilentDownloadCase {
    const char* button;
    const char* model;
    // Also fixes the frame size: 2 * words + 19, which is 467 bytes for 224 words and 59 for 20.
    size_t words;
    int timeoutMs;
    // Whether the model's download shows the downloading dialog; in the cases below the ones with
    // the long time-out do.
    bool dialog;
};

class SilentDownloadTest : public SequencesTest, public ::testing::WithParamInterface<SilentDownloadCase> {};

TEST_P(SilentDownloadTest, ReportsTheTimeOutWithTheDialogStillUpThenClosesIt) {
    const auto& c = GetParam();
    ChooseProduct({c.button});
    SimProcess sim({"--model", c.model, "--silent"});
    ASSERT_TRUE(sim.Start());
    ParameterImage().ImageText = Pattern(2 * c.words, 5);

    int interval = 0;
    bool waitBusy = false;
    // Taken during the wait because the busy mark is already released when the download returns.
    // With no `ready`, the first wait is cut, which spares the test the full 27.4 or 7 seconds.
    WaitShortener shorten(screen, {}, [&] {
        interval = screen.TimeOutTmr()->interval();
        waitBusy = Busy::TransferInProgress();
    });
    bool dialogUp = false;
    // Stays -1 when no dialog is open as the message appears, which is what the models without one
    // are expected to give.
    int dialogMaximum = -1;
    // Runs while the message is being shown, the one moment that proves the order: the dialog must
    // still be open here, and be gone once DownloadImage has returned.
    seam.onMessage = [&](const testing::ShownMessage&) {
        if (DownloadingMsg* d = DownloadingMsg::Current()) {
            dialogUp = d->isVisible();
            dialogMaximum = d->ProgressBar()->maximum();
        }
    };

    EXPECT_EQ(ConfigMod::DownloadImage(screen), kFalse);
    EXPECT_TRUE(shorten.fired());
    EXPECT_EQ(interval, c.timeoutMs);
    EXPECT_TRUE(waitBusy);
    ExpectFailureMessage(c.model);
    EXPECT_EQ(dialogUp, c.dialog);
    EXPECT_EQ(dialogMaximum, c.dialog ? c.timeoutMs : -1);
    EXPECT_EQ(DownloadingMsg::Current(), nullptr);
    EXPECT_FALSE(screen.TimeOutTmr()->isActive());
    // The whole frame did go out.
    std::vector<std::string> frames;
    // The simulator logs from its own process, so the frame may show up after the download has
    // already given up.
    for (int waited = 0; (frames = Received(sim)).empty() && waited < 2000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(Hex(frames[0].substr(0, 3)), "4e4545");
    EXPECT_EQ(frames[0].size(), 2 * c.words + 19);
}

INSTANTIATE_TEST_SUITE_P(Models, SilentDownloadTest,
                         ::testing::Values(SilentDownloadCase{"TK210Cmd", "TK210", 224, 27400, true},
                                           SilentDownloadCase{"TK230Cmd", "TK230", 224, 27400, true},
                                           SilentDownloadCase{"TKCARDCmd", "TKCARD", 20, 7000, false},
                                           SilentDownloadCase{"RM350Cmd", "RM350", 20, 7000, false}),
                         [](const auto& info) { return std::string(info.param.model); });

// --- blocks --------------------------------------------------------------

TEST_F(SequencesTest, BlockUploadAndDownloadRoundTrip) {
    // Both entries are needed: the hub and the model behind it together give the twelve blocks of
    // kAsciiDf1Blocks.
    ChooseProduct({"RMHUBCmd", "ABEthAsciiDf1ModelCmd"});
    // Shorter than a block's 64 bytes on purpose: the reply is expected to be filled up with 44
    // zero bytes.
    const std::string block3 = Pattern(20, 6);
    const std::string block50 = Pattern(64, 8);
    SimProcess sim({"--model", "RM-HUB"}, 27, "block 3 " + Hex(block3) + "\nblock 50 " + Hex(block50) + "\n");
    ASSERT_TRUE(sim.Start());

    ConfigMod::UploadBlocks(screen);
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(AppState().TransferFailed, 0);
    EXPECT_EQ(screen.setupRM, 1);
    // An assertion, because the lines below index `removed` by position.
    ASSERT_EQ(screen.RemovedBlocks(), kAsciiDf1Blocks);
    for (const auto& [number, reply] : screen.removed) EXPECT_EQ(reply.size(), 66u) << number;
    EXPECT_EQ(Hex(screen.removed[2].second.substr(1, 64)), Hex(block3 + std::string(44, '\0')));
    EXPECT_EQ(Hex(screen.removed[6].second.substr(1, 64)), Hex(block50));
    ASSERT_TRUE(WaitForReceived(sim, "\xA5\xA5"));
    EXPECT_EQ(Hex(Received(sim).back()), "a5a5");

    // Every block starts as the gateway holds it, so block 3 is the only one the download changes.
    for (const auto& [number, reply] : screen.removed) AppState().BlockStore[number] = reply.substr(1, 64);
    // 16 bytes, not 64: the simulator must then hold exactly these, which shows that a block is
    // written with its own length and not padded.
    const std::string changed = Pattern(16, 12);
    AppState().BlockStore[3] = changed;
    // The upload's frames are in the same log; counting from here separates the download's
    // thirteen from them.
    const size_t before = Received(sim).size();
    EXPECT_EQ(ConfigMod::DownloadBlocks(screen), kTrue);
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_TRUE(sim.WaitForState("block 3 " + Hex(changed) + "\n", 2000)) << sim.ReadState();
    EXPECT_TRUE(sim.WaitForState("block 50 " + Hex(block50) + "\n", 2000)) << sim.ReadState();
    // Twelve block writes, then the end of blocks.
    for (int waited = 0; Received(sim).size() < before + 13 && waited < 2000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto frames = Received(sim);
    ASSERT_GE(frames.size(), before + 13);
    EXPECT_EQ(Hex(frames.back()), "a5a5");
}

TEST_F(SequencesTest, BlockUploadStopsAtABadChecksumWithoutEndingTheBlocks) {
    ChooseProduct({"RMHUBCmd", "ABEthAsciiDf1ModelCmd"});
    SimProcess sim({"--model", "RM-HUB", "--bad-checksum-block", "50"});
    ASSERT_TRUE(sim.Start());

    // Block 3 is read before block 50 fails, so this value is overwritten during the upload and
    // only a real restore brings it back.
    AppState().BlockStore[3] = "held";
    const auto before = AppState().BlockStore;
    ConfigMod::UploadBlocks(screen);
    // Block 50 is missing: a reply with a bad checksum is not handed to the screen.
    EXPECT_EQ(screen.RemovedBlocks(), (std::vector<int>{1, 2, 3, 4, 5, 10}));
    // The blocks taken before the failure are put back: the store is as it was.
    EXPECT_TRUE(AppState().BlockStore == before);
    ExpectFailureMessage("RM-HUB");
    EXPECT_EQ(AppState().TransferFailed, kTrue);
    EXPECT_EQ(screen.setupRM, 0);
    // The request for block 50: 00 32 is the number and 00 40 the 64 bytes asked for. 06 counts
    // the bytes after it. F5 + 32 + 40 is 0x167, and the last byte 0x99 brings the low byte of
    // that sum to zero.
    ASSERT_TRUE(WaitForReceived(sim, Bytes("A5 CE 06 F5 00 32 00 40") + std::string(1, '\x99')));
    for (const auto& frame : Received(sim)) EXPECT_NE(Hex(frame), "a5a5");
}

TEST_F(SequencesTest, BlockDownloadStopsAtTheFirstBlockNotAcknowledged) {
    ChooseProduct({"RMHUBCmd", "ABEthAsciiDf1ModelCmd"});
    SimProcess sim({"--model", "RM-HUB", "--nak"});
    ASSERT_TRUE(sim.Start());
    // The seed is the block's number, so the data in a frame shows which block it came from.
    for (int b : kAsciiDf1Blocks) AppState().BlockStore[b] = Pattern(8, b);
    // The wait runs with the interval the screen has; a short one keeps the test quick.
    screen.TimeOutTmr()->setInterval(400);

    EXPECT_EQ(ConfigMod::DownloadBlocks(screen), kFalse);
    ExpectFailureMessage("RM-HUB");
    EXPECT_EQ(screen.TimeOutTmr()->interval(), 400);
    // Gives a wrongly sent second frame time to reach the log; without the pause the count of one
    // could pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto frames = Received(sim);
    ASSERT_EQ(frames.size(), 1u);  // neither block 2 nor the end of blocks
    // 0E is 14: FA, the number 00 01, the length 00 08, eight data bytes and a final byte, which
    // is left out of the comparison.
    EXPECT_EQ(Hex(frames[0].substr(0, 16)), Hex(Bytes("A5 CE 0E FA 00 01 00 08") + Pattern(8, 1)));
}

TEST_F(SequencesTest, SingleCommandSendsOneByte) {
    ChooseProduct({"RM350Cmd"});
    SimProcess sim({"--model", "RM350"});
    ASSERT_TRUE(sim.Start());
    ConfigMod::SendSingleCommand();
    EXPECT_TRUE(WaitForReceived(sim, "\x73"));
    EXPECT_TRUE(seam.messages.empty());
}

// --- a gateway that vanishes mid-transfer --------------------------------

struct HangUpCase {
    const char* name;
    std::vector<std::string> products;
    std::vector<std::string> simArgs;
    // Runs one sequence and checks its own result; what all cases share, the message and the
    // closed dialog, is checked by the test body.
    std::function<void(SequenceScreen&)> run;
    const char* model;
};

class HangUpTest : public SequencesTest, public ::testing::WithParamInterface<HangUpCase> {};

TEST_P(HangUpTest, EndsInTheFailureMessage) {
    const auto& c = GetParam();
    ChooseProduct(c.products);
    // Fills every block number, so whichever blocks the model uses, each has 40 bytes to send.
    for (int b = 0; b < 256; ++b) AppState().BlockStore[b] = Pattern(40, b);
    ParameterImage().ImageText = Pattern(448, 2);
    SimProcess sim(c.simArgs);
    ASSERT_TRUE(sim.Start());
    // A line that has hung up is not waited for: the wait ends before its
    // TimeOutTmr fires.
    bool timedOutByTimer = false;
    // A hang-up and a time-out end in the same message, so only the timer's own signal can tell
    // which of them ended the wait.
    QObject::connect(screen.TimeOutTmr(), &QTimer::timeout, [&] { timedOutByTimer = true; });

    c.run(screen);
    // The simulator has to end by itself; one still running after the sequence gets 2 seconds to
    // exit with code 0.
    EXPECT_TRUE(!sim.Running() || sim.WaitExit(2000) == 0);
    ExpectFailureMessage(c.model);
    EXPECT_FALSE(timedOutByTimer);
    EXPECT_EQ(DownloadingMsg::Current(), nullptr);
}

// The byte counts choose the moment. A 40-byte block makes a 49-byte frame, so 60 falls in the
// second block. The TK210's image frame is 2 * 224 + 19 = 467 bytes: at 467 all of it has arrived
// and only the acknowledgement is missing, at 100 the line goes mid-frame.
INSTANTIATE_TEST_SUITE_P(
    Transfers, HangUpTest,
    ::testing::Values(HangUpCase{"BlockUpload",
                                 {"RMHUBCmd", "ABEthAsciiDf1ModelCmd"},
                                 {"--model", "RM-HUB", "--hangup-after", "27"},
                                 [](SequenceScreen& s) {
                                     // 27 bytes are three 9-byte requests, so the gateway is gone
                                     // before a fourth could be answered and at most three blocks
                                     // reach the screen.
                                     ConfigMod::UploadBlocks(s);
                                     EXPECT_EQ(AppState().TransferFailed, kTrue);
                                     EXPECT_LT(s.removed.size(), 4u);
                                     EXPECT_EQ(s.setupRM, 0);
                                 },
                                 "RM-HUB"},
                      HangUpCase{"BlockDownload",
                                 {"RMHUBCmd", "ABEthAsciiDf1ModelCmd"},
                                 {"--model", "RM-HUB", "--hangup-after", "60"},
                                 [](SequenceScreen& s) { EXPECT_EQ(ConfigMod::DownloadBlocks(s), kFalse); },
                                 "RM-HUB"},
                      HangUpCase{"ImageDownloadAwaitingTheAcknowledgement",
                                 {"TK210Cmd"},
                                 {"--model", "TK210", "--hangup-after", "467"},
                                 [](SequenceScreen& s) { EXPECT_EQ(ConfigMod::DownloadImage(s), kFalse); },
                                 "TK210"},
                      HangUpCase{"ImageDownloadMidFrame",
                                 {"TK210Cmd"},
                                 {"--model", "TK210", "--hangup-after", "100"},
                                 [](SequenceScreen& s) { EXPECT_EQ(ConfigMod::DownloadImage(s), kFalse); },
                                 "TK210"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvex
