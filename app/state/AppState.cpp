/*
 * Keeps the state in a function-local static, built on first use.
 */
#include "app/state/AppState.h"

namespace zorvex {

AppStateRecord& AppState() {
    static AppStateRecord state;
    return state;
}

void ResetAppState() { AppState() = AppStateRecord{}; }

}  // namespace zorvex
