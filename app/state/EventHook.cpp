/*
 * Holds the callback in a function-local static, so that even a call during static initialisation
 * finds it constructed.
 */
#include "app/state/EventHook.h"

#include <utility>

namespace zorvex::EventHook {
namespace {
std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void Install(std::function<void()> yield) { Hook() = std::move(yield); }

void Yield() {
    if (Hook()) Hook()();
}

}  // namespace zorvex::EventHook
