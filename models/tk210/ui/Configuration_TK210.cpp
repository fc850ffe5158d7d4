#include "models/tk210/ui/Configuration_TK210.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "app/state/UiSeam.h"
#include "config/OpenSave.h"
#include "config/ParameterImage.h"
#include "models/tkfamily/ui/MappingPage.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

using Tk210Map::Setting;
using WizardControls::Indexed;

namespace {

using Tk210Map::kApplyPage;
using Tk210Map::kMappingPage;
using Tk210Map::kProtocolPage;
using Tk210Map::kSerialPage;

// The two slave controls that move with the broadcast choice (twips).
constexpr int kSpecificChkLeft = 240;
constexpr int kSpecificLstLeft = 4200;
constexpr int kSpecificChkTopBroadcast = 2280;
constexpr int kSpecificLstTopBroadcast = 2400;
constexpr int kSpecificChkTopAlone = 1200;
constexpr int kSpecificLstTopAlone = 1320;

using Screens::Bytes;
using Screens::Text;

// A list whose choice goes straight into the image; no selection (a stored
// value no item shows) writes nothing.
template <typename Handler>
void OnChoice(DropDownList* list, QObject* context, Handler handler) {
    QObject::connect(list, &DropDownList::selected, context, [handler](const QString& text) {
        if (!text.isEmpty()) handler(text);
    });
}

void SelectShown(DropDownList* list, const std::string& text) { list->SelectText(Text(text)); }

WizardDesign Tk210Design() {
    WizardDesign design;
    design.screenName = QStringLiteral("Configuration_TK210");
    design.timeOutMs = 15000;
    design.menu = {
        {QStringLiteral("WelcomeLbl"), QStringLiteral("Welcome Screen"), {}},
        {QStringLiteral("OpenConfigLbl"), QStringLiteral("Welcome / Open Configuration"), {0}},
        {QStringLiteral("ModelParamsLbl"), QStringLiteral("Configurable Parameters"), {}},
        {QStringLiteral("SerialSetLbl"), QStringLiteral("Serial Settings"), {kSerialPage}},
        {QStringLiteral("ProtoSetLbl"), QStringLiteral("Protocol Settings"), {kProtocolPage}},
        {QStringLiteral("ModAddrMapLbl"), QStringLiteral("Address Mapping"), {kMappingPage}},
        {QStringLiteral("FinalizeSetLbl"), QStringLiteral("Finalize Settings"), {}},
        {QStringLiteral("ApplySetLbl"), QStringLiteral("Apply Settings"), {kApplyPage}},
    };
    return design;
}

}  // namespace

Configuration_TK210::Configuration_TK210(QWidget* parent) : WizardFrame(Tk210Design(), parent) {
    AddPage(BuildSerialPage());
    AddPage(BuildProtocolPage());
    mappingPage_ = new MappingPage(kPageWidth, kPageHeight);
    AddPage(mappingPage_);
    StartWizard();
    ClearImageFor(AppState().ModelName);
    SelectDefaults();
    SetTabOrder();
    mappingPage_->ShowFloatColumn(true);
}

// ---- Page 1: serial settings ---------------------------------------------

QWidget* Configuration_TK210::BuildSerialPage() {
    QFrame* frame =
        WizardControls::Frame(nullptr, QStringLiteral("SerialSettingsFrame"), {0, 0, kPageWidth, kPageHeight});
    WizardControls::Heading(frame, QStringLiteral("SerialSettingsTitleLbl"), QStringLiteral("Serial Settings"),
                            {240, 240, 6840, 480});
    struct FieldRow {
        const char* suffix;
        const char* caption;
        SerialChannel::Field field;
        const std::vector<std::string>& (*items)();
    };
    const FieldRow rows[6] = {
        {"Speed", "Speed", SerialChannel::Field::Speed, &SerialChannel::SpeedTexts},
        {"Parity", "Parity", SerialChannel::Field::Parity, &SerialChannel::ParityTexts},
        {"DataBits", "Data Bits", SerialChannel::Field::DataBits, &SerialChannel::DataBitsTexts},
        {"StopBits", "Stop Bits", SerialChannel::Field::StopBits, &SerialChannel::StopBitsTexts},
        {"Handshaking", "Handshaking", SerialChannel::Field::Handshaking, &SerialChannel::HandshakingTexts},
        {"Connection", "Connection", SerialChannel::Field::Connection, &SerialChannel::ConnectionTexts},
    };
    for (int channel = 0; channel < 2; ++channel) {
        const QString prefix = channel == 0 ? QStringLiteral("Cha") : QStringLiteral("Chb");
        const int left = channel == 0 ? 240 : 3720;
        WizardControls::Heading(
            frame, prefix + QStringLiteral("SerialSettingsLbl"),
            channel == 0 ? QStringLiteral("CHA - DF1 Serial Settings") : QStringLiteral("CHB - Modbus Serial Settings"),
            {left, 840, 3360, 255});
        auto& lists = channel == 0 ? chaLists_ : chbLists_;
        for (int r = 0; r < 6; ++r) {
            const int top = 1260 + 480 * r;
            WizardControls::Label(frame, prefix + QString::fromLatin1(rows[r].suffix) + QStringLiteral("Lbl"),
                                  QString::fromLatin1(rows[r].caption), {left, top + 40, 1440, 255});
            DropDownList* list =
                WizardControls::List(frame, prefix + QString::fromLatin1(rows[r].suffix) + QStringLiteral("Lst"),
                                     rows[r].items(), {left + 1500, top, 1620, 315});
            const SerialChannel::Field field = rows[r].field;
            OnChoice(list, this,
                     [channel, field](const QString& text) { Tk210Map::EncodeSerial(channel, field, Bytes(text)); });
            lists[static_cast<size_t>(r)] = list;
        }
    }
    return frame;
}

// ---- Page 2: protocol settings -------------------------------------------

QWidget* Configuration_TK210::BuildProtocolPage() {
    QFrame* frame =
        WizardControls::Frame(nullptr, QStringLiteral("ProtocolSettingsFrame"), {0, 0, kPageWidth, kPageHeight});
    WizardControls::Heading(frame, QStringLiteral("ProtocolSettingsTitleLbl"), QStringLiteral("Protocol Settings"),
                            {240, 240, 6840, 480});
    WizardControls::Heading(frame, QStringLiteral("ChaProtocolSettingsLbl"),
                            QStringLiteral("CHA - DF1 Protocol Settings"), {240, 720, 6840, 255});
    WizardControls::Label(frame, QStringLiteral("ChaDf1StationAddrLbl"), QStringLiteral("Station Address"),
                          {240, 1100, 2400, 255});
    stationAddrLst_ = WizardControls::List(frame, QStringLiteral("ChaDf1StationAddrLst"),
                                           Tk210Map::StationAddressTexts(), {2760, 1060, 1200, 315});
    WizardControls::Label(frame, QStringLiteral("ChaDf1ErrorModeLbl"), QStringLiteral("Error Checking"),
                          {240, 1500, 2400, 255});
    errorModeLst_ = WizardControls::List(frame, QStringLiteral("ChaDf1ErrorModeLst"), Tk210Map::ErrorModeTexts(),
                                         {2760, 1460, 1200, 315});
    WizardControls::Heading(frame, QStringLiteral("ChbProtocolSettingsLbl"),
                            QStringLiteral("CHB - Modbus Protocol Settings"), {240, 1920, 6840, 255});
    WizardControls::Label(frame, QStringLiteral("ChbModDeviceTypeLbl"), QStringLiteral("Modbus Device Type"),
                          {240, 2300, 2400, 255});
    deviceTypeLst_ = WizardControls::List(frame, QStringLiteral("ChbModDeviceTypeLst"), TkFamilyMap::DeviceTypeTexts(),
                                          {2760, 2260, 1200, 315});
    WizardControls::Label(frame, QStringLiteral("ChbModProtocolLbl"), QStringLiteral("Modbus Protocol"),
                          {4200, 2300, 1560, 255});
    protocolLst_ = WizardControls::List(frame, QStringLiteral("ChbModProtocolLst"), Tk210Map::ModbusProtocolTexts(),
                                        {5820, 2260, 1200, 315});

    OnChoice(stationAddrLst_, this, [](const QString& t) { Tk210Map::Encode(Setting::StationAddress, Bytes(t)); });
    OnChoice(errorModeLst_, this, [](const QString& t) { Tk210Map::Encode(Setting::ErrorMode, Bytes(t)); });
    OnChoice(protocolLst_, this, [](const QString& t) { Tk210Map::Encode(Setting::ModbusProtocol, Bytes(t)); });
    OnChoice(deviceTypeLst_, this, [this](const QString& t) { DeviceTypeSelected(t); });

    modSlaveFrame_ = BuildSlavePanel(frame);
    modMasterFrame_ = BuildMasterPanel(frame);
    return frame;
}

QWidget* Configuration_TK210::BuildSlavePanel(QWidget* parent) {
    QFrame* panel = WizardControls::Frame(parent, QStringLiteral("ModSlaveFrame"), {120, 2760, 7080, 2880});
    WizardControls::Label(panel, QStringLiteral("ChbModSlavePlcTypeLbl"), QStringLiteral("Allen Bradley PLC Type"),
                          {240, 280, 2400, 255});
    plcTypeLst_ = WizardControls::List(panel, QStringLiteral("ChbModSlavePlcTypeLst"), TkFamilyMap::PlcTypeTexts(),
                                       {2760, 240, 3600, 315});
    WizardControls::Label(panel, QStringLiteral("ChbModSlaveBroadcastEnableLbl"), QStringLiteral("Broadcast Messages"),
                          {240, 680, 2400, 255});
    broadcastEnableLst_ = WizardControls::List(panel, QStringLiteral("ChbModSlaveBroadcastEnableLst"),
                                               TkFamilyMap::BroadcastTexts(), {2760, 640, 1200, 315});
    broadcastRangeControls_ = {
        WizardControls::Label(panel, QStringLiteral("ChbModSlaveBroadcastStartLbl"), QStringLiteral("Start Address"),
                              {240, 1120, 2400, 255}),
        broadcastStartLst_ = WizardControls::List(panel, QStringLiteral("ChbModSlaveBroadcastStartLst"),
                                                  TkFamilyMap::BroadcastAddressTexts(), {2760, 1080, 1200, 315}),
        WizardControls::Label(panel, QStringLiteral("ChbModSlaveBroadcastStartUnitsLbl"), QStringLiteral("Octal"),
                              {4080, 1120, 960, 255}),
        WizardControls::Label(panel, QStringLiteral("ChbModSlaveBroadcastEndLbl"), QStringLiteral("End Address"),
                              {240, 1600, 2400, 255}),
        broadcastEndLst_ = WizardControls::List(panel, QStringLiteral("ChbModSlaveBroadcastEndLst"),
                                                TkFamilyMap::BroadcastAddressTexts(), {2760, 1560, 1200, 315}),
        WizardControls::Label(panel, QStringLiteral("ChbModSlaveBroadcastEndUnitsLbl"), QStringLiteral("Octal"),
                              {4080, 1600, 960, 255}),
    };
    specificAddrChk_ = WizardControls::Check(panel, QStringLiteral("ChbModSlaveSpecificAddrChk"),
                                             QStringLiteral("Respond to Specific Address"),
                                             {kSpecificChkLeft, kSpecificChkTopAlone, 3840, 255});
    specificAddrLst_ =
        WizardControls::List(panel, QStringLiteral("ChbModSlaveSpecificAddrLst"), Tk210Map::SpecificAddressTexts(),
                             {kSpecificLstLeft, kSpecificLstTopAlone, 1200, 315});

    OnChoice(plcTypeLst_, this, [this](const QString& t) { PlcTypeSelected(t); });
    OnChoice(broadcastEnableLst_, this, [this](const QString& t) { BroadcastSelected(t); });
    OnChoice(broadcastStartLst_, this, [](const QString& t) { Tk210Map::Encode(Setting::BroadcastStart, Bytes(t)); });
    OnChoice(broadcastEndLst_, this, [](const QString& t) { Tk210Map::Encode(Setting::BroadcastEnd, Bytes(t)); });
    OnChoice(specificAddrLst_, this, [](const QString& t) { Tk210Map::Encode(Setting::SpecificAddress, Bytes(t)); });
    connect(specificAddrChk_, &QCheckBox::clicked, this, [this](bool checked) { SpecificAddressClicked(checked); });
    return panel;
}

QWidget* Configuration_TK210::BuildMasterPanel(QWidget* parent) {
    QFrame* panel = WizardControls::Frame(parent, QStringLiteral("ModMasterFrame"), {120, 2760, 7080, 2880});
    WizardControls::Heading(panel, QStringLiteral("ChbModMasterDDTALbl"),
                            QStringLiteral("Destination Data Table Address Decoding"), {240, 240, 6600, 255});
    const char* names[3] = {"ChbModMasterNXYYZOpt", "ChbModMasterNXYZZOpt", "ChbModMasterNYXZZOpt"};
    for (int code = 0; code < 3; ++code) {
        QRadioButton* option = WizardControls::Option(
            panel, QString::fromLatin1(names[code]),
            Text(TkFamilyMap::DecodingOptionTexts()[static_cast<size_t>(code)]), {480, 640 + 400 * code, 4800, 315});
        connect(option, &QRadioButton::clicked, this, [code] { TkFamilyMap::EncodeDecodingOption(code); });
        decodingOpts_[static_cast<size_t>(code)] = option;
    }
    decodingOpts_[0]->setChecked(true);
    return panel;
}

void Configuration_TK210::DeviceTypeSelected(const QString& text) {
    const bool slave = text == QLatin1String("Slave");
    modSlaveFrame_->setVisible(slave);
    modMasterFrame_->setVisible(!slave);
    Tk210Map::Encode(Setting::DeviceType, Bytes(text));
}

void Configuration_TK210::PlcTypeSelected(const QString& text) {
    Tk210Map::Encode(Setting::PlcType, Bytes(text));
    if (text == QLatin1String("PLC-3"))
        mappingPage_->ShowFloatColumn(false);
    else if (text == QLatin1String("PLC-5") || text == QLatin1String("SLC/MicroLogix/ControlLogix"))
        mappingPage_->ShowFloatColumn(true);
}

void Configuration_TK210::BroadcastSelected(const QString& text) {
    const bool yes = text == QLatin1String("Yes");
    for (QWidget* control : broadcastRangeControls_) control->setVisible(yes);
    const QRect chk = specificAddrChk_->geometry();
    const QRect lst = specificAddrLst_->geometry();
    specificAddrChk_->move(chk.left(), Subs::TwipsToPixels(yes ? kSpecificChkTopBroadcast : kSpecificChkTopAlone));
    specificAddrLst_->move(lst.left(), Subs::TwipsToPixels(yes ? kSpecificLstTopBroadcast : kSpecificLstTopAlone));
    Tk210Map::Encode(Setting::Broadcast, Bytes(text));
}

void Configuration_TK210::SpecificAddressClicked(bool checked) {
    specificAddrLst_->setVisible(checked);
    Tk210Map::EncodeRespondToSpecificAddress(checked);
}

// ---- Opening, showing the image ------------------------------------------

void Configuration_TK210::SelectDefaults() {
    for (DropDownList* lists : {chaLists_[0], chbLists_[0]}) lists->SelectText(QStringLiteral("9600"));
    for (auto* lists : {&chaLists_, &chbLists_}) {
        (*lists)[1]->SelectText(QStringLiteral("None"));
        (*lists)[2]->SelectText(QStringLiteral("8"));
        (*lists)[3]->SelectText(QStringLiteral("1"));
        (*lists)[4]->SelectText(QStringLiteral("None"));
        (*lists)[5]->SelectText(QStringLiteral("RS-232"));
    }
    stationAddrLst_->SelectText(QStringLiteral("1"));
    errorModeLst_->SelectText(QStringLiteral("BCC"));
    deviceTypeLst_->SelectText(QStringLiteral("Slave"));
    protocolLst_->SelectText(QStringLiteral("RTU"));
    plcTypeLst_->SelectText(QStringLiteral("PLC-5"));
    broadcastEnableLst_->SelectText(QStringLiteral("No"));
    broadcastStartLst_->SelectText(QStringLiteral("0"));
    broadcastEndLst_->SelectText(QStringLiteral("0"));
    specificAddrLst_->SelectText(QStringLiteral("1"));
    modSlaveFrame_->show();
    modMasterFrame_->hide();
    specificAddrLst_->hide();
}

void Configuration_TK210::SetTabOrder() {
    std::vector<QWidget*> order = {OpenConfigChk()};
    order.insert(order.end(), chaLists_.begin(), chaLists_.end());
    order.insert(order.end(), chbLists_.begin(), chbLists_.end());
    order.insert(order.end(), {stationAddrLst_, errorModeLst_, deviceTypeLst_, plcTypeLst_, broadcastEnableLst_,
                               broadcastStartLst_, broadcastEndLst_, specificAddrChk_, specificAddrLst_});
    order.insert(order.end(), decodingOpts_.begin(), decodingOpts_.end());
    mappingPage_->AppendTabOrder(order);
    order.insert(order.end(), {DownOpt(), DownSaveOpt(), SaveOpt()});
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Configuration_TK210::Parameter_Setup_TK() {
    const Tk210Map::Settings s = Tk210Map::Decode();
    const SerialChannel::SerialChannelSettings* channels[2] = {&s.channelA, &s.channelB};
    for (int channel = 0; channel < 2; ++channel) {
        auto& lists = channel == 0 ? chaLists_ : chbLists_;
        const auto& c = *channels[channel];
        if (c.speed) SelectShown(lists[0], *c.speed);
        SelectShown(lists[1], c.parity);
        SelectShown(lists[2], c.dataBits);
        SelectShown(lists[3], c.stopBits);
        SelectShown(lists[4], c.handshaking);
        SelectShown(lists[5], c.connection);
    }
    SelectShown(stationAddrLst_, s.stationAddress);
    SelectShown(errorModeLst_, s.errorMode);
    SelectShown(deviceTypeLst_, s.deviceType);
    SelectShown(protocolLst_, s.modbusProtocol);
    if (s.plcType) SelectShown(plcTypeLst_, *s.plcType);
    SelectShown(broadcastEnableLst_, s.broadcast);
    SelectShown(broadcastStartLst_, s.broadcastStart);
    SelectShown(broadcastEndLst_, s.broadcastEnd);
    specificAddrChk_->setChecked(s.respondToSpecificAddress);
    SpecificAddressClicked(s.respondToSpecificAddress);
    SelectShown(specificAddrLst_, s.specificAddress);
    if (s.decodingOption) {
        decodingOpts_[static_cast<size_t>(*s.decodingOption)]->setChecked(true);
        TkFamilyMap::EncodeDecodingOption(*s.decodingOption);
    }
    mappingPage_->ShowImage(s.mapping);
}

bool Configuration_TK210::SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) {
    return TkFamilyMap::SaveFile(modelName, typeText, file);
}

bool Configuration_TK210::OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) {
    return TkFamilyMap::OpenFile(modelName, typeText, file);
}

// ---- Page rules and Finish ---------------------------------------------

bool Configuration_TK210::IsMaster() const { return deviceTypeLst_->Text() == QLatin1String("Master"); }

bool Configuration_TK210::MayLeavePage(int16_t page) {
    if (page != kMappingPage || deviceTypeLst_->Text() != QLatin1String("Slave")) return true;
    return mappingPage_->CheckEntries();
}

int16_t Configuration_TK210::PageAfter(int16_t page) {
    if (page == kProtocolPage && IsMaster()) return kApplyPage;
    return static_cast<int16_t>(page + 1);
}

int16_t Configuration_TK210::PageBefore(int16_t page) {
    if (page == kApplyPage && IsMaster()) return kProtocolPage;
    return static_cast<int16_t>(page - 1);
}

void Configuration_TK210::PageShown(int16_t page) {
    if (page == kMappingPage) mappingPage_->ShowFrame(0);
}

bool Configuration_TK210::BuildConfiguration() {
    Tk210Map::SetFixedWords();
    if (const auto problem = TkFamilyMap::OversizedMappingMessage()) {
        Seam::Message(*problem, Seam::kErrorTitle, Seam::Icon::Critical);
        return false;
    }
    return OpenSave::BuildImageText(FindModelFacts("TK210")->imageWords);
}

}  // namespace zorvex
