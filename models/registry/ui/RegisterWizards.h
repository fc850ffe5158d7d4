#pragma once
// Every model's screens entered for the GUI program, from the one list of
// the models (models/registry/ModelList.h): its start calls RegisterModels()
// (the drivers) and then RegisterWizards(), after which the product menu
// shows each model's buttons and the device main menu's Configure opens its
// wizard by the screen name its facts give. Calling it again changes
// nothing.
namespace zorvex {

void RegisterWizards();

}  // namespace zorvex
