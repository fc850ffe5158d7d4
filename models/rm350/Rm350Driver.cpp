#include "models/rm350/Rm350Driver.h"

#include "app/state/AppState.h"
#include "config/OpenSave.h"
#include "config/ParameterImage.h"
#include "models/driver/DriverParts.h"
#include "models/rm350/Rm350Map.h"
#include "models/rm350/Rm350Transfer.h"

namespace zorvex::Rm350Driver {

namespace {

void Prepare(const std::string&) {
    // The wizard's load: the image kept (another model's cleared), the
    // Ethernet settings at their defaults, DH+ with its defaults.
    ClaimImage("RM350");
    Rm350Settings() = Rm350SettingsRecord();
    Rm350Map::ChooseNetworkType("DH+");
    Rm350Map::Table().Find("EthDHCPLst")->coding.write("Disabled");
    Rm350Map::Table().Find("EthSpeedLst")->coding.write("Auto Detect");
}

Rm350Map::EthernetTexts Texts() {
    const Rm350SettingsRecord& r = Rm350Settings();
    return {r.ipAddress, r.subnetMask, r.gateway, std::to_string(r.socketTimeout)};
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

bool Finish(const std::string&) {
    const Rm350Map::EthernetTexts t = Texts();
    // Next leaving the Ethernet page, then the build of Finish.
    if (Rm350Settings().dhcp == 0 && !DriverParts::EthernetAddressesPass(t.ipAddress, t.subnetMask, t.gateway))
        return false;
    for (const auto& refused : {Rm350Map::SocketTimeoutCheck(t.socketTimeout), Rm350Map::ReadEthernetTexts(t)}) {
        if (refused) {
            DriverParts::Refuse(*refused);
            return false;
        }
    }
    Rm350Map::SetFixedWords();
    if (!OpenSave::BuildImageText(Rm350Map::kImageWords)) return false;
    Rm350Map::BuildBlock();
    return true;
}

bool Download(TransferScreen& screen) { return Rm350Transfer::Download(screen, true); }

}  // namespace

ModelDriver Driver() {
    return {"RM350",           Prepare, Shown,   WriteShown,           Rm350Map::SaveFile, Rm350Map::OpenFile,
            Finish, Rm350Map::RemoveData, Rm350Transfer::Upload, Download};
}

}  // namespace zorvex::Rm350Driver
