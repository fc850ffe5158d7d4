// The TKCARD wizard against zorvex-gwsim --model TKCARD over a
// pseudo-terminal: upload, edits, "Download and Save Configuration", the
// saved file reopened, a TK230 file refused, and a silent gateway.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "config/CfgFile.h"
#include "config/ParameterImage.h"
#include "link/ui/DownloadingMsg.h"
#include "models/tkcard/TkcardMap.h"
#include "models/tkcard/ui/Configuration_TKCARD.h"
#include "models/tkfamily/TkFamilyMap.h"
#include "tests/support/Files.h"
#include "tests/support/SimProcess.h"
#include "tests/support/WizardFixture.h"

using namespace zorvex;
using zorvex::testing::Bytes;
using zorvex::testing::Hex;
using zorvex::testing::SimProcess;

using zorvex::testing::ReadFileBytes;

namespace {

// Takes the two bytes apart, unlike a helper that splits one number, because in these words the
// low and high bytes hold separate settings.
void SetWord(std::string& image, int word, int low, int high) {
    image[static_cast<size_t>(2 * word)] = static_cast<char>(low);
    image[static_cast<size_t>(2 * word + 1)] = static_cast<char>(high);
}

// The simulator's TKCARD with bytes in words the wizard never edits: word 3,
// word 6 low, word 7 high, word 9 high bit 128, word 12 low, word 19.
std::string GatewayImage() {
    // 40 bytes are the 20 words a TKCARD transfers. Bytes not set below stay zero.
    std::string im(40, '\0');
    SetWord(im, 0, 4, 0x99);
    SetWord(im, 3, 0x12, 0x34);
    SetWord(im, 6, 0x21, 1);
    SetWord(im, 7, 12, 0x42);
    SetWord(im, 8, 9, 0);
    SetWord(im, 9, 9, 2 | 4 | 128);
    SetWord(im, 10, 8, 0);
    SetWord(im, 11, 8, 0);
    SetWord(im, 12, 0x55, 1 | 4);
    SetWord(im, 13, 1, 0);
    SetWord(im, 19, 7, 9);
    return im;
}

class TkcardEndToEndTest : public zorvex::testing::WizardFixture<Configuration_TKCARD> {
protected:
    TkcardEndToEndTest() : WizardFixture("TKCARD", "19200", kCom) {}
    static constexpr int kCom = 29;

    // The process id in the name gives each test process a directory of its own, which TearDown
    // removes again.
    void SetUp() override {
        WizardFixture::SetUp();
        dir = std::filesystem::temp_directory_path() / ("tkcard-e2e-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        WizardFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Gathers the lists and the highway choice for comparing the edited pages with the reopened
    // ones. Dh485Opt is added by hand because it is a radio button, not a list.
    std::map<QString, QString> ShownLists() {
        std::map<QString, QString> shown;
        for (auto* list : wizard->findChildren<DropDownList*>()) shown[list->objectName()] = list->Text();
        shown["Dh485Opt"] = Find<QRadioButton>("Dh485Opt")->isChecked() ? "1" : "0";
        return shown;
    }
    // The path is queued before Next, which opens the file dialog when the box is ticked. The box
    // stays ticked afterwards if the file is refused.
    void OpenFileOnPageZero(const std::string& path) {
        Find<QCheckBox>("OpenConfigChk")->setChecked(true);
        seam.paths.push_back(path);
        Click("NextCmd");
    }

    std::filesystem::path dir;
};

TEST_F(TkcardEndToEndTest, UploadEditDownloadSaveAndReopen) {
    SimProcess sim({"--model", "TKCARD"}, kCom, "image " + Hex(GatewayImage()) + "\n");
    ASSERT_TRUE(sim.Start());
    Open();

    Click("UploadCmd");
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_NE(seam.messages[0].text.find("Press the Configure button on the TKCARD"), std::string::npos);
    EXPECT_EQ(wizard->Page(), 0);
    EXPECT_TRUE(Find<QRadioButton>("Dh485Opt")->isChecked());
    const std::pair<const char*, const char*> uploaded[] = {
        {"HwyNodeLst", "12"},      {"HwySpeedLst", "19.2"},    {"Df1SpeedLst", "19200"},
        {"Df1ParityLst", "Even"},  {"Df1DataBitsLst", "8"},    {"Df1StopBitsLst", "1"},
        {"Df1ErrorChkLst", "CRC"}, {"Df1DupMsgLst", "Ignore"}, {"Df1EmbeddedRespLst", "Execute"},
    };
    for (const auto& [list, text] : uploaded) EXPECT_EQ(ListText(list), text) << list;
    EXPECT_EQ(Find<QLabel>("HwySpeedUnitLbl")->text(), "kBaud");

    // DH+ resets the node and the speed; then the user's edits.
    ClickOption("DhpOpt");
    // Choosing DH+ replaces the uploaded node 12 and speed 19.2, so the node must be chosen after
    // the option; the other way round the choice would be lost.
    EXPECT_EQ(ListText("HwyNodeLst"), "1");
    EXPECT_EQ(ListText("HwySpeedLst"), "57.6");
    Choose("HwyNodeLst", "17");
    Choose("Df1ParityLst", "None");
    Choose("Df1DupMsgLst", "Accept");
    // Starts from the uploaded bytes, so those the wizard does not edit, such as 0x21, 0x42 and
    // 0x55, are expected back in the download.
    std::string expected = GatewayImage();
    SetWord(expected, 6, 0x21, 0);
    // DH+ nodes are shown in octal, so "17" is stored as 8 + 7 = 15. The DH-485 node above was
    // decimal: byte 12 showed as "12".
    SetWord(expected, 7, 15, 0x42);
    SetWord(expected, 8, 8, 0);
    // "None" clears bit 2 of the high byte, which goes from 134 to 132. Bit 128 belongs to no
    // control and must survive as well.
    SetWord(expected, 9, 9, 4 | 128);  // the even bit survives "None"
    // "Accept" for duplicate messages adds bit 2 to the uploaded 1 | 4, giving 7.
    SetWord(expected, 12, 0x55, 1 | 2 | 4);
    const std::map<QString, QString> edited = ShownLists();

    GoToLastPage();
    Find<QRadioButton>("DownSaveOpt")->setChecked(true);
    const std::string path = (dir / "tkcard.cfg").string();
    seam.paths.push_back(path);
    seam.messages.clear();
    Click("NextCmd");
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].text, "Configuration has been downloaded to the TKCARD");
    EXPECT_EQ(seam.messages[1].title, "Success!");
    EXPECT_FALSE(wizard->isVisible());

    // The simulator's state is polled for up to two seconds, since it may be written a little
    // after the wizard reports success.
    EXPECT_TRUE(sim.WaitForState("image " + Hex(expected) + "\n", 2000));
    CfgWriter body;
    (void)TkcardMap::SaveFile("TKCARD", "DF1-DHP-DH485", body);
    EXPECT_EQ(ReadFileBytes(path), body.Bytes());
    // The six values agree with the edited bytes: word 6 high 0, word 7 low 15, word 8 low 8, word
    // 9 low 9 and high 132, word 12 high 7. Bytes the wizard does not edit are absent from the
    // file.
    EXPECT_EQ(ReadFileBytes(path), "\"TKCARD\"\r\n\"DF1-DHP-DH485\"\r\n0\r\n15\r\n8\r\n9\r\n132\r\n7\r\n");

    Open();
    OpenFileOnPageZero(path);
    EXPECT_EQ(wizard->Page(), 1);
    // The reopened wizard must show the user's node 17 and not the 1 that choosing DH+ sets, so
    // loading a file must not end in that reset.
    EXPECT_EQ(ShownLists(), edited);
    EXPECT_EQ(ListText("HwyNodeLst"), "17");
}

TEST_F(TkcardEndToEndTest, AFileOfAnotherModelIsRefusedAndTheDownloadSendsWhatThePagesShow) {
    SimProcess sim({"--model", "TKCARD"}, kCom);
    ASSERT_TRUE(sim.Start());
    const std::string path = (dir / "tk230.cfg").string();
    {
        CfgWriter file;
        (void)TkFamilyMap::SaveFile("TK230", "Modbus", file);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the wizard opens it.
        std::ofstream(path, std::ios::binary) << file.Bytes();
    }
    Open();
    Click("UploadCmd");
    const std::string shown = ImageToText(0, 20).value();
    OpenFileOnPageZero(path);
    // The upload prompt is still in the list as the first message; the refusal is the second.
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].text, "The selected configuration file is not for the TKCARD.");
    EXPECT_EQ(seam.messages[1].title, "Error!");
    EXPECT_EQ(wizard->Page(), 0);
    EXPECT_EQ(ImageToText(0, 20).value(), shown);

    // Without this the next click on Next would ask for a file again instead of moving on.
    Find<QCheckBox>("OpenConfigChk")->setChecked(false);
    GoToLastPage();
    Click("NextCmd");
    // The simulator must receive the bytes recorded before the refused file, which shows that the
    // refusal left nothing behind for the download to send.
    EXPECT_TRUE(sim.WaitForState("image " + Hex(shown) + "\n", 2000));
}

TEST_F(TkcardEndToEndTest, SilentGatewayReportsTheFailureWithoutTheDownloadingDialog) {
    SimProcess sim({"--model", "TKCARD", "--silent"}, kCom);
    ASSERT_TRUE(sim.Start());
    Open();
    GoToLastPage();
    const SilentFinish seen = FinishAgainstSilentGateway();
    // This model waits 7000, against the TK230's 27400, and is expected to show no downloading
    // dialog while it does.
    EXPECT_EQ(seen.interval, 7000);
    EXPECT_FALSE(seen.dialogShown);
    EXPECT_TRUE(seen.blocked);
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].text, "A timeout or error has occured while communicating to the TKCARD");
    ASSERT_FALSE(wizard.isNull());
    EXPECT_EQ(wizard->Page(), 3);
}

}  // namespace
