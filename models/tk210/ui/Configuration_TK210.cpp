#include "models/tk210/ui/Configuration_TK210.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/UiSeam.h"
#include "config/OpenSave.h"
#include "config/ParameterImage.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

using Tk210Map::MappingField;
using Tk210Map::Setting;
using WizardControls::Indexed;
using WizardControls::Place;

namespace {

constexpr int16_t kSerialPage = 1;
constexpr int16_t kProtocolPage = 2;
constexpr int16_t kMappingPage = 3;
constexpr int16_t kApplyPage = 4;
constexpr int kSlotsPerFrame[3] = {14, 14, 12};

// The two slave controls that move with the broadcast choice (twips).
constexpr int kSpecificChkLeft = 240;
constexpr int kSpecificLstLeft = 3000;
constexpr int kSpecificChkTopBroadcast = 2280;
constexpr int kSpecificLstTopBroadcast = 2400;
constexpr int kSpecificChkTopAlone = 1200;
constexpr int kSpecificLstTopAlone = 1320;

using Screens::Bytes;
using Screens::Text;

// The floating-point box: a stored byte above 1 shows it partly checked; a
// click then checks it (and stores 1), and clicks go on between checked and
// unchecked.
class FloatCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {
        const bool wasChecked = checkState() == Qt::Checked;
        setTristate(false);
        setCheckState(wasChecked ? Qt::Unchecked : Qt::Checked);
    }
};

// A list whose choice goes straight into the image; no selection (a stored
// value no item shows) writes nothing.
template <typename Handler>
void OnChoice(DropDownList* list, QObject* context, Handler handler) {
    QObject::connect(list, &DropDownList::Selected, context, [handler](const QString& text) {
        if (!text.isEmpty()) handler(text);
    });
}

void SelectShown(DropDownList* list, const std::string& text) { list->SelectText(Text(text)); }

WizardDesign Tk210Design() {
    WizardDesign design;
    design.screenName = QStringLiteral("Configuration_TK210");
    design.typeText = Tk210Map::kTypeText;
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
    AddPage(BuildMappingPage());
    StartWizard();
    ClearImage();
    SelectDefaults();
    SetTabOrder();
    ShowFloatColumn(true);
}

// ---- Page 1: serial settings ---------------------------------------------

QWidget* Configuration_TK210::BuildSerialPage() {
    QFrame* frame = WizardControls::Frame(nullptr, QStringLiteral("SerialSettingsFrame"), {0, 0, kPageWidth, kPageHeight});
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
        WizardControls::Heading(frame, prefix + QStringLiteral("SerialSettingsLbl"),
                                channel == 0 ? QStringLiteral("CHA - DF1 Serial Settings")
                                             : QStringLiteral("CHB - Modbus Serial Settings"),
                                {left, 840, 3360, 255});
        auto& lists = channel == 0 ? chaLists_ : chbLists_;
        for (int r = 0; r < 6; ++r) {
            const int top = 1260 + 480 * r;
            WizardControls::Label(frame, prefix + QString::fromLatin1(rows[r].suffix) + QStringLiteral("Lbl"),
                                  QString::fromLatin1(rows[r].caption), {left, top + 40, 1440, 255});
            DropDownList* list = WizardControls::List(
                frame, prefix + QString::fromLatin1(rows[r].suffix) + QStringLiteral("Lst"), rows[r].items(),
                {left + 1500, top, 1620, 315});
            const SerialChannel::Field field = rows[r].field;
            OnChoice(list, this, [channel, field](const QString& text) {
                Tk210Map::EncodeSerial(channel, field, Bytes(text));
            });
            lists[static_cast<size_t>(r)] = list;
        }
    }
    return frame;
}

// ---- Page 2: protocol settings -------------------------------------------

QWidget* Configuration_TK210::BuildProtocolPage() {
    QFrame* frame = WizardControls::Frame(nullptr, QStringLiteral("ProtocolSettingsFrame"), {0, 0, kPageWidth, kPageHeight});
    WizardControls::Heading(frame, QStringLiteral("ProtocolSettingsTitleLbl"), QStringLiteral("Protocol Settings"),
                            {240, 240, 6840, 480});
    WizardControls::Heading(frame, QStringLiteral("ChaProtocolSettingsLbl"), QStringLiteral("CHA - DF1 Protocol Settings"),
                            {240, 720, 6840, 255});
    WizardControls::Label(frame, QStringLiteral("ChaDf1StationAddrLbl"), QStringLiteral("Station Address"),
                          {240, 1100, 2400, 255});
    stationAddrLst_ = WizardControls::List(frame, QStringLiteral("ChaDf1StationAddrLst"), Tk210Map::StationAddressTexts(),
                                           {2760, 1060, 1200, 315});
    WizardControls::Label(frame, QStringLiteral("ChaDf1ErrorModeLbl"), QStringLiteral("Error Checking"),
                          {240, 1500, 2400, 255});
    errorModeLst_ = WizardControls::List(frame, QStringLiteral("ChaDf1ErrorModeLst"), Tk210Map::ErrorModeTexts(),
                                         {2760, 1460, 1200, 315});
    WizardControls::Heading(frame, QStringLiteral("ChbProtocolSettingsLbl"),
                            QStringLiteral("CHB - Modbus Protocol Settings"), {240, 1920, 6840, 255});
    WizardControls::Label(frame, QStringLiteral("ChbModDeviceTypeLbl"), QStringLiteral("Modbus Device Type"),
                          {240, 2300, 2400, 255});
    deviceTypeLst_ = WizardControls::List(frame, QStringLiteral("ChbModDeviceTypeLst"), Tk210Map::DeviceTypeTexts(),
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
    plcTypeLst_ = WizardControls::List(panel, QStringLiteral("ChbModSlavePlcTypeLst"), Tk210Map::PlcTypeTexts(),
                                       {2760, 240, 3600, 315});
    WizardControls::Label(panel, QStringLiteral("ChbModSlaveBroadcastEnableLbl"), QStringLiteral("Broadcast Messages"),
                          {240, 680, 2400, 255});
    broadcastEnableLst_ = WizardControls::List(panel, QStringLiteral("ChbModSlaveBroadcastEnableLst"),
                                               Tk210Map::BroadcastTexts(), {2760, 640, 1200, 315});
    broadcastRangeControls_ = {
        WizardControls::Label(panel, QStringLiteral("ChbModSlaveBroadcastStartLbl"), QStringLiteral("Start Address"),
                              {240, 1120, 2400, 255}),
        broadcastStartLst_ = WizardControls::List(panel, QStringLiteral("ChbModSlaveBroadcastStartLst"),
                                                  Tk210Map::BroadcastAddressTexts(), {2760, 1080, 1200, 315}),
        WizardControls::Label(panel, QStringLiteral("ChbModSlaveBroadcastStartUnitsLbl"), QStringLiteral("Octal"),
                              {4080, 1120, 960, 255}),
        WizardControls::Label(panel, QStringLiteral("ChbModSlaveBroadcastEndLbl"), QStringLiteral("End Address"),
                              {240, 1600, 2400, 255}),
        broadcastEndLst_ = WizardControls::List(panel, QStringLiteral("ChbModSlaveBroadcastEndLst"),
                                                Tk210Map::BroadcastAddressTexts(), {2760, 1560, 1200, 315}),
        WizardControls::Label(panel, QStringLiteral("ChbModSlaveBroadcastEndUnitsLbl"), QStringLiteral("Octal"),
                              {4080, 1600, 960, 255}),
    };
    specificAddrChk_ = WizardControls::Check(panel, QStringLiteral("ChbModSlaveSpecificAddrChk"),
                                             QStringLiteral("Respond to Specific Address"),
                                             {kSpecificChkLeft, kSpecificChkTopAlone, 2640, 255});
    specificAddrLst_ = WizardControls::List(panel, QStringLiteral("ChbModSlaveSpecificAddrLst"),
                                            Tk210Map::SpecificAddressTexts(),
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
            Text(Tk210Map::DecodingOptionTexts()[static_cast<size_t>(code)]), {480, 640 + 400 * code, 4800, 315});
        connect(option, &QRadioButton::clicked, this, [code] { Tk210Map::EncodeDecodingOption(code); });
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
    if (text == QLatin1String("PLC-3")) ShowFloatColumn(false);
    else if (text == QLatin1String("PLC-5") || text == QLatin1String("SLC/MicroLogix/ControlLogix"))
        ShowFloatColumn(true);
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

// ---- Page 3: address mapping ---------------------------------------------

QWidget* Configuration_TK210::BuildMappingPage() {
    auto* page = new QWidget;
    int slot = 0;
    for (int k = 0; k < 3; ++k) {
        QFrame* frame = WizardControls::Frame(page, Indexed("MappingFrame", k), {0, 0, kPageWidth, kPageHeight});
        mappingFrames_[static_cast<size_t>(k)] = frame;
        WizardControls::Heading(frame, Indexed("MappingTitleLbl", k), QStringLiteral("Address Mapping"),
                                {240, 120, 6840, 360});
        WizardControls::Text(frame, Indexed("MappingLbl", k),
                             QStringLiteral("The following mapping table is used for mapping Modbus Registers and "
                                            "Coils to Allan-Bradley Datafiles."),
                             {240, 480, 6840, 480});
        auto centred = [](QLabel* label) {
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
        };
        centred(WizardControls::Label(frame, Indexed("SlotLbl", k), QStringLiteral("Slot"), {240, 1140, 600, 255}));
        centred(WizardControls::Label(frame, Indexed("ModStartLbl", k), QStringLiteral("Modbus Start Address"),
                                      {960, 1000, 1320, 480}));
        centred(WizardControls::Label(frame, Indexed("ModEndLbl", k), QStringLiteral("Modbus End Address"),
                                      {2400, 1000, 1320, 480}));
        centred(WizardControls::Label(frame, Indexed("ABDatafileLbl", k), QStringLiteral("Allan-Bradley Datafile"),
                                      {3840, 960, 2280, 255}));
        centred(WizardControls::Label(frame, Indexed("ABFileLbl", k), QStringLiteral("File"), {3840, 1220, 1080, 255}));
        centred(WizardControls::Label(frame, Indexed("ABWordLbl", k), QStringLiteral("Word"), {5040, 1220, 1080, 255}));
        QLabel* floatLbl = WizardControls::Label(frame, Indexed("FloatLbl", k), QStringLiteral("Floating Point"),
                                                 {6180, 1000, 1020, 480});
        centred(floatLbl);
        floatLbls_[static_cast<size_t>(k)] = floatLbl;

        for (int row = 0; row < kSlotsPerFrame[k]; ++row, ++slot) {
            const int top = 1560 + 270 * row;
            QLabel* number = WizardControls::Label(frame, Indexed("SlotNumLbl", slot), QString::number(slot + 1),
                                                   {240, top, 600, 255});
            number->setAlignment(Qt::AlignCenter);
            const char* names[4] = {"ModStartTxt", "ModEndTxt", "ABFileTxt", "ABWordTxt"};
            const Place places[4] = {{960, top, 1320, 255}, {2400, top, 1320, 255}, {3840, top, 1080, 255},
                                     {5040, top, 1080, 255}};
            for (int f = 0; f < Tk210Map::kMappingFieldCount; ++f) {
                QLineEdit* box = WizardControls::CentredText(frame, Indexed(names[f], slot), places[f]);
                const auto field = static_cast<MappingField>(f);
                connect(box, &QLineEdit::textChanged, this, [this, slot, field] { MappingTextChanged(slot, field); });
                slotTexts_[static_cast<size_t>(slot)][static_cast<size_t>(f)] = box;
            }
            auto* floatChk = new FloatCheckBox(frame);
            floatChk->setObjectName(Indexed("FloatChk", slot));
            Subs::PlaceTwips(floatChk, 6600, top, 255, 255);
            connect(floatChk, &QCheckBox::clicked, this,
                    [slot](bool checked) { Tk210Map::EncodeFloat(slot, checked ? 1 : 0); });
            floatChks_[static_cast<size_t>(slot)] = floatChk;
        }
        if (k > 0) {
            auto* back = new QPushButton(QStringLiteral("<--- Previous 14 Slots"), frame);
            back->setObjectName(Indexed("BackMappingCmd", k));
            Subs::PlaceTwips(back, 240, 5400, 2280, 330);
            connect(back, &QPushButton::clicked, this, [this, k] { ShowMappingFrame(k - 1); });
            mappingButtons_.push_back(back);
        }
        if (k < 2) {
            auto* next = new QPushButton(k == 0 ? QStringLiteral("Next 14 Slots --->") : QStringLiteral("Next 12 Slots --->"),
                                         frame);
            next->setObjectName(Indexed("NextMappingCmd", k));
            Subs::PlaceTwips(next, 4800, 5400, 2280, 330);
            connect(next, &QPushButton::clicked, this, [this, k] { ShowMappingFrame(k + 1); });
            mappingButtons_.push_back(next);
        }
    }
    ShowMappingFrame(0);
    return page;
}

void Configuration_TK210::ShowMappingFrame(int index) {
    for (int k = 0; k < 3; ++k) mappingFrames_[static_cast<size_t>(k)]->setVisible(k == index);
}

void Configuration_TK210::MappingTextChanged(int slot, MappingField field) {
    // While an image is being shown the words already hold what the boxes
    // show; they keep the stored value exactly.
    if (showingImage_) return;
    QLineEdit* box = slotTexts_[static_cast<size_t>(slot)][static_cast<size_t>(field)];
    // A number beyond 32 bits empties the box, which stores 0.
    if (!Tk210Map::EncodeMapping(slot, field, Bytes(box->text()))) box->clear();
}

void Configuration_TK210::ShowFloatColumn(bool show) {
    for (QLabel* label : floatLbls_) label->setVisible(show);
    for (QCheckBox* box : floatChks_) box->setVisible(show);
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
    size_t button = 0;
    for (int slot = 0; slot < Tk210Map::kSlotCount; ++slot) {
        if (slot == 14) order.push_back(mappingButtons_[button++]);        // NextMappingCmd(0)
        if (slot == 28) {
            order.push_back(mappingButtons_[button++]);  // BackMappingCmd(1)
            order.push_back(mappingButtons_[button++]);  // NextMappingCmd(1)
        }
        const auto& boxes = slotTexts_[static_cast<size_t>(slot)];
        order.insert(order.end(), boxes.begin(), boxes.end());
        order.push_back(floatChks_[static_cast<size_t>(slot)]);
    }
    order.push_back(mappingButtons_[button]);  // BackMappingCmd(2)
    order.insert(order.end(), {DownOpt(), DownSaveOpt(), SaveOpt()});
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Configuration_TK210::ShowSlot(int slot, const Tk210Map::SlotDisplay& shown) {
    for (int f = 0; f < Tk210Map::kMappingFieldCount; ++f) {
        const auto& text = shown.fields[static_cast<size_t>(f)];
        if (text) slotTexts_[static_cast<size_t>(slot)][static_cast<size_t>(f)]->setText(Text(*text));
    }
    QCheckBox* box = floatChks_[static_cast<size_t>(slot)];
    if (shown.floatValue == 0 || shown.floatValue == 1) {
        box->setTristate(false);
        box->setChecked(shown.floatValue == 1);
    } else {
        // A stored byte no box state shows; the image keeps it until a click.
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    }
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
        Tk210Map::EncodeDecodingOption(*s.decodingOption);
    }
    showingImage_ = true;
    for (int slot = 0; slot < Tk210Map::kSlotCount; ++slot) ShowSlot(slot, s.mapping[static_cast<size_t>(slot)]);
    showingImage_ = false;
}

bool Configuration_TK210::SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) {
    return Tk210Map::SaveFile(modelName, typeText, file);
}

bool Configuration_TK210::OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) {
    return Tk210Map::OpenFile(modelName, typeText, file);
}

// ---- Page rules and Finish ---------------------------------------------

bool Configuration_TK210::IsMaster() const { return deviceTypeLst_->Text() == QLatin1String("Master"); }

bool Configuration_TK210::MayLeavePage(int16_t page) {
    if (page != kMappingPage || deviceTypeLst_->Text() != QLatin1String("Slave")) return true;
    std::vector<Tk210Map::SlotTexts> table(Tk210Map::kSlotCount);
    for (int slot = 0; slot < Tk210Map::kSlotCount; ++slot)
        for (int f = 0; f < Tk210Map::kMappingFieldCount; ++f)
            table[static_cast<size_t>(slot)][static_cast<size_t>(f)] =
                Bytes(slotTexts_[static_cast<size_t>(slot)][static_cast<size_t>(f)]->text());
    const Tk210Map::MappingCheck result = Tk210Map::CheckMapping(table);
    if (result == Tk210Map::MappingCheck::Passed) return true;
    Seam::Message(Tk210Map::MappingCheckMessage(result), "Error!", Seam::Icon::Critical);
    return false;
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
    if (page == kMappingPage) ShowMappingFrame(0);
}

bool Configuration_TK210::BuildConfiguration() {
    Tk210Map::SetFixedWords();
    if (const auto problem = Tk210Map::OversizedMappingMessage()) {
        Seam::Message(*problem, "Error!", Seam::Icon::Critical);
        return false;
    }
    return OpenSave::BuildImageText(Tk210Map::kImageWordCount);
}

}  // namespace zorvex
