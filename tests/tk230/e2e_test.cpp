// The TK230 wizard against zorvex-gwsim --model TK230 over a pseudo-terminal:
// upload, edits, "Download and Save Configuration", the saved file reopened,
// a Master gateway's upload, and a silent gateway.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "config/CfgFile.h"
#include "config/ParameterImage.h"
#include "link/ui/DownloadingMsg.h"
#include "models/tk230/ui/Configuration_TK230.h"
#include "models/tkfamily/TkFamilyMap.h"
#include "tests/support/Files.h"
#include "tests/support/SimProcess.h"
#include "tests/support/WizardFixture.h"

using namespace zorvex;
using zorvex::testing::Hex;
using zorvex::testing::SimProcess;

using zorvex::testing::ReadFileBytes;

namespace {

// Stores the value low byte first, as the image text lays out its words: 30001 becomes 49 at 2 *
// word and 117 at 2 * word + 1, since 117 * 256 + 49 = 30001. The value must lie in 0 to 65535 and
// the image must already reach past the word.
void SetWord(std::string& image, int word, int value) {
    image[static_cast<size_t>(2 * word)] = static_cast<char>(value & 255);
    image[static_cast<size_t>(2 * word + 1)] = static_cast<char>(value >> 8);
}

class Tk230EndToEndTest : public zorvex::testing::WizardFixture<Configuration_TK230> {
protected:
    // The wizard and every SimProcess of these tests are given this same port number, which is how
    // the two ends meet. It is static so that the base class constructor can take it before any
    // member exists.
    static constexpr int kCom = 28;
    Tk230EndToEndTest() : WizardFixture("TK230", "19200", kCom) {}

    void SetUp() override {
        WizardFixture::SetUp();
        // The process id keeps test processes that run side by side from writing into, or
        // removing, each other's directory.
        dir = std::filesystem::temp_directory_path() / ("tk230-e2e-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The base fixture is torn down first, so the directory is removed after the wizard's own
        // cleanup has run.
        WizardFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    QString BoxText(const char* name, int slot) { return Find<QLineEdit>(Indexed(name, slot))->text(); }
    void SetBox(const char* name, int slot, const char* text) { Find<QLineEdit>(Indexed(name, slot))->setText(text); }
    // Collects what the pages show, keyed by object name, so that the state after the edits can be
    // compared whole with the state after the saved file is reopened. OpenConfigChk is left out
    // because the reopening step itself ticks it.
    std::map<QString, QString> ShownControls() {
        std::map<QString, QString> shown;
        for (auto* list : wizard->findChildren<DropDownList*>()) shown[list->objectName()] = list->Text();
        for (auto* box : wizard->findChildren<QLineEdit*>()) shown[box->objectName()] = box->text();
        for (auto* chk : wizard->findChildren<QCheckBox*>())
            if (chk->objectName() != "OpenConfigChk") shown[chk->objectName()] = chk->isChecked() ? "1" : "0";
        for (const char* opt : {"NXYYZOpt", "NXYZZOpt", "NYXZZOpt"})
            shown[opt] = Find<QRadioButton>(opt)->isChecked() ? "1" : "0";
        return shown;
    }
    // Holds for the Slave settings the simulator starts with. The Master test calls it again after
    // switching the type to Slave, which shows that those settings were decoded although the
    // uploaded type hid them.
    void ExpectTheSimulatorsConfiguration() {
        EXPECT_EQ(ListText("ModDeviceTypeLst"), "Slave");
        EXPECT_EQ(ListText("PLCTypeLst"), "PLC-3");
        EXPECT_EQ(ListText("BroadcastLst"), "Yes");
        EXPECT_EQ(ListText("BroadStartLst"), "1");
        EXPECT_EQ(ListText("BroadEndLst"), "10");
        EXPECT_TRUE(Find<QRadioButton>("NYXZZOpt")->isChecked());
        EXPECT_EQ(BoxText("ModStartTxt", 0), "40001");
        EXPECT_EQ(BoxText("ModEndTxt", 0), "40020");
        EXPECT_EQ(BoxText("ABFileTxt", 0), "10");
        EXPECT_EQ(BoxText("ABWordTxt", 0), "0");
        EXPECT_EQ(BoxText("ModStartTxt", 1), "10001");
        EXPECT_EQ(BoxText("ABWordTxt", 1), "5");
        EXPECT_EQ(BoxText("ModStartTxt", 2), "");
    }

    std::filesystem::path dir;
};

TEST_F(Tk230EndToEndTest, UploadEditDownloadSaveAndReopen) {
    SimProcess sim({"--model", "TK230"}, kCom);
    ASSERT_TRUE(sim.Start());
    Open();
    Click("UploadCmd");
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_NE(seam.messages[0].text.find("Press the Configure button on the TK230"), std::string::npos);
    EXPECT_EQ(wizard->Page(), 0);
    ExpectTheSimulatorsConfiguration();
    // 224 words give 448 bytes. Taken before the edits, this is the base on which the expected
    // download is built, so bytes the edits do not touch must come back unchanged.
    const std::string uploaded = ImageToText(0, 224).value();

    Choose("BroadEndLst", "77");
    // Slots count from 0 here, so this fills the third slot, which the upload left empty.
    SetBox("ModStartTxt", 2, "30001");
    SetBox("ModEndTxt", 2, "30004");
    SetBox("ABFileTxt", 2, "9");
    SetBox("ABWordTxt", 2, "12");
    Click("NextCmd");
    Choose("ModDeviceTypeLst", "Master");
    EXPECT_TRUE(Find<QRadioButton>("NYXZZOpt")->isChecked());
    Find<QRadioButton>("NXYZZOpt")->click();
    Click("NextCmd");
    // With the type set to Master, Next goes from page 1 straight to page 3 and passes over page
    // 2.
    EXPECT_EQ(wizard->Page(), 3);
    std::string expected = uploaded;
    // High byte of word 20: 2 is Master and 4 is broadcast on. The next byte, the broadcast end,
    // is kept as a number while the list shows octal, so "77" is 7 * 8 + 7 = 63. The 1 in word 22
    // is the code of NXYZZOpt.
    expected[2 * 20 + 1] = 2 | 4;
    expected[2 * 21 + 1] = 63;
    expected[2 * 22 + 1] = 1;
    const int values[4] = {30001, 30004, 9, 12};
    // Slots start at word 24 and take five words each, so slot 2 begins at 24 + 10 = 34 and its
    // four numbers fill words 34 to 37. The fifth word stays as uploaded.
    for (int f = 0; f < 4; ++f) SetWord(expected, 24 + 5 * 2 + f, values[f]);
    // Must be read here, while the wizard is still open; a successful finish hides it.
    const std::map<QString, QString> edited = ShownControls();

    Find<QRadioButton>("DownSaveOpt")->setChecked(true);
    const std::string path = (dir / "tk230.cfg").string();
    // The answer to the save dialog is queued before the click that opens it, and the old messages
    // are dropped so that the count below covers the finish alone.
    seam.paths.push_back(path);
    seam.messages.clear();
    Click("NextCmd");
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].text, "Configuration has been downloaded to the TK230");
    EXPECT_EQ(seam.messages[1].title, "Success!");
    EXPECT_EQ(seam.dialogs.back().request.filter, "TK230 Configuration Files (*.cfg)|*.cfg");
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(sim.WaitForState("image " + Hex(expected) + "\n", 2000));
    CfgWriter body;
    (void)TkFamilyMap::SaveFile("TK230", "Modbus", body);
    // The expected body is coded afresh from the image still in memory. The header is then checked
    // literally: 9 bytes for the quoted model with its line end and 10 for the type, 19 in all.
    EXPECT_EQ(ReadFileBytes(path), body.Bytes());
    EXPECT_EQ(ReadFileBytes(path).substr(0, 19), "\"TK230\"\r\n\"Modbus\"\r\n");

    Open();
    Find<QCheckBox>("OpenConfigChk")->setChecked(true);
    seam.paths.push_back(path);
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 1);
    EXPECT_EQ(ShownControls(), edited);
}

TEST_F(Tk230EndToEndTest, AMasterGatewaysUploadShowsItsSlaveSettingsAndSlots) {
    std::string master(448, '\0');
    {
        SimProcess sim({"--model", "TK230"}, kCom);  // the simulator's own configuration, as Master
        ASSERT_TRUE(sim.Start());
        const std::string state = sim.ReadState();
        // The state's first line is "image " followed by hex digits. The text from offset 6 up to
        // the line end is turned back into bytes. The block ends here so that this simulator goes
        // out of scope before the next one takes the same port.
        master = zorvex::testing::Bytes(state.substr(6, state.find('\n') - 6));
    }
    master[2 * 20 + 1] = 2 | 4;
    SimProcess sim({"--model", "TK230"}, kCom, "image " + Hex(master) + "\n");
    ASSERT_TRUE(sim.Start());
    Open();
    Click("UploadCmd");
    EXPECT_EQ(ListText("ModDeviceTypeLst"), "Master");
    Choose("ModDeviceTypeLst", "Slave");
    ExpectTheSimulatorsConfiguration();
    Choose("ModDeviceTypeLst", "Master");
    Click("NextCmd");
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 3);
    Click("BackCmd");
    EXPECT_EQ(wizard->Page(), 1);
}

TEST_F(Tk230EndToEndTest, SilentGatewayReportsTheFailureAfterTheDownloadingDialog) {
    SimProcess sim({"--model", "TK230", "--silent"}, kCom);
    ASSERT_TRUE(sim.Start());
    Open();
    GoToLastPage();
    const SilentFinish seen = FinishAgainstSilentGateway();
    // The wait is far longer than the TKCARD's 7000, and here the downloading dialog is expected
    // to appear during it.
    EXPECT_EQ(seen.interval, 27400);
    EXPECT_TRUE(seen.dialogShown);
    EXPECT_TRUE(seen.blocked);
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].text, "A timeout or error has occured while communicating to the TK230");
    // The failed finish must leave the wizard alive and on its last page; the pointer is checked
    // before it is used.
    ASSERT_FALSE(wizard.isNull());
    EXPECT_EQ(wizard->Page(), 3);
}

}  // namespace
