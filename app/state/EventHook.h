#pragma once
// How plain code lets the GUI breathe while it waits on the gateway. The
// serial driver and the waits call Yield() where the program yields to the
// GUI event loop, and Sleep() where a wait has nothing to do until a byte
// arrives, a timer falls due or the user acts. The application (and
// zorvex-cli) install the Qt event loop as both (InstallQtEventLoop); tests
// without a screen install their own or none.
//
// Sleep never spins: with the Qt hook it runs the event loop once, waiting
// for more events, with a QSocketNotifier on the descriptor (readable or
// writable, as asked) and a precise single-shot timer of maxMs, so that it
// returns as soon as the descriptor is ready, any timer of the program fires
// (a wait's TimeOutTmr) or the user acts, and at the latest after maxMs.
// Without a sleep hook it polls the descriptor (or just sleeps) for at most
// a couple of milliseconds, so that a harness whose yield plays the gateway
// still sees its replies at once.
#include <functional>

namespace zorvex::EventHook {

// What a sleeping wait waits for on its descriptor.
enum class Ready { Readable, Writable };

// Installs the yield hook; an empty function removes it. The sleep hook is
// removed with it (Sleep then falls back to its short poll).
void Install(std::function<void()> yield);

// Installs the sleep hook (after Install).
void InstallSleep(std::function<void(int fd, Ready ready, int maxMs)> sleep);

// Installs Qt's event loop as both hooks: Yield processes pending events,
// Sleep waits for the descriptor, a timer or the user, as above. Needs a
// QCoreApplication.
void InstallQtEventLoop();

// One pass of the event loop (or nothing when no hook is installed).
void Yield();

// Sleeps until `fd` is ready (fd < 0: no descriptor is watched), an event
// needs the loop, or maxMs milliseconds passed; runs what woke it. Never
// fails; a negative maxMs counts as 0.
void Sleep(int fd, Ready ready, int maxMs);

}  // namespace zorvex::EventHook
