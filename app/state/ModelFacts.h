#pragma once
// The facts of each gateway model, as data: how its configuration travels,
// how large its image is, what its .cfg files are called, which buttons its
// device main menu shows, how the Offline Manager sends it firmware and what
// its LEDs show in configuration mode. Everything that differs by model looks
// it up here by ModelName (and, for the RM-HUB, by its variant, the
// SubModelName) instead of comparing model names. Each model's driver holds
// its facts (models/driver/ModelDriver.h); registering the driver enters
// them here.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace zorvex {

// How a model's configuration travels.
enum class TransferFamily {
    Image,           // one array of parameter words in one frame
    Blocks,          // numbered blocks of at most 64 data bytes, one frame each
    ImageAndBlocks,  // its blocks first, then its image words (RM350)
};

// One variant of a model that comes in several (the RM-HUB's two).
struct VariantFacts {
    std::string name;                // the SubModelName
    std::string typeText;            // the .cfg type text: the variant's name
    std::vector<int16_t> blockList;  // [count, block numbers...] in transfer order
    std::string button;              // objectName of its button on the product menu's models view
};

// A button of the device main menu below ConfigureCmd, where it is shown.
struct MainMenuButton {
    std::string button;  // objectName: "UpgradeCmd", "DeviceInfoCmd", "OfflineCmd"
    int topTwips;
};

struct ModelFacts {
    std::string modelName;              // "TK210"
    std::string linkSpeedText;          // "9600" or "19200"
    std::vector<std::string> ledLines;  // the LEDs after the Configure button, one line each
    TransferFamily family;
    int32_t imageWords;                           // words 0..n-1 are sent and received; 0 without an image
    int32_t uploadHeaderBytes;                    // the upload reply's header (not examined); 0 without an image
    bool downloadingDialog;                       // the image download shows the downloading dialog
    std::vector<int16_t> blockList;               // [count, blocks...]; empty: the variant's, or none
    std::string typeText;                         // the .cfg type text; empty: the variant's
    bool versionRecordFirst;                      // its .cfg files hold the program's version before the header
    std::vector<VariantFacts> variants;           // empty for a model without variants
    std::string wizardScreen;                     // objectName of the configuration wizard
    std::vector<MainMenuButton> mainMenuButtons;  // shown below ConfigureCmd; the others are hidden
    bool offlineXmodem;                           // the Offline Manager offers Xmodem besides text
    size_t rawChunkBytes;                         // a firmware file sent as text goes out in chunks of this size
};

// A firmware file sent as text goes out in chunks of 512 bytes to every
// model but the RM-HUB (and to a model that is not registered).
constexpr size_t kDefaultRawChunkBytes = 512;

// Enters a model's facts (ModelRegistry::Register does, for each driver); the
// facts of a model already entered under the same name are replaced in place.
void RegisterModelFacts(ModelFacts facts);

// The registered models, in the order they were first registered. An entry
// stays where it is for as long as the program runs.
const std::deque<ModelFacts>& ModelFactsTable();

// The facts of a model by its exact, case-sensitive name; nullptr for a name
// that is no registered model (ModelName before any product choice).
const ModelFacts* FindModelFacts(const std::string& modelName);

// The facts of AppState's ModelName; nullptr as above.
const ModelFacts* CurrentModelFacts();

// The length of the header before a model's upload reply (10 for the TK210
// and TK230); 12 for a model that gives none (the other models, a name that
// is no registered model).
int32_t UploadHeaderBytes(const std::string& modelName);

// The variant of `model` by its exact name; nullptr when it has none such.
const VariantFacts* FindVariant(const ModelFacts& model, const std::string& variantName);

// The .cfg type text of a model (and for the RM-HUB of its variant); empty
// for an unknown model or variant.
std::string TypeText(const std::string& modelName, const std::string& subModelName);

// The .cfg type text of AppState's ModelName and SubModelName.
std::string CurrentTypeText();

}  // namespace zorvex
