// An exchange on the port the Offline Manager holds open: the terminal is
// open on a pseudo-terminal whose other end the test plays; every exchange
// started on the same port ends at once as failed, sends nothing, purges and
// closes nothing, and the terminal still talks to the gateway afterwards.
// The same exchanges on a port another program holds (an exclusive flock,
// as a second Zorvex takes it) or whose device does not exist: they end at
// once with the port proof's text, not with a silent gateway's time-out.
#include <sys/file.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>

#include "app/state/AppState.h"
#include "app/state/ScreenInterfaces.h"
#include "config/ParameterImage.h"
#include "link/ConfigMod.h"
#include "link/RMComSubs.h"
#include "link/modCOMM.h"
#include "maintenance/DeviceInformation.h"
#include "maintenance/ui/OfflineMngr.h"
#include "maintenance/ui/TerminalView.h"
#include "tests/link/PtyPair.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/ScriptedSeam.h"

namespace zorvex {
namespace {

using testing::PtyPair;
using testing::PumpUntil;
using testing::ScriptedSeam;

// Must agree with the "COM27" link made in SetUp, or the Offline Manager would find no port to
// hold.
constexpr int kCom = 27;
// The last word is the ModelName set in SetUp, so the two have to change together.
const std::string kFailure = "A timeout or error has occured while communicating to the TK210";

// Takes the place of the screen that an exchange works for. The three callbacks share one counter,
// because the test only asks whether any of them ran: a refused exchange must leave it at 0.
class WizardStandIn : public QObject, public TransferScreen {
public:
    QTimer* TimeOutTmr() override { return timer_; }
    void Parameter_Setup_TK() override { ++setups; }
    void Parameter_Setup_RM() override { ++setups; }
    void RemoveData(std::string&) override { ++setups; }
    int setups = 0;

private:
    // Owned by this object through its parent. The interval of 15000 is compared again in the
    // ProbeOfflineManager case, which must leave it unchanged.
    QTimer* timer_ = RMComSubs::MakeTimeOutTimer(this, 15000);
};

// A TK210 on COM27 with an image and two blocks to send.
void ChooseTk210() {
    ResetAppState();
    AppState().ModelName = "TK210";
    AppState().LinkSpeedText = "9600";
    AppState().ComPortNumber = kCom;
    AppState().BlockList = {2, 1, 3};
    AppState().BlockStore[1] = "one";
    AppState().BlockStore[3] = "three";
    ParameterImage().ImageText = std::string(448, '\x01');
}

struct HeldCase {
    const char* name;
    // Starts the exchange and checks its return value where it has one.
    std::function<void(WizardStandIn&)> run;
    bool message;            // the failure message is shown
    int16_t transferFailed;  // AppState().TransferFailed afterwards
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HeldPortTest : public ::testing::TestWithParam<HeldCase> {
protected:
    void SetUp() override {
        ChooseTk210();
        ASSERT_TRUE(pty.ok() && pty.Link("COM27"));
        offline = new OfflineMngr();
        offline->show();
        term = offline->findChild<TerminalView*>("Term");
        ASSERT_NE(term, nullptr);
        ASSERT_EQ(pty.Receive(1), "\r");  // the Offline Manager's opening CR
    }
    void TearDown() override {
        if (offline) offline->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool Shows(const std::string& text) {
        return PumpUntil([&] { return term->ShownText().find(text) != std::string::npos; }, 3000);
    }

    PtyPair pty;
    ScriptedSeam seam;
    QPointer<OfflineMngr> offline;
    // Belongs to the screen, so it is valid only while offline is set.
    TerminalView* term = nullptr;
};

TEST_P(HeldPortTest, FailsAtOnceAndLeavesTheTerminalItsPort) {
    const HeldCase& c = GetParam();
    // Kept for comparison: the same descriptor afterwards shows that the exchange did not close
    // the port.
    const int descriptor = modCOMM::PortDescriptor(kCom);
    ASSERT_GE(descriptor, 0);
    // The gateway has said something the terminal has not polled yet: a
    // purge would lose it.
    pty.Send("pending ");
    // Waits until all 8 bytes of "pending " are in the port's input. If the exchange ran earlier,
    // they could arrive after a purge and the loss would go unnoticed.
    ASSERT_TRUE(testing::WaitForWaiting(descriptor, 8));

    WizardStandIn wizard;
    // Cleared so that the value checked below can only come from this exchange.
    AppState().TransferFailed = 0;
    c.run(wizard);

    if (c.message) {
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, kFailure);
        EXPECT_EQ(seam.messages[0].title, "Error!");
        EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);
    } else {
        EXPECT_TRUE(seam.messages.empty());
    }
    EXPECT_EQ(AppState().TransferFailed, c.transferFailed);
    EXPECT_EQ(wizard.setups, 0);
    EXPECT_FALSE(wizard.TimeOutTmr()->isActive());
    EXPECT_EQ(pty.Receive(1, 100), "");                    // nothing was written
    EXPECT_EQ(modCOMM::PortDescriptor(kCom), descriptor);  // nor closed

    // The terminal still answers: what was pending, a new line, a key.
    pty.Send("still here");
    // Both pieces have to appear joined; had the input been purged, only "still here" would be
    // shown.
    EXPECT_TRUE(Shows("pending still here"));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    // The text above proves the receiving side, this key the sending side.
    QApplication::sendEvent(term, &key);
    EXPECT_EQ(pty.Receive(1), "q");
}

const HeldCase kExchanges[] = {
    HeldCase{"UploadImage", [](WizardStandIn& w) { ConfigMod::UploadImage(w); }, true, kTrue},
    HeldCase{"DownloadImage", [](WizardStandIn& w) { EXPECT_EQ(ConfigMod::DownloadImage(w), kFalse); }, true, 0},
    HeldCase{"UploadBlocks", [](WizardStandIn& w) { ConfigMod::UploadBlocks(w); }, true, kTrue},
    HeldCase{"DownloadBlocks", [](WizardStandIn& w) { EXPECT_EQ(ConfigMod::DownloadBlocks(w), kFalse); }, true, 0},
    HeldCase{"DeviceInformation",
             [](WizardStandIn& w) {
                 DeviceInformation::Records records;
                 EXPECT_FALSE(DeviceInformation::Exchange(w, records));
             },
             true, kTrue},
    HeldCase{"SendSingleCommand", [](WizardStandIn&) { ConfigMod::SendSingleCommand(); }, false, 0},
    HeldCase{"ProbeOfflineManager",
             [](WizardStandIn& w) {
                 EXPECT_EQ(RMComSubs::ProbeOfflineManager(*w.TimeOutTmr()), kFalse);
                 EXPECT_EQ(w.TimeOutTmr()->interval(), 15000);
             },
             false, 0}};

INSTANTIATE_TEST_SUITE_P(Exchanges, HeldPortTest, ::testing::ValuesIn(kExchanges),
                         [](const auto& info) { return std::string(info.param.name); });

// The port as another program leaves it, and what the port proof says.
struct Unopened {
    const char* name;
    bool busy;  // held by another program; otherwise no device behind COM27
    const char* error;
};

class UnopenedPortTest : public ::testing::TestWithParam<std::tuple<HeldCase, Unopened>> {
protected:
    void SetUp() override {
        ChooseTk210();
        ASSERT_TRUE(pty.ok());
    }
    void TearDown() override {
        if (holder >= 0) ::close(holder);
    }
    PtyPair pty;
    ScriptedSeam seam;
    int holder = -1;
};

TEST_P(UnopenedPortTest, FailsAtOnceWithThePortProofsText) {
    const auto& [c, port] = GetParam();
    if (port.busy) {
        ASSERT_TRUE(pty.Link("COM27"));
        holder = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    } else {
        ASSERT_TRUE(pty.Link("COM27", pty.slavePath() + "-gone"));
    }
    WizardStandIn wizard;
    AppState().TransferFailed = 0;
    c.run(wizard);

    if (c.message) {
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, std::string("UNABLE TO OPEN COM PORT,  Error: ") + port.error);
        EXPECT_EQ(seam.messages[0].title, "Error!");
        EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);
        EXPECT_EQ(ConfigMod::OpenFailureText(), port.error);
    } else {
        EXPECT_TRUE(seam.messages.empty());
    }
    EXPECT_EQ(AppState().TransferFailed, c.transferFailed);
    EXPECT_EQ(wizard.setups, 0);
    EXPECT_FALSE(wizard.TimeOutTmr()->isActive());
    EXPECT_FALSE(modCOMM::CommIsOpen(kCom));
    EXPECT_EQ(pty.Receive(1, 100), "");
    // The port proof says the same, and the next exchange opens it again.
    std::string proof;
    EXPECT_FALSE(ConfigMod::ProvePort(proof));
    EXPECT_EQ(proof, port.error);
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, UnopenedPortTest,
    ::testing::Combine(
        ::testing::ValuesIn(kExchanges),
        ::testing::Values(Unopened{"Busy", true, "Error (16): CommOpen (CreateFile) - Device or resource busy"},
                          Unopened{"NoDevice", false, "Error (2): CommOpen (CreateFile) - No such file or directory"})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name; });

}  // namespace
}  // namespace zorvex
