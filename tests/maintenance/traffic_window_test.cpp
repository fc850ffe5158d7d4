// The Traffic window against the simulator: after a failed RM-HUB upload its
// last rows say what went wrong and the summary counts it, while the upload
// shows exactly the message it shows without the window; copy and both
// saves give the rows and a capture of every unit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListView>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/state/AppState.h"
#include "app/state/ProductCatalogue.h"
#include "app/state/ScreenInterfaces.h"
#include "app/state/UiSeam.h"
#include "link/ConfigMod.h"
#include "link/LineObserver.h"
#include "link/RMComSubs.h"
#include "maintenance/Capture.h"
#include "maintenance/Traffic.h"
#include "maintenance/ui/TrafficWindow.h"
#include "tests/support/ScriptedSeam.h"
#include "tests/support/SimProcess.h"

using namespace zorvex;
using zorvex::testing::ScriptedSeam;
using zorvex::testing::SimProcess;

namespace {

// Runs an RM-HUB upload that the simulator cuts short, then checks the outcome in the window's
// rows, in the log's counts and in what the copy and save buttons produce. The fixture sets up the
// application state and installs a scripted seam, which collects the messages and answers the save
// dialogs with paths. UploadScreen gives the transfer code the timer and block callback it asks
// for. The model test needs none of this: it feeds a log of its own and checks which rows remain
// once the limit is passed.
struct UploadScreen : TransferScreen {
    UploadScreen() : timer(RMComSubs::MakeTimeOutTimer(&owner, 3000)) {}
    QTimer* TimeOutTmr() override { return timer; }
    void RemoveData(std::string&) override { ++blocks; }
    // Has to stay declared before timer: members are built in declaration order, and the timer's
    // initialiser already uses this object's address.
    QObject owner;
    QTimer* timer;
    int blocks = 0;
};

class TrafficWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAppState();
        for (const CatalogueEntry& entry : ProductCatalogue())
            if (entry.modelName == "RM-HUB") ApplyCatalogueEntry(entry);  // then its first variant
        // The same number is given to SimProcess in the test, so the upload and the simulator meet
        // on one port.
        AppState().ComPortNumber = 31;
        Seam::Install(&seam);
        InstallTraffic();
        // A writable array, because mkdtemp replaces the X's in place with the name it made.
        char pattern[] = "/tmp/zv-traffic-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
    }
    void TearDown() override {
        if (QWidget* w = ShowTrafficWindow()) w->close();
        // Lets events queued by the close run while the seam is still installed; the seam is then
        // taken out before the fixture destroys it.
        QCoreApplication::processEvents();
        Seam::Install(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : seam.messages) texts.push_back(m.text);
        return texts;
    }

    ScriptedSeam seam;
    std::string dir;
};

TEST_F(TrafficWindowTest, AfterAFailedUploadTheLastRowsSayWhatWentWrong) {
    auto* window = static_cast<TrafficWindow*>(ShowTrafficWindow());
    // The log outlives a single test, so the check below looks for a rise of one and not for a
    // total.
    const uint64_t timeOutsBefore = TrafficLog()->Counts().timeOuts;
    // The simulator stops a block reply after 40 of its 66 bytes, so the upload waits for 26 that
    // never come and times out.
    SimProcess sim({"--model", "RM-HUB", "--cut-reply", "40"}, 31);
    ASSERT_TRUE(sim.Start());
    UploadScreen screen;
    ConfigMod::UploadBlocks(screen);
    EXPECT_EQ(AppState().TransferFailed, kTrue);
    // What the upload shows is what it shows without the window.
    EXPECT_EQ(Messages(), std::vector<std::string>{"A timeout or error has occured while communicating to the RM-HUB"});
    // The list and the label are read straight after this, with no event loop running in between
    // to update them.
    window->Refresh();

    auto* list = window->findChild<QListView*>("TrafficLst");
    ASSERT_TRUE(list);
    const int rows = list->model()->rowCount();
    ASSERT_GE(rows, 4);
    auto row = [&](int i) { return list->model()->index(i, 0).data().toString().toStdString(); };
    // Searches backwards for the newest time-out row. With no match it stops at row 0, and the
    // text check below fails.
    int timeOut = rows - 1;
    while (timeOut > 0 && row(timeOut).find("time-out") == std::string::npos) --timeOut;
    // The escaped bytes are the UTF-8 form of the ellipsis character.
    EXPECT_NE(row(timeOut).find("block-reply 01 01 \xE2\x80\xA6 cut after 40 of 66 bytes"), std::string::npos)
        << row(timeOut);
    // The row just before the time-out is the partial reply itself, marked with the same byte
    // counts.
    EXPECT_NE(row(timeOut - 1).find("block-reply"), std::string::npos) << row(timeOut - 1);
    EXPECT_NE(row(timeOut - 1).find("[cut after 40 of 66 bytes]"), std::string::npos) << row(timeOut - 1);
    EXPECT_NE(row(rows - 1).find("close"), std::string::npos) << row(rows - 1);
    EXPECT_EQ(list->model()->index(timeOut, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0xB4, 0x1E, 0x1E));
    EXPECT_EQ(TrafficLog()->Counts().timeOuts, timeOutsBefore + 1);
    const QString summary = window->findChild<QLabel*>("SummaryLbl")->text();
    EXPECT_TRUE(summary.contains(QString::fromStdString(Traffic::SummaryText(TrafficLog()->Counts()))))
        << summary.toStdString();

    // Copy (nothing selected: every row), then both saves through the seam.
    window->findChild<QPushButton*>("CopyCmd")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), window->RowsText(false));
    const std::string text = dir + "/traffic.txt", capture = dir + "/traffic.pcapng";
    // One path for each save, in the order the two buttons are clicked below.
    seam.paths = {text, capture};
    window->findChild<QPushButton*>("SaveTextCmd")->click();
    window->findChild<QPushButton*>("SavePcapngCmd")->click();
    ASSERT_EQ(seam.dialogs.size(), 2u);
    EXPECT_EQ(seam.dialogs[0].request.title, "Save Traffic as Text");
    EXPECT_EQ(seam.dialogs[1].request.filter, "pcapng Captures (*.pcapng)|*.pcapng|All Files (*.*)|*.*");
    std::ifstream in(text, std::ios::binary);
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_EQ(saved.str(), (window->RowsText(false) + summary + "\n").toStdString());
    const auto packets = Capture::ReadPackets(capture);
    // The capture is compared with the log's units and not with the list's rows.
    EXPECT_EQ(packets.size(), TrafficLog()->Units().size());
    Traffic::Unit last;
    ASSERT_TRUE(Capture::ParsePayload(packets.back().data, last));
    EXPECT_EQ(last.kind, Traffic::Kind::Close);
}

TEST(TrafficModelTest, KeepsTheLastTenThousandRowsInStepWithTheLog) {
    Traffic::Log log;
    LineObserver::LineEvent write;
    write.event = LineObserver::Event::Write;
    write.bytes = "\x73";
    for (int i = 0; i < 9998; ++i) log.Observe(write);
    // Built over a log that is already filled, so the model has to take in existing units as well
    // as later ones.
    TrafficModel model(log);
    EXPECT_EQ(model.rowCount(), 9998);
    write.bytes = std::string("\xA5\xA5", 2);
    for (int i = 0; i < 5; ++i) log.Observe(write);
    model.Sync();
    // 9998 + 5 makes 10003 writes, so the oldest three rows go. That leaves 9995 command-73 rows
    // at 0 to 9994 and the five end-of-blocks rows at 9995 to 9999.
    EXPECT_EQ(model.rowCount(), 10000);
    EXPECT_NE(model.index(9999, 0).data().toString().indexOf("end-of-blocks"), -1);
    EXPECT_NE(model.index(9995, 0).data().toString().indexOf("end-of-blocks"), -1);
    EXPECT_NE(model.index(9994, 0).data().toString().indexOf("command-73"), -1);
}

}  // namespace
