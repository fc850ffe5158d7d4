#pragma once
// The RM-HUB driver (models/driver/ModelDriver.h): its opening defaults,
// its settings as the pages show them, its .cfg body, its Finish checks and
// its transfers, over its map. Plain code.
#include "models/driver/ModelDriver.h"

namespace zorvex::RmHubDriver {

ModelDriver Driver();

}  // namespace zorvex::RmHubDriver
