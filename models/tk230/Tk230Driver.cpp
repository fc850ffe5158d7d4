#include "models/tk230/Tk230Driver.h"

#include "config/ParameterImage.h"
#include "link/ConfigMod.h"
#include "models/driver/DriverParts.h"
#include "models/tk230/Tk230Map.h"
#include "models/tkfamily/TkFamilyDriver.h"

namespace zorvex::Tk230Driver {

namespace {

void Open(const std::string&) { ClearImageFor("TK230"); }
const SettingDefaults& Defaults(const std::string&) { return Tk230Map::Defaults(); }
void Prepare(const std::string& variant) {
    Open(variant);
    Tk230Map::Table().WriteDefaults(Tk230Map::Defaults());
}
DriverSettings Shown(const std::string&) { return TkFamilyDriver::Shown(Tk230Map::Table(), Tk230Map::kMappingPage); }
void WriteShown(const std::string&) { Tk230Map::Table().WriteShownValues(); }
// The mapping page's check runs on leaving it whatever the device type.
bool LeavePage(const std::string&, int page, const BoxTexts& texts) {
    return page != Tk230Map::kMappingPage || TkFamilyDriver::MappingPasses(texts);
}
bool Build(const std::string&, const BoxTexts&) { return TkFamilyDriver::Build(Tk230Map::SetFixedWords); }
bool Finish(const std::string&) { return TkFamilyDriver::Finish(Tk230Map::SetFixedWords); }

}  // namespace

ModelDriver Driver() {
    return {"TK230",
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

}  // namespace zorvex::Tk230Driver
