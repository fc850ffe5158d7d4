#include "cli/CliModels.h"

#include "models/registry/RegisterModels.h"

namespace zorvex::Cli {

namespace {
void EnsureRegistered() {
    static const bool registered = [] {
        RegisterModels();
        return true;
    }();
    (void)registered;
}
}  // namespace

const std::vector<ModelEntry>& Models() {
    EnsureRegistered();
    return ModelRegistry::Drivers();
}

const ModelEntry* FindModel(const std::string& modelName) {
    EnsureRegistered();
    return ModelRegistry::Find(modelName);
}

bool Configurable(const std::string& modelName) { return FindModel(modelName) != nullptr; }

}  // namespace zorvex::Cli
