#include "models/tk210/ui/Tk210Pages.h"

#include <QCheckBox>
#include <QFrame>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

using Screens::Bytes;
using Tk210Map::Setting;
using WizardControls::OnChoice;
using WizardControls::SelectShown;

namespace {

// ---- serial settings ------------------------------------------------------

struct SerialRow {
    const char* suffix;
    const char* caption;
    SerialChannel::Field field;
    const std::vector<std::string>& (*items)();
};
const SerialRow kSerialRows[6] = {
    {"Speed", "Speed", SerialChannel::Field::Speed, &SerialChannel::SpeedTexts},
    {"Parity", "Parity", SerialChannel::Field::Parity, &SerialChannel::ParityTexts},
    {"DataBits", "Data Bits", SerialChannel::Field::DataBits, &SerialChannel::DataBitsTexts},
    {"StopBits", "Stop Bits", SerialChannel::Field::StopBits, &SerialChannel::StopBitsTexts},
    {"Handshaking", "Handshaking", SerialChannel::Field::Handshaking, &SerialChannel::HandshakingTexts},
    {"Connection", "Connection", SerialChannel::Field::Connection, &SerialChannel::ConnectionTexts},
};

// ---- protocol settings ----------------------------------------------------

// The specific-address controls move with the broadcast choice (twips).
constexpr int kSpecificChkLeft = 240;
constexpr int kSpecificLstLeft = 4200;
constexpr int kSpecificChkTopBroadcast = 2280;
constexpr int kSpecificLstTopBroadcast = 2400;
constexpr int kSpecificChkTopAlone = 1200;
constexpr int kSpecificLstTopAlone = 1320;

ModbusPanelNames Tk210PanelNames() {
    ModbusPanelNames n;
    n.slaveFrame = QStringLiteral("ModSlaveFrame");
    n.plcTypeLbl = QStringLiteral("ChbModSlavePlcTypeLbl");
    n.plcTypeLst = QStringLiteral("ChbModSlavePlcTypeLst");
    n.broadcastLbl = QStringLiteral("ChbModSlaveBroadcastEnableLbl");
    n.broadcastLst = QStringLiteral("ChbModSlaveBroadcastEnableLst");
    n.startLbl = QStringLiteral("ChbModSlaveBroadcastStartLbl");
    n.startLst = QStringLiteral("ChbModSlaveBroadcastStartLst");
    n.startUnitsLbl = QStringLiteral("ChbModSlaveBroadcastStartUnitsLbl");
    n.endLbl = QStringLiteral("ChbModSlaveBroadcastEndLbl");
    n.endLst = QStringLiteral("ChbModSlaveBroadcastEndLst");
    n.endUnitsLbl = QStringLiteral("ChbModSlaveBroadcastEndUnitsLbl");
    n.masterFrame = QStringLiteral("ModMasterFrame");
    n.decodingLbl = QStringLiteral("ChbModMasterDDTALbl");
    n.decodingOpts = {QStringLiteral("ChbModMasterNXYYZOpt"), QStringLiteral("ChbModMasterNXYZZOpt"),
                      QStringLiteral("ChbModMasterNYXZZOpt")};
    return n;
}

}  // namespace

Tk210SerialPage::Tk210SerialPage() : WizardPage(QStringLiteral("SerialSettingsFrame")) {
    AddTitle(QStringLiteral("SerialSettingsTitleLbl"), QStringLiteral("Serial Settings"));
    for (int channel = 0; channel < 2; ++channel) {
        const QString prefix = channel == 0 ? QStringLiteral("Cha") : QStringLiteral("Chb");
        const int left = channel == 0 ? 240 : 3720;
        WizardControls::Heading(
            this, prefix + QStringLiteral("SerialSettingsLbl"),
            channel == 0 ? QStringLiteral("CHA - DF1 Serial Settings") : QStringLiteral("CHB - Modbus Serial Settings"),
            {left, 840, 3360, 255});
        for (int r = 0; r < 6; ++r) {
            const SerialRow& row = kSerialRows[r];
            const int top = 1260 + 480 * r;
            const QString name = prefix + QString::fromLatin1(row.suffix);
            DropDownList* list = WizardControls::ListRow(
                this, name + QStringLiteral("Lbl"), QString::fromLatin1(row.caption), name + QStringLiteral("Lst"),
                row.items(), {left, top + 40, 1440, 255}, {left + 1500, top, 1620, 315});
            const SerialChannel::Field field = row.field;
            OnChoice(list, this,
                     [channel, field](const QString& text) { Tk210Map::EncodeSerial(channel, field, Bytes(text)); });
            lists_[static_cast<size_t>(channel)][static_cast<size_t>(r)] = list;
        }
    }
}

void Tk210SerialPage::SelectDefaults() {
    for (auto& lists : lists_) lists[0]->SelectText(QStringLiteral("9600"));
    for (auto& lists : lists_) {
        lists[1]->SelectText(QStringLiteral("None"));
        lists[2]->SelectText(QStringLiteral("8"));
        lists[3]->SelectText(QStringLiteral("1"));
        lists[4]->SelectText(QStringLiteral("None"));
        lists[5]->SelectText(QStringLiteral("RS-232"));
    }
}

void Tk210SerialPage::ShowSettings(const Tk210Map::Settings& settings) {
    const SerialChannel::SerialChannelSettings* channels[2] = {&settings.channelA, &settings.channelB};
    for (size_t channel = 0; channel < 2; ++channel) {
        auto& lists = lists_[channel];
        const auto& c = *channels[channel];
        SelectShown(lists[0], c.speed);
        SelectShown(lists[1], c.parity);
        SelectShown(lists[2], c.dataBits);
        SelectShown(lists[3], c.stopBits);
        SelectShown(lists[4], c.handshaking);
        SelectShown(lists[5], c.connection);
    }
}

void Tk210SerialPage::AppendTabOrder(std::vector<QWidget*>& order) const {
    for (const auto& lists : lists_) order.insert(order.end(), lists.begin(), lists.end());
}

Tk210ProtocolPage::Tk210ProtocolPage(std::function<void(bool)> showFloatColumn)
    : WizardPage(QStringLiteral("ProtocolSettingsFrame")) {
    AddTitle(QStringLiteral("ProtocolSettingsTitleLbl"), QStringLiteral("Protocol Settings"));
    WizardControls::Heading(this, QStringLiteral("ChaProtocolSettingsLbl"),
                            QStringLiteral("CHA - DF1 Protocol Settings"), {240, 720, 6840, 255});
    stationAddrLst_ =
        WizardControls::ListRow(this, QStringLiteral("ChaDf1StationAddrLbl"), QStringLiteral("Station Address"),
                                QStringLiteral("ChaDf1StationAddrLst"), Tk210Map::StationAddressTexts(),
                                {240, 1100, 2400, 255}, {2760, 1060, 1200, 315});
    errorModeLst_ =
        WizardControls::ListRow(this, QStringLiteral("ChaDf1ErrorModeLbl"), QStringLiteral("Error Checking"),
                                QStringLiteral("ChaDf1ErrorModeLst"), Tk210Map::ErrorModeTexts(),
                                {240, 1500, 2400, 255}, {2760, 1460, 1200, 315});
    WizardControls::Heading(this, QStringLiteral("ChbProtocolSettingsLbl"),
                            QStringLiteral("CHB - Modbus Protocol Settings"), {240, 1920, 6840, 255});
    deviceTypeLst_ =
        WizardControls::ListRow(this, QStringLiteral("ChbModDeviceTypeLbl"), QStringLiteral("Modbus Device Type"),
                                QStringLiteral("ChbModDeviceTypeLst"), TkFamilyMap::DeviceTypeTexts(),
                                {240, 2300, 2400, 255}, {2760, 2260, 1200, 315});
    protocolLst_ = WizardControls::ListRow(this, QStringLiteral("ChbModProtocolLbl"), QStringLiteral("Modbus Protocol"),
                                           QStringLiteral("ChbModProtocolLst"), Tk210Map::ModbusProtocolTexts(),
                                           {4200, 2300, 1560, 255}, {5820, 2260, 1200, 315});
    OnChoice(stationAddrLst_, this, [](const QString& t) { Tk210Map::Encode(Setting::StationAddress, Bytes(t)); });
    OnChoice(errorModeLst_, this, [](const QString& t) { Tk210Map::Encode(Setting::ErrorMode, Bytes(t)); });
    OnChoice(protocolLst_, this, [](const QString& t) { Tk210Map::Encode(Setting::ModbusProtocol, Bytes(t)); });
    OnChoice(deviceTypeLst_, this, [this](const QString& t) { DeviceTypeSelected(t); });

    panels_ = std::make_unique<ModbusPanels>(
        this, Tk210PanelNames(), WizardControls::Place{120, 2760, 7080, 2880},
        ModbusPanels::Hooks{std::move(showFloatColumn), [this](bool shown) { BroadcastShown(shown); }});
    BuildSpecificAddress();
}

Tk210ProtocolPage::~Tk210ProtocolPage() = default;

void Tk210ProtocolPage::BuildSpecificAddress() {
    QFrame* panel = panels_->SlaveFrame();
    specificAddrChk_ = WizardControls::Check(panel, QStringLiteral("ChbModSlaveSpecificAddrChk"),
                                             QStringLiteral("Respond to Specific Address"),
                                             {kSpecificChkLeft, kSpecificChkTopAlone, 3840, 255});
    specificAddrLst_ =
        WizardControls::List(panel, QStringLiteral("ChbModSlaveSpecificAddrLst"), Tk210Map::SpecificAddressTexts(),
                             {kSpecificLstLeft, kSpecificLstTopAlone, 1200, 315});
    OnChoice(specificAddrLst_, this, [](const QString& t) { Tk210Map::Encode(Setting::SpecificAddress, Bytes(t)); });
    connect(specificAddrChk_, &QCheckBox::clicked, this, [this](bool checked) { SpecificAddressClicked(checked); });
}

void Tk210ProtocolPage::DeviceTypeSelected(const QString& text) {
    panels_->ShowDeviceType(text);
    Tk210Map::Encode(Setting::DeviceType, Bytes(text));
}

void Tk210ProtocolPage::BroadcastShown(bool shown) {
    specificAddrChk_->move(specificAddrChk_->x(),
                           Subs::TwipsToPixels(shown ? kSpecificChkTopBroadcast : kSpecificChkTopAlone));
    specificAddrLst_->move(specificAddrLst_->x(),
                           Subs::TwipsToPixels(shown ? kSpecificLstTopBroadcast : kSpecificLstTopAlone));
}

void Tk210ProtocolPage::SpecificAddressClicked(bool checked) {
    specificAddrLst_->setVisible(checked);
    Tk210Map::EncodeRespondToSpecificAddress(checked);
}

void Tk210ProtocolPage::SelectDefaults() {
    stationAddrLst_->SelectText(QStringLiteral("1"));
    errorModeLst_->SelectText(QStringLiteral("BCC"));
    deviceTypeLst_->SelectText(QStringLiteral("Slave"));
    protocolLst_->SelectText(QStringLiteral("RTU"));
    panels_->SelectDefaults();
    specificAddrLst_->SelectText(QStringLiteral("1"));
    panels_->ShowDeviceType(QStringLiteral("Slave"));
    specificAddrLst_->hide();
}

void Tk210ProtocolPage::ShowSettings(const Tk210Map::Settings& s) {
    SelectShown(stationAddrLst_, s.stationAddress);
    SelectShown(errorModeLst_, s.errorMode);
    SelectShown(deviceTypeLst_, s.deviceType);
    SelectShown(protocolLst_, s.modbusProtocol);
    panels_->ShowSlaveSettings(s.plcType, s.broadcast, s.broadcastStart, s.broadcastEnd);
    specificAddrChk_->setChecked(s.respondToSpecificAddress);
    SpecificAddressClicked(s.respondToSpecificAddress);
    SelectShown(specificAddrLst_, s.specificAddress);
    panels_->ShowDecodingOption(s.decodingOption);
}

void Tk210ProtocolPage::AppendTabOrder(std::vector<QWidget*>& order) const {
    order.insert(order.end(), {stationAddrLst_, errorModeLst_, deviceTypeLst_});
    const std::vector<QWidget*> slave = panels_->SlaveTabOrder();
    order.insert(order.end(), slave.begin(), slave.end());
    order.insert(order.end(), {specificAddrChk_, specificAddrLst_});
    const std::vector<QWidget*> master = panels_->MasterTabOrder();
    order.insert(order.end(), master.begin(), master.end());
}

bool Tk210ProtocolPage::IsSlave() const { return deviceTypeLst_->Text() == QLatin1String("Slave"); }

bool Tk210ProtocolPage::IsMaster() const { return deviceTypeLst_->Text() == QLatin1String("Master"); }

}  // namespace zorvex
