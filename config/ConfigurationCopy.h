#pragma once
// A copy of the configuration data the process shares (the parameter image
// with its owner, and the block store), taken before an operation that may
// fail part-way (opening a file, a block upload) and put back when it does,
// so that what a screen holds changes only when the operation succeeds.
#include <array>
#include <string>

#include "config/ParameterImage.h"

namespace zorvex {

struct ConfigurationCopy {
    ParameterImageRecord image;
    std::array<std::string, 256> blockStore;
};

ConfigurationCopy CopyConfiguration();
void RestoreConfiguration(const ConfigurationCopy& copy);

}  // namespace zorvex
