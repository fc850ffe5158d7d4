#include "models/rm350/ui/Configuration_RM350.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/AppState.h"
#include "app/state/Busy.h"
#include "app/state/UiSeam.h"
#include "config/ConfigurationCopy.h"
#include "config/OpenSave.h"
#include "config/ParameterImage.h"
#include "link/ConfigMod.h"
#include "models/rm350/Rm350Map.h"
#include "models/rm350/Rm350Transfer.h"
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
    design.screenName = QStringLiteral("Configuration_RM350");
    design.timeOutMs = 3000;
    design.timerRunsFromStart = false;
    design.labelsSelect = {WizardDesign::Option::Download, WizardDesign::Option::DownloadAndSave};
    design.menu = {
        {QStringLiteral("WelcomeLbl"), QStringLiteral("Welcome Screen"), {}},
        {QStringLiteral("OpenConfigLbl"), QStringLiteral("Welcome / Open Configuration"), {0}},
        {QStringLiteral("CommParamsLbl"), QStringLiteral("Communication Parameters"), {}},
        {QStringLiteral("DhComSetLbl"), QStringLiteral("Data Highway Settings"), {kDataHighwayPage}},
        {QStringLiteral("EthComSetLbl"), QStringLiteral("Ethernet Settings"), {kEthernetPage}},
        {QStringLiteral("FinalizeSetLbl"), QStringLiteral("Finalize Settings"), {}},
        {QStringLiteral("ApplySetLbl"), QStringLiteral("Apply Settings"), {kApplyPage}},
    };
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

std::string TextOf(const QLineEdit* box) { return Bytes(box->text()); }

struct Rm350Copy {
    ConfigurationCopy configuration;
    Rm350SettingsRecord settings;
};

const SettingRow& RowOf(const char* control) { return *Rm350Map::Table().Find(control); }

}  // namespace

Configuration_RM350::Configuration_RM350(QWidget* parent) : WizardFrame(Rm350Design(), parent) {
    highwayPage_ = new Rm350DataHighwayPage;
    AddPage(highwayPage_);
    ethernetPage_ = new EthernetPage(Rm350EthernetTops());
    AddPage(ethernetPage_);
    WizardControls::OnChoice(ethernetPage_->DhcpList(), this, [this](const QString& text) { DhcpChosen(text); });
    WizardControls::OnChoice(ethernetPage_->SpeedList(), this,
                             [](const QString& text) { RowOf("EthSpeedLst").coding.write(Bytes(text)); });
    StartWizard();

    std::vector<QWidget*> order = {OpenConfigChk()};
    highwayPage_->AppendTabOrder(order);
    order.insert(order.end(),
                 {ethernetPage_->DhcpList(), ethernetPage_->IpText(), ethernetPage_->SubnetText(),
                  ethernetPage_->GatewayText(), ethernetPage_->SpeedList(), ethernetPage_->SocketTimeoutText()});
    order.insert(order.end(), {DownOpt(), DownSaveOpt(), SaveOpt()});
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // The load: the image is kept (another model's is cleared), the
    // Ethernet settings take their defaults, DH+ applies its defaults.
    ClaimImage(AppState().ModelName);
    Rm350Settings() = Rm350SettingsRecord();
    highwayPage_->NetworkLst()->SelectText(QStringLiteral("DH+"));
    ethernetPage_->DhcpList()->SelectText(QStringLiteral("Disabled"));
    ethernetPage_->SpeedList()->SelectText(QStringLiteral("Auto Detect"));
    ShowEthernetTexts("", "", "", "30");
}

void Configuration_RM350::DhcpChosen(const QString& text) {
    ethernetPage_->ShowAddressFields(text != QStringLiteral("Enabled"));
    RowOf("EthDHCPLst").coding.write(Bytes(text));
}

void Configuration_RM350::ShowEthernetTexts(const std::string& ip, const std::string& subnet,
                                            const std::string& gateway, const std::string& socketTimeout) {
    ethernetPage_->IpText()->setText(Screens::Text(ip));
    ethernetPage_->SubnetText()->setText(Screens::Text(subnet));
    ethernetPage_->GatewayText()->setText(Screens::Text(gateway));
    ethernetPage_->SocketTimeoutText()->setText(Screens::Text(socketTimeout));
}

Rm350Map::EthernetTexts Configuration_RM350::EthernetTextsShown() const {
    return {TextOf(ethernetPage_->IpText()), TextOf(ethernetPage_->SubnetText()), TextOf(ethernetPage_->GatewayText()),
            TextOf(ethernetPage_->SocketTimeoutText())};
}

void Configuration_RM350::Parameter_Setup_TK() { highwayPage_->ShowImage(); }

void Configuration_RM350::Parameter_Setup_RM() {
    const std::vector<std::optional<std::string>> shown = Rm350Map::Table().ShownValues();
    const Rm350SettingsRecord& s = Rm350Settings();
    ShowEthernetTexts(s.ipAddress, s.subnetMask, s.gateway, std::to_string(s.socketTimeout));
    WizardControls::SelectShown(ethernetPage_->SpeedList(), shown[4]);
    WizardControls::SelectShown(ethernetPage_->DhcpList(), shown[3]);
}

void Configuration_RM350::RemoveData(std::string& reply) { Rm350Map::RemoveData(AppState().BlockNumber, reply); }

bool Configuration_RM350::SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) {
    return Rm350Map::SaveFile(modelName, typeText, file);
}

bool Configuration_RM350::OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) {
    return Rm350Map::OpenFile(modelName, typeText, file);
}

std::any Configuration_RM350::CopyData() const { return Rm350Copy{CopyConfiguration(), Rm350Settings()}; }

void Configuration_RM350::RestoreData(const std::any& copy) {
    if (const auto* data = std::any_cast<Rm350Copy>(&copy)) {
        RestoreConfiguration(data->configuration);
        Rm350Settings() = data->settings;
    }
}

// Next leaving the Ethernet page: with DHCP disabled the three addresses
// (their messages), then the socket time-out.
bool Configuration_RM350::MayLeavePage(int16_t page) {
    if (page != kEthernetPage) return true;
    if (Rm350Settings().dhcp == 0 && !Subs::AddressFieldsPass(this)) return false;
    if (const auto refused = Rm350Map::SocketTimeoutCheck(TextOf(ethernetPage_->SocketTimeoutText()))) {
        Seam::Message(*refused, Seam::kErrorTitle, Seam::Icon::Critical);
        return false;
    }
    return true;
}

bool Configuration_RM350::BuildConfiguration() {
    if (const auto refused = Rm350Map::ReadEthernetTexts(EthernetTextsShown())) {
        Seam::Message(*refused, Seam::kErrorTitle, Seam::Icon::Critical);
        return false;
    }
    Rm350Map::SetFixedWords();
    if (!OpenSave::BuildImageText(Rm350Map::kImageWords)) return false;
    Rm350Map::BuildBlock();
    return true;
}

bool Configuration_RM350::DownloadConfiguration() { return Rm350Transfer::Download(*this, DownOpt()->isChecked()); }

void Configuration_RM350::UploadConfiguration() { Rm350Transfer::Upload(*this); }

}  // namespace zorvex
