#include "cli/CliModels.h"

#include <algorithm>

#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "app/state/ScreenInterfaces.h"
#include "app/state/UiSeam.h"
#include "config/OpenSave.h"
#include "config/ParameterImage.h"
#include "config/SettingsTable.h"
#include "config/SubsText.h"
#include "link/ConfigMod.h"
#include "models/rm350/Rm350Map.h"
#include "models/rm350/Rm350Transfer.h"
#include "models/rmhub/RmHubBlocks.h"
#include "models/rmhub/RmHubConfig.h"
#include "models/rmhub/RmHubFile.h"
#include "models/rmhub/RmHubSettings.h"
#include "models/rmhub/RmHubTables.h"
#include "models/tk210/Tk210Map.h"
#include "models/tk230/Tk230Map.h"
#include "models/tkcard/TkcardMap.h"
#include "models/tkfamily/TkFamilyMap.h"

namespace zorvex::Cli {

namespace {

void Refuse(const std::string& message) { Seam::Message(message, Seam::kErrorTitle, Seam::Icon::Critical); }

// The rows of a settings table with their shown values, in page order (the
// table's order within a page).
Settings TableSettings(const SettingsTable& table) {
    const std::vector<std::optional<std::string>> values = table.ShownValues();
    Settings settings;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const SettingRow& row = table.rows[i];
        settings.push_back({row.page, row.controls.front(), row.caption, values[i].value_or(std::string())});
    }
    std::stable_sort(settings.begin(), settings.end(),
                     [](const Setting& a, const Setting& b) { return a.page < b.page; });
    return settings;
}

// The Ethernet page's check of its three addresses (with DHCP disabled).
bool EthernetAddressesPass(const std::string& ip, const std::string& subnet, const std::string& gateway) {
    if (const char* refused = Subs::BadAddressMessage(ip, subnet, gateway)) {
        Refuse(refused);
        return false;
    }
    return true;
}

// The Ethernet page's four text boxes.
void AddEthernetTexts(Settings& settings, int page, const std::string& ip, const std::string& subnet,
                      const std::string& gateway, const std::string& socketTimeout) {
    const std::pair<Subs::EthernetTextBox, const std::string*> boxes[] = {{Subs::kIpAddressBox, &ip},
                                                                          {Subs::kSubnetMaskBox, &subnet},
                                                                          {Subs::kGatewayBox, &gateway},
                                                                          {Subs::kSocketTimeoutBox, &socketTimeout}};
    for (const auto& [box, value] : boxes) settings.push_back({page, box.box, box.caption, *value});
}

bool ImageDownload(TransferScreen& screen) { return IsTrue(ConfigMod::DownloadImage(screen)); }
bool BlocksDownload(TransferScreen& screen) { return IsTrue(ConfigMod::DownloadBlocks(screen)); }

// ---- the TK family's mapping table ----------------------------------------

std::string SlotName(int slot) { return "Slot " + std::to_string(slot + 1); }

void AddMapping(Settings& settings, int page) {
    using TkFamilyMap::MappingField;
    const TkFamilyMap::MappingDisplay mapping = TkFamilyMap::DecodeMapping();
    for (int slot = 0; slot < TkFamilyMap::kSlotCount; ++slot) {
        const TkFamilyMap::SlotDisplay& shown = mapping[static_cast<size_t>(slot)];
        for (int f = 0; f < TkFamilyMap::kMappingFieldCount; ++f) {
            const std::string caption = TkFamilyMap::MappingFieldName(static_cast<MappingField>(f));
            settings.push_back({page, SlotName(slot) + " " + caption, SlotName(slot) + " " + caption,
                                shown.fields[static_cast<size_t>(f)].value_or(std::string())});
        }
        const std::string floatName = SlotName(slot) + " " + TkFamilyMap::kFloatCaption;
        settings.push_back({page, floatName, floatName, shown.floatValue == 1 ? kChecked : kUnchecked});
    }
}

// The mapping page's check, as Next runs it on leaving the page: over the
// texts the boxes show for the image.
bool MappingPasses() {
    const TkFamilyMap::MappingDisplay mapping = TkFamilyMap::DecodeMapping();
    std::vector<TkFamilyMap::SlotTexts> slots;
    for (const TkFamilyMap::SlotDisplay& shown : mapping) {
        TkFamilyMap::SlotTexts texts;
        for (size_t f = 0; f < texts.size(); ++f) texts[f] = shown.fields[f].value_or(std::string());
        slots.push_back(texts);
    }
    const TkFamilyMap::MappingCheck result = TkFamilyMap::CheckMapping(slots);
    if (result == TkFamilyMap::MappingCheck::Passed) return true;
    Refuse(TkFamilyMap::MappingCheckMessage(result));
    return false;
}

// The mapping page is passed over (and not checked) for a Master.
bool MappingPageShown() { return TkFamilyMap::DecodeDeviceType() != "Master"; }

// The Modbus pages of a TK family model from its table, then its mapping page.
Settings TkFamilyShown(const SettingsTable& table, int mappingPage) {
    Settings settings = TableSettings(table);
    AddMapping(settings, mappingPage);
    return settings;
}

// Finish of a TK family model: the mapping page's check where it is passed,
// the model's fixed words, the image text.
bool TkFamilyFinish(void (*setFixedWords)()) {
    if (MappingPageShown() && !MappingPasses()) return false;
    setFixedWords();
    return TkFamilyMap::BuildImageText();
}

// ---- TK210 --------------------------------------------------------------------

void Tk210Prepare(const std::string&) {
    ClearImageFor("TK210");
    Tk210Map::LoadDefaultImage();
}
Settings Tk210Shown(const std::string&) { return TkFamilyShown(Tk210Map::Table(), Tk210Map::kMappingPage); }
void Tk210WriteShown(const std::string&) { Tk210Map::Table().WriteShownValues(); }
bool Tk210Finish(const std::string&) { return TkFamilyFinish(Tk210Map::SetFixedWords); }

// ---- TK230 --------------------------------------------------------------------

// Every default is 0: the cleared image is the default image.
void Tk230Prepare(const std::string&) { ClearImageFor("TK230"); }
Settings Tk230Shown(const std::string&) { return TkFamilyShown(Tk230Map::Table(), Tk230Map::kMappingPage); }
void Tk230WriteShown(const std::string&) { Tk230Map::Table().WriteShownValues(); }
bool Tk230Finish(const std::string&) { return TkFamilyFinish(Tk230Map::SetFixedWords); }

// ---- TKCARD -------------------------------------------------------------------

void TkcardPrepare(const std::string&) {
    ClaimImage("TKCARD");
    TkcardMap::StoreOpeningBytes();
}

Settings TkcardShown(const std::string&) {
    using TkcardMap::Mode;
    const TkcardMap::Settings shown = TkcardMap::Decode();
    const int page = TkcardMap::kHighwayPage;
    Settings settings = {
        {page, "HwyModeLbl", TkcardMap::kModeCaption, TkcardMap::ModeTexts()[static_cast<size_t>(shown.mode)]},
        {page, "HwyNodeLst", TkcardMap::kNodeCaption, shown.node},
        {page, "HwySpeedLst", TkcardMap::kSpeedCaption, shown.speed.value_or(std::string())},
    };
    const Settings df1 = TableSettings(TkcardMap::Table());
    settings.insert(settings.end(), df1.begin(), df1.end());
    return settings;
}

void TkcardWriteShown(const std::string&) {
    // The Data Highway page shows the stored mode without its defaults; its
    // node and speed lists write what they show when an item shows it.
    const TkcardMap::Settings shown = TkcardMap::Decode();
    const auto& nodes = TkcardMap::NodeTexts(shown.mode);
    const auto& speeds = TkcardMap::SpeedTexts(shown.mode);
    if (std::find(nodes.begin(), nodes.end(), shown.node) != nodes.end()) TkcardMap::EncodeNode(shown.mode, shown.node);
    if (shown.speed && std::find(speeds.begin(), speeds.end(), *shown.speed) != speeds.end())
        TkcardMap::EncodeSpeed(shown.mode, *shown.speed);
    TkcardMap::Table().WriteShownValues();
}

bool TkcardFinish(const std::string&) {
    TkcardMap::SetFixedWords();
    return OpenSave::BuildImageText(FindModelFacts("TKCARD")->imageWords);
}

// ---- RM350 --------------------------------------------------------------------

void Rm350Prepare(const std::string&) {
    // The wizard's load: the image kept (another model's cleared), the
    // Ethernet settings at their defaults, DH+ with its defaults.
    ClaimImage("RM350");
    Rm350Settings() = Rm350SettingsRecord();
    Rm350Map::ChooseNetworkType("DH+");
    Rm350Map::Table().Find("EthDHCPLst")->coding.write("Disabled");
    Rm350Map::Table().Find("EthSpeedLst")->coding.write("Auto Detect");
}

Rm350Map::EthernetTexts Rm350Texts() {
    const Rm350SettingsRecord& r = Rm350Settings();
    return {r.ipAddress, r.subnetMask, r.gateway, std::to_string(r.socketTimeout)};
}

Settings Rm350Shown(const std::string&) {
    Settings settings = TableSettings(Rm350Map::Table());
    const Rm350Map::EthernetTexts t = Rm350Texts();
    const int page = Rm350Map::kEthernetPage;
    AddEthernetTexts(settings, page, t.ipAddress, t.subnetMask, t.gateway, t.socketTimeout);
    std::stable_sort(settings.begin(), settings.end(),
                     [](const Setting& a, const Setting& b) { return a.page < b.page; });
    return settings;
}

void Rm350WriteShown(const std::string&) {
    // Showing the data applies no network defaults.
    Rm350Settings().applyNetworkDefaults = kFalse;
    Rm350Map::Table().WriteShownValues();
    Rm350Settings().applyNetworkDefaults = kTrue;
}

bool Rm350Finish(const std::string&) {
    const Rm350Map::EthernetTexts t = Rm350Texts();
    // Next leaving the Ethernet page, then the build of Finish.
    if (Rm350Settings().dhcp == 0 && !EthernetAddressesPass(t.ipAddress, t.subnetMask, t.gateway)) return false;
    for (const auto& refused : {Rm350Map::SocketTimeoutCheck(t.socketTimeout), Rm350Map::ReadEthernetTexts(t)}) {
        if (refused) {
            Refuse(*refused);
            return false;
        }
    }
    Rm350Map::SetFixedWords();
    if (!OpenSave::BuildImageText(Rm350Map::kImageWords)) return false;
    Rm350Map::BuildBlock();
    return true;
}

bool Rm350Download(TransferScreen& screen) { return Rm350Transfer::Download(screen, true); }

// ---- RM-HUB -------------------------------------------------------------------

const SettingsTable& RmHubTable(const std::string& variant) {
    static const SettingsTable ascii = RmHubSettings::Table(kRmHubAsciiVariant);
    static const SettingsTable modbus = RmHubSettings::Table(kRmHubModbusVariant);
    return RmHub::IsModbusVariant(variant) ? modbus : ascii;
}

void RmHubPrepare(const std::string& variant) { RmHubConfig() = NewRmHubConfig(variant); }

// The text fields as the pages show them.
RmHubSettings::FieldTexts RmHubFieldTexts() {
    const RmHubConfigRecord& r = RmHubConfig();
    RmHubSettings::FieldTexts t;
    t.messageTimeout = std::to_string(r.messageTimeout);
    t.socketTimeout = std::to_string(r.socketTimeout);
    t.ipAddress = r.ipAddress;
    t.subnetMask = r.subnetMask;
    t.gateway = r.gateway;
    for (size_t i = 0; i < 2; ++i) {
        t.eipClientIpAddress[i] = r.eipClient[i].ipAddress;
        t.controllerSlot[i] = std::to_string(r.eipClient[i].controllerSlot);
        t.conversionFile[i] = std::to_string(r.conversion[i].file);
        t.conversionElement[i] = std::to_string(r.conversion[i].element);
    }
    t.modbusTimeout = std::to_string(r.modbusTimeout);
    return t;
}

// A setting of Channel B's lists or its protocol page.
bool IsChannelBSetting(const Setting& s) {
    const auto parsed = RmHubSettings::SettingOf(s.name);
    return s.name == "EnableCHBLst" || (parsed && parsed->second == 1);
}

Settings RmHubShown(const std::string& variant) {
    using RmHubSettings::FieldName;
    using RmHubSettings::TextField;
    const SettingsTable& table = RmHubTable(variant);
    Settings settings = TableSettings(table);
    const RmHubSettings::FieldTexts t = RmHubFieldTexts();
    const RmHubConfigRecord& r = RmHubConfig();
    // The text fields and table rows are on the pages of the lists beside
    // them; the tables follow the Ethernet protocol's page.
    const auto pageOf = [&table](const char* list) { return table.Find(list)->page; };
    // "AB Ethernet, Modbus" shows no Channel B and its file does not hold
    // it: it is neither shown nor compared (a download sends it at its
    // defaults, as the wizard's Finish does after opening a file).
    if (RmHub::IsModbusVariant(variant))
        settings.erase(std::remove_if(settings.begin(), settings.end(), IsChannelBSetting), settings.end());
    const auto add = [&settings](int page, const std::string& name, const std::string& value) {
        settings.push_back({page, name, name, value});
    };
    const int ethernet = pageOf("EthDHCPLst");
    AddEthernetTexts(settings, ethernet, t.ipAddress, t.subnetMask, t.gateway, t.socketTimeout);
    const int tables = pageOf("EthProtoLst") + 1;
    if (RmHub::IsModbusVariant(variant)) {
        add(pageOf("ModbusModeLst(0)"), FieldName(TextField::ModbusTimeout), t.modbusTimeout);
        int n = 0;
        for (const RmHubTables::NodeIpRow& row : RmHubTables::NodeIpRows())
            add(tables, "Node IP " + std::to_string(++n), row.slaveId + " " + row.ipAddress);
        for (const RmHubTables::MapRow& row : RmHubTables::MapRows())
            add(tables + 1, "Mapping " + row.slot,
                row.addressRange + " " + row.modbusStart + " " + row.dataFile + " " + row.dataType + " " +
                    row.dataPoints + " " + row.function);
    } else {
        add(tables, FieldName(TextField::MessageTimeout), t.messageTimeout);
        int n = 0;
        for (const RmHubTables::RouteRow& row : RmHubTables::RouteRows())
            add(tables, "Route " + std::to_string(++n),
                row.source + " " + row.low + " " + row.high + " " + row.destination + " " + row.ipAddress);
        for (int i = 0; i < 2; ++i) {
            const size_t k = static_cast<size_t>(i);
            add(tables + 1, "Ethernet/IP client " + std::to_string(i + 1), r.eipClient[k].ipAddress);
            add(tables + 1, FieldName(TextField::ControllerSlot, i), t.controllerSlot[k]);
        }
        for (int i = 0; i < 2; ++i) {
            const size_t k = static_cast<size_t>(i);
            add(pageOf("ASCIIPcccTypeLst(0)"), FieldName(TextField::ConversionFile, i), t.conversionFile[k]);
            add(pageOf("ASCIIPcccTypeLst(0)"), FieldName(TextField::ConversionElement, i), t.conversionElement[k]);
        }
    }
    std::stable_sort(settings.begin(), settings.end(),
                     [](const Setting& a, const Setting& b) { return a.page < b.page; });
    return settings;
}

void RmHubWriteShown(const std::string& variant) { RmHubTable(variant).WriteShownValues(); }

bool RmHubFinish(const std::string& variant) {
    RmHubConfigRecord& r = RmHubConfig();
    const RmHubSettings::FieldTexts t = RmHubFieldTexts();
    // The Ethernet page's address checks.
    if (r.dhcp == 0 && !EthernetAddressesPass(t.ipAddress, t.subnetMask, t.gateway)) return false;
    if (const auto refusal = RmHubSettings::GatewayRefusal(t.gateway)) {
        Refuse(*refusal);
        return false;
    }
    if (RmHub::IsModbusVariant(variant)) {
        if (!RmHubTables::CollectNodeIpTable(RmHubTables::NodeIpRows())) {
            Seam::Message(RmHubTables::kInvalidNodeIpMessage, std::string(), Seam::Icon::Critical);
            return false;
        }
    } else {
        RmHubTables::CollectRoutes(RmHubTables::RouteRows());
        std::array<RmHubTables::EipRow, 2> rows;
        for (size_t i = 0; i < 2; ++i)
            rows[i] = {r.eipClient[i].ipAddress, r.eipClient[i].routingRequired == 1,
                       std::to_string(r.eipClient[i].controllerSlot)};
        RmHubTables::CollectEipClients(rows);
        r.conversionA = r.conversionB = r.conversionNeeded = 0;
        RmHubBlocks::UpdateConversionFlags();
    }
    if (const auto message = RmHubSettings::StoreFieldsAndBuildBlocks(RmHubFieldTexts(), variant)) {
        Refuse(*message);
        return false;
    }
    return true;
}

}  // namespace

const std::vector<ModelEntry>& Models() {
    static const std::vector<ModelEntry> models = {
        {"TK210", Tk210Prepare, Tk210Shown, Tk210WriteShown, TkFamilyMap::SaveFile, TkFamilyMap::OpenFile, Tk210Finish,
         nullptr, ConfigMod::UploadImage, ImageDownload},
        {"TK230", Tk230Prepare, Tk230Shown, Tk230WriteShown, TkFamilyMap::SaveFile, TkFamilyMap::OpenFile, Tk230Finish,
         nullptr, ConfigMod::UploadImage, ImageDownload},
        {"TKCARD", TkcardPrepare, TkcardShown, TkcardWriteShown, TkcardMap::SaveFile, TkcardMap::OpenFile, TkcardFinish,
         nullptr, ConfigMod::UploadImage, ImageDownload},
        {"RM-HUB", RmHubPrepare, RmHubShown, RmHubWriteShown, RmHubFile::SaveFile, RmHubFile::OpenFile, RmHubFinish,
         RmHubBlocks::RemoveData, ConfigMod::UploadBlocks, BlocksDownload},
        {"RM350", Rm350Prepare, Rm350Shown, Rm350WriteShown, Rm350Map::SaveFile, Rm350Map::OpenFile, Rm350Finish,
         Rm350Map::RemoveData, Rm350Transfer::Upload, Rm350Download},
    };
    return models;
}

const ModelEntry* FindModel(const std::string& modelName) {
    for (const ModelEntry& model : Models())
        if (model.modelName == modelName) return &model;
    return nullptr;
}

bool Configurable(const std::string& modelName) { return FindModel(modelName) != nullptr; }

}  // namespace zorvex::Cli
