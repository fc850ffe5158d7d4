/*
 * Combines two inputs, the last busy state heard from Busy and the number of boxes up, into one
 * wish for the cursor. Each change of either input ends in Update(), which compares the wish with
 * what is on Qt's stack.
 */
#include "app/helpers/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include "app/state/Busy.h"

namespace zorvex::BusyCursor {
namespace {

bool g_installed = false;
bool g_busy = false;
int g_boxes = 0;
bool g_overridden = false;  // the busy cursor is on Qt's override stack

void Update() {
    const bool wanted = g_busy && g_boxes == 0;
    // Override cursors stack, so g_overridden pairs one push with one pop.
    if (wanted && !g_overridden) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        g_overridden = true;
    } else if (!wanted && g_overridden) {
        QGuiApplication::restoreOverrideCursor();
        g_overridden = false;
    }
}

}  // namespace

void Install() {
    if (g_installed) return;
    g_installed = true;
    g_busy = Busy::TransferInProgress();
    Busy::Subscribe([](bool busy) {
        g_busy = busy;
        Update();
    });
    Update();
}

void BoxShown() {
    ++g_boxes;
    Update();
}

void BoxClosed() {
    // A count of -1 would fail the test for 0 in Update() and keep the busy cursor away.
    if (g_boxes > 0) --g_boxes;
    Update();
}

}  // namespace zorvex::BusyCursor
