#pragma once
// The TK210 wizard's own pages: the serial settings of channels A and B, and
// the protocol settings (DF1 on channel A, Modbus on channel B with the TK
// family's slave and master panels and the TK210's specific-address
// controls). Each page builds its controls from the rows of the TK210's
// settings table (Tk210Map::Table()) through the wizard's bindings, which
// write every choice into the image at once and show the image; the page
// adds its headings, its defaults and what a choice shows or moves.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "models/tkfamily/ui/ModbusPanels.h"
#include "models/wizard/WizardPage.h"

class QCheckBox;

namespace zorvex {

class DropDownList;
class SettingBindings;

// SerialSettingsFrame: six labelled lists per channel, Cha... and Chb...
class Tk210SerialPage : public WizardPage {
    Q_OBJECT
public:
    explicit Tk210SerialPage(SettingBindings& bindings);

    // Channel A's lists, then channel B's, in the order of the rows.
    void AppendTabOrder(std::vector<QWidget*>& order) const;

private:
    std::array<std::array<DropDownList*, 6>, 2> lists_{};
};

// ProtocolSettingsFrame: station address and error checking, device type and
// Modbus protocol, then the slave and master panels.
class Tk210ProtocolPage : public WizardPage {
    Q_OBJECT
public:
    // `showFloatColumn` runs after a PLC type choice (the mapping page's
    // floating-point column).
    Tk210ProtocolPage(SettingBindings& bindings, std::function<void(bool)> showFloatColumn);
    ~Tk210ProtocolPage() override;

    // After the opening defaults (Tk210Map::Defaults): the specific address
    // list hidden.
    void HideSpecificAddress();
    void AppendTabOrder(std::vector<QWidget*>& order) const;

    // The device type list's choice (its code; neither with no selection).
    bool IsSlave() const;
    bool IsMaster() const;

private:
    void BuildSpecificAddress(SettingBindings& bindings);
    void BroadcastShown(bool shown);

    const SettingBindings& bindings_;
    DropDownList* stationAddrLst_ = nullptr;
    DropDownList* errorModeLst_ = nullptr;
    DropDownList* deviceTypeLst_ = nullptr;
    DropDownList* protocolLst_ = nullptr;
    std::unique_ptr<ModbusPanels> panels_;
    QCheckBox* specificAddrChk_ = nullptr;
    DropDownList* specificAddrLst_ = nullptr;
};

}  // namespace zorvex
