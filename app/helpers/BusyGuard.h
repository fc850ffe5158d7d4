#pragma once
// BusyGuard: keeps a screen's hands off the port while a transfer waits.
//
// A screen makes one guard and gives it the controls that would start a
// transfer, change the COM port, close or leave the screen, or exit. While
// Busy::TransferInProgress() those controls ignore mouse, keyboard and wheel
// input and are greyed, and the screen's window refuses close requests.
// When the last transfer ends, the controls the guard greyed are enabled
// again; a control whose enabled state the screen changed meanwhile keeps
// the state the screen gave it.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <initializer_list>

namespace zorvex {

class BusyGuard : public QObject {
    Q_OBJECT
public:
    // Becomes a child of `screen`.
    explicit BusyGuard(QWidget* screen);
    ~BusyGuard() override;
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    void Guard(QWidget* control);
    void Guard(std::initializer_list<QWidget*> controls);
    // No longer guards `control` (a screen's Cancel that stays live while
    // its own transfer runs); a control it greyed is enabled again.
    void Release(QWidget* control);

    // Leaves the screen's close requests to the screen itself, which then
    // decides while a transfer waits (a screen whose close box cancels).
    void LetCloseThrough() { closeThrough_ = true; }

    // True while a transfer waits: handlers reached by another way than a
    // guarded control's input check it.
    static bool Blocked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnBusy(bool busy);
    void Grey(QWidget* control);

    QWidget* screen_;
    QList<QPointer<QWidget>> controls_;
    QList<QPointer<QWidget>> greyed_;
    bool changing_ = false;
    bool closeThrough_ = false;
    int subscription_;
};

}  // namespace zorvex
