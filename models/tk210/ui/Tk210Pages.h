#pragma once
// The TK210 wizard's own pages: the serial settings of channels A and B, and
// the protocol settings (DF1 on channel A, Modbus on channel B with the TK
// family's slave and master panels and the TK210's specific-address
// controls). Each page builds its controls, selects its defaults, shows the
// decoded image and writes every choice into the image at once.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "models/tk210/Tk210Map.h"
#include "models/tkfamily/ui/ModbusPanels.h"
#include "models/wizard/WizardPage.h"

class QCheckBox;

namespace zorvex {

class DropDownList;

// SerialSettingsFrame: six labelled lists per channel, Cha... and Chb...
class Tk210SerialPage : public WizardPage {
    Q_OBJECT
public:
    Tk210SerialPage();

    // Both speeds "9600", then per channel parity "None", data bits "8",
    // stop bits "1", handshaking "None", connection "RS-232".
    void SelectDefaults();
    // Channel A's six lists, then channel B's.
    void ShowSettings(const Tk210Map::Settings& settings);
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
    explicit Tk210ProtocolPage(std::function<void(bool)> showFloatColumn);
    ~Tk210ProtocolPage() override;

    // Station "1", error checking "BCC", device type "Slave", protocol "RTU",
    // the slave panel's defaults, specific address "1"; then the slave panel
    // shown and the specific address list hidden.
    void SelectDefaults();
    // In the order: station, error checking, device type, protocol, PLC
    // type, broadcast, start, end, the specific-address box, the specific
    // address, the decoding option.
    void ShowSettings(const Tk210Map::Settings& settings);
    void AppendTabOrder(std::vector<QWidget*>& order) const;

    bool IsSlave() const;
    bool IsMaster() const;

private:
    void BuildSpecificAddress();
    void DeviceTypeSelected(const QString& text);
    void BroadcastShown(bool shown);
    void SpecificAddressClicked(bool checked);

    DropDownList* stationAddrLst_ = nullptr;
    DropDownList* errorModeLst_ = nullptr;
    DropDownList* deviceTypeLst_ = nullptr;
    DropDownList* protocolLst_ = nullptr;
    std::unique_ptr<ModbusPanels> panels_;
    QCheckBox* specificAddrChk_ = nullptr;
    DropDownList* specificAddrLst_ = nullptr;
};

}  // namespace zorvex
