#include "models/tk230/ui/Tk230ModbusPage.h"

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "models/tkfamily/TkFamilyMap.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

using Screens::Bytes;

namespace {

ModbusPanelNames Tk230PanelNames() {
    ModbusPanelNames names;
    names.slaveFrame = QStringLiteral("ModSlaveFrame");
    names.plcTypeLbl = QStringLiteral("PLCTypeLbl");
    names.plcTypeLst = QStringLiteral("PLCTypeLst");
    names.broadcastLbl = QStringLiteral("BroadcastLbl");
    names.broadcastLst = QStringLiteral("BroadcastLst");
    names.startLbl = QStringLiteral("BroadStartLbl");
    names.startLst = QStringLiteral("BroadStartLst");
    names.startUnitsLbl = QStringLiteral("BroadStartUnitsLbl");
    names.endLbl = QStringLiteral("BroadEndLbl");
    names.endLst = QStringLiteral("BroadEndLst");
    names.endUnitsLbl = QStringLiteral("BroadSEndUnitsLbl");
    names.masterFrame = QStringLiteral("ModMasterFrame");
    names.decodingLbl = QStringLiteral("ModMasterDDTALbl");
    names.decodingOpts = {QStringLiteral("NXYYZOpt"), QStringLiteral("NXYZZOpt"), QStringLiteral("NYXZZOpt")};
    return names;
}

}  // namespace

Tk230ModbusPage::Tk230ModbusPage(std::function<void(bool)> showFloatColumn)
    : WizardPage(QStringLiteral("ModSettingsFrame")) {
    AddTitle(QStringLiteral("Label4"), QStringLiteral("Modbus Settings"));
    AddIntro(QStringLiteral("Label1"),
             QStringLiteral("The following settings are used to determine the type of Allan-Bradley processor "
                            "messages will be sent to and f broadcast messages are to be sent to the Allan-Bradley "
                            "network."),
             720);
    deviceTypeLst_ =
        WizardControls::ListRow(this, QStringLiteral("ModDeviceTypeLbl"), QStringLiteral("Modbus Device Type"),
                                QStringLiteral("ModDeviceTypeLst"), TkFamilyMap::DeviceTypeTexts(),
                                {240, 1740, 2400, 255}, {2760, 1700, 1200, 315});
    ModbusPanels::Hooks hooks;
    hooks.showFloatColumn = std::move(showFloatColumn);
    panels_ = std::make_unique<ModbusPanels>(this, Tk230PanelNames(), WizardControls::Place{120, 2280, 7080, 2880},
                                             std::move(hooks));
    WizardControls::OnChoice(deviceTypeLst_, this, [this](const QString& text) {
        panels_->ShowDeviceType(text);
        TkFamilyMap::EncodeDeviceType(Bytes(text));
    });
}

Tk230ModbusPage::~Tk230ModbusPage() = default;

void Tk230ModbusPage::SelectDefaults() {
    deviceTypeLst_->SelectText(QStringLiteral("Slave"));
    panels_->SelectDefaults();
}

void Tk230ModbusPage::ShowSettings(const Tk230Map::Settings& settings) {
    WizardControls::SelectShown(deviceTypeLst_, settings.deviceType);
    panels_->ShowSlaveSettings(settings.plcType, settings.broadcast, settings.broadcastStart, settings.broadcastEnd);
    panels_->ShowDecodingOption(settings.decodingOption);
}

void Tk230ModbusPage::AppendTabOrder(std::vector<QWidget*>& order) const {
    order.push_back(deviceTypeLst_);
    const std::vector<QWidget*> slave = panels_->SlaveTabOrder();
    const std::vector<QWidget*> master = panels_->MasterTabOrder();
    order.insert(order.end(), slave.begin(), slave.end());
    order.insert(order.end(), master.begin(), master.end());
}

bool Tk230ModbusPage::IsMaster() const { return deviceTypeLst_->Text() == QLatin1String("Master"); }

}  // namespace zorvex
