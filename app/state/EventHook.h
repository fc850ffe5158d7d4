#pragma once
// How plain code lets the GUI breathe while it waits on the gateway. The
// serial driver and the waits call Yield() where the program yields to the
// GUI event loop; the application installs a hook that processes pending
// events (timers, repaint, clicks). Tests without a screen install their own
// or none (then Yield does nothing).
#include <functional>

namespace zorvex::EventHook {

// Installs the yield hook; an empty function removes it.
void Install(std::function<void()> yield);

// One pass of the event loop (or nothing when no hook is installed).
void Yield();

}  // namespace zorvex::EventHook
