#pragma once
// The TK210 driver (models/driver/ModelDriver.h): its opening defaults,
// its settings as the pages show them, its .cfg body, its Finish checks and
// its transfers, over its map. Plain code.
#include "models/driver/ModelDriver.h"

namespace zorvex::Tk210Driver {

ModelDriver Driver();

}  // namespace zorvex::Tk210Driver
