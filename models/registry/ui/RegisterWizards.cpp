#include "models/registry/ui/RegisterWizards.h"

#include "models/rm350/ui/Configuration_RM350.h"
#include "models/rmhub/ui/Configuration_RMHUB.h"
#include "models/tk210/ui/Configuration_TK210.h"
#include "models/tk230/ui/Configuration_TK230.h"
#include "models/tkcard/ui/Configuration_TKCARD.h"
#include "models/wizard/ModelScreens.h"

namespace zorvex {

// Each model's wizard and its buttons on the product menu (the products
// 600 twips apart from 2520, the RM-HUB's variants in their own view).
void RegisterWizards() {
    RegisterModelScreens(
        {"Configuration_TK210", OpenWizard<Configuration_TK210>, {{"TK210Cmd", Faces::Tk210Face, 4320}}});
    RegisterModelScreens(
        {"Configuration_TK230", OpenWizard<Configuration_TK230>, {{"TK230Cmd", Faces::Tk230Face, 3720}}});
    RegisterModelScreens(
        {"Configuration_TKCARD", OpenWizard<Configuration_TKCARD>, {{"TKCARDCmd", Faces::TkCardFace, 4920}}});
    RegisterModelScreens(
        {"Configuration_RM350", OpenWizard<Configuration_RM350>, {{"RM350Cmd", Faces::Rm350Face, 2520}}});
    RegisterModelScreens({"Configuration_RMHUB",
                          OpenWizard<Configuration_RMHUB>,
                          {{"RMHUBCmd", Faces::RmHubFace, 3120},
                           {"ABEthAsciiDf1ModelCmd", Faces::AbEthernetAsciiDf1Face, 2520},
                           {"ABEthModbusModelCmd", Faces::AbEthernetModbusFace, 3120}}});
}

}  // namespace zorvex
