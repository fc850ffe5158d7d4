#pragma once
// The TK230 wizard's Modbus settings page, ModSettingsFrame: the device type
// and below it the TK family's slave and master panels under the TK230's
// names (PLCTypeLst, BroadcastLst, BroadStartLst, BroadEndLst, NXYYZOpt ...).
// The broadcast choice shows or hides the range and moves nothing. The
// controls are built from and bound to the TK230 map's settings table
// (through the wizard's bindings); each choice goes into the image at once.
#include <functional>
#include <memory>
#include <vector>

#include "models/tk230/Tk230Map.h"
#include "models/tkfamily/ui/ModbusPanels.h"
#include "models/wizard/WizardPage.h"

namespace zorvex {

class DropDownList;
class SettingBindings;

class Tk230ModbusPage : public WizardPage {
    Q_OBJECT
public:
    // `showFloatColumn` runs after a PLC type choice (the mapping page's
    // floating-point column).
    Tk230ModbusPage(SettingBindings& bindings, std::function<void(bool)> showFloatColumn);
    ~Tk230ModbusPage() override;

    // Device type, PLC type, broadcast, start, end, the three options.
    void AppendTabOrder(std::vector<QWidget*>& order) const;

    // The device type list's choice is kMaster (its code).
    bool IsMaster() const;

private:
    const SettingBindings& bindings_;
    DropDownList* deviceTypeLst_ = nullptr;
    std::unique_ptr<ModbusPanels> panels_;
};

}  // namespace zorvex
