#include "app/ui/Openers.h"

#include <QWidget>
#include <map>
#include <string>

#include "app/state/ModelFacts.h"
#include "maintenance/ui/OfflineMngr.h"
#include "models/tk210/ui/Configuration_TK210.h"
#include "models/wizard/OneInstance.h"

namespace zorvex {

namespace {

// The configuration wizards by their screen names, which the model facts
// give for each model. Each wizard adds its line here when it lands.
using ScreenOpener = void (*)(QWidget* productMenu);
const std::map<std::string, ScreenOpener>& Wizards() {
    static const std::map<std::string, ScreenOpener> wizards = {
        {"Configuration_TK210", [](QWidget* productMenu) { ShowOneInstance<Configuration_TK210>(productMenu); }},
    };
    return wizards;
}

}  // namespace

// No port check is made here; the wizard itself looks at ComPortSelection.
void OpenConfigurationWizard(QWidget* productMenu) {
    const ModelFacts* facts = CurrentModelFacts();
    if (!facts) return;
    const auto wizard = Wizards().find(facts->wizardScreen);
    if (wizard != Wizards().end()) wizard->second(productMenu);
}

void OpenFirmwareUpgrade([[maybe_unused]] QWidget* productMenu) {}

void OpenDeviceInformation([[maybe_unused]] QWidget* productMenu) {}

void OpenOfflineManager(QWidget* productMenu) { ShowOneInstance<OfflineMngr>(productMenu); }

}  // namespace zorvex
