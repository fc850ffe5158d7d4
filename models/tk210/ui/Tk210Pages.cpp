/*
 * Lays out the TK210's serial and protocol pages, creating the setting controls through
 * SettingBindings from the names in the map's table. The serial page is a plain grid, while the
 * protocol page reacts to choices: the device type goes to the shared Modbus panels, and these
 * call back when the broadcast controls appear or go. That callback moves the specific-address
 * check box and list, which sit inside the slave panel. The panels must therefore exist before
 * those two controls, and the controls before the callback first runs.
 */
#include "models/tk210/ui/Tk210Pages.h"

#include <QCheckBox>
#include <QFrame>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "models/tk210/Tk210Map.h"
#include "models/wizard/SettingBindings.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

namespace {

constexpr const char* kSerialFrame = "SerialSettingsFrame";

// ---- protocol settings ----------------------------------------------------

// The specific-address controls move with the broadcast choice (twips).
constexpr int kSpecificChkLeft = 240;
constexpr int kSpecificLstLeft = 4200;
// Both controls drop by 1080 twips when the broadcast controls show (1200 to 2280, 1320 to 2400),
// so the list stays 120 below the check box's top.
constexpr int kSpecificChkTopBroadcast = 2280;
constexpr int kSpecificLstTopBroadcast = 2400;
constexpr int kSpecificChkTopAlone = 1200;
constexpr int kSpecificLstTopAlone = 1320;

// These names must match the rows of Tk210Map's table; a control renamed there has to be renamed
// here too.
ModbusPanelNames Tk210PanelNames() {
    ModbusPanelNames n;
    n.slaveFrame = QStringLiteral("ModSlaveFrame");
    n.plcTypeLst = "ChbModSlavePlcTypeLst";
    n.broadcastLst = "ChbModSlaveBroadcastEnableLst";
    n.startLst = "ChbModSlaveBroadcastStartLst";
    n.endLst = "ChbModSlaveBroadcastEndLst";
    n.masterFrame = QStringLiteral("ModMasterFrame");
    // Only the first of the decoding row's three option buttons is given.
    n.decodingOpts = "ChbModMasterNXYYZOpt";
    return n;
}

}  // namespace

Tk210SerialPage::Tk210SerialPage(SettingBindings& bindings) : WizardPage(QString::fromLatin1(kSerialFrame)) {
    AddTitle(QStringLiteral("SerialSettingsTitleLbl"), QStringLiteral("Serial Settings"));
    // The table's serial rows: channel A's six lists, then channel B's.
    std::vector<const SettingRow*> rows;
    // Keeps the table's order, on which the index below relies; the pointers stay valid because
    // the table is static.
    for (const SettingRow& row : Tk210Map::Table().rows)
        if (row.frame == kSerialFrame) rows.push_back(&row);
    for (size_t channel = 0; channel < 2; ++channel) {
        const int left = channel == 0 ? 240 : 3720;
        WizardControls::Heading(
            this, channel == 0 ? QStringLiteral("ChaSerialSettingsLbl") : QStringLiteral("ChbSerialSettingsLbl"),
            channel == 0 ? QStringLiteral("CHA - DF1 Serial Settings") : QStringLiteral("CHB - Modbus Serial Settings"),
            {left, 840, 3360, 255});
        for (size_t r = 0; r < 6; ++r) {
            // Rows are 480 twips apart. For channel B's data bits (channel 1, r 2) the row index
            // is 8, the top 1260 + 960 = 2220, and the list's left 3720 + 1500 = 5220.
            const int top = 1260 + 480 * static_cast<int>(r);
            // With fewer than twelve serial rows, at() throws instead of reading past the end.
            lists_[channel][r] = bindings.ListRow(this, rows.at(channel * 6 + r)->controls.at(0),
                                                  {left, top + 40, 1440, 255}, {left + 1500, top, 1620, 315});
        }
    }
}

void Tk210SerialPage::AppendTabOrder(std::vector<QWidget*>& order) const {
    for (const auto& lists : lists_) order.insert(order.end(), lists.begin(), lists.end());
}

Tk210ProtocolPage::Tk210ProtocolPage(SettingBindings& bindings, std::function<void(bool)> showFloatColumn)
    : WizardPage(QStringLiteral("ProtocolSettingsFrame")), bindings_(bindings) {
    AddTitle(QStringLiteral("ProtocolSettingsTitleLbl"), QStringLiteral("Protocol Settings"));
    WizardControls::Heading(this, QStringLiteral("ChaProtocolSettingsLbl"),
                            QStringLiteral("CHA - DF1 Protocol Settings"), {240, 720, 6840, 255});
    stationAddrLst_ = bindings.ListRow(this, "ChaDf1StationAddrLst", {240, 1100, 2400, 255}, {2760, 1060, 1200, 315});
    errorModeLst_ = bindings.ListRow(this, "ChaDf1ErrorModeLst", {240, 1500, 2400, 255}, {2760, 1460, 1200, 315});
    WizardControls::Heading(this, QStringLiteral("ChbProtocolSettingsLbl"),
                            QStringLiteral("CHB - Modbus Protocol Settings"), {240, 1920, 6840, 255});
    // The callback uses panels_, which is created further down, so it must not run before that. It
    // turns the chosen text into a code, so the panels do not depend on the wording.
    deviceTypeLst_ = bindings.ListRow(
        this, "ChbModDeviceTypeLst", {240, 2300, 2400, 255}, {2760, 2260, 1200, 315},
        [this](const QString& t) { panels_->ShowDeviceType(bindings_.CodeOf("ChbModDeviceTypeLst", t)); });
    protocolLst_ = bindings.ListRow(this, "ChbModProtocolLst", {4200, 2300, 1560, 255}, {5820, 2260, 1200, 315});

    // showFloatColumn is moved into the hooks and must not be used in this constructor afterwards.
    panels_ = std::make_unique<ModbusPanels>(
        this, bindings, Tk210PanelNames(), WizardControls::Place{120, 2760, 7080, 2880},
        ModbusPanels::Hooks{std::move(showFloatColumn), [this](bool shown) { BroadcastShown(shown); }});
    BuildSpecificAddress(bindings);
}

Tk210ProtocolPage::~Tk210ProtocolPage() = default;

void Tk210ProtocolPage::BuildSpecificAddress(SettingBindings& bindings) {
    QFrame* panel = panels_->SlaveFrame();
    // As children of the slave frame, both controls disappear with it when it is hidden. The
    // callback uses specificAddrLst_, set by the next statement, so the box must not be toggled in
    // between.
    specificAddrChk_ =
        bindings.Check(panel, "ChbModSlaveSpecificAddrChk", {kSpecificChkLeft, kSpecificChkTopAlone, 3840, 255},
                       [this](bool checked) { specificAddrLst_->setVisible(checked); });
    // The label's place is left empty because this row has neither label nor caption.
    specificAddrLst_ =
        bindings.ListRow(panel, "ChbModSlaveSpecificAddrLst", {}, {kSpecificLstLeft, kSpecificLstTopAlone, 1200, 315});
}

void Tk210ProtocolPage::BroadcastShown(bool shown) {
    // Only the height changes: x() is already in pixels and is passed back as it is, while the new
    // top is converted from twips.
    specificAddrChk_->move(specificAddrChk_->x(),
                           Subs::TwipsToPixels(shown ? kSpecificChkTopBroadcast : kSpecificChkTopAlone));
    specificAddrLst_->move(specificAddrLst_->x(),
                           Subs::TwipsToPixels(shown ? kSpecificLstTopBroadcast : kSpecificLstTopAlone));
}

void Tk210ProtocolPage::HideSpecificAddress() { specificAddrLst_->hide(); }

void Tk210ProtocolPage::AppendTabOrder(std::vector<QWidget*>& order) const {
    order.insert(order.end(), {stationAddrLst_, errorModeLst_, deviceTypeLst_});
    // Slave and master controls share one chain; Qt's Tab key skips hidden widgets, so only the
    // visible panel's controls are reached.
    const std::vector<QWidget*> slave = panels_->SlaveTabOrder();
    order.insert(order.end(), slave.begin(), slave.end());
    order.insert(order.end(), {specificAddrChk_, specificAddrLst_});
    const std::vector<QWidget*> master = panels_->MasterTabOrder();
    order.insert(order.end(), master.begin(), master.end());
}

// Not the opposite of IsMaster: with nothing selected both are false, and the wizard's mapping
// check, which asks for a slave, is then skipped.
bool Tk210ProtocolPage::IsSlave() const { return bindings_.ChosenCode("ChbModDeviceTypeLst") == TkFamilyMap::kSlave; }

bool Tk210ProtocolPage::IsMaster() const { return bindings_.ChosenCode("ChbModDeviceTypeLst") == TkFamilyMap::kMaster; }

}  // namespace zorvex
