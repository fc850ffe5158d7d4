#include "models/registry/ui/RegisterWizards.h"

#include "models/registry/ModelList.h"
#include "models/wizard/ModelScreens.h"

namespace zorvex {

// Each model's screens, as its ui/ folder declares them.
#define ZORVEX_SCREENS_OF(Name) \
    namespace Name##Screens {   \
        ModelScreens Screens(); \
    }
ZORVEX_EACH_MODEL(ZORVEX_SCREENS_OF)
#undef ZORVEX_SCREENS_OF

void RegisterWizards() {
#define ZORVEX_REGISTER_SCREENS(Name) RegisterModelScreens(Name##Screens::Screens());
    ZORVEX_EACH_MODEL(ZORVEX_REGISTER_SCREENS)
#undef ZORVEX_REGISTER_SCREENS
}

}  // namespace zorvex
