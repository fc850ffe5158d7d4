/*
 * Forwards the command line's model lookups to ModelRegistry and holds no state itself.
 */
#include "cli/CliModels.h"

namespace zorvex::Cli {

const std::deque<ModelEntry>& Models() { return ModelRegistry::Drivers(); }

const ModelEntry* FindModel(const std::string& modelName) { return ModelRegistry::Find(modelName); }

// LoadFile hands this to ModelOfConfigFile and relies on it when dereferencing FindModel's result.
bool Configurable(const std::string& modelName) { return FindModel(modelName) != nullptr; }

}  // namespace zorvex::Cli
