#include "models/tkfamily/ui/ModbusPanels.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "models/tkfamily/TkFamilyMap.h"

namespace zorvex {

using Screens::Bytes;
using WizardControls::OnChoice;
using WizardControls::SelectShown;

ModbusPanels::ModbusPanels(QWidget* page, const ModbusPanelNames& names, WizardControls::Place place, Hooks hooks)
    : hooks_(std::move(hooks)) {
    slaveFrame_ = WizardControls::Frame(page, names.slaveFrame, place);
    plcTypeLst_ = WizardControls::ListRow(slaveFrame_, names.plcTypeLbl, QStringLiteral("Allen Bradley PLC Type"),
                                          names.plcTypeLst, TkFamilyMap::PlcTypeTexts(), {240, 280, 2400, 255},
                                          {2760, 240, 3600, 315});
    broadcastLst_ = WizardControls::ListRow(slaveFrame_, names.broadcastLbl, QStringLiteral("Broadcast Messages"),
                                            names.broadcastLst, TkFamilyMap::BroadcastTexts(), {240, 680, 2400, 255},
                                            {2760, 640, 1200, 315});
    rangeControls_ = {
        WizardControls::Label(slaveFrame_, names.startLbl, QStringLiteral("Start Address"), {240, 1120, 2400, 255}),
        startLst_ = WizardControls::List(slaveFrame_, names.startLst, TkFamilyMap::BroadcastAddressTexts(),
                                         {2760, 1080, 1200, 315}),
        WizardControls::Label(slaveFrame_, names.startUnitsLbl, QStringLiteral("Octal"), {4080, 1120, 960, 255}),
        WizardControls::Label(slaveFrame_, names.endLbl, QStringLiteral("End Address"), {240, 1600, 2400, 255}),
        endLst_ = WizardControls::List(slaveFrame_, names.endLst, TkFamilyMap::BroadcastAddressTexts(),
                                       {2760, 1560, 1200, 315}),
        WizardControls::Label(slaveFrame_, names.endUnitsLbl, QStringLiteral("Octal"), {4080, 1600, 960, 255}),
    };
    OnChoice(plcTypeLst_, page, [this](const QString& t) {
        TkFamilyMap::EncodePlcType(Bytes(t));
        if (t == QLatin1String("PLC-3"))
            hooks_.showFloatColumn(false);
        else if (t == QLatin1String("PLC-5") || t == QLatin1String("SLC/MicroLogix/ControlLogix"))
            hooks_.showFloatColumn(true);
    });
    OnChoice(broadcastLst_, page, [this](const QString& t) { BroadcastSelected(t); });
    OnChoice(startLst_, page, [](const QString& t) { TkFamilyMap::EncodeBroadcastStart(Bytes(t)); });
    OnChoice(endLst_, page, [](const QString& t) { TkFamilyMap::EncodeBroadcastEnd(Bytes(t)); });

    masterFrame_ = WizardControls::Frame(page, names.masterFrame, place);
    WizardControls::Heading(masterFrame_, names.decodingLbl, QStringLiteral("Destination Data Table Address Decoding"),
                            {240, 240, 6600, 255});
    for (int code = 0; code < 3; ++code) {
        QRadioButton* option =
            WizardControls::Option(masterFrame_, names.decodingOpts[static_cast<size_t>(code)],
                                   Screens::Text(TkFamilyMap::DecodingOptionTexts()[static_cast<size_t>(code)]),
                                   {480, 640 + 400 * code, 4800, 315});
        QObject::connect(option, &QRadioButton::clicked, page, [code] { TkFamilyMap::EncodeDecodingOption(code); });
        decodingOpts_[static_cast<size_t>(code)] = option;
    }
    decodingOpts_[0]->setChecked(true);
}

void ModbusPanels::ShowDeviceType(const QString& deviceType) {
    const bool slave = deviceType == QLatin1String("Slave");
    slaveFrame_->setVisible(slave);
    masterFrame_->setVisible(!slave);
}

void ModbusPanels::BroadcastSelected(const QString& text) {
    const bool yes = text == QLatin1String("Yes");
    for (QWidget* control : rangeControls_) control->setVisible(yes);
    if (hooks_.broadcastShown) hooks_.broadcastShown(yes);
    TkFamilyMap::EncodeBroadcast(Bytes(text));
}

void ModbusPanels::SelectDefaults() {
    plcTypeLst_->SelectText(QStringLiteral("PLC-5"));
    broadcastLst_->SelectText(QStringLiteral("No"));
    startLst_->SelectText(QStringLiteral("0"));
    endLst_->SelectText(QStringLiteral("0"));
}

void ModbusPanels::ShowSlaveSettings(const std::optional<std::string>& plcType, const std::string& broadcast,
                                     const std::string& start, const std::string& end) {
    SelectShown(plcTypeLst_, plcType);
    SelectShown(broadcastLst_, broadcast);
    SelectShown(startLst_, start);
    SelectShown(endLst_, end);
}

void ModbusPanels::ShowDecodingOption(const std::optional<int>& code) {
    if (!code) return;
    decodingOpts_[static_cast<size_t>(*code)]->setChecked(true);
    TkFamilyMap::EncodeDecodingOption(*code);
}

std::vector<QWidget*> ModbusPanels::SlaveTabOrder() const { return {plcTypeLst_, broadcastLst_, startLst_, endLst_}; }

std::vector<QWidget*> ModbusPanels::MasterTabOrder() const { return {decodingOpts_.begin(), decodingOpts_.end()}; }

}  // namespace zorvex
