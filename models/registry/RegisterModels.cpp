#include "models/registry/RegisterModels.h"

#include "models/driver/ModelDriver.h"
#include "models/rm350/Rm350Driver.h"
#include "models/rmhub/RmHubDriver.h"
#include "models/tk210/Tk210Driver.h"
#include "models/tk230/Tk230Driver.h"
#include "models/tkcard/TkcardDriver.h"

namespace zorvex {

void RegisterModels() {
    // In the product catalogue's order (app/state/ProductCatalogue.h).
    for (ModelDriver (*driver)() :
         {Tk210Driver::Driver, Tk230Driver::Driver, TkcardDriver::Driver, Rm350Driver::Driver, RmHubDriver::Driver})
        ModelRegistry::Register(driver());
}

}  // namespace zorvex
