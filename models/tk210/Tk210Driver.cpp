/*
 * Fills the TK family's driver template with the TK210's name, map functions and mapping page,
 * then sets its facts.
 */
#include "models/tk210/Tk210Driver.h"

#include "models/tk210/Tk210Map.h"
#include "models/tkfamily/TkFamilyDriver.h"

namespace zorvex::Tk210Driver {

namespace {
// A string literal cannot be a template argument; a static array can.
constexpr char kName[] = "TK210";
}  // namespace

ModelDriver Driver() {
    ModelDriver driver = TkFamilyDriver::Driver<kName, Tk210Map::Table, Tk210Map::Defaults, Tk210Map::SetFixedWords,
                                                Tk210Map::kMappingPage>();
    driver.facts = TkFamilyDriver::Facts("9600", "DMX", "Configuration_TK210");
    return driver;
}

}  // namespace zorvex::Tk210Driver
