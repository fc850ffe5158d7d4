/*
 * Disables the registered controls while Busy reports a transfer and enables them again
 * afterwards. Busy's callback drives the greying, while the event filter swallows input and drops
 * a control from greyed_ when its enabled state changes by another hand. greyed_ holds just the
 * controls this guard disabled itself, and changing_ marks the guard's own setEnabled calls so
 * that the filter can tell them apart.
 */
#include "app/helpers/BusyGuard.h"

#include <QComboBox>
#include <QEvent>

#include "app/state/Busy.h"

namespace zorvex {

BusyGuard::BusyGuard(QWidget* screen) : QObject(screen), screen_(screen) {
    setObjectName(QStringLiteral("BusyGuard"));
    if (screen_) screen_->installEventFilter(this);
    subscription_ = Busy::Subscribe([this](bool busy) { OnBusy(busy); });
}

// The callback captures this, so it must not outlive the guard.
BusyGuard::~BusyGuard() { Busy::Unsubscribe(subscription_); }

bool BusyGuard::Blocked() { return Busy::TransferInProgress(); }

void BusyGuard::Guard(QWidget* control) {
    if (!control) return;
    controls_.append(control);
    control->installEventFilter(this);
    // A control added during a transfer missed the busy notice, so it is greyed here.
    if (Blocked()) Grey(control);
}

void BusyGuard::Guard(std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) Guard(control);
}

void BusyGuard::Release(QWidget* control) {
    if (!control) return;
    control->removeEventFilter(this);
    controls_.removeAll(QPointer<QWidget>(control));
    if (greyed_.removeAll(QPointer<QWidget>(control)) > 0) {
        changing_ = true;
        control->setEnabled(true);
        changing_ = false;
    }
}

void BusyGuard::Grey(QWidget* control) {
    // The open list is a window of its own, which the filter on the combo box does not cover.
    if (auto* list = qobject_cast<QComboBox*>(control)) list->hidePopup();
    // A control that is already disabled stays out of greyed_, so the end of the transfer does not
    // enable it.
    if (!control->isEnabled()) return;
    changing_ = true;
    control->setEnabled(false);
    changing_ = false;
    greyed_.append(control);
}

void BusyGuard::OnBusy(bool busy) {
    if (busy) {
        for (const auto& control : controls_)
            if (control) Grey(control);
        return;
    }
    // Enabling can run handlers that change greyed_, so the loop walks a copy.
    const auto greyed = greyed_;
    greyed_.clear();
    changing_ = true;
    for (const auto& control : greyed)
        if (control) control->setEnabled(true);
    changing_ = false;
}

bool BusyGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == screen_) {
        if (event->type() == QEvent::Close && Blocked() && !closeThrough_) {
            event->ignore();
            return true;
        }
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return Blocked();
        case QEvent::EnabledChange:
            // The screen itself changed it while busy: its choice stands.
            if (!changing_ && Blocked()) greyed_.removeAll(QPointer<QWidget>(qobject_cast<QWidget*>(watched)));
            return false;
        default:
            return false;
    }
}

}  // namespace zorvex
