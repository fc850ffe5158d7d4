#include "models/tk230/Tk230Driver.h"

#include "models/tk230/Tk230Map.h"
#include "models/tkfamily/TkFamilyDriver.h"

namespace zorvex::Tk230Driver {

namespace {
constexpr char kName[] = "TK230";
}  // namespace

// The TK230's wizard runs the mapping page's check on leaving the page
// whatever the device type.
ModelDriver Driver() {
    ModelDriver driver = TkFamilyDriver::Driver<kName, Tk230Map::Table, Tk230Map::Defaults, Tk230Map::SetFixedWords,
                                                Tk230Map::kMappingPage>();
    driver.facts = TkFamilyDriver::Facts("19200", "Modbus", "Configuration_TK230");
    return driver;
}

}  // namespace zorvex::Tk230Driver
