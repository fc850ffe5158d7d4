/*
 * Connects EventHook to Qt's event queue, so a yield also delivers user input.
 */
#include "app/helpers/AppHooks.h"

#include <QCoreApplication>

#include "app/state/EventHook.h"

namespace zorvex {

void InstallEventLoopHook() {
    EventHook::Install([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
}

}  // namespace zorvex
