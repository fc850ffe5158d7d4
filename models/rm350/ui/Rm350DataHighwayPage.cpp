#include "models/rm350/ui/Rm350DataHighwayPage.h"

#include <QLabel>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/state/AppState.h"
#include "config/ParameterImage.h"
#include "models/rm350/Rm350Map.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

using Screens::Bytes;
using Screens::Text;

namespace {
const SettingRow& RowOf(const char* control) { return *Rm350Map::Table().Find(control); }

// The label and list of a table row at `top`.
DropDownList* TableRow(QWidget* page, const char* control, int top) {
    const SettingRow& row = RowOf(control);
    return WizardControls::ListRow(page, Text(row.label), Text(row.caption), Text(row.controls[0]), row.coding.items,
                                   WizardControls::ColumnLabel(top), WizardControls::ColumnControl(top));
}
}  // namespace

Rm350DataHighwayPage::Rm350DataHighwayPage() : WizardPage(QStringLiteral("DhComFrame")) {
    AddTitle(QStringLiteral("DhComTitleLbl"), QStringLiteral("Data Highway Communication Settings"));
    networkLst_ = TableRow(this, "DhNetworkLst", 1560);
    nodeLst_ = TableRow(this, "DhNodeLst", 2040);
    nodeUnitLbl_ = WizardControls::Label(this, Text(RowOf("DhNodeLst").unitsLabel), QString(), {4800, 2080, 1200, 255});
    speedLst_ = TableRow(this, "DhSpeedLst", 2520);
    speedUnitLbl_ =
        WizardControls::Label(this, Text(RowOf("DhSpeedLst").unitsLabel), QString(), {4800, 2560, 1200, 255});

    WizardControls::OnChoice(networkLst_, this, [this](const QString& text) { NetworkChosen(text); });
    for (DropDownList* list : {nodeLst_, speedLst_}) {
        // The object name finds the table row the list was made from. The handler keeps the
        // pointer, so the table must stay in place while the page lives.
        const SettingRow* row = Rm350Map::Table().Find(Bytes(list->objectName()));
        WizardControls::OnChoice(list, this, [row](const QString& text) { row->coding.write(Bytes(text)); });
    }
}

void Rm350DataHighwayPage::FillLists(int32_t type) {
    WizardControls::FillList(nodeLst_, Rm350Map::NodeTexts(type));
    WizardControls::FillList(speedLst_, Rm350Map::SpeedTexts(type));
    nodeUnitLbl_->setText(Text(Rm350Map::NodeUnits(type)));
    speedUnitLbl_->setText(Text(Rm350Map::SpeedUnits(type)));
}

void Rm350DataHighwayPage::NetworkChosen(const QString& text) {
    const int32_t type = RowOf("DhNetworkLst").coding.CodeOf(Bytes(text)).value_or(-1);
    FillLists(type);
    if (!Rm350Map::ChooseNetworkType(type)) return;
    WizardControls::SelectShown(nodeLst_, Rm350Map::NodeText(type, Word(Rm350Map::kNodeWord).low));
    WizardControls::SelectShown(speedLst_, Rm350Map::SpeedText(type, Word(Rm350Map::kSpeedWord).low));
}

void Rm350DataHighwayPage::ShowImage() {
    // Every row decoded before any list is set: setting one writes it back.
    const std::vector<std::optional<std::string>> shown = Rm350Map::Table().ShownValues();
    Rm350Settings().applyNetworkDefaults = 0;
    const int32_t type = Rm350Map::NetworkType();
    // For a known type the selection runs NetworkChosen, which refills the node and speed lists;
    // that is why those two are selected last. Selected earlier, they would lose their selection
    // in the refill.
    if (type == Rm350Map::kDhPlus || type == Rm350Map::kDh485) {
        WizardControls::SelectShown(networkLst_, shown[0]);
    } else {
        // There is no item to choose here, so the lists are refilled directly, which empties them.
        networkLst_->SelectIndex(-1);
        FillLists(type);
    }
    WizardControls::SelectShown(nodeLst_, shown[1]);
    WizardControls::SelectShown(speedLst_, shown[2]);
    Rm350Settings().applyNetworkDefaults = kTrue;
}

void Rm350DataHighwayPage::AppendTabOrder(std::vector<QWidget*>& order) const {
    order.insert(order.end(), {networkLst_, nodeLst_, speedLst_});
}

}  // namespace zorvex
