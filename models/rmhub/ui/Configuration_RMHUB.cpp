#include "models/rmhub/ui/Configuration_RMHUB.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/AppState.h"
#include "app/state/UiSeam.h"
#include "config/SubsText.h"
#include "models/rmhub/RmHubBlocks.h"
#include "models/rmhub/RmHubConfig.h"
#include "models/rmhub/RmHubDriver.h"
#include "models/rmhub/RmHubSettings.h"
#include "models/rmhub/RmHubTables.h"
#include "models/rmhub/ui/RmHubPages.h"
#include "models/wizard/EthernetPage.h"
#include "models/wizard/SettingBindings.h"

namespace zorvex {

namespace {

using Screens::Bytes;
using WizardControls::Indexed;

// Pages both variants share.
constexpr int16_t kSerialPage = 1;
constexpr int16_t kEthernetPage = 2;
constexpr int16_t kChannelAPage = 3;
constexpr int16_t kChannelBPage = 4;
constexpr int16_t kEthProtoPage = 5;
constexpr int16_t kTablePage = 6;        // routing table / node IP table
constexpr int16_t kSecondTablePage = 7;  // EtherNet/IP clients / mapping table
constexpr int16_t kConversionPage = 8;   // "AB Ethernet, ASCII, DF1" only

WizardDesign RmHubDesign(bool modbus) {
    WizardDesign design;
    design.screenName = QStringLiteral("Configuration_RMHUB");
    design.timeOutMs = 3000;
    design.timerRunsFromStart = false;
    design.noPortSelectsSave = true;
    design.driver = RmHubDriver::Driver;
    design.optionOrder = {WizardDesign::Option::Download, WizardDesign::Option::Save,
                          WizardDesign::Option::DownloadAndSave};
    const int apply = modbus ? 8 : 9;
    design.menu = {
        {QStringLiteral("WelcomeLbl"), QStringLiteral("Welcome Screen"), {}},
        {QStringLiteral("OpenConfigLbl"), QStringLiteral("Welcome / Open Configuration"), {0}},
        {QStringLiteral("CommParamsLbl"), QStringLiteral("Communication Parameters"), {}},
        {QStringLiteral("SerComSetLbl"), QStringLiteral("Serial Settings"), {kSerialPage}},
        {QStringLiteral("EthComSetLbl"), QStringLiteral("Ethernet Settings"), {kEthernetPage}},
        {QStringLiteral("ProtoParamsLbl"), QStringLiteral("Protocol Parameters"), {}},
        {QStringLiteral("SerProtSetLbl"), QStringLiteral("Serial Protocol Settings"), {kChannelAPage, kChannelBPage}},
        {QStringLiteral("EthProtSetLbl"), QStringLiteral("Ethernet Protocol Settings"), {kEthProtoPage}},
        {QStringLiteral("RoutingParamsLbl"), QStringLiteral("Routing Parameters"), {}},
        {QStringLiteral("RoutingSetLbl"), QStringLiteral("Routing Table Setup"),
         modbus ? std::vector<int>{kTablePage} : std::vector<int>{kTablePage, kSecondTablePage}},
        {QStringLiteral("ConversionParamsLbl"), QStringLiteral("Conversion Parameters"), {}},
        {QStringLiteral("ConvSetLbl"),
         QStringLiteral("Protocol Conversion Settings"),
         {modbus ? kSecondTablePage : kConversionPage}},
        {QStringLiteral("FinalizeSetLbl"), QStringLiteral("Finalize Settings"), {}},
        {QStringLiteral("ApplySetLbl"), QStringLiteral("Apply Settings"), {apply}},
    };
    return design;
}

void Refuse(const std::string& message) { Seam::Message(message, Seam::kErrorTitle, Seam::Icon::Critical); }

}  // namespace

Configuration_RMHUB::Configuration_RMHUB(QWidget* parent)
    : WizardFrame(RmHubDesign(RmHub::IsModbusVariant(AppState().SubModelName)), parent),
      variant_(AppState().SubModelName),
      modbus_(RmHub::IsModbusVariant(variant_)),
      table_(RmHubSettings::Table(variant_)),
      lists_(std::make_unique<SettingBindings>(table_)) {
    serialPage_ = new RmHubSerialPage(*lists_, modbus_);
    AddPage(serialPage_);
    ethernetPage_ = new EthernetPage;
    WizardControls::OnChoice(ethernetPage_->DhcpList(), this, [this](const QString& text) {
        table_.Find("EthDHCPLst")->coding.write(Bytes(text));
        ethernetPage_->ShowAddressFields(text != QStringLiteral("Enabled"));
    });
    WizardControls::OnChoice(ethernetPage_->SpeedList(), this,
                             [this](const QString& text) { table_.Find("EthSpeedLst")->coding.write(Bytes(text)); });
    AddPage(ethernetPage_);
    channelPages_[0] =
        new RmHubChannelPage(*lists_, {0, QStringLiteral("CHASerProtoTitleLbl(0)"),
                                       QStringLiteral("CHAProtoSettingsLbl(1)"), QStringLiteral("Channel A")});
    channelPages_[1] =
        new RmHubChannelPage(*lists_, {1, QStringLiteral("CHBSerProtoTitleLbl(1)"),
                                       QStringLiteral("CHBProtoSettingsLbl(0)"), QStringLiteral("Channel B")});
    AddPage(channelPages_[0]);
    AddPage(channelPages_[1]);
    ethProtoPage_ = new RmHubEthProtoPage(*lists_);
    AddPage(ethProtoPage_);
    if (modbus_) {
        nodeIpPage_ = new NodeIpPage;
        AddPage(nodeIpPage_);
        mappingPage_ = new MappingTablePage;
        AddPage(mappingPage_);
    } else {
        routingPage_ = new RoutingPage([this] { return ChannelBEnabledShown(); });
        AddPage(routingPage_);
        eipPage_ = new EipClientPage;
        AddPage(eipPage_);
        conversionPage_ = new ConversionPage(*lists_);
        AddPage(conversionPage_);
    }
    StartWizard();
    SelectDefaults();
}

Configuration_RMHUB::~Configuration_RMHUB() = default;

void Configuration_RMHUB::SelectDefaults() {
    // The tables start empty; every list and box then shows its value of a
    // new configuration (RmHubSettings::Defaults), which its handler stores.
    RmHubConfigRecord& r = RmHubConfig();
    if (modbus_) {
        r.mapCount = r.nodeIpCount = r.peerCount = 0;
        mappingPage_->ShowRows();
    } else {
        r.df1Flags = {0, 0};
        routingPage_->ClearTable();
        r.conversionNeeded = 0;
    }
    for (const SettingDefault& setting : RmHubDriver::Defaults(variant_))
        ShowRow({table_.Find(setting.control), setting.value});
    serialPage_->ShowChannelBFields();
}

// ---- what a page shows --------------------------------------------------------

bool Configuration_RMHUB::ChannelBEnabledShown() const {
    return findChild<DropDownList*>(QStringLiteral("EnableCHBLst"))->Text() == QStringLiteral("True");
}

bool Configuration_RMHUB::MasterShown() const {
    return findChild<DropDownList*>(QStringLiteral("ModbusModeLst(0)"))->Text() == QStringLiteral("Master");
}

void Configuration_RMHUB::ShowRow(const RmHubSettings::ShownRow& shown) {
    const QString name = Screens::Text(shown.row->controls.front());
    if (shown.row->coding.kind == SettingKind::Text) {
        if (auto* box = findChild<QLineEdit*>(name)) box->setText(Screens::Text(shown.value.value_or(std::string())));
    } else if (auto* list = findChild<DropDownList*>(name)) {
        WizardControls::SelectShown(list, shown.value);
    }
}

void Configuration_RMHUB::Parameter_Setup_RM() {
    const RmHubConfigRecord& r = RmHubConfig();
    // A code no item names shows no selection (and no protocol frame): it
    // stays stored, and Finish sends it, until the user picks one.
    for (const RmHubSettings::ShownRow& shown : RmHubSettings::ShownRows(variant_)) ShowRow(shown);
    ethernetPage_->IpText()->setText(Screens::Text(r.ipAddress));
    ethernetPage_->SubnetText()->setText(Screens::Text(r.subnetMask));
    ethernetPage_->GatewayText()->setText(Screens::Text(r.gateway));
    for (int i = 0; i < 2; ++i) {
        if (i == 1 && r.channelBEnabled != 1) break;
        channelPages_[i]->ShowProtocolFrame(findChild<DropDownList*>(Indexed("SerProtoLst", i))->Text());
    }
    if (modbus_) {
        nodeIpPage_->ShowRows();
        mappingPage_->ShowRows();
        return;
    }
    eipPage_->ShowClients();
    routingPage_->ShowRoutes();
}

// ---- collecting ---------------------------------------------------------------

void Configuration_RMHUB::CollectRoutesAndClients() {
    RmHubTables::CollectRoutes(routingPage_->RowsInUse());
    eipPage_->ShowRows(RmHubTables::CollectEipClients(eipPage_->Rows()));
}

void Configuration_RMHUB::UpdateConversion() {
    RmHubConfigRecord& r = RmHubConfig();
    r.conversionA = r.conversionB = r.conversionNeeded = 0;
    RmHubBlocks::UpdateConversionFlags();
}

bool Configuration_RMHUB::CollectNodeIps() {
    if (RmHubTables::CollectNodeIpTable(nodeIpPage_->Rows())) return true;
    Seam::Message(RmHubTables::kInvalidNodeIpMessage, std::string(), Seam::Icon::Critical);
    return false;
}

bool Configuration_RMHUB::GatewayFits() {
    const auto refusal = RmHubSettings::GatewayRefusal(Bytes(ethernetPage_->GatewayText()->text()));
    if (!refusal) return true;
    Refuse(*refusal);
    return false;
}

bool Configuration_RMHUB::FieldsOfPageFit(int16_t page) {
    // Only what the page shows is checked here; Finish refuses a hidden
    // value that is sent and does not fit, saying where it shows.
    for (const SettingRow* row : RmHubSettings::BoxesCheckedOn(variant_, page)) {
        const auto* box = findChild<QLineEdit*>(Screens::Text(row->controls.front()));
        if (!box || box->isHidden()) continue;
        if (const auto message = RmHubSettings::FieldCheck(row->controls.front(), Bytes(box->text()))) {
            Refuse(*message);
            return false;
        }
    }
    return true;
}

// ---- page rules -----------------------------------------------------------------

bool Configuration_RMHUB::MayLeavePage(int16_t page) {
    if (page == LastPage()) return true;
    // With DHCP enabled the address boxes are hidden and nothing of them is
    // checked here; Finish still refuses a gateway that cannot be sent.
    if (page == kEthernetPage && RmHubConfig().dhcp == 0) {
        if (!Subs::AddressFieldsPass(this)) return false;
        if (!GatewayFits()) return false;
    }
    if (!FieldsOfPageFit(page)) return false;
    int16_t p = page;
    if (p == kChannelAPage && !ChannelBEnabledShown()) p = kChannelBPage;
    if (p == kEthProtoPage && modbus_ && MasterShown()) p = kTablePage;
    if (p == kTablePage) {
        if (modbus_) {
            if (!CollectNodeIps()) return false;
        } else {
            CollectRoutesAndClients();
            if (RmHubConfig().eipClient[0].ipAddress.empty()) p = kSecondTablePage;
        }
    }
    if (p == kSecondTablePage && !modbus_) {
        UpdateConversion();
        const RmHubConfigRecord& r = RmHubConfig();
        if (r.conversionNeeded != 0)
            conversionPage_->ShowFrames(r.conversionA == 1, r.conversionB == 1);
        else
            p = kConversionPage;
    }
    nextPage_ = static_cast<int16_t>(p + 1);
    return true;
}

int16_t Configuration_RMHUB::PageAfter(int16_t page) {
    (void)page;
    return nextPage_;
}

int16_t Configuration_RMHUB::PageBefore(int16_t page) {
    int16_t p = static_cast<int16_t>(page - 1);
    if (!ChannelBEnabledShown() && p == kChannelBPage) p = kChannelAPage;
    if (modbus_ && p == kTablePage && MasterShown()) p = kEthProtoPage;
    if (!modbus_) {
        if (p == kConversionPage && RmHubConfig().conversionNeeded == 0) p = kSecondTablePage;
        if (RmHubConfig().eipClient[0].ipAddress.empty() && p == kSecondTablePage) p = kTablePage;
    }
    return p;
}

void Configuration_RMHUB::PageShown(int16_t page) {
    if (page == kChannelBPage) channelPages_[1]->setVisible(ChannelBEnabledShown());
}

// ---- Finish, upload -----------------------------------------------------------------

RmHubSettings::FieldTexts Configuration_RMHUB::PageTexts() const {
    RmHubSettings::FieldTexts t;
    t.socketTimeout = Bytes(ethernetPage_->SocketTimeoutText()->text());
    t.ipAddress = Bytes(ethernetPage_->IpText()->text());
    t.subnetMask = Bytes(ethernetPage_->SubnetText()->text());
    t.gateway = Bytes(ethernetPage_->GatewayText()->text());
    if (modbus_) {
        t.modbusTimeout = Bytes(channelPages_[0]->ModbusTimeoutText()->text());
    } else {
        t.messageTimeout = Bytes(routingPage_->MessageTimeoutText()->text());
        const auto rows = eipPage_->Rows();
        for (int i = 0; i < 2; ++i) {
            const size_t k = static_cast<size_t>(i);
            t.eipClientIpAddress[k] = rows[k].ipAddress;
            t.controllerSlot[k] = rows[k].slotText;
            t.conversionFile[k] = Bytes(conversionPage_->FileText(i)->text());
            t.conversionElement[k] = Bytes(conversionPage_->ElementText(i)->text());
        }
    }
    return t;
}

bool Configuration_RMHUB::BuildConfiguration() {
    RmHubDriver::PageInputs pages;
    if (!modbus_) {
        pages.routes = routingPage_->RowsInUse();
        pages.clients = eipPage_->Rows();
        pages.showClients = [this](const std::array<RmHubTables::EipRow, 2>& rows) { eipPage_->ShowRows(rows); };
    }
    pages.texts = [this] { return PageTexts(); };
    return RmHubDriver::BuildFromPages(variant_, pages);
}

}  // namespace zorvex
