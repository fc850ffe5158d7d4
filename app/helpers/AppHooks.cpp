/*
 * Passes the start-up request straight on to EventHook::InstallQtEventLoop().
 */
#include "app/helpers/AppHooks.h"

#include "app/state/EventHook.h"

namespace zorvex {

void InstallEventLoopHook() { EventHook::InstallQtEventLoop(); }

}  // namespace zorvex
