#include "app/ui/Splash.h"

#include <QMouseEvent>
#include <QTimer>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/AppState.h"
#include "app/state/ProductCatalogue.h"
#include "app/ui/MainMenu.h"
#include "resources/Palette.h"

namespace zorvex {

Splash::Splash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    Subs::FixSizeTwips(this, 7530, 4965);
    Screens::SetBackground(this);

    // A ClickLabel takes its own clicks: only the background closes the splash.
    auto* version = new ClickLabel(this, QStringLiteral("VersionLbl"), Screens::Text(VersionText()));
    Subs::PlaceTwips(version, 360, 4440, 2415, 375);
    Screens::SetTextColour(version, Palette::kLabel);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("SplashTimer"));
    timer_->setInterval(1800);
    connect(timer_, &QTimer::timeout, this, &Splash::Finish);

    AppState().ComPortSelection = "None";
    mainMenu_ = new MainMenu;
    Screens::CentreOnScreen(this);
    timer_->start();
}

void Splash::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Finish();
}

void Splash::Finish() {
    if (finished_) return;
    finished_ = true;
    timer_->stop();
    // The menu is shown before the splash closes, so that the program never
    // finds itself without a window in between.
    if (mainMenu_) mainMenu_->show();
    close();
}

}  // namespace zorvex
