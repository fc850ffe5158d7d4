#include "models/rm350/ui/Configuration_RM350.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/state/AppState.h"
#include "config/ParameterImage.h"
#include "models/rm350/Rm350Driver.h"
#include "models/rm350/Rm350Map.h"
#include "models/rm350/ui/Rm350DataHighwayPage.h"
#include "models/wizard/EthernetPage.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

namespace {

using Rm350Map::kApplyPage;
using Rm350Map::kDataHighwayPage;
using Rm350Map::kEthernetPage;
using Screens::Bytes;

WizardDesign Rm350Design() {
    WizardDesign design;
    design.timeOutMs = 3000;
    design.timerRunsFromStart = false;
    design.driver = Rm350Driver::Driver;
    design.labelsSelect = {WizardDesign::Option::Download, WizardDesign::Option::DownloadAndSave};
    design.menu = WizardDesign::Menu(
        {
            {QStringLiteral("CommParamsLbl"), QStringLiteral("Communication Parameters"), {}},
            {QStringLiteral("DhComSetLbl"), QStringLiteral("Data Highway Settings"), {kDataHighwayPage}},
            {QStringLiteral("EthComSetLbl"), QStringLiteral("Ethernet Settings"), {kEthernetPage}},
        },
        kApplyPage);
    return design;
}

// The RM350's rows: speed at 3480 and the socket time-out at 3840, or
// 2040 and 2400 with the address rows hidden.
EthernetRowTops Rm350EthernetTops() {
    EthernetRowTops tops;
    tops.speed = 3480;
    tops.socket = 3840;
    tops.speedWithoutAddresses = 2040;
    tops.socketWithoutAddresses = 2400;
    return tops;
}

// The lookup result is dereferenced without a test, so the name must be that of a control in the
// table.
const SettingRow& RowOf(const char* control) { return *Rm350Map::Table().Find(control); }

}  // namespace

Configuration_RM350::Configuration_RM350(QWidget* parent) : WizardFrame(Rm350Design(), parent) {
    highwayPage_ = new Rm350DataHighwayPage;
    AddPage(highwayPage_);
    ethernetPage_ = new EthernetPage(Rm350EthernetTops());
    // Next leaving the Ethernet page: the driver's check of the page (with
    // DHCP disabled the three addresses, then the socket time-out).
    AddPage(ethernetPage_, {nullptr, [this] { return DriverPassesPage(kEthernetPage); }, nullptr});
    WizardControls::OnChoice(ethernetPage_->DhcpList(), this, [this](const QString& text) { DhcpChosen(text); });
    WizardControls::OnChoice(ethernetPage_->SpeedList(), this,
                             [](const QString& text) { RowOf("EthSpeedLst").coding.write(Bytes(text)); });
    StartWizard();

    std::vector<QWidget*> order;
    highwayPage_->AppendTabOrder(order);
    order.insert(order.end(),
                 {ethernetPage_->DhcpList(), ethernetPage_->IpText(), ethernetPage_->SubnetText(),
                  ethernetPage_->GatewayText(), ethernetPage_->SpeedList(), ethernetPage_->SocketTimeoutText()});
    SetPagesTabOrder(order);

    // The load: the image is kept (another model's is cleared), the
    // Ethernet settings take their defaults and the boxes show them, DH+
    // applies its defaults.
    LoadDefaults();
    ShowEthernetTexts();
}

void Configuration_RM350::DhcpChosen(const QString& text) {
    const SettingCoding& dhcp = RowOf("EthDHCPLst").coding;
    ethernetPage_->ShowAddressFields(dhcp.CodeOf(Bytes(text)) != Rm350Map::kDhcpEnabled);
    dhcp.write(Bytes(text));
}

void Configuration_RM350::ShowEthernetTexts() {
    const Rm350SettingsRecord& s = Rm350Settings();
    ethernetPage_->IpText()->setText(Screens::Text(s.ipAddress));
    ethernetPage_->SubnetText()->setText(Screens::Text(s.subnetMask));
    ethernetPage_->GatewayText()->setText(Screens::Text(s.gateway));
    ethernetPage_->SocketTimeoutText()->setText(Screens::Text(std::to_string(s.socketTimeout)));
}

void Configuration_RM350::Parameter_Setup_TK() { highwayPage_->ShowImage(); }

void Configuration_RM350::Parameter_Setup_RM() {
    const std::vector<std::optional<std::string>> shown = Rm350Map::Table().ShownValues();
    ShowEthernetTexts();
    WizardControls::SelectShown(ethernetPage_->SpeedList(), shown[4]);
    WizardControls::SelectShown(ethernetPage_->DhcpList(), shown[3]);
}

}  // namespace zorvex
