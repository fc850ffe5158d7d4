/*
 * A restore replaces the whole image and all 256 blocks, discarding any change made since the
 * copy.
 */
#include "config/ConfigurationCopy.h"

#include "app/state/AppState.h"

namespace zorvex {

ConfigurationCopy CopyConfiguration() { return {ParameterImage(), AppState().BlockStore}; }

void RestoreConfiguration(const ConfigurationCopy& copy) {
    ParameterImage() = copy.image;
    AppState().BlockStore = copy.blockStore;
}

}  // namespace zorvex
