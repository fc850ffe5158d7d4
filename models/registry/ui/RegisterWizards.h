#pragma once
// The GUI program's one place that names every model's wizard: its start
// calls RegisterModels() (the drivers) and then RegisterWizards(), after
// which the device main menu's Configure opens each model's wizard by the
// screen name its facts give. Calling it again changes nothing.
namespace zorvex {

void RegisterWizards();

}  // namespace zorvex
