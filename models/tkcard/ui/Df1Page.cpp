/*
 * Builds one list row for each setting in TkcardMap's table and leaves the traffic between lists
 * and image to bindings_. The table supplies the rows and RowTop their places, so a row added to
 * the table needs a place here too.
 */
#include "models/tkcard/ui/Df1Page.h"

#include <map>

#include "app/helpers/Controls.h"
#include "models/tkcard/TkcardMap.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

namespace {

// The rows' places (twips from the page's top): the serial parameters, then
// the DF1 parameters.
int RowTop(const std::string& list) {
    static const std::map<std::string, int> tops = {
        {"Df1SpeedLst", 1200},    {"Df1ParityLst", 1620}, {"Df1DataBitsLst", 2040},     {"Df1StopBitsLst", 2460},
        {"Df1ErrorChkLst", 3360}, {"Df1DupMsgLst", 3780}, {"Df1EmbeddedRespLst", 4200},
    };
    // A list name without a place makes at() throw std::out_of_range while the page is being
    // built.
    return tops.at(list);
}

}  // namespace

Df1Page::Df1Page() : WizardPage(QStringLiteral("Df1ComFrame")), bindings_(TkcardMap::Table()) {
    AddTitle(QStringLiteral("Df1ComTitleLbl"), QStringLiteral("DF1 Communication Settings"));
    WizardControls::Heading(this, QStringLiteral("Df1SerialParamsLbl"), QStringLiteral("Serial Parameters"),
                            {240, 840, 6840, 255});
    WizardControls::Heading(this, QStringLiteral("Df1ProtoParamsLbl"), QStringLiteral("DF1 Parameters"),
                            {240, 3000, 6840, 255});
    for (const SettingRow& row : TkcardMap::Table().rows) {
        const std::string& name = row.controls[0];
        const int top = RowTop(name);
        // The first and last rectangles sit 40 twips below the list's top: 1240 beside Df1SpeedLst
        // at 1200.
        bindings_.ListRow(this, name, {480, top + 40, 2280, 255}, {2880, top, 1440, 315}, {},
                          {4440, top + 40, 960, 255});
    }
}

void Df1Page::ShowImage() { bindings_.Show(); }

}  // namespace zorvex
