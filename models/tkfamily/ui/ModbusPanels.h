#pragma once
// The Modbus slave and master panels of the TK wizards, on one spot of a
// protocol page, one shown at a time by the device type: the slave panel
// with the PLC type, the broadcast choice and the broadcast range (start and
// end with their units, shown only with broadcast kBroadcastYes); the master panel
// with the address decoding options. Captions, items and codings are the
// rows of the model's settings table (the TK family's codings of words
// 20-22); the control names differ between the models and are passed in.
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/SettingsTable.h"
#include "models/wizard/WizardControls.h"

class QFrame;
class QRadioButton;
class QWidget;

namespace zorvex {

class DropDownList;
class SettingBindings;

struct ModbusPanelNames {
    QString slaveFrame;
    // The rows' names (their controls' objectNames) in the settings table.
    std::string plcTypeLst, broadcastLst, startLst, endLst;
    QString masterFrame;
    std::string decodingOpts;  // the first option button, which names the row
};

class ModbusPanels {
public:
    struct Hooks {
        // After a PLC type choice: true for kPlc5 and kSlc, false for
        // kPlc3 (TkFamilyMap's codes).
        std::function<void(bool)> showFloatColumn;
        // After a broadcast choice has shown or hidden the range (the TK210
        // moves its specific-address controls).
        std::function<void(bool)> broadcastShown;
    };

    // Builds both panels into `page` at `place`, bound through `bindings`;
    // the master panel's first decoding option is selected.
    ModbusPanels(QWidget* page, SettingBindings& bindings, const ModbusPanelNames& names, WizardControls::Place place,
                 Hooks hooks);

    QFrame* SlaveFrame() const { return slaveFrame_; }
    // A device type choice (its code): kSlave shows the slave panel, any
    // other (or none) the master panel.
    void ShowDeviceType(std::optional<SettingCode> deviceType);

    // In tab order: PLC type, broadcast, start, end; the options.
    std::vector<QWidget*> SlaveTabOrder() const;
    std::vector<QWidget*> MasterTabOrder() const;

private:
    Hooks hooks_;
    QFrame* slaveFrame_ = nullptr;
    QFrame* masterFrame_ = nullptr;
    DropDownList* plcTypeLst_ = nullptr;
    DropDownList* broadcastLst_ = nullptr;
    DropDownList* startLst_ = nullptr;
    DropDownList* endLst_ = nullptr;
    std::vector<QWidget*> rangeControls_;
    std::vector<QRadioButton*> decodingOpts_;
};

}  // namespace zorvex
