#include "app/state/ModelFacts.h"

#include "app/state/AppState.h"

namespace zorvex {

namespace {

// Every LED line begins with five spaces; "Net:" and "Bus:" are followed by
// six spaces, every other colon by two.
const std::vector<std::string> kTkLeds = {"     CHA:  Red", "     CHB:  Green", "     CHC:  Red", "     Power:  Green"};

// A firmware file sent as text goes out to the RM-HUB in chunks of 10240.
constexpr size_t kRmHubRawChunkBytes = 10240;

ModelFacts ImageModel(const std::string& name, const std::string& speed, std::vector<std::string> leds, int32_t words) {
    ModelFacts facts{};
    facts.modelName = name;
    facts.linkSpeedText = speed;
    facts.ledLines = std::move(leds);
    facts.family = TransferFamily::Image;
    facts.imageWords = words;
    facts.uploadHeaderBytes = 12;
    facts.downloadingDialog = false;
    facts.versionRecordFirst = false;
    facts.wizardScreen = "Configuration_" + name;
    // The device main menu offers the Offline Manager for every model, at
    // the first free place below Configure.
    facts.mainMenuButtons = {{"OfflineCmd", 3600}};
    facts.offlineXmodem = false;
    facts.rawChunkBytes = kDefaultRawChunkBytes;
    return facts;
}

// The TK210 and TK230: 224 words after a 10-byte upload header, written
// with the downloading dialog; the same LEDs.
ModelFacts TkModel(const std::string& name, const std::string& speed, const std::string& typeText) {
    ModelFacts facts = ImageModel(name, speed, kTkLeds, 224);
    facts.uploadHeaderBytes = 10;
    facts.downloadingDialog = true;
    facts.typeText = typeText;
    return facts;
}

ModelFacts TkCard() {
    ModelFacts facts =
        ImageModel("TKCARD", "19200", {"     Status:  Red", "     Net:      Off", "     Bus:      Green"}, 20);
    facts.typeText = "DF1-DHP-DH485";
    return facts;
}

// Its Data Highway settings are image words, its Ethernet settings block 3.
ModelFacts Rm350() {
    ModelFacts facts = ImageModel(
        "RM350", "19200", {"     Net Status:  Off", "     DH Network:  Off", "     Mod Status:  Flashing Green"}, 20);
    facts.family = TransferFamily::ImageAndBlocks;
    facts.blockList = {1, 3};
    facts.typeText = "DHP-ABEthernet";
    facts.versionRecordFirst = true;
    facts.mainMenuButtons = {{"DeviceInfoCmd", 3600}, {"OfflineCmd", 4200}};
    facts.offlineXmodem = true;
    return facts;
}

// Two variants, each with its own blocks; a file's type text is the variant.
// Its menu leaves the place at 4200 empty.
ModelFacts RmHub() {
    ModelFacts facts{};
    facts.modelName = "RM-HUB";
    facts.linkSpeedText = "19200";
    facts.ledLines = {"     CHA:  Off", "     CHB:  Off", "     Diagnostic:  Flashing Green", "     Power:  Green"};
    facts.family = TransferFamily::Blocks;
    facts.imageWords = 0;
    facts.uploadHeaderBytes = 0;
    facts.downloadingDialog = false;
    facts.versionRecordFirst = false;
    facts.variants = {
        {"AB Ethernet, ASCII, DF1", "AB Ethernet, ASCII, DF1", {12, 1, 2, 3, 4, 5, 10, 50, 51, 100, 101, 102, 103}},
        {"AB Ethernet, Modbus", "AB Ethernet, Modbus", {25, 1,  2,  3,  4,  20, 21, 22, 23, 24, 25, 26, 30,
                                                        31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43}},
    };
    facts.wizardScreen = "Configuration_RMHUB";
    facts.mainMenuButtons = {{"UpgradeCmd", 3600}, {"OfflineCmd", 4800}};
    facts.offlineXmodem = true;
    facts.rawChunkBytes = kRmHubRawChunkBytes;
    return facts;
}

}  // namespace

const std::vector<ModelFacts>& ModelFactsTable() {
    static const std::vector<ModelFacts> table = {Rm350(), RmHub(), TkModel("TK230", "19200", "Modbus"),
                                                  TkModel("TK210", "9600", "DMX"), TkCard()};
    return table;
}

const ModelFacts* FindModelFacts(const std::string& modelName) {
    for (const ModelFacts& facts : ModelFactsTable())
        if (facts.modelName == modelName) return &facts;
    return nullptr;
}

const ModelFacts* CurrentModelFacts() { return FindModelFacts(AppState().ModelName); }

const VariantFacts* FindVariant(const ModelFacts& model, const std::string& variantName) {
    for (const VariantFacts& variant : model.variants)
        if (variant.name == variantName) return &variant;
    return nullptr;
}

std::string TypeText(const std::string& modelName, const std::string& subModelName) {
    const ModelFacts* facts = FindModelFacts(modelName);
    if (!facts) return std::string();
    if (facts->variants.empty()) return facts->typeText;
    const VariantFacts* variant = FindVariant(*facts, subModelName);
    return variant ? variant->typeText : std::string();
}

std::string CurrentTypeText() { return TypeText(AppState().ModelName, AppState().SubModelName); }

}  // namespace zorvex
