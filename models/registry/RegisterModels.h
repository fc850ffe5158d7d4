#pragma once
// Every model's driver entered, from the one list of the models
// (ModelList.h): each program calls RegisterModels() at its start
// (zorvex-cli, the fuzz harnesses, the tests), after which the registry
// (models/driver/ModelDriver.h) answers for every model. Calling it again
// changes nothing.
namespace zorvex {

void RegisterModels();

}  // namespace zorvex
