#pragma once
// The screens the device main menu opens. Each opens its screen on top of
// the menu (`productMenu`), which stays open behind it.
#include <string>

class QWidget;

namespace zorvex {

// ConfigureCmd: the configuration wizard of ModelName. With a `file`, the
// wizard opens it at once as its welcome page's open path would.
void OpenConfigurationWizard(QWidget* productMenu, const std::string& file = std::string());
// Whether the model has a configuration wizard in this program.
bool HasConfigurationWizard(const std::string& modelName);
// UpgradeCmd: the firmware upgrade screen, its NextCmd showing "Next".
void OpenFirmwareUpgrade(QWidget* productMenu);
// DeviceInfoCmd: the device information screen; its loading queries the
// gateway, and when TransferFailed is then set it is closed unseen.
void OpenDeviceInformation(QWidget* productMenu);
// OfflineCmd: the Offline Manager.
void OpenOfflineManager(QWidget* productMenu);

}  // namespace zorvex
