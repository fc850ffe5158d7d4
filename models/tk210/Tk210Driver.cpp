#include "models/tk210/Tk210Driver.h"

#include "config/ParameterImage.h"
#include "link/ConfigMod.h"
#include "models/driver/DriverParts.h"
#include "models/tk210/Tk210Map.h"
#include "models/tkfamily/TkFamilyDriver.h"

namespace zorvex::Tk210Driver {

namespace {

void Open(const std::string&) { ClearImageFor("TK210"); }
const SettingDefaults& Defaults(const std::string&) { return Tk210Map::Defaults(); }
void Prepare(const std::string& variant) {
    Open(variant);
    Tk210Map::Table().WriteDefaults(Tk210Map::Defaults());
}
DriverSettings Shown(const std::string&) { return TkFamilyDriver::Shown(Tk210Map::Table(), Tk210Map::kMappingPage); }
void WriteShown(const std::string&) { Tk210Map::Table().WriteShownValues(); }
bool LeavePage(const std::string&, int page, const BoxTexts& texts) {
    return page != Tk210Map::kMappingPage || TkFamilyDriver::MappingPasses(texts);
}
bool Build(const std::string&, const BoxTexts&) { return TkFamilyDriver::Build(Tk210Map::SetFixedWords); }
bool Finish(const std::string&) { return TkFamilyDriver::Finish(Tk210Map::SetFixedWords); }

}  // namespace

ModelDriver Driver() {
    return {"TK210",
            Prepare,
            Shown,
            WriteShown,
            TkFamilyMap::SaveFile,
            TkFamilyMap::OpenFile,
            Finish,
            nullptr,
            ConfigMod::UploadImage,
            DriverParts::ImageDownload,
            Open,
            Defaults,
            LeavePage,
            Build};
}

}  // namespace zorvex::Tk210Driver
