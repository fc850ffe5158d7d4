/*
 * Holds the registry of model drivers and the helpers that several drivers share. Register puts a
 * driver's facts and the driver itself under one name, and Find and Drivers read the registry
 * back. The helpers build the list of shown settings, check addresses and report refusals, and
 * give the starting facts that a model's driver then adjusts.
 */
#include "models/driver/ModelDriver.h"

#include <algorithm>

#include "app/state/AppState.h"
#include "app/state/Registry.h"
#include "app/state/UiSeam.h"
#include "config/SubsText.h"
#include "link/ConfigMod.h"
#include "models/driver/DriverParts.h"

namespace zorvex {

namespace ModelRegistry {

using Registered = Registry<ModelDriver, &ModelDriver::modelName>;

// The driver's own name overwrites the one in its facts, so the two cannot differ. The facts are
// entered before the move, which leaves the driver's contents unusable.
void Register(ModelDriver driver) {
    driver.facts.modelName = driver.modelName;
    RegisterModelFacts(driver.facts);
    Registered::Instance().Add(std::move(driver));
}

const std::deque<ModelDriver>& Drivers() { return Registered::Instance().Entries(); }

const ModelDriver* Find(const std::string& modelName) { return Registered::Instance().Find(modelName); }

}  // namespace ModelRegistry

namespace DriverParts {

void Refuse(const std::string& message) { Seam::Message(message, Seam::kErrorTitle, Seam::Icon::Critical); }

// The sort must be stable: settings on pages 2, 1, 2 become 1, 2, 2 with the two on page 2 in
// their earlier order.
void SortByPage(DriverSettings& settings) {
    std::stable_sort(settings.begin(), settings.end(),
                     [](const DriverSetting& a, const DriverSetting& b) { return a.page < b.page; });
}

// Values and rows are matched by index. A row is named after its first control, so each row needs
// at least one; a row with no shown value gets an empty text.
DriverSettings TableSettings(const SettingsTable& table) {
    const std::vector<std::optional<std::string>> values = table.ShownValues();
    DriverSettings settings;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const SettingRow& row = table.rows[i];
        settings.push_back({row.page, row.controls.front(), row.caption, values[i].value_or(std::string())});
    }
    SortByPage(settings);
    return settings;
}

// A null message means the addresses pass. The refusal is shown here, so a caller only has to
// stop.
bool EthernetAddressesPass(const std::string& ip, const std::string& subnet, const std::string& gateway) {
    if (const char* refused = Subs::BadAddressMessage(ip, subnet, gateway)) {
        Refuse(refused);
        return false;
    }
    return true;
}

// Appends at the end whatever the page, so a caller that needs page order sorts afterwards.
void AddEthernetTexts(DriverSettings& settings, int page, const std::string& ip, const std::string& subnet,
                      const std::string& gateway, const std::string& socketTimeout) {
    const std::pair<Subs::EthernetTextBox, const std::string*> boxes[] = {{Subs::kIpAddressBox, &ip},
                                                                          {Subs::kSubnetMaskBox, &subnet},
                                                                          {Subs::kGatewayBox, &gateway},
                                                                          {Subs::kSocketTimeoutBox, &socketTimeout}};
    for (const auto& [box, value] : boxes) settings.push_back({page, box.box, box.caption, *value});
}

// A starting point: the RM350 driver, for one, passes 20 words and then replaces the family, the
// menu buttons and other fields.
ModelFacts ImageModelFacts(const std::string& linkSpeed, std::vector<std::string> leds, int32_t words) {
    ModelFacts facts{};
    facts.linkSpeedText = linkSpeed;
    facts.ledLines = std::move(leds);
    facts.family = TransferFamily::Image;
    facts.imageWords = words;
    facts.uploadHeaderBytes = 12;
    facts.downloadingDialog = false;
    facts.versionRecordFirst = false;
    // The device main menu offers the Offline Manager for every model, at
    // the first free place below Configure.
    facts.mainMenuButtons = {{"OfflineCmd", 3600}};
    facts.offlineXmodem = false;
    facts.rawChunkBytes = kDefaultRawChunkBytes;
    return facts;
}

// The option is ignored, so both finishing options send in the same way.
bool ImageDownload(TransferScreen& screen, DownloadOption) { return IsTrue(ConfigMod::DownloadImage(screen)); }
bool BlocksDownload(TransferScreen& screen, DownloadOption) { return IsTrue(ConfigMod::DownloadBlocks(screen)); }

}  // namespace DriverParts
}  // namespace zorvex
