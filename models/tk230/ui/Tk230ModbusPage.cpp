#include "models/tk230/ui/Tk230ModbusPage.h"

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "models/wizard/SettingBindings.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

namespace {

// Only the names set here are the TK230's; the remaining fields keep what ModbusPanelNames starts
// with.
ModbusPanelNames Tk230PanelNames() {
    ModbusPanelNames names;
    names.slaveFrame = QStringLiteral("ModSlaveFrame");
    names.plcTypeLst = "PLCTypeLst";
    names.broadcastLst = "BroadcastLst";
    names.startLst = "BroadStartLst";
    names.endLst = "BroadEndLst";
    names.masterFrame = QStringLiteral("ModMasterFrame");
    names.decodingOpts = "NXYYZOpt";
    return names;
}

}  // namespace

Tk230ModbusPage::Tk230ModbusPage(SettingBindings& bindings, std::function<void(bool)> showFloatColumn)
    : WizardPage(QStringLiteral("ModSettingsFrame")), bindings_(bindings) {
    AddTitle(QStringLiteral("Label4"), QStringLiteral("Modbus Settings"));
    AddIntro(QStringLiteral("Label1"),
             QStringLiteral("The following settings are used to determine the type of Allan-Bradley processor "
                            "messages will be sent to and f broadcast messages are to be sent to the Allan-Bradley "
                            "network."),
             720);
    deviceTypeLst_ = bindings.ListRow(
        this, "ModDeviceTypeLst", {240, 1740, 2400, 255}, {2760, 1700, 1200, 315},
        [this](const QString& text) { panels_->ShowDeviceType(bindings_.CodeOf("ModDeviceTypeLst", text)); });
    ModbusPanels::Hooks hooks;
    hooks.showFloatColumn = std::move(showFloatColumn);
    panels_ = std::make_unique<ModbusPanels>(this, bindings, Tk230PanelNames(),
                                             WizardControls::Place{120, 2280, 7080, 2880}, std::move(hooks));
}

Tk230ModbusPage::~Tk230ModbusPage() = default;

void Tk230ModbusPage::AppendTabOrder(std::vector<QWidget*>& order) const {
    order.push_back(deviceTypeLst_);
    const std::vector<QWidget*> slave = panels_->SlaveTabOrder();
    const std::vector<QWidget*> master = panels_->MasterTabOrder();
    // Both panels join the chain whatever the device type. Qt passes over hidden widgets on Tab,
    // so a change of type needs no new order.
    order.insert(order.end(), slave.begin(), slave.end());
    order.insert(order.end(), master.begin(), master.end());
}

bool Tk230ModbusPage::IsMaster() const { return bindings_.ChosenCode("ModDeviceTypeLst") == TkFamilyMap::kMaster; }

}  // namespace zorvex
