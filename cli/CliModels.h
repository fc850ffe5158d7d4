#pragma once
// What the command line configures: the registered model drivers
// (models/driver/ModelDriver.h). The command line keeps no model knowledge
// of its own; a model is added by registering its driver. Plain code.
#include <deque>
#include <string>

#include "models/driver/ModelDriver.h"

namespace zorvex::Cli {

using Setting = DriverSetting;
using Settings = DriverSettings;
using ModelEntry = ModelDriver;

// The registered drivers (the program's start calls RegisterModels()).
const std::deque<ModelEntry>& Models();
// The driver of a model by its exact name; nullptr for any other.
const ModelEntry* FindModel(const std::string& modelName);
bool Configurable(const std::string& modelName);

}  // namespace zorvex::Cli
