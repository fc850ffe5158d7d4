// The TK210 wizard against zorvex-gwsim --model TK210 over a pseudo-terminal:
// upload, edits through the controls, download and save, reopening the saved
// file, a file of another model, and a silent gateway.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/helpers/Controls.h"
#include "app/state/AppState.h"
#include "config/CfgFile.h"
#include "config/ParameterImage.h"
#include "link/ui/DownloadingMsg.h"
#include "models/tk210/ui/Configuration_TK210.h"
#include "models/tkfamily/TkFamilyMap.h"
#include "tests/support/Files.h"
#include "tests/support/ScriptedSeam.h"
#include "tests/support/SimProcess.h"
#include "tests/support/WizardFixture.h"

using namespace zorvex;
using zorvex::testing::Hex;
using zorvex::testing::ScriptedSeam;
using zorvex::testing::SimProcess;

using zorvex::testing::ReadFileBytes;

namespace {

// Every list, text box and check box of a wizard by name, with what it shows.
std::map<QString, QString> ShownControls(QWidget* wizard) {
    // The name is the map key, so two wizards compare equal only when they have the same named
    // controls with the same contents. Check boxes are stored as their check state number, "0" for
    // unchecked and "2" for checked.
    std::map<QString, QString> shown;
    for (auto* list : wizard->findChildren<DropDownList*>()) shown[list->objectName()] = list->Text();
    for (auto* box : wizard->findChildren<QLineEdit*>()) shown[box->objectName()] = box->text();
    // OpenConfigChk is left out because it picks how the wizard proceeds and is no gateway
    // setting. The reopening test ticks it in one wizard and not in the other, so including it
    // would make equal configurations differ.
    for (auto* chk : wizard->findChildren<QCheckBox*>())
        if (chk->objectName() != "OpenConfigChk") shown[chk->objectName()] = QString::number(chk->checkState());
    // Just the ChbModMaster options are taken. Others, such as DownSaveOpt on the last page, say
    // what Finish does and would spoil the comparison.
    for (auto* opt : wizard->findChildren<QRadioButton*>())
        if (opt->objectName().startsWith("ChbModMaster")) shown[opt->objectName()] = opt->isChecked() ? "1" : "0";
    return shown;
}

// Adds a folder for saved files to the shared wizard fixture. The process id in its name keeps
// test programs running at the same time apart; tests within one process reuse the name, which
// works because TearDown removes the folder.
class Tk210EndToEndTest : public zorvex::testing::WizardFixture<Configuration_TK210> {
protected:
    Tk210EndToEndTest() : WizardFixture("TK210", "9600", 27) {}
    void SetUp() override {
        WizardFixture::SetUp();
        dir = std::filesystem::temp_directory_path() / ("tk210-e2e-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The wizard is deleted first, so it is gone before the folder its files lie in.
        WizardFixture::TearDown();
        std::filesystem::remove_all(dir);
    }

    QString Shown(const char* list) { return Find<DropDownList>(list)->Text(); }
    // Slots count from 0 as in the control names: slot 3 of "ABFileTxt" is the box "ABFileTxt(3)",
    // the fourth row.
    QString Box(const char* name, int slot) { return Find<QLineEdit>(Indexed(name, slot))->text(); }
    void SetBox(const char* name, int slot, const char* text) { Find<QLineEdit>(Indexed(name, slot))->setText(text); }

    std::filesystem::path dir;
};

TEST_F(Tk210EndToEndTest, UploadEditDownloadSaveAndReopen) {
    // The simulator must sit on Com(), the port SetUp put into the application state, or the
    // wizard would talk to a link that is not there.
    SimProcess sim({"--model", "TK210"}, Com());
    ASSERT_TRUE(sim.Start());
    Open();

    // Upload: the prompt, then the simulator's configuration on the controls.
    Click("UploadCmd");
    // Exactly one message means that a successful upload reports nothing after the prompt. The
    // assertion is fatal because the next line indexes the list.
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_NE(seam.messages[0].text.find("Press the Configure button on the TK210 before continuing."),
              std::string::npos);
    EXPECT_EQ(wizard->Page(), 0);
    EXPECT_EQ(Shown("ChaSpeedLst"), "19200");
    EXPECT_EQ(Shown("ChaParityLst"), "Even");
    EXPECT_EQ(Shown("ChaConnectionLst"), "RS-232");
    EXPECT_EQ(Shown("ChbSpeedLst"), "38400");
    EXPECT_EQ(Shown("ChbStopBitsLst"), "2");
    EXPECT_EQ(Shown("ChbConnectionLst"), "RS-485");
    EXPECT_EQ(Shown("ChaDf1StationAddrLst"), "5");
    EXPECT_EQ(Shown("ChaDf1ErrorModeLst"), "CRC");
    EXPECT_EQ(Shown("ChbModDeviceTypeLst"), "Slave");
    EXPECT_EQ(Shown("ChbModProtocolLst"), "RTU");
    EXPECT_EQ(Shown("ChbModSlavePlcTypeLst"), "SLC/MicroLogix/ControlLogix");
    EXPECT_EQ(Shown("ChbModSlaveBroadcastEnableLst"), "Yes");
    EXPECT_EQ(Shown("ChbModSlaveBroadcastStartLst"), "10");
    EXPECT_EQ(Shown("ChbModSlaveBroadcastEndLst"), "77");
    EXPECT_TRUE(Find<QCheckBox>("ChbModSlaveSpecificAddrChk")->isChecked());
    EXPECT_EQ(Shown("ChbModSlaveSpecificAddrLst"), "17");
    EXPECT_EQ(Box("ModStartTxt", 0), "40001");
    EXPECT_EQ(Box("ModEndTxt", 0), "40010");
    EXPECT_EQ(Box("ABFileTxt", 0), "7");
    EXPECT_EQ(Box("ABWordTxt", 0), "0");
    EXPECT_EQ(Box("ABWordTxt", 1), "10");
    EXPECT_TRUE(Find<QCheckBox>("FloatChk(1)")->isChecked());
    EXPECT_EQ(Box("ModEndTxt", 2), "16");
    EXPECT_EQ(Box("ModStartTxt", 3), "");
    // Words 0 to 223 as raw bytes, low byte first: word w lies at offsets 2w and 2w+1, which makes
    // 448 bytes.
    const std::string uploaded = ImageToText(0, 224).value();

    // Edits through the controls.
    Choose("ChaSpeedLst", "57600");
    Choose("ChbParityLst", "Odd");
    SetBox("ModStartTxt", 3, "10001");
    SetBox("ModEndTxt", 3, "10008");
    SetBox("ABFileTxt", 3, "11");
    SetBox("ABWordTxt", 3, "5");
    Find<QCheckBox>("FloatChk(1)")->click();
    // Starting from the uploaded bytes makes the later comparison strict: a byte that no edit
    // below concerns must come back from the wizard as it was uploaded.
    std::string expected = uploaded;
    expected[2 * 8] = 11;                               // word 8 low: 57600
    // 0x68 is 96 for RS-485 plus 8 for two stop bits, both already shown by the upload. With 2 for
    // odd parity the byte becomes 0x6A, so the edit must leave the other settings in this byte
    // alone.
    expected[2 * 9 + 1] = static_cast<char>(0x68 | 2);  // word 9 high: parity on, odd
    // Slots start at word 24 and take five words each: start, end, file, word and the floating
    // point flag. Slot index 3 therefore begins at word 24 + 15 = 39.
    const int slot4 = 24 + 5 * 3;
    const int values[4] = {10001, 10008, 11, 5};
    for (int f = 0; f < 4; ++f) {
        // Splits a value into low and high byte. 10001 is 39 * 256 + 17, so offset 78 gets 17 and
        // offset 79 gets 39.
        expected[static_cast<size_t>(2 * (slot4 + f))] = static_cast<char>(values[f] & 255);
        expected[static_cast<size_t>(2 * (slot4 + f) + 1)] = static_cast<char>(values[f] / 256);
    }
    expected[2 * (24 + 5 * 1 + 4)] = 0;  // slot 2 no longer floating point

    // Finish with "Download and Save Configuration".
    GoToLastPage();
    Find<QRadioButton>("DownSaveOpt")->setChecked(true);
    const std::string path = (dir / "tk210.cfg").string();
    // The path has to be queued before the click, since the file dialog is answered while Click is
    // still running.
    seam.paths.push_back(path);
    // Drops the upload prompt so that the indexes below count from the first message of Finish.
    seam.messages.clear();
    Click("NextCmd");
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_NE(seam.messages[0].text.find("Press the Configure button"), std::string::npos);
    EXPECT_EQ(seam.messages[1].text, "Configuration has been downloaded to the TK210");
    EXPECT_EQ(seam.messages[1].title, "Success!");
    EXPECT_EQ(seam.messages[1].icon, Seam::Icon::Information);
    EXPECT_FALSE(wizard->isVisible());
    // The wizard is closed but deleted later through the event queue. No event loop runs here, so
    // the deferred delete is delivered by hand before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(wizard.isNull());

    ASSERT_EQ(expected.size(), 448u);
    // The simulator is a separate process and may write its state file a little after the wizard
    // reports success, hence the wait. It looks for a substring; the exact comparison on the next
    // line also rules out extra content.
    EXPECT_TRUE(sim.WaitForState("image " + Hex(expected) + "\n", 2000));
    EXPECT_EQ(sim.ReadState(), "image " + Hex(expected) + "\n");

    // Saves the process's image a second time into memory, so the file on disk is checked byte for
    // byte against what the image holds now.
    CfgWriter body;
    (void)TkFamilyMap::SaveFile("TK210", "DMX", body);
    EXPECT_EQ(ReadFileBytes(path), body.Bytes());

    // The saved file in a fresh wizard shows the same controls.
    Open();
    std::map<QString, QString> fresh = ShownControls(wizard);
    Click("UploadCmd");  // the simulator now holds what was downloaded
    const std::map<QString, QString> afterDownload = ShownControls(wizard);
    // Guards the comparison further down: if the upload had left the controls at their opening
    // values, a file that loaded nothing could pass too.
    EXPECT_NE(afterDownload, fresh);
    // Another new wizard, so that its controls do not simply still show the upload.
    Open();
    Find<QCheckBox>("OpenConfigChk")->setChecked(true);
    seam.paths.push_back(path);
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 1);
    EXPECT_EQ(ShownControls(wizard), afterDownload);
    EXPECT_EQ(Shown("ChaSpeedLst"), "57600");
    EXPECT_EQ(Box("ABFileTxt", 3), "11");
}

// A refused file changes nothing: the image keeps every byte it held, so the
// next Finish sends what the pages show, not what the refused file held.
TEST_F(Tk210EndToEndTest, ARefusedFileLeavesTheImageAsItWas) {
    struct Case {
        const char* name;
        std::string model, typeText;
        size_t cutTo;  // bytes of the saved file kept; npos for all
        std::string message;
        Seam::Icon icon;
    };
    // The first file is whole but names another model. The second has the right model, yet 300
    // bytes end among the values, so it can fail only after reading has begun.
    const std::vector<Case> cases = {
        {"another model's", "TK230", "Modbus", std::string::npos,
         "The selected configuration file is not for the TK210.", Seam::Icon::Exclamation},
        {"cut short", "TK210", "DMX", 300, "An error occured while attempting to open the configuration file.",
         Seam::Icon::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / "refused.cfg").string();
        // Gives the file varied bytes: word 1 becomes 10 and 12, and word 37 wraps round to 6 and
        // 152.
        for (int w = 0; w < 224; ++w) Word(w) = {(w * 7 + 3) % 256, (w * 11 + 1) % 256};
        {
            CfgWriter file;
            (void)TkFamilyMap::SaveFile(c.model, c.typeText, file);  // the TK230 body has the same layout
            // The stream is a temporary and closes at the end of this statement, so the file is
            // complete before the wizard reads it. Both cases use the same name, and the second
            // replaces the first.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << file.Bytes().substr(0, c.cutTo);
        }
        Open();
        // Copied after Open, so whatever the wizard itself does to the image on opening is not
        // counted against the refused file.
        const auto held = ParameterImage();
        Find<QCheckBox>("OpenConfigChk")->setChecked(true);
        seam.messages.clear();
        seam.paths.push_back(path);
        Click("NextCmd");
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, c.message);
        EXPECT_EQ(seam.messages[0].title, "Error!");
        EXPECT_EQ(seam.messages[0].icon, c.icon);
        EXPECT_EQ(wizard->Page(), 0);
        // Goes over the whole image, not just the 224 words filled above, so a partly loaded file
        // shows up wherever it wrote.
        for (int w = 0; w < kImageWords; ++w) {
            EXPECT_EQ(ParameterImage().words[w].low, held.words[w].low) << w;
            EXPECT_EQ(ParameterImage().words[w].high, held.words[w].high) << w;
        }
        EXPECT_EQ(ParameterImage().ownerModel, "TK210");
    }
}

TEST_F(Tk210EndToEndTest, SilentGatewayReportsTheFailureAndStaysOnTheLastPage) {
    SimProcess sim({"--model", "TK210", "--silent"}, Com());
    ASSERT_TRUE(sim.Start());
    Open();
    GoToLastPage();
    // Read after the simulator is up and before Finish, to prove below that the attempt changed
    // nothing in the gateway.
    const std::string before = sim.ReadState();

    const SilentFinish seen = FinishAgainstSilentGateway();

    // The fixture notes the interval before cutting it to 1 ms, so the real 27.4 seconds are
    // checked without being waited for.
    EXPECT_EQ(seen.interval, 27400);
    EXPECT_TRUE(seen.dialogShown);
    EXPECT_TRUE(seen.blocked);
    // The Configure prompt and the failure, nothing else: the tries at Cancel, Next and the close
    // box during the wait must not bring up a message.
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].text, "A timeout or error has occured while communicating to the TK210");
    EXPECT_EQ(seam.messages[1].title, "Error!");
    EXPECT_EQ(seam.messages[1].icon, Seam::Icon::Critical);
    EXPECT_TRUE(seen.dialogUpAtFailure);
    // Fatal, because the lines below use the wizard, which a close during the wait could have
    // deleted.
    ASSERT_FALSE(wizard.isNull());
    EXPECT_TRUE(wizard->isVisible());
    // Pages count from 0, so 4 is the fifth page, the one GoToLastPage reached.
    EXPECT_EQ(wizard->Page(), 4);
    // Next was greyed during the wait; it must be usable again so that the user can retry Finish.
    EXPECT_TRUE(Find<QWidget>("NextCmd")->isEnabled());
    EXPECT_EQ(sim.ReadState(), before);  // nothing accepted
}

}  // namespace
