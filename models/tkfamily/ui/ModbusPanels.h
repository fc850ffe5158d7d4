#pragma once
// The Modbus slave and master panels of the TK wizards, on one spot of a
// protocol page, one shown at a time by the device type: the slave panel
// with the PLC type, the broadcast choice and the broadcast range (start and
// end with their "Octal" units, shown only with broadcast "Yes"); the master
// panel with the three address decoding options. The list items and codings
// are the TK family's (words 20-22, models/tkfamily/TkFamilyMap.h); the
// control names differ between the models and are passed in.
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/wizard/WizardControls.h"

class QFrame;
class QRadioButton;
class QWidget;

namespace zorvex {

class DropDownList;

struct ModbusPanelNames {
    QString slaveFrame;
    QString plcTypeLbl, plcTypeLst;
    QString broadcastLbl, broadcastLst;
    QString startLbl, startLst, startUnitsLbl;
    QString endLbl, endLst, endUnitsLbl;
    QString masterFrame;
    QString decodingLbl;
    std::array<QString, 3> decodingOpts;  // codes 0, 1, 2
};

class ModbusPanels {
public:
    struct Hooks {
        // After a PLC type choice: true for "PLC-5" and
        // "SLC/MicroLogix/ControlLogix", false for "PLC-3".
        std::function<void(bool)> showFloatColumn;
        // After a broadcast choice has shown or hidden the range, before it
        // is encoded (the TK210 moves its specific-address controls).
        std::function<void(bool)> broadcastShown;
    };

    // Builds both panels into `page` at `place`; the master panel's first
    // decoding option is selected.
    ModbusPanels(QWidget* page, const ModbusPanelNames& names, WizardControls::Place place, Hooks hooks);

    QFrame* SlaveFrame() const { return slaveFrame_; }
    // A device type choice: "Slave" shows the slave panel, any other the
    // master panel.
    void ShowDeviceType(const QString& deviceType);

    // The slave panel's defaults: "PLC-5", broadcast "No", range "0" to "0".
    void SelectDefaults();
    // Shows the slave settings (a PLC type without a value is left as it was).
    void ShowSlaveSettings(const std::optional<std::string>& plcType, const std::string& broadcast,
                           const std::string& start, const std::string& end);
    // Selects the decoding option `code` and encodes it (nothing without a value).
    void ShowDecodingOption(const std::optional<int>& code);

    // In tab order: PLC type, broadcast, start, end; the three options.
    std::vector<QWidget*> SlaveTabOrder() const;
    std::vector<QWidget*> MasterTabOrder() const;

private:
    void BroadcastSelected(const QString& text);

    Hooks hooks_;
    QFrame* slaveFrame_ = nullptr;
    QFrame* masterFrame_ = nullptr;
    DropDownList* plcTypeLst_ = nullptr;
    DropDownList* broadcastLst_ = nullptr;
    DropDownList* startLst_ = nullptr;
    DropDownList* endLst_ = nullptr;
    std::vector<QWidget*> rangeControls_;
    std::array<QRadioButton*, 3> decodingOpts_{};
};

}  // namespace zorvex
