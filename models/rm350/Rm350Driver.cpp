#include "models/rm350/Rm350Driver.h"

#include "app/state/AppState.h"
#include "config/OpenSave.h"
#include "config/ParameterImage.h"
#include "config/SubsText.h"
#include "models/driver/DriverParts.h"
#include "models/rm350/Rm350Map.h"
#include "models/rm350/Rm350Transfer.h"

namespace zorvex::Rm350Driver {

namespace {

// The wizard's load: the image kept (another model's cleared), the
// Ethernet settings at their defaults; then the lists' defaults (DH+ with
// its node and speed).
void Open(const std::string&) {
    ClaimImage(AppState().ModelName);
    Rm350Settings() = Rm350SettingsRecord();
}
const SettingDefaults& Defaults(const std::string&) { return Rm350Map::Defaults(); }
void Prepare(const std::string& variant) {
    Open(variant);
    Rm350Map::Table().WriteDefaults(Rm350Map::Defaults());
}

Rm350Map::EthernetTexts Texts() {
    const Rm350SettingsRecord& r = Rm350Settings();
    return {r.ipAddress, r.subnetMask, r.gateway, std::to_string(r.socketTimeout)};
}

// The Ethernet page's texts by their boxes' names.
Rm350Map::EthernetTexts TextsOf(const BoxTexts& boxes) {
    const auto text = [&boxes](const Subs::EthernetTextBox& box) {
        const auto it = boxes.find(box.box);
        return it == boxes.end() ? std::string() : it->second;
    };
    return {text(Subs::kIpAddressBox), text(Subs::kSubnetMaskBox), text(Subs::kGatewayBox),
            text(Subs::kSocketTimeoutBox)};
}
BoxTexts BoxesOf(const Rm350Map::EthernetTexts& t) {
    return {{Subs::kIpAddressBox.box, t.ipAddress},
            {Subs::kSubnetMaskBox.box, t.subnetMask},
            {Subs::kGatewayBox.box, t.gateway},
            {Subs::kSocketTimeoutBox.box, t.socketTimeout}};
}

bool Refused(const std::optional<std::string>& refusal) {
    if (refusal) DriverParts::Refuse(*refusal);
    return refusal.has_value();
}

DriverSettings Shown(const std::string&) {
    DriverSettings settings = DriverParts::TableSettings(Rm350Map::Table());
    const Rm350Map::EthernetTexts t = Texts();
    DriverParts::AddEthernetTexts(settings, Rm350Map::kEthernetPage, t.ipAddress, t.subnetMask, t.gateway,
                                  t.socketTimeout);
    DriverParts::SortByPage(settings);
    return settings;
}

void WriteShown(const std::string&) {
    // Showing the data applies no network defaults.
    Rm350Settings().applyNetworkDefaults = kFalse;
    Rm350Map::Table().WriteShownValues();
    Rm350Settings().applyNetworkDefaults = kTrue;
}

// Next leaving the Ethernet page: with DHCP disabled the three addresses
// (their messages), then the socket time-out.
bool LeavePage(const std::string&, int page, const BoxTexts& boxes) {
    if (page != Rm350Map::kEthernetPage) return true;
    const Rm350Map::EthernetTexts t = TextsOf(boxes);
    if (Rm350Settings().dhcp == Rm350Map::kDhcpDisabled &&
        !DriverParts::EthernetAddressesPass(t.ipAddress, t.subnetMask, t.gateway))
        return false;
    return !Refused(Rm350Map::SocketTimeoutCheck(t.socketTimeout));
}

// The texts reach Rm350Settings, then the image text and block 3.
bool Build(const std::string&, const BoxTexts& boxes) {
    if (Refused(Rm350Map::ReadEthernetTexts(TextsOf(boxes)))) return false;
    Rm350Map::SetFixedWords();
    if (!OpenSave::BuildImageText(Rm350Map::kImageWords)) return false;
    Rm350Map::BuildBlock();
    return true;
}

// The image and block store, and Rm350Settings.
using Rm350Copy = DriverParts::RecordCopy<Rm350SettingsRecord, Rm350Settings>;

bool Finish(const std::string& variant) {
    const BoxTexts boxes = BoxesOf(Texts());
    return LeavePage(variant, Rm350Map::kEthernetPage, boxes) && Build(variant, boxes);
}

// "Download Configuration" pauses before the image; after the save dialog
// the image follows at once.
bool Download(TransferScreen& screen, DownloadOption option) {
    return Rm350Transfer::Download(screen, option == DownloadOption::Download);
}

// Its Data Highway settings are 20 image words, its Ethernet settings
// block 3.
ModelFacts Facts() {
    ModelFacts facts = DriverParts::ImageModelFacts(
        "19200", {"     Net Status:  Off", "     DH Network:  Off", "     Mod Status:  Flashing Green"}, 20);
    facts.family = TransferFamily::ImageAndBlocks;
    facts.blockList = {1, 3};
    facts.typeText = "DHP-ABEthernet";
    facts.versionRecordFirst = true;
    facts.wizardScreen = "Configuration_RM350";
    facts.mainMenuButtons = {{"DeviceInfoCmd", 3600}, {"OfflineCmd", 4200}};
    facts.offlineXmodem = true;
    return facts;
}

}  // namespace

ModelDriver Driver() {
    ModelDriver driver{"RM350",
                       Prepare,
                       Shown,
                       WriteShown,
                       Rm350Map::SaveFile,
                       Rm350Map::OpenFile,
                       Finish,
                       Rm350Map::RemoveData,
                       Rm350Transfer::Upload,
                       Download,
                       Open,
                       Defaults,
                       LeavePage,
                       Build,
                       Rm350Copy::Take,
                       Rm350Copy::PutBack};
    driver.facts = Facts();
    return driver;
}

}  // namespace zorvex::Rm350Driver
