#pragma once
// A screen for the waits: nothing but its TimeOutTmr, with the interval
// given.
#include <QObject>
#include <QTimer>

#include "app/state/ScreenInterfaces.h"
#include "link/RMComSubs.h"

namespace zorvex::testing {

struct TestScreen : TimedScreen {
    explicit TestScreen(int intervalMs) : timer(RMComSubs::MakeTimeOutTimer(&owner, intervalMs)) {}
    QTimer* TimeOutTmr() override { return timer; }
    QObject owner;
    QTimer* timer;
};

}  // namespace zorvex::testing
