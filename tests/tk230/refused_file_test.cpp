// A refused configuration file changes nothing, in each of the three TK
// wizards: a file of another model, or of the wizard's own model cut short,
// leaves the image byte for byte as it was (and the page on the welcome
// page), so the next Finish sends what the pages show.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/helpers/Controls.h"
#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "config/CfgFile.h"
#include "config/ParameterImage.h"
#include "models/tk210/ui/Configuration_TK210.h"
#include "models/tk230/ui/Configuration_TK230.h"
#include "models/tkcard/TkcardMap.h"
#include "models/tkcard/ui/Configuration_TKCARD.h"
#include "models/tkfamily/TkFamilyMap.h"
#include "tests/support/ScriptedSeam.h"

using namespace zorvex;

namespace {

// Codes whatever the process's image holds at the moment of the call. The case table is built
// before the loop fills the image, so the file bodies do not carry the pattern written there.
std::string TkFamilyFile(const std::string& model, const std::string& type) {
    CfgWriter file;
    (void)TkFamilyMap::SaveFile(model, type, file);
    return file.Bytes();
}

std::string TkcardFile() {
    CfgWriter file;
    (void)TkcardMap::SaveFile("TKCARD", "DF1-DHP-DH485", file);
    return file.Bytes();
}

// Keeps the first lines together with their line ends; the input must hold at least that many. The
// two header lines count, so a cut after 5 leaves a TKCARD file three of its six values.
std::string CutAfter(const std::string& bytes, int lines) {
    size_t pos = 0;
    for (int i = 0; i < lines; ++i) pos = bytes.find("\r\n", pos) + 2;
    return bytes.substr(0, pos);
}

// The message is the model name that completes the "not for the" sentence; null means the file is
// expected to fail with the read error instead. The wizard is given as a function so that it is
// created after the application state has been set for its model.
struct Case {
    const char* model;
    std::function<WizardFrame*()> open;
    std::string file;
    const char* message;
};

TEST(RefusedFileTest, LeavesTheImageByteForByte) {
    const char* notFor = "The selected configuration file is not for the ";
    const char* readError = "An error occured while attempting to open the configuration file.";
    // Each wizard gets one file with a foreign header and one with its own header but a short
    // body. The second kind is the harder: TkFamilyMap::OpenFile stores the values it reads before
    // it fails, so the wizard has to leave the image as if it had not.
    const Case cases[] = {
        {"TK210", [] { return new Configuration_TK210; }, TkFamilyFile("TK230", "Modbus"), "TK210."},
        {"TK210", [] { return new Configuration_TK210; }, CutAfter(TkFamilyFile("TK210", "DMX"), 40), nullptr},
        {"TK230", [] { return new Configuration_TK230; }, TkFamilyFile("TK210", "DMX"), "TK230."},
        {"TK230", [] { return new Configuration_TK230; }, CutAfter(TkFamilyFile("TK230", "Modbus"), 9), nullptr},
        {"TKCARD", [] { return new Configuration_TKCARD; }, TkFamilyFile("TK230", "Modbus"), "TKCARD."},
        {"TKCARD", [] { return new Configuration_TKCARD; }, CutAfter(TkcardFile(), 5), nullptr},
    };
    const std::string path =
        (std::filesystem::temp_directory_path() / ("refused-" + std::to_string(getpid()) + ".cfg")).string();
    for (const Case& c : cases) {
        // A file on disk whose body differs from every byte of the image.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.file;
        // Model, speed and port must be in place before the wizard is constructed. The seam is
        // declared before the wizard, so it also outlives it.
        ResetAppState();
        AppState().ModelName = c.model;
        AppState().LinkSpeedText = FindModelFacts(c.model)->linkSpeedText;
        AppState().ComPortSelection = "COM28";
        AppState().ComPortNumber = 28;
        zorvex::testing::ScriptedSeam seam;
        std::unique_ptr<WizardFrame> wizard(c.open());
        wizard->show();
        // Low bytes run from 3 to 9 and high bytes from 1 to 5; word 6 gets 9 and 2. No byte is
        // zero, so a zero stored from the file would show.
        for (int w = 6; w < 224; ++w) Word(w) = {w % 7 + 3, w % 5 + 1};  // as shown after an upload
        // A copy, not a reference, so that later changes to the live image can be seen against it.
        const ParameterImageRecord before = ParameterImage();

        wizard->findChild<QCheckBox*>("OpenConfigChk")->setChecked(true);
        seam.paths.push_back(path);
        wizard->findChild<ImageButton*>("NextCmd")->Click();

        ASSERT_EQ(seam.messages.size(), 1u) << c.model;
        EXPECT_EQ(seam.messages[0].text, c.message ? notFor + std::string(c.message) : readError) << c.model;
        EXPECT_EQ(wizard->Page(), 0);
        EXPECT_EQ(ParameterImage().ownerModel, before.ownerModel) << c.model;
        // Goes over the whole image, also the words no file holds, and stops at the first
        // difference instead of reporting hundreds.
        for (int w = 0; w < kImageWords; ++w) {
            ASSERT_EQ(Word(w).low, before.words[static_cast<size_t>(w)].low) << c.model << " word " << w;
            ASSERT_EQ(Word(w).high, before.words[static_cast<size_t>(w)].high) << c.model << " word " << w;
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
