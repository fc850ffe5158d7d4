#pragma once
// The hooks the application installs at start-up.
namespace zorvex {
// Makes EventHook::Yield process pending Qt events and EventHook::Sleep wait
// in the Qt event loop.
void InstallEventLoopHook();
}  // namespace zorvex
