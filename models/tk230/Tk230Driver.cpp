#include "models/tk230/Tk230Driver.h"

#include "config/ParameterImage.h"
#include "link/ConfigMod.h"
#include "models/driver/DriverParts.h"
#include "models/tk230/Tk230Map.h"
#include "models/tkfamily/TkFamilyDriver.h"

namespace zorvex::Tk230Driver {

namespace {

// Every default is 0: the cleared image is the default image.
void Prepare(const std::string&) { ClearImageFor("TK230"); }
DriverSettings Shown(const std::string&) { return TkFamilyDriver::Shown(Tk230Map::Table(), Tk230Map::kMappingPage); }
void WriteShown(const std::string&) { Tk230Map::Table().WriteShownValues(); }
bool Finish(const std::string&) { return TkFamilyDriver::Finish(Tk230Map::SetFixedWords); }

}  // namespace

ModelDriver Driver() {
    return {"TK230",           Prepare, Shown,   WriteShown,           TkFamilyMap::SaveFile,
            TkFamilyMap::OpenFile, Finish, nullptr, ConfigMod::UploadImage, DriverParts::ImageDownload};
}

}  // namespace zorvex::Tk230Driver
