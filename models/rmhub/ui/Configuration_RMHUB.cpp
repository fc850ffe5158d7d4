/*
 * Builds the RM-HUB wizard from the page list of the chosen variant and moves values between its
 * pages and the RmHubConfig record. The constructor adds the pages in list order, then sets the
 * defaults through the lists, whose handlers store the codes. The page rules pass state forward:
 * the routes give the EtherNet/IP clients, leaving the client page works out the conversion flags,
 * and those decide whether the conversion page appears. Parameter_Setup_RM goes the other way,
 * from record to widgets, and BuildConfiguration hands rows and texts to RmHubDriver. Pointers to
 * pages the variant does not list stay null, so code using them branches on modbus_.
 */
#include "models/rmhub/ui/Configuration_RMHUB.h"

#include <cstring>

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

// The two variants' page lists: the pages after the welcome page, in page
// order (the apply page follows the last), with the menu label each lights.
// "AB Ethernet, ASCII, DF1": 1-8, apply 9.
const Configuration_RMHUB::PageList& AsciiPages() {
    using PageKind = Configuration_RMHUB::PageKind;
    // An entry's position sets its page number: index 0 is page 1, because page 0 is the welcome
    // page. Moving an entry therefore also moves its checks and its menu highlight.
    static const Configuration_RMHUB::PageList list = {
        {PageKind::Serial, "SerComSetLbl"},
        {PageKind::Ethernet, "EthComSetLbl"},
        {PageKind::ChannelA, "SerProtSetLbl"},
        {PageKind::ChannelB, "SerProtSetLbl"},
        {PageKind::EthernetProtocol, "EthProtSetLbl"},
        {PageKind::Routing, "RoutingSetLbl"},
        {PageKind::EipClients, "RoutingSetLbl"},
        {PageKind::Conversion, "ConvSetLbl"},
    };
    return list;
}

// "AB Ethernet, Modbus": 1-7, apply 8.
const Configuration_RMHUB::PageList& ModbusPages() {
    using PageKind = Configuration_RMHUB::PageKind;
    static const Configuration_RMHUB::PageList list = {
        {PageKind::SerialChannelA, "SerComSetLbl"},
        {PageKind::Ethernet, "EthComSetLbl"},
        {PageKind::ChannelA, "SerProtSetLbl"},
        {PageKind::ChannelB, "SerProtSetLbl"},
        {PageKind::EthernetProtocol, "EthProtSetLbl"},
        {PageKind::NodeIps, "RoutingSetLbl"},
        {PageKind::Mapping, "ConvSetLbl"},
    };
    return list;
}

// Both lists are function-local statics, so the returned reference stays valid for the whole run.
// The constructor relies on this when it keeps one in pages_.
const Configuration_RMHUB::PageList& PagesOf(const std::string& variant) {
    return RmHub::IsModbusVariant(variant) ? ModbusPages() : AsciiPages();
}

// Takes the list as a parameter because the base class is constructed with this design before
// pages_ or any other member exists.
WizardDesign RmHubDesign(const Configuration_RMHUB::PageList& pages) {
    WizardDesign design;
    design.timeOutMs = 3000;
    design.timerRunsFromStart = false;
    design.noPortSelectsSave = true;
    design.driver = RmHubDriver::Driver;
    design.optionOrder = {WizardDesign::Option::Download, WizardDesign::Option::Save,
                          WizardDesign::Option::DownloadAndSave};
    // A page label lights the pages of the list that name it.
    auto label = [&pages](const char* name, const char* caption) {
        // Pages are collected by label name, so one label can light several. With the ASCII list
        // SerProtSetLbl gives {3, 4} and RoutingSetLbl gives {6, 7}; with the Modbus list
        // RoutingSetLbl gives {6} only.
        std::vector<int> lit;
        for (size_t i = 0; i < pages.size(); ++i)
            if (std::strcmp(pages[i].menuLabel, name) == 0) lit.push_back(static_cast<int>(i + 1));
        return WizardMenuEntry{QString::fromLatin1(name), QString::fromLatin1(caption), lit};
    };
    // A heading has an empty page list, so no page lights it.
    auto heading = [](const char* name, const char* caption) {
        return WizardMenuEntry{QString::fromLatin1(name), QString::fromLatin1(caption), {}};
    };
    design.menu = WizardDesign::Menu(
        {
            heading("CommParamsLbl", "Communication Parameters"),
            label("SerComSetLbl", "Serial Settings"),
            label("EthComSetLbl", "Ethernet Settings"),
            heading("ProtoParamsLbl", "Protocol Parameters"),
            label("SerProtSetLbl", "Serial Protocol Settings"),
            label("EthProtSetLbl", "Ethernet Protocol Settings"),
            heading("RoutingParamsLbl", "Routing Parameters"),
            label("RoutingSetLbl", "Routing Table Setup"),
            heading("ConversionParamsLbl", "Conversion Parameters"),
            label("ConvSetLbl", "Protocol Conversion Settings"),
        },
        static_cast<int>(pages.size() + 1));
    return design;
}

void Refuse(const std::string& message) { Seam::Message(message, Seam::kErrorTitle, Seam::Icon::Critical); }

}  // namespace

// The base class comes first and needs the page list, so the variant name is read from AppState
// there and again for variant_. The members after it depend on declaration order: modbus_, pages_
// and table_ use variant_, and lists_ uses table_. SelectDefaults comes last because it finds the
// lists by name and calls the page pointers, which exist only once the loop has added the pages.
Configuration_RMHUB::Configuration_RMHUB(QWidget* parent)
    : WizardFrame(RmHubDesign(PagesOf(AppState().SubModelName)), parent),
      variant_(AppState().SubModelName),
      modbus_(RmHub::IsModbusVariant(variant_)),
      pages_(PagesOf(variant_)),
      table_(RmHubSettings::Table(variant_)),
      lists_(std::make_unique<SettingBindings>(table_)) {
    for (size_t i = 0; i < pages_.size(); ++i) AddListedPage(pages_[i].page, static_cast<int16_t>(i + 1));
    StartWizard();
    SelectDefaults();
}

// Defined here, where SettingBindings is a complete type; the header only forward-declares it, and
// the unique_ptr needs the full type to delete it.
Configuration_RMHUB::~Configuration_RMHUB() = default;

void Configuration_RMHUB::SelectDefaults() {
    // The tables start empty; every list and box then shows its value of a
    // new configuration (RmHubSettings::Defaults), which its handler stores.
    RmHubConfigRecord& r = RmHubConfig();
    if (modbus_) {
        // The counts are zeroed before ShowRows, so the page is filled from an empty record.
        r.mapCount = r.nodeIpCount = r.peerCount = 0;
        mappingPage_->ShowRows();
    } else {
        // With conversionNeeded at 0 the conversion page is passed over until ReckonConversion
        // finds that a channel needs it.
        r.df1Flags = {0, 0};
        routingPage_->ClearTable();
        r.conversionNeeded = 0;
    }
    for (const SettingDefault& setting : RmHubDriver::Defaults(variant_))
        ShowRow({table_.Find(setting.control), setting.value});
    // Called outright, so Channel B's fields match EnableCHBLst whether or not setting the default
    // ran the list's handler.
    serialPage_->ShowChannelBFields();
}

// ---- what a page shows --------------------------------------------------------

bool Configuration_RMHUB::ChannelBEnabledShown() const {
    // Reads the list, not the record. The serial page creates EnableCHBLst in both variants and
    // merely hides it where Channel B is not offered, so the lookup finds it in either.
    return findChild<DropDownList*>(QStringLiteral("EnableCHBLst"))->Text() == QStringLiteral("True");
}

// Channel A's protocol page is listed in both variants, so its mode list exists. A list with no
// selection counts as not being a master.
bool Configuration_RMHUB::MasterShown() const {
    return findChild<DropDownList*>(QStringLiteral("ModbusModeLst(0)"))->Text() == QStringLiteral("Master");
}

// Only the first control of a settings row is set. A text row without a value empties its box, and
// a control that this variant's pages do not contain is skipped.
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
    // This must follow the ShowRow loop, because the frame is chosen from the text SerProtoLst now
    // shows. Channel B's frame is left as it is unless channelBEnabled is 1.
    for (int i = 0; i < 2; ++i) {
        if (i == 1 && r.channelBEnabled != 1) break;
        channelPages_[i]->ShowProtocolFrame(findChild<DropDownList*>(Indexed("SerProtoLst", i))->Text());
    }
    if (modbus_) {
        nodeIpPage_->ShowRows();
        mappingPage_->ShowRows();
        // The Modbus variant never creates eipPage_ or routingPage_, so it has to return before
        // they are used.
        return;
    }
    eipPage_->ShowClients();
    routingPage_->ShowRoutes();
}

// ---- collecting ---------------------------------------------------------------

void Configuration_RMHUB::CollectRoutesAndClients() {
    // The order matters: CollectEipClients works on the routes as last collected. It is given the
    // rows now on the page, so that a client whose address moves from row 1 to row 0 keeps its
    // routing choice and slot.
    RmHubTables::CollectRoutes(routingPage_->RowsInUse());
    eipPage_->ShowRows(RmHubTables::CollectEipClients(eipPage_->Rows()));
}

void Configuration_RMHUB::UpdateConversion() {
    RmHubConfigRecord& r = RmHubConfig();
    // All three flags are cleared before they are worked out again, so none is left over from
    // earlier routes.
    r.conversionA = r.conversionB = r.conversionNeeded = 0;
    RmHubBlocks::UpdateConversionFlags();
}

void Configuration_RMHUB::ReckonConversion() {
    UpdateConversion();
    const RmHubConfigRecord& r = RmHubConfig();
    // When no conversion is needed the page's own rule passes over it, so its frames can stay as
    // they were.
    if (r.conversionNeeded != 0) conversionPage_->ShowFrames(r.conversionA == 1, r.conversionB == 1);
}

bool Configuration_RMHUB::CollectNodeIps() {
    if (RmHubTables::CollectNodeIpTable(nodeIpPage_->Rows())) return true;
    // The rows before the invalid one are already in the record at this point; the next collection
    // replaces them.
    Seam::Message(RmHubTables::kInvalidNodeIpMessage, std::string(), Seam::Icon::Critical);
    return false;
}

bool Configuration_RMHUB::GatewayFits() {
    // The box is read rather than the record, since text fields reach the record only on Finish.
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
        // A name that finds no box is skipped like a hidden box. The first refusal ends the loop,
        // so the user sees one message at a time.
        if (!box || box->isHidden()) continue;
        if (const auto message = RmHubSettings::FieldCheck(row->controls.front(), Bytes(box->text()))) {
            Refuse(*message);
            return false;
        }
    }
    return true;
}

// ---- the pages and their rules -------------------------------------------------

void Configuration_RMHUB::AddListedPage(PageKind page, int16_t number) {
    // Next leaving a page checks the boxes it shows.
    PageRules rules{nullptr, [this, number] { return FieldsOfPageFit(number); }, nullptr};
    // Each case stores its new page twice: in the typed member that the rest of the class uses,
    // and in frame for AddPage below. A case may add to the rules set above or replace them.
    WizardPage* frame = nullptr;
    switch (page) {
        case PageKind::Serial:
        case PageKind::SerialChannelA:
            // The flag tells the serial page whether to offer Channel B's lists.
            frame = serialPage_ = new RmHubSerialPage(*lists_, page == PageKind::Serial);
            break;
        case PageKind::Ethernet:
            frame = ethernetPage_ = new EthernetPage;
            WizardControls::OnChoice(ethernetPage_->DhcpList(), this, [this](const QString& text) {
                // The code is stored as soon as the choice is made; EthernetFieldsPass later reads
                // it as dhcp to decide whether the addresses are checked.
                table_.Find("EthDHCPLst")->coding.write(Bytes(text));
                ethernetPage_->ShowAddressFields(text != QStringLiteral("Enabled"));
            });
            WizardControls::OnChoice(ethernetPage_->SpeedList(), this, [this](const QString& text) {
                table_.Find("EthSpeedLst")->coding.write(Bytes(text));
            });
            // Replaces the default check. EthernetFieldsPass ends by calling FieldsOfPageFit
            // itself, so the page's boxes are still checked.
            rules.check = [this, number] { return EthernetFieldsPass(number); };
            break;
        case PageKind::ChannelA:
            frame = channelPages_[0] =
                new RmHubChannelPage(*lists_, {0, QStringLiteral("CHASerProtoTitleLbl(0)"),
                                               QStringLiteral("CHAProtoSettingsLbl(1)"), QStringLiteral("Channel A")});
            break;
        case PageKind::ChannelB:
            frame = channelPages_[1] =
                new RmHubChannelPage(*lists_, {1, QStringLiteral("CHBSerProtoTitleLbl(1)"),
                                               QStringLiteral("CHBProtoSettingsLbl(0)"), QStringLiteral("Channel B")});
            // The rule is asked while the wizard runs, so changing EnableCHBLst takes effect
            // without rebuilding the pages.
            rules.shown = [this] { return ChannelBEnabledShown(); };
            break;
        case PageKind::EthernetProtocol:
            frame = ethProtoPage_ = new RmHubEthProtoPage(*lists_);
            break;
        case PageKind::Routing:
            frame = routingPage_ = new RoutingPage([this] { return ChannelBEnabledShown(); });
            rules.leaving = [this] {
                // Needed before the client page's rule is asked, since that rule reads the
                // addresses collected here. Returning true means that collecting routes never
                // holds the user on the page.
                CollectRoutesAndClients();
                return true;
            };
            break;
        case PageKind::EipClients:
            frame = eipPage_ = new EipClientPage;
            // Testing client 0 is enough, because the clients are filled in order: client 1 has an
            // address only if client 0 has one.
            rules.shown = [] { return !RmHubConfig().eipClient[0].ipAddress.empty(); };
            rules.leaving = [this] {
                // This also runs when the client page is passed over, so conversionNeeded is
                // current when the conversion page's rule reads it.
                ReckonConversion();
                return true;
            };
            break;
        case PageKind::Conversion:
            frame = conversionPage_ = new ConversionPage(*lists_);
            rules.shown = [] { return RmHubConfig().conversionNeeded != 0; };
            break;
        case PageKind::NodeIps:
            // A Modbus master has no node IP page; Next still takes its rows
            // in as it passes over it.
            frame = nodeIpPage_ = new NodeIpPage;
            rules.shown = [this] { return !MasterShown(); };
            rules.leaving = [this] { return CollectNodeIps(); };
            break;
        case PageKind::Mapping:
            // No leaving rule is needed, because the mapping dialog changes the rows and the
            // records together.
            frame = mappingPage_ = new MappingTablePage;
            break;
    }
    AddPage(frame, std::move(rules));
}

// With DHCP enabled the address boxes are hidden and nothing of them is
// checked here; Finish still refuses a gateway that cannot be sent.
bool Configuration_RMHUB::EthernetFieldsPass(int16_t page) {
    // Code 0 is DHCP off. The general address check runs first, so the gateway is tested for fit
    // only once the addresses have passed.
    if (RmHubConfig().dhcp == 0) {
        if (!Subs::AddressFieldsPass(this)) return false;
        if (!GatewayFits()) return false;
    }
    return FieldsOfPageFit(page);
}

void Configuration_RMHUB::PageShown(int16_t page) {
    // The range tests must come first, as they guard the index. Page 0 and the apply page have no
    // list entry: with 8 listed pages, page 9 stops at the size test.
    if (page > 0 && static_cast<size_t>(page) <= pages_.size() &&
        pages_[static_cast<size_t>(page - 1)].page == PageKind::ChannelB)
        channelPages_[1]->setVisible(ChannelBEnabledShown());
}

// ---- Finish, upload -----------------------------------------------------------------

RmHubSettings::FieldTexts Configuration_RMHUB::PageTexts() const {
    RmHubSettings::FieldTexts t;
    t.socketTimeout = Bytes(ethernetPage_->SocketTimeoutText()->text());
    t.ipAddress = Bytes(ethernetPage_->IpText()->text());
    t.subnetMask = Bytes(ethernetPage_->SubnetText()->text());
    t.gateway = Bytes(ethernetPage_->GatewayText()->text());
    // Each branch touches only pages its variant created; the texts of the other variant stay at
    // their initial values.
    if (modbus_) {
        t.modbusTimeout = Bytes(channelPages_[0]->ModbusTimeoutText()->text());
    } else {
        t.messageTimeout = Bytes(routingPage_->MessageTimeoutText()->text());
        // Address and slot come from one reading of the client page, so both belong to the same
        // state of the rows.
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
    // In the Modbus variant routes, clients and showClients stay unset, as there are no pages to
    // supply them.
    if (!modbus_) {
        pages.routes = routingPage_->RowsInUse();
        pages.clients = eipPage_->Rows();
        pages.showClients = [this](const std::array<RmHubTables::EipRow, 2>& rows) { eipPage_->ShowRows(rows); };
    }
    // Passed as a function, so the boxes are read when the driver asks for them and include
    // anything showClients has changed by then.
    pages.texts = [this] { return PageTexts(); };
    return RmHubDriver::BuildFromPages(variant_, pages);
}

}  // namespace zorvex
