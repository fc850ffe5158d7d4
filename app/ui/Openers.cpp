#include "app/ui/Openers.h"

#include <QWidget>
#include <map>
#include <string>

#include "app/state/ModelFacts.h"
#include "maintenance/ui/DeviceInfo.h"
#include "maintenance/ui/Firmware.h"
#include "maintenance/ui/OfflineMngr.h"
#include "models/rm350/ui/Configuration_RM350.h"
#include "models/rmhub/ui/Configuration_RMHUB.h"
#include "models/tk210/ui/Configuration_TK210.h"
#include "models/tk230/ui/Configuration_TK230.h"
#include "models/tkcard/ui/Configuration_TKCARD.h"
#include "models/wizard/OneInstance.h"
#include "models/wizard/WizardFrame.h"

namespace zorvex {

namespace {

// The configuration wizards by their screen names, which the model facts
// give for each model. Each wizard adds its line here when it lands.
using WizardOpener = WizardFrame* (*)(QWidget* productMenu);
const std::map<std::string, WizardOpener>& Wizards() {
    static const std::map<std::string, WizardOpener> wizards = {
        {"Configuration_RM350",
         [](QWidget* productMenu) -> WizardFrame* { return ShowOneInstance<Configuration_RM350>(productMenu); }},
        {"Configuration_TK210",
         [](QWidget* productMenu) -> WizardFrame* { return ShowOneInstance<Configuration_TK210>(productMenu); }},
        {"Configuration_TK230",
         [](QWidget* productMenu) -> WizardFrame* { return ShowOneInstance<Configuration_TK230>(productMenu); }},
        {"Configuration_TKCARD",
         [](QWidget* productMenu) -> WizardFrame* { return ShowOneInstance<Configuration_TKCARD>(productMenu); }},
        {"Configuration_RMHUB",
         [](QWidget* productMenu) -> WizardFrame* { return ShowOneInstance<Configuration_RMHUB>(productMenu); }},
    };
    return wizards;
}

WizardOpener FindWizard(const ModelFacts* facts) {
    if (!facts) return nullptr;
    const auto wizard = Wizards().find(facts->wizardScreen);
    return wizard != Wizards().end() ? wizard->second : nullptr;
}

}  // namespace

// No port check is made here; the wizard itself looks at ComPortSelection.
void OpenConfigurationWizard(QWidget* productMenu, const std::string& file) {
    const WizardOpener open = FindWizard(CurrentModelFacts());
    if (!open) return;
    WizardFrame* wizard = open(productMenu);
    if (!file.empty()) wizard->OpenChosenFile(file);
}

bool HasConfigurationWizard(const std::string& modelName) { return FindWizard(FindModelFacts(modelName)) != nullptr; }

// Opening shows page 0, where NextCmd has its released "Next" face.
void OpenFirmwareUpgrade(QWidget* productMenu) { ShowOneInstance<Firmware>(productMenu); }

void OpenDeviceInformation(QWidget* productMenu) { DeviceInfo::Open(productMenu); }

void OpenOfflineManager(QWidget* productMenu) { ShowOneInstance<OfflineMngr>(productMenu); }

}  // namespace zorvex
