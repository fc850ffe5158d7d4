#pragma once
// What the TK210's and TK230's drivers share: the Modbus pages from the
// model's table then the 40-slot mapping page, the mapping page's check
// over its boxes' texts, the build (the model's fixed words, the image
// text), and Finish (the mapping page's check where it is passed, then the
// build).
#include "app/state/AppState.h"
#include "config/ParameterImage.h"
#include "config/SettingsTable.h"
#include "link/ConfigMod.h"
#include "models/driver/DriverParts.h"
#include "models/driver/ModelDriver.h"
#include "models/tkfamily/TkFamilyMap.h"

namespace zorvex::TkFamilyDriver {

// The facts the TK210 and TK230 share: 224 image words after a 10-byte
// upload header, written with the downloading dialog, the same LEDs.
ModelFacts Facts(const std::string& linkSpeed, const std::string& typeText, const std::string& wizardScreen);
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

// A TK family model's driver over its map: the model `name`, its settings
// table, opening defaults, fixed words and mapping page. It opens on a
// cleared image, held for the model open (AppState's ModelName: a copy
// registered under another name holds it under its own); the mapping
// page's check runs on leaving that page (the wizard says when it is left);
// the .cfg body is the family's, the transfers the image's.
template <const char* name, const SettingsTable& (*table)(), const SettingDefaults& (*defaults)(),
          void (*setFixedWords)(), int mappingPage>
ModelDriver Driver() {
    struct Model {
        static void Open(const std::string&) { ClearImageFor(AppState().ModelName); }
        static const SettingDefaults& Defaults(const std::string&) { return defaults(); }
        static void Prepare(const std::string& variant) {
            Open(variant);
            table().WriteDefaults(defaults());
        }
        static DriverSettings Settings(const std::string&) { return Shown(table(), mappingPage); }
        static void WriteShown(const std::string&) { table().WriteShownValues(); }
        static bool LeavePage(const std::string&, int page, const BoxTexts& texts) {
            return page != mappingPage || MappingPasses(texts);
        }
        static bool BuildOver(const std::string&, const BoxTexts&) { return Build(setFixedWords); }
        static bool FinishOver(const std::string&) { return Finish(setFixedWords); }
    };
    return {name,
            Model::Prepare,
            Model::Settings,
            Model::WriteShown,
            TkFamilyMap::SaveFile,
            TkFamilyMap::OpenFile,
            Model::FinishOver,
            nullptr,
            ConfigMod::UploadImage,
            DriverParts::ImageDownload,
            Model::Open,
            Model::Defaults,
            Model::LeavePage,
            Model::BuildOver};
}

}  // namespace zorvex::TkFamilyDriver
