#pragma once
// Splash: the start-up screen. It sets ComPortSelection to "None", creates
// the product menu hidden, and after 1800 ms (SplashTimer) or a click on its
// background closes and shows the product menu; whichever comes first wins.
#include <QPointer>
#include <QWidget>

class QTimer;

namespace zorvex {

class MainMenu;

class Splash : public QWidget {
    Q_OBJECT
public:
    Splash();

protected:
    void mousePressEvent(class QMouseEvent* event) override;

private:
    void Finish();

    QTimer* timer_;
    QPointer<MainMenu> mainMenu_;
    bool finished_ = false;
};

}  // namespace zorvex
