#include "models/tk210/Tk210Driver.h"

#include "config/ParameterImage.h"
#include "link/ConfigMod.h"
#include "models/driver/DriverParts.h"
#include "models/tk210/Tk210Map.h"
#include "models/tkfamily/TkFamilyDriver.h"

namespace zorvex::Tk210Driver {

namespace {

void Prepare(const std::string&) {
    ClearImageFor("TK210");
    Tk210Map::LoadDefaultImage();
}
DriverSettings Shown(const std::string&) { return TkFamilyDriver::Shown(Tk210Map::Table(), Tk210Map::kMappingPage); }
void WriteShown(const std::string&) { Tk210Map::Table().WriteShownValues(); }
bool Finish(const std::string&) { return TkFamilyDriver::Finish(Tk210Map::SetFixedWords); }

}  // namespace

ModelDriver Driver() {
    return {"TK210",           Prepare, Shown,   WriteShown,           TkFamilyMap::SaveFile,
            TkFamilyMap::OpenFile, Finish, nullptr, ConfigMod::UploadImage, DriverParts::ImageDownload};
}

}  // namespace zorvex::Tk210Driver
