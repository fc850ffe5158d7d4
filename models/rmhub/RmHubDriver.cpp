#include "models/rmhub/RmHubDriver.h"

#include <algorithm>
#include <array>

#include "app/state/UiSeam.h"
#include "link/ConfigMod.h"
#include "models/driver/DriverParts.h"
#include "models/rmhub/RmHubBlocks.h"
#include "models/rmhub/RmHubConfig.h"
#include "models/rmhub/RmHubFile.h"
#include "models/rmhub/RmHubSettings.h"
#include "models/rmhub/RmHubTables.h"

namespace zorvex::RmHubDriver {

namespace {

using RmHubSettings::FieldName;

std::string Indexed(const char* name, int copy) { return std::string(name) + "(" + std::to_string(copy) + ")"; }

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

// A setting of Channel B's lists or its protocol page (copy 1 of a list).
bool IsChannelBSetting(const DriverSetting& s) {
    const std::string copyB = "(1)";
    return s.name == "EnableCHBLst" ||
           (s.name.size() > copyB.size() && s.name.compare(s.name.size() - copyB.size(), copyB.size(), copyB) == 0);
}

DriverSettings RmHubShown(const std::string& variant) {
    const SettingsTable& table = RmHubSettings::Table(variant);
    DriverSettings settings = DriverParts::TableSettings(table);
    // The boxes are shown below, each beside its page's other texts; an
    // EtherNet/IP client shows its address and slot there, not its routing
    // check.
    settings.erase(std::remove_if(settings.begin(), settings.end(),
                                  [&table](const DriverSetting& s) {
                                      return table.Find(s.name)->coding.kind != SettingKind::List;
                                  }),
                   settings.end());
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
    DriverParts::AddEthernetTexts(settings, ethernet, t.ipAddress, t.subnetMask, t.gateway, t.socketTimeout);
    const int tables = pageOf("EthProtoLst") + 1;
    if (RmHub::IsModbusVariant(variant)) {
        add(pageOf("ModbusModeLst(0)"), FieldName("ModbusTimeoutTxt(0)"), t.modbusTimeout);
        int n = 0;
        for (const RmHubTables::NodeIpRow& row : RmHubTables::NodeIpRows())
            add(tables, "Node IP " + std::to_string(++n), row.slaveId + " " + row.ipAddress);
        for (const RmHubTables::MapRow& row : RmHubTables::MapRows())
            add(tables + 1, "Mapping " + row.slot,
                row.addressRange + " " + row.modbusStart + " " + row.dataFile + " " + row.dataType + " " +
                    row.dataPoints + " " + row.function);
    } else {
        add(tables, FieldName("MsgTimeOutTxt"), t.messageTimeout);
        int n = 0;
        for (const RmHubTables::RouteRow& row : RmHubTables::RouteRows())
            add(tables, "Route " + std::to_string(++n),
                row.source + " " + row.low + " " + row.high + " " + row.destination + " " + row.ipAddress);
        for (int i = 0; i < 2; ++i) {
            const size_t k = static_cast<size_t>(i);
            add(tables + 1, "Ethernet/IP client " + std::to_string(i + 1), r.eipClient[k].ipAddress);
            add(tables + 1, FieldName(Indexed("EIPClientSlotTxt", i)), t.controllerSlot[k]);
        }
        for (int i = 0; i < 2; ++i) {
            const size_t k = static_cast<size_t>(i);
            add(pageOf("ASCIIPcccTypeLst(0)"), FieldName(Indexed("ASCIIPcccFileTxt", i)), t.conversionFile[k]);
            add(pageOf("ASCIIPcccTypeLst(0)"), FieldName(Indexed("ASCIIPcccWordTxt", i)), t.conversionElement[k]);
        }
    }
    DriverParts::SortByPage(settings);
    return settings;
}

void RmHubWriteShown(const std::string& variant) { RmHubSettings::Table(variant).WriteShownValues(); }

bool RmHubFinish(const std::string& variant) {
    const RmHubConfigRecord& r = RmHubConfig();
    const RmHubSettings::FieldTexts t = RmHubFieldTexts();
    // The Ethernet page's address checks, which the wizard makes on leaving
    // that page.
    if (r.dhcp == 0 && !DriverParts::EthernetAddressesPass(t.ipAddress, t.subnetMask, t.gateway)) return false;
    PageInputs pages;
    if (RmHub::IsModbusVariant(variant)) {
        pages.nodeIps = RmHubTables::NodeIpRows();
    } else {
        pages.routes = RmHubTables::RouteRows();
        for (size_t i = 0; i < 2; ++i)
            pages.clients[i] = {r.eipClient[i].ipAddress, r.eipClient[i].routingRequired == 1,
                                std::to_string(r.eipClient[i].controllerSlot)};
    }
    pages.texts = RmHubFieldTexts;
    return BuildFromPages(variant, pages);
}

// Two variants, each with its own blocks; a file's type text is the
// variant. Its menu leaves the place at 4200 empty, and a firmware file
// sent as text goes out to it in chunks of 10240.
ModelFacts RmHubFacts() {
    ModelFacts facts{};
    facts.linkSpeedText = "19200";
    facts.ledLines = {"     CHA:  Off", "     CHB:  Off", "     Diagnostic:  Flashing Green", "     Power:  Green"};
    facts.family = TransferFamily::Blocks;
    facts.imageWords = 0;
    facts.uploadHeaderBytes = 0;
    facts.downloadingDialog = false;
    facts.versionRecordFirst = false;
    facts.variants = {
        {kRmHubAsciiVariant,
         kRmHubAsciiVariant,
         {12, 1, 2, 3, 4, 5, 10, 50, 51, 100, 101, 102, 103},
         "ABEthAsciiDf1ModelCmd"},
        {kRmHubModbusVariant,
         kRmHubModbusVariant,
         {25, 1, 2, 3, 4, 20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43},
         "ABEthModbusModelCmd"},
    };
    facts.wizardScreen = "Configuration_RMHUB";
    facts.mainMenuButtons = {{"UpgradeCmd", 3600}, {"OfflineCmd", 4800}};
    facts.offlineXmodem = true;
    facts.rawChunkBytes = 10240;
    return facts;
}

}  // namespace

bool BuildFromPages(const std::string& variant, const PageInputs& pages) {
    if (const auto refusal = RmHubSettings::GatewayRefusal(pages.texts().gateway)) {
        DriverParts::Refuse(*refusal);
        return false;
    }
    if (pages.nodeIps && !RmHubTables::CollectNodeIpTable(*pages.nodeIps)) {
        Seam::Message(RmHubTables::kInvalidNodeIpMessage, std::string(), Seam::Icon::Critical);
        return false;
    }
    if (!RmHub::IsModbusVariant(variant)) {
        RmHubTables::CollectRoutes(pages.routes);
        const auto clients = RmHubTables::CollectEipClients(pages.clients);
        if (pages.showClients) pages.showClients(clients);
        RmHubBlocks::UpdateConversionFlags();
    }
    if (const auto message = RmHubSettings::StoreFieldsAndBuildBlocks(pages.texts(), variant)) {
        DriverParts::Refuse(*message);
        return false;
    }
    return true;
}

const SettingDefaults& Defaults(const std::string& variant) {
    static const SettingDefaults ascii = RmHubSettings::Defaults(kRmHubAsciiVariant);
    static const SettingDefaults modbus = RmHubSettings::Defaults(kRmHubModbusVariant);
    return RmHub::IsModbusVariant(variant) ? modbus : ascii;
}

ModelDriver Driver() {
    // The image and block store, and RmHubConfig.
    using RmHubCopy = DriverParts::RecordCopy<RmHubConfigRecord, RmHubConfig>;
    ModelDriver driver{"RM-HUB",
                       RmHubPrepare,
                       RmHubShown,
                       RmHubWriteShown,
                       RmHubFile::SaveFile,
                       RmHubFile::OpenFile,
                       RmHubFinish,
                       RmHubBlocks::RemoveData,
                       ConfigMod::UploadBlocks,
                       DriverParts::BlocksDownload};
    driver.defaults = Defaults;
    driver.copyData = RmHubCopy::Take;
    driver.restoreData = RmHubCopy::PutBack;
    driver.facts = RmHubFacts();
    return driver;
}

}  // namespace zorvex::RmHubDriver
