#pragma once
// The hooks the application installs at start-up.
namespace zorvex {
// Makes EventHook::Yield process pending Qt events.
void InstallEventLoopHook();
}  // namespace zorvex
