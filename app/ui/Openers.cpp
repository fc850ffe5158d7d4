#include "app/ui/Openers.h"

#include <QWidget>

#include "app/state/AppState.h"
#include "maintenance/ui/OfflineMngr.h"
#include "models/tk210/ui/Configuration_TK210.h"
#include "models/wizard/OneInstance.h"

namespace zorvex {

// Each screen adds its line here when it lands. The wizard follows
// ModelName: "RM350" Configuration_RM350, "RM-HUB" Configuration_RMHUB,
// "TK210" Configuration_TK210, "TK230" Configuration_TK230, "TKCARD"
// Configuration_TKCARD. No port check is made here; the wizard itself looks
// at ComPortSelection.

void OpenConfigurationWizard([[maybe_unused]] QWidget* productMenu) {
    [[maybe_unused]] const std::string& model = AppState().ModelName;
    if (model == "TK210") ShowOneInstance<Configuration_TK210>(productMenu);
}

void OpenFirmwareUpgrade([[maybe_unused]] QWidget* productMenu) {}

void OpenDeviceInformation([[maybe_unused]] QWidget* productMenu) {}

void OpenOfflineManager(QWidget* productMenu) { ShowOneInstance<OfflineMngr>(productMenu); }

}  // namespace zorvex
