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
bool IsChannelBSetting(const DriverSetting& s) {
    const auto parsed = RmHubSettings::SettingOf(s.name);
    return s.name == "EnableCHBLst" || (parsed && parsed->second == 1);
}

DriverSettings RmHubShown(const std::string& variant) {
    using RmHubSettings::FieldName;
    using RmHubSettings::TextField;
    const SettingsTable& table = RmHubTable(variant);
    DriverSettings settings = DriverParts::TableSettings(table);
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
    DriverParts::SortByPage(settings);
    return settings;
}

void RmHubWriteShown(const std::string& variant) { RmHubTable(variant).WriteShownValues(); }

bool RmHubFinish(const std::string& variant) {
    RmHubConfigRecord& r = RmHubConfig();
    const RmHubSettings::FieldTexts t = RmHubFieldTexts();
    // The Ethernet page's address checks.
    if (r.dhcp == 0 && !DriverParts::EthernetAddressesPass(t.ipAddress, t.subnetMask, t.gateway)) return false;
    if (const auto refusal = RmHubSettings::GatewayRefusal(t.gateway)) {
        DriverParts::Refuse(*refusal);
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
        DriverParts::Refuse(*message);
        return false;
    }
    return true;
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
        {"AB Ethernet, ASCII, DF1",
         "AB Ethernet, ASCII, DF1",
         {12, 1, 2, 3, 4, 5, 10, 50, 51, 100, 101, 102, 103},
         "ABEthAsciiDf1ModelCmd"},
        {"AB Ethernet, Modbus",
         "AB Ethernet, Modbus",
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

ModelDriver Driver() {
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
    driver.facts = RmHubFacts();
    return driver;
}

}  // namespace zorvex::RmHubDriver
