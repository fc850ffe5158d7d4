#include "models/tkcard/TkcardDriver.h"

#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "config/OpenSave.h"
#include "config/ParameterImage.h"
#include "link/ConfigMod.h"
#include "models/driver/DriverParts.h"
#include "models/tkcard/TkcardMap.h"

namespace zorvex::TkcardDriver {

namespace {

// Bytes the wizard never edits go out as the image holds them: they may be
// the model's own (an earlier upload or file: AppState's ModelName), never
// another model's.
void Open(const std::string&) {
    ClaimImage(AppState().ModelName);
    TkcardMap::StoreOpeningBytes();
}
const SettingDefaults& Defaults(const std::string&) { return TkcardMap::Defaults(); }
// The opening bytes hold every default.
void Prepare(const std::string& variant) { Open(variant); }

DriverSettings Shown(const std::string&) {
    const TkcardMap::Settings shown = TkcardMap::Decode();
    const int page = TkcardMap::kHighwayPage;
    DriverSettings settings = {
        {page, "HwyModeLbl", TkcardMap::kModeCaption, TkcardMap::ModeTexts()[static_cast<size_t>(shown.mode)]},
        {page, "HwyNodeLst", TkcardMap::kNodeCaption, shown.node},
        {page, "HwySpeedLst", TkcardMap::kSpeedCaption, shown.speed.value_or(std::string())},
    };
    const DriverSettings df1 = DriverParts::TableSettings(TkcardMap::Table());
    settings.insert(settings.end(), df1.begin(), df1.end());
    return settings;
}

void WriteShown(const std::string&) {
    // The Data Highway page shows the stored mode without its defaults; its
    // node and speed lists write what they show when an item shows it.
    const TkcardMap::Mode mode = TkcardMap::StoredMode();
    const SettingCode node = Word(TkcardMap::kNodeWord).low;
    const SettingCode speed = Word(TkcardMap::kSpeedWord).low;
    if (TkcardMap::NodeCodes(mode).Offers(node)) TkcardMap::EncodeNodeCode(node);
    if (TkcardMap::SpeedCodes(mode).Offers(speed)) TkcardMap::EncodeSpeedCode(speed);
    TkcardMap::Table().WriteShownValues();
}

// No page checks anything.
bool LeavePage(const std::string&, int, const BoxTexts&) { return true; }
bool Build(const std::string&, const BoxTexts&) {
    TkcardMap::SetFixedWords();
    return OpenSave::BuildImageText(FindModelFacts("TKCARD")->imageWords);
}
bool Finish(const std::string& variant) { return Build(variant, {}); }

// 20 image words; "Net:" and "Bus:" are followed by six spaces.
ModelFacts Facts() {
    ModelFacts facts =
        DriverParts::ImageModelFacts("19200", {"     Status:  Red", "     Net:      Off", "     Bus:      Green"}, 20);
    facts.typeText = "DF1-DHP-DH485";
    facts.wizardScreen = "Configuration_TKCARD";
    return facts;
}

}  // namespace

ModelDriver Driver() {
    ModelDriver driver{"TKCARD",
                       Prepare,
                       Shown,
                       WriteShown,
                       TkcardMap::SaveFile,
                       TkcardMap::OpenFile,
                       Finish,
                       nullptr,
                       ConfigMod::UploadImage,
                       DriverParts::ImageDownload,
                       Open,
                       Defaults,
                       LeavePage,
                       Build};
    driver.facts = Facts();
    return driver;
}

}  // namespace zorvex::TkcardDriver
