/*
 * Lays a slave panel and a master panel on the same place and shows one of them by the device
 * type. The constructor binds the rows through SettingBindings and gives two of them handlers: the
 * PLC type passes on whether the floating-point column applies, and the broadcast choice shows or
 * hides the range rows before it tells its hook.
 */
#include "models/tkfamily/ui/ModbusPanels.h"

#include <QFrame>
#include <QRadioButton>

#include "app/helpers/Controls.h"
#include "models/tkfamily/TkFamilyMap.h"
#include "models/wizard/SettingBindings.h"

namespace zorvex {

// The row handlers keep `this` and a reference to `bindings`, so both must stay alive at the same
// address for as long as a handler can run. The row names are copied into the handlers, so `names`
// may go once the constructor returns.
ModbusPanels::ModbusPanels(QWidget* page, SettingBindings& bindings, const ModbusPanelNames& names,
                           WizardControls::Place place, Hooks hooks)
    : hooks_(std::move(hooks)) {
    slaveFrame_ = WizardControls::Frame(page, names.slaveFrame, place);
    plcTypeLst_ = bindings.ListRow(slaveFrame_, names.plcTypeLst, {240, 280, 2400, 255}, {2760, 240, 3600, 315},
                                   [this, &bindings, name = names.plcTypeLst](const QString& t) {
                                       const std::optional<SettingCode> plc = bindings.CodeOf(name, t);
                                       // A text without a code leaves the column as it is.
                                       if (!hooks_.showFloatColumn || !plc) return;
                                       hooks_.showFloatColumn(*plc != TkFamilyMap::kPlc3);
                                   });
    broadcastLst_ = bindings.ListRow(slaveFrame_, names.broadcastLst, {240, 680, 2400, 255}, {2760, 640, 1200, 315},
                                     [this, &bindings, name = names.broadcastLst](const QString& t) {
                                         // An empty optional equals no code, so a text without one
                                         // hides the range, as any choice but kBroadcastYes does.
                                         const bool yes = bindings.CodeOf(name, t) == TkFamilyMap::kBroadcastYes;
                                         for (QWidget* control : rangeControls_) control->setVisible(yes);
                                         if (hooks_.broadcastShown) hooks_.broadcastShown(yes);
                                     });
    startLst_ = bindings.ListRow(slaveFrame_, names.startLst, {240, 1120, 2400, 255}, {2760, 1080, 1200, 315}, {},
                                 {4080, 1120, 960, 255});
    endLst_ = bindings.ListRow(slaveFrame_, names.endLst, {240, 1600, 2400, 255}, {2760, 1560, 1200, 315}, {},
                               {4080, 1600, 960, 255});
    // Collected once both rows exist; a broadcast handler that runs before this finds the list
    // empty and hides nothing.
    rangeControls_ = bindings.RowControls(names.startLst);
    for (QWidget* control : bindings.RowControls(names.endLst)) rangeControls_.push_back(control);

    masterFrame_ = WizardControls::Frame(page, names.masterFrame, place);
    decodingOpts_ = bindings.Options(masterFrame_, names.decodingOpts, {240, 240, 6600, 255},
                                     {{480, 640, 4800, 315}, {480, 1040, 4800, 315}, {480, 1440, 4800, 315}});
    // at(0) throws if the row yields no option buttons.
    decodingOpts_.at(0)->setChecked(true);
}

void ModbusPanels::ShowDeviceType(std::optional<SettingCode> deviceType) {
    // An empty device type compares unequal to kSlave, which brings up the master panel.
    const bool slave = deviceType == TkFamilyMap::kSlave;
    slaveFrame_->setVisible(slave);
    masterFrame_->setVisible(!slave);
}

std::vector<QWidget*> ModbusPanels::SlaveTabOrder() const { return {plcTypeLst_, broadcastLst_, startLst_, endLst_}; }

std::vector<QWidget*> ModbusPanels::MasterTabOrder() const { return {decodingOpts_.begin(), decodingOpts_.end()}; }

}  // namespace zorvex
