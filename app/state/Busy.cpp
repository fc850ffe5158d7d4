/*
 * Counts nested transfer scopes and notifies subscribers only when the count leaves zero or
 * returns to it.
 */
#include "app/state/Busy.h"

#include <map>

namespace zorvex::Busy {
namespace {
int g_depth = 0;
int g_nextId = 1;
std::map<int, std::function<void(bool)>>& Listeners() {
    static std::map<int, std::function<void(bool)>> listeners;
    return listeners;
}
void Notify(bool busy) {
    auto copy = Listeners();  // a listener may unsubscribe while notified
    // Looks in the live map as well, so a listener removed earlier in this round is not called;
    // one added meanwhile waits for the next change.
    for (auto& [id, fn] : copy)
        if (Listeners().count(id)) fn(busy);
}
}  // namespace

bool TransferInProgress() { return g_depth > 0; }

TransferScope::TransferScope() {
    if (g_depth++ == 0) Notify(true);
}

TransferScope::~TransferScope() {
    if (--g_depth == 0) Notify(false);
}

int Subscribe(std::function<void(bool)> listener) {
    const int id = g_nextId++;
    Listeners()[id] = std::move(listener);
    return id;
}

void Unsubscribe(int id) { Listeners().erase(id); }

}  // namespace zorvex::Busy
