#include "models/tkcard/ui/Df1Page.h"

#include <QLabel>
#include <map>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "models/tkcard/TkcardMap.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

using Screens::Bytes;
using Screens::Text;

namespace {

// The rows' places (twips from the page's top): the serial parameters, then
// the DF1 parameters.
int RowTop(const std::string& list) {
    static const std::map<std::string, int> tops = {
        {"Df1SpeedLst", 1200},    {"Df1ParityLst", 1620}, {"Df1DataBitsLst", 2040},     {"Df1StopBitsLst", 2460},
        {"Df1ErrorChkLst", 3360}, {"Df1DupMsgLst", 3780}, {"Df1EmbeddedRespLst", 4200},
    };
    return tops.at(list);
}

}  // namespace

Df1Page::Df1Page() : WizardPage(QStringLiteral("Df1ComFrame")) {
    AddTitle(QStringLiteral("Df1ComTitleLbl"), QStringLiteral("DF1 Communication Settings"));
    WizardControls::Heading(this, QStringLiteral("Df1SerialParamsLbl"), QStringLiteral("Serial Parameters"),
                            {240, 840, 6840, 255});
    WizardControls::Heading(this, QStringLiteral("Df1ProtoParamsLbl"), QStringLiteral("DF1 Parameters"),
                            {240, 3000, 6840, 255});
    for (const SettingRow& row : TkcardMap::Table().rows) {
        const int top = RowTop(row.controls[0]);
        DropDownList* list =
            WizardControls::ListRow(this, Text(row.label), Text(row.caption), Text(row.controls[0]), row.coding.items,
                                    {480, top + 40, 2280, 255}, {2880, top, 1440, 315});
        if (!row.unitsLabel.empty())
            WizardControls::Label(this, Text(row.unitsLabel), Text(row.units), {4440, top + 40, 960, 255});
        const auto write = row.coding.write;
        WizardControls::OnChoice(list, this, [write](const QString& text) { write(Bytes(text)); });
        lists_.push_back(list);
    }
}

void Df1Page::SelectDefaults() {
    const std::map<QString, QString> defaults = {
        {"Df1SpeedLst", "9600"},   {"Df1ParityLst", "None"},   {"Df1DataBitsLst", "8"},        {"Df1StopBitsLst", "1"},
        {"Df1ErrorChkLst", "BCC"}, {"Df1DupMsgLst", "Ignore"}, {"Df1EmbeddedRespLst", "None"},
    };
    for (DropDownList* list : lists_) list->SelectText(defaults.at(list->objectName()));
}

void Df1Page::ShowImage() {
    const std::vector<std::optional<std::string>> shown = TkcardMap::Table().ShownValues();
    for (size_t i = 0; i < lists_.size(); ++i)
        if (shown[i]) WizardControls::SelectShown(lists_[i], *shown[i]);
}

}  // namespace zorvex
