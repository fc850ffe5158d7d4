/*
 * Expands the model list twice: first to declare each model's Driver() without its header, then to
 * register what each one returns, in the list's order.
 */
#include "models/registry/RegisterModels.h"

#include "models/driver/ModelDriver.h"
#include "models/registry/ModelList.h"

namespace zorvex {

// Each model's driver, as its folder declares it.
#define ZORVEX_DRIVER_OF(Name) \
    namespace Name##Driver {   \
        ModelDriver Driver();  \
    }
ZORVEX_EACH_MODEL(ZORVEX_DRIVER_OF)
#undef ZORVEX_DRIVER_OF

void RegisterModels() {
#define ZORVEX_REGISTER_DRIVER(Name) ModelRegistry::Register(Name##Driver::Driver());
    ZORVEX_EACH_MODEL(ZORVEX_REGISTER_DRIVER)
#undef ZORVEX_REGISTER_DRIVER
}

}  // namespace zorvex
