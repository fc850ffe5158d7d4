// The RM-HUB wizard against zorvex-gwsim --model RM-HUB over a
// pseudo-terminal, both variants: an upload shows the gateway's
// configuration, Finish writes back exactly what is shown, a saved file
// reopens to the same controls and is refused by the other variant, a
// failed upload leaves what was shown, and an oversized routing count is
// taken as the table's size.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/state/AppState.h"
#include "tests/rmhubwizard/RmHubFixture.h"
#include "tests/support/SimProcess.h"

using namespace zorvex;
using zorvex::testing::Bytes;
using zorvex::testing::Hex;
using zorvex::testing::SimProcess;

namespace {

// Every list, text box, check box and row label of the wizard with what it shows.
std::map<QString, QString> ShownControls(QWidget* wizard) {
    // Keyed by object name, so two wizards can be compared with a single equality check, whichever
    // pages they stand on.
    std::map<QString, QString> shown;
    for (auto* list : wizard->findChildren<DropDownList*>()) shown[list->objectName()] = list->Text();
    for (auto* box : wizard->findChildren<QLineEdit*>()) shown[box->objectName()] = box->text();
    // OpenConfigChk is left out because it says how the configuration was obtained: it is checked
    // when a file is opened and not after an upload, and would make equal configurations differ.
    for (auto* chk : wizard->findChildren<QCheckBox*>())
        if (chk->objectName() != "OpenConfigChk") shown[chk->objectName()] = chk->isChecked() ? "1" : "0";
    for (auto* label : wizard->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        // Fixed captions are skipped; the labels with these prefixes carry table rows and client
        // addresses, which depend on the configuration.
        if (name.startsWith("Route") || name.startsWith("AbModMap") || name.startsWith("EIPClientIpAddrVal"))
            shown[name] = label->text();
    }
    return shown;
}

class RmHubEndToEndTest : public zorvex::testing::RmHubFixture {
protected:
    void SetUp() override {
        RmHubFixture::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("rmhub-e2e-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        RmHubFixture::TearDown();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
};

TEST_F(RmHubEndToEndTest, AsciiVariantUploadsFinishesUnchangedAndReopensItsFile) {
    SimProcess sim({"--model", "RM-HUB", "--variant", kRmHubAsciiVariant}, Com());
    ASSERT_TRUE(sim.Start());
    OpenVariant(kRmHubAsciiVariant);
    // HeldBlocks picks blocks by AppState().BlockList, which OpenVariant sets, so this snapshot
    // has to come after it and before anything is sent.
    const auto starting = HeldBlocks(sim);

    Click("UploadCmd");
    EXPECT_EQ(wizard->Page(), 0);
    EXPECT_EQ(Shown("EnableCHBLst"), "True");
    EXPECT_EQ(Shown("SerBaudLst(1)"), "38400");
    EXPECT_EQ(Shown("SerProtoLst(1)"), "ASCII");
    EXPECT_EQ(Box("EthIPTxt")->text(), "192.168.1.50");
    EXPECT_EQ(Shown("Df1ModeLst(0)"), "");  // half duplex: no item shows it
    EXPECT_EQ(Shown("Df1ErrorLst(0)"), "CRC");
    EXPECT_EQ(Label("RouteSrcPortLbl(3)"), "Channel B");
    EXPECT_EQ(Label("RouteIPAddressLbl(3)"), "192.168.1.60");
    // Three routes came up, so the fourth row stays blank.
    EXPECT_EQ(Label("RouteSlotLbl(4)"), "");
    EXPECT_EQ(Box("MsgTimeOutTxt")->text(), "5000");
    while (wizard->Page() < 7) Click("NextCmd");
    EXPECT_EQ(Label("EIPClientIpAddrValLbl(0)"), "192.168.1.60");
    EXPECT_TRUE(Find<QCheckBox>("EIPClientRoutingChk(0)")->isChecked());
    EXPECT_EQ(Box("EIPClientSlotTxt(0)")->text(), "2");
    // isHidden() tells whether the control itself was hidden. isVisible() would also be false
    // merely because its page is not the current one.
    EXPECT_TRUE(Find<QWidget>("EIPClientIpAddrLbl(1)")->isHidden());
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 8);
    EXPECT_TRUE(Find<QWidget>("ASCIIPcccConvFrame(0)")->isHidden());
    EXPECT_FALSE(Find<QWidget>("ASCIIPcccConvFrame(1)")->isHidden());
    EXPECT_EQ(Box("ASCIIPcccFileTxt(1)")->text(), "10");

    // An upload on the last page, then Finish: the gateway gets back what it had.
    GoToLastPage();
    Click("UploadCmd");
    ASSERT_TRUE(FinishWith("DownOpt"));
    // Compares the listed blocks as hex text, so one changed byte after an upload and an untouched
    // Finish fails here.
    EXPECT_EQ(HeldBlocks(sim), starting);
    // After a successful Finish the wizard is deleted through a deferred event, which must be
    // delivered before the pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(wizard.isNull());

    // A new baud rate goes out and comes back; a saved file reopens the same.
    OpenVariant(kRmHubAsciiVariant);
    Click("UploadCmd");
    Choose("SerBaudLst(0)", "57600");
    const std::string path = (dir / "ascii.cfg").string();
    ASSERT_TRUE(FinishWith("DownSaveOpt", path));
    auto expected = starting;
    // The baud rate follows the first byte, low byte first: 57600 is hex E100, sent as 00 e1 00.
    // The other blocks must stay as they were.
    expected[1] =
        "0100e100080100000000"
        "00";
    EXPECT_EQ(HeldBlocks(sim), expected);
    OpenVariant(kRmHubAsciiVariant);
    Click("UploadCmd");
    EXPECT_EQ(Shown("SerBaudLst(0)"), "57600");
    // The reference is what a fresh wizard shows after an upload; the file is then opened in
    // another wizard with a new record, so nothing can carry over between the two.
    const auto uploaded = ShownControls(wizard);

    OpenVariant(kRmHubAsciiVariant);
    Find<QCheckBox>("OpenConfigChk")->setChecked(true);
    // The path is queued before the click, since Next asks for the file while it is being handled.
    seam.paths.push_back(path);
    seam.messages.clear();
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 1);
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(ShownControls(wizard), uploaded);

    // The other variant refuses the file and keeps what it had.
    OpenVariant(kRmHubModbusVariant);
    // A copy, not a reference, so it keeps the old values if the refused file were to change the
    // shared record. The file holds 57600 baud.
    const RmHubConfigRecord before = RmHubConfig();
    Find<QCheckBox>("OpenConfigChk")->setChecked(true);
    seam.paths.push_back(path);
    seam.messages.clear();
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 0);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, "The selected configuration file is not for the RM-HUB.");
    EXPECT_EQ(RmHubConfig().channel[0].baudRate, before.channel[0].baudRate);
    EXPECT_EQ(RmHubConfig().protocol[0], 1);
}

TEST_F(RmHubEndToEndTest, ModbusVariantPassesOverTheSlavePageInMasterModeAndWritesBackUnchanged) {
    SimProcess sim({"--model", "RM-HUB", "--variant", kRmHubModbusVariant}, 32);
    ASSERT_TRUE(sim.Start());
    // This test uses port 32, so the port number, the selection text and the simulator's port are
    // all set to agree.
    AppState().ComPortNumber = 32;
    OpenVariant(kRmHubModbusVariant, "COM32");
    const auto starting = HeldBlocks(sim);
    Click("UploadCmd");
    EXPECT_EQ(Shown("ModbusModeLst(0)"), "Master");
    EXPECT_EQ(Box("ModbusTimeoutTxt(0)")->text(), "1500");
    EXPECT_EQ(Box("NodeIpIpAddrTxt(2)")->text(), "192.168.1.81");
    // Page 0 is entered by hand because the loop records a page after moving to it. The expected
    // list lacks 4 and 6, the pages Next passes over here.
    std::vector<int> pages = {0};
    while (wizard->Page() < wizard->LastPage()) {
        Click("NextCmd");
        pages.push_back(wizard->Page());
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 5, 7, 8}));
    EXPECT_EQ(Label("AbModMapAddrLbl(1)"), "1 - 1");
    EXPECT_EQ(Label("AbModMapModStartLbl(1)"), "40001");
    EXPECT_EQ(Label("AbModMapModStartLbl(2)"), "30101");
    EXPECT_EQ(Label("AbModMapDataTypeLbl(2)"), "Float");
    EXPECT_EQ(Label("AbModMapSlotLbl(3)"), "");
    ASSERT_TRUE(FinishWith("DownOpt"));
    EXPECT_EQ(HeldBlocks(sim), starting);
}

TEST_F(RmHubEndToEndTest, AFailedUploadLeavesWhatWasShownForTheNextFinish) {
    // Block 1 arrives intact with 19200 baud before block 50 fails its checksum, so the upload
    // breaks off with part of the data already received.
    SimProcess sim({"--model", "RM-HUB", "--bad-checksum-block", "50"}, Com());
    ASSERT_TRUE(sim.Start());
    OpenVariant(kRmHubAsciiVariant);
    SetAddresses();
    Click("UploadCmd");
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].text, "A timeout or error has occured while communicating to the RM-HUB");
    EXPECT_EQ(Shown("SerBaudLst(0)"), "9600");
    // The record is checked beside the control: Finish must not pick up the 19200 that had
    // arrived.
    EXPECT_EQ(RmHubConfig().channel[0].baudRate, 9600);
    ASSERT_TRUE(FinishWith("DownOpt"));
    const auto held = HeldBlocks(sim);
    // 9600 is hex 2580, stored low byte first as 80 25 00 after the leading byte.
    EXPECT_EQ(held.at(1), "0180250008010200000000");  // 9600 as shown, not the 19200 block 1 delivered
    EXPECT_EQ(held.at(2), "0080250008010200000000");
    EXPECT_EQ(held.at(100), "002710");
}

TEST_F(RmHubEndToEndTest, TwentyFiveUploadedRoutesShowAsTwentyAndGoBackAsTwenty) {
    std::string routes[4];
    // The first byte is the route count, hex 19 = 25, although just 20 entries follow.
    routes[0] = Bytes("19 13 88");
    for (int b = 1; b < 4; ++b) routes[b] = Bytes("00 00 00");
    for (int e = 0; e < 20; ++e) {
        // An entry is ten bytes, with e + 1 as both ends of its range, so the last one, e = 19,
        // must show low address 20 in row 20.
        const std::string entry =
            Bytes("00 ff") + std::string(2, static_cast<char>(e + 1)) + Bytes("03 fe 00 00 00 00");
        // Six entries go in a block: 0 to 5 in block 100, 6 to 11 in 101, 12 to 17 in 102, and the
        // last two in 103.
        routes[e / 6] += entry;
    }
    std::string state;
    for (int b = 0; b < 4; ++b) state += "block " + std::to_string(100 + b) + " " + Hex(routes[b]) + "\n";
    SimProcess sim({"--model", "RM-HUB"}, Com(), state);
    ASSERT_TRUE(sim.Start());
    OpenVariant(kRmHubAsciiVariant);
    Click("UploadCmd");
    EXPECT_EQ(RmHubConfig().routeCount, 20);
    EXPECT_EQ(Label("RouteSlotLbl(20)"), "20");
    EXPECT_EQ(Label("RouteDstLowLbl(20)"), "20");
    ASSERT_TRUE(FinishWith("DownOpt"));
    // The count goes back as hex 14 = 20, while the two bytes after it are unchanged.
    EXPECT_EQ(HeldBlocks(sim).at(100).substr(0, 6), "141388");
    EXPECT_EQ(HeldBlocks(sim).at(103), "000000" + Hex(routes[3].substr(3)));
}

TEST_F(RmHubEndToEndTest, ACancelledSaveOfDownloadAndSaveSendsNothing) {
    SimProcess sim({"--model", "RM-HUB"}, Com());
    ASSERT_TRUE(sim.Start());
    OpenVariant(kRmHubAsciiVariant);
    SetAddresses();
    Choose("SerBaudLst(0)", "115200");
    EXPECT_FALSE(FinishWith("DownSaveOpt"));  // no path queued: the dialog is cancelled
    EXPECT_EQ(wizard->Page(), wizard->LastPage());
    // The simulator's log must hold no received line at all, which rules out a partial download as
    // well as a complete one.
    for (const std::string& line : sim.LogLines()) EXPECT_EQ(line.find(" rx "), std::string::npos) << line;
    // Skips the leading byte: 00 4b 00, low byte first, is hex 4B00 = 19200, not the 115200 chosen
    // above.
    EXPECT_EQ(HeldBlocks(sim).at(1).substr(2, 6), "004b00");  // still 19200
}

}  // namespace
