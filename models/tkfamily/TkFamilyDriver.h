#pragma once
// What the TK210's and TK230's drivers share: the Modbus pages from the
// model's table then the 40-slot mapping page, the mapping page's check
// over its boxes' texts, the build (the model's fixed words, the image
// text), and Finish (the mapping page's check where it is passed, then the
// build).
#include "config/SettingsTable.h"
#include "models/driver/ModelDriver.h"

namespace zorvex::TkFamilyDriver {

DriverSettings Shown(const SettingsTable& table, int mappingPage);
// The mapping page's check over the texts of its boxes (ModStartTxt(0) ...,
// TkFamilyMap::MappingBoxName): false after "Missing Entry Detected" or
// "Invalid Entry Detected" ("Error!", critical icon).
bool MappingPasses(const BoxTexts& texts);
// The texts the mapping boxes show for the image (a box the decoding leaves
// alone is empty).
BoxTexts MappingTexts();
bool Build(void (*setFixedWords)());
bool Finish(void (*setFixedWords)());

}  // namespace zorvex::TkFamilyDriver
