#pragma once
// What the TK210's and TK230's drivers share: the Modbus pages from the
// model's table then the 40-slot mapping page, and Finish (the mapping
// page's check where it is passed, the model's fixed words, the image text).
#include "config/SettingsTable.h"
#include "models/driver/ModelDriver.h"

namespace zorvex::TkFamilyDriver {

DriverSettings Shown(const SettingsTable& table, int mappingPage);
bool Finish(void (*setFixedWords)());

}  // namespace zorvex::TkFamilyDriver
