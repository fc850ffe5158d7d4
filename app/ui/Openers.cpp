#include "app/ui/Openers.h"

#include <QWidget>
#include <string>

#include "app/state/ModelFacts.h"
#include "maintenance/ui/DeviceInfo.h"
#include "maintenance/ui/Firmware.h"
#include "maintenance/ui/OfflineMngr.h"
#include "models/wizard/ModelScreens.h"
#include "models/wizard/OneInstance.h"
#include "models/wizard/WizardFrame.h"

namespace zorvex {

namespace {

// The wizard of a model, by the screen name its facts give (the program's
// start has entered every model's, RegisterWizards).
WizardOpener FindWizard(const ModelFacts* facts) { return facts ? FindWizardOpener(facts->wizardScreen) : nullptr; }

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
