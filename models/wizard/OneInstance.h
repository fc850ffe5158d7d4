#pragma once
// A screen of which there is one instance: opening it again while it is open
// shows the same screen (raised, not reloaded); after it has closed (and
// deleted itself) the next opening builds a fresh one.
#include <QPointer>
#include <QWidget>

namespace zorvex {

template <typename Screen>
Screen* ShowOneInstance(QWidget* owner) {
    static QPointer<Screen> instance;
    if (!instance) instance = new Screen(owner);
    instance->show();
    instance->raise();
    instance->activateWindow();
    return instance;
}

}  // namespace zorvex
