#pragma once
// The screens the device main menu opens. Each opens its screen on top of
// the menu (`productMenu`), which stays open behind it.
class QWidget;

namespace zorvex {

// ConfigureCmd: the configuration wizard of ModelName.
void OpenConfigurationWizard(QWidget* productMenu);
// UpgradeCmd: the firmware upgrade screen, its NextCmd showing "Next".
void OpenFirmwareUpgrade(QWidget* productMenu);
// DeviceInfoCmd: the device information screen; its loading queries the
// gateway, and when TransferFailed is then set it is closed unseen.
void OpenDeviceInformation(QWidget* productMenu);
// OfflineCmd: the Offline Manager.
void OpenOfflineManager(QWidget* productMenu);

}  // namespace zorvex
