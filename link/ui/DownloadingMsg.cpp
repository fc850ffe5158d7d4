/*
 * Shows a small fixed-size window during a download and moves its bar by a one-second timer, so
 * the bar measures elapsed time and not bytes sent. Starting makes a fresh window; stopping hides
 * it and schedules its deletion. Both are static and share one pointer to the window now open. The
 * last function hands these two calls to ConfigMod as callbacks, so the download code needs no
 * knowledge of the widget.
 */
#include "link/ui/DownloadingMsg.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include "app/helpers/Subs.h"
#include "link/ConfigMod.h"

namespace zorvex {

// A QPointer turns null by itself if the window is destroyed some other way, and StopDownloadTimer
// then just returns.
QPointer<DownloadingMsg> DownloadingMsg::current_;

DownloadingMsg::DownloadingMsg()
    : QWidget(nullptr, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    // The user cannot close it; StopDownloadTimer does. (Withheld before
    // the controls are made, while the window has no children yet.)
    Subs::EnableCloseBox(this, 0);
    setObjectName("DownloadingMsg");
    setWindowTitle("Downloading...");
    Subs::FixSizeTwips(this, 5295, 1695);

    label1_ = new QLabel("Downloading Configuration...", this);
    label1_->setObjectName("Label1");
    QFont bold = label1_->font();
    bold.setBold(true);
    label1_->setFont(bold);
    label1_->adjustSize();
    label1_->move(Subs::TwipsToPixels(480), Subs::TwipsToPixels(240));

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName("ProgressBar");
    progressBar_->setTextVisible(false);
    Subs::PlaceTwips(progressBar_, 480, 840, 4335, 375);
    // A range of 0 to 0 makes Qt draw a busy indicator until StartDownloadTimer sets the real
    // maximum.
    progressBar_->setRange(0, 0);
    progressBar_->setValue(0);

    downloadTmr_ = new QTimer(this);
    downloadTmr_->setObjectName("DownloadTmr");
    downloadTmr_->setTimerType(Qt::PreciseTimer);
    downloadTmr_->setInterval(1000);
    connect(downloadTmr_, &QTimer::timeout, this, [this] { DownloadTmr_Timer(); });

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

void DownloadingMsg::DownloadTmr_Timer() {
    // Steps of the timer's interval towards the maximum, never past it.
    const int step = downloadTmr_->interval();
    // With a maximum of 10500 the bar stops at 10000, since 11000 would pass the end; later ticks
    // change nothing.
    if (progressBar_->maximum() >= progressBar_->value() + step) progressBar_->setValue(progressBar_->value() + step);
}

void DownloadingMsg::StartDownloadTimer(int32_t timeoutMs) {
    StopDownloadTimer();
    auto* dialog = new DownloadingMsg();
    current_ = dialog;
    dialog->show();
    dialog->progressBar_->setMaximum(timeoutMs);
    dialog->progressBar_->setValue(0);
    dialog->downloadTmr_->start();
}

void DownloadingMsg::StopDownloadTimer() {
    DownloadingMsg* dialog = current_;
    if (!dialog) return;
    // Cleared before the deferred deletion, so Current() gives nullptr at once and a new window
    // can be stored while the old one still awaits the event loop.
    current_ = nullptr;
    dialog->downloadTmr_->stop();
    // Its close box is withheld, so it is taken down directly.
    dialog->hide();
    dialog->deleteLater();
}

DownloadingMsg* DownloadingMsg::Current() { return current_; }

void InstallDownloadingMsg() {
    ConfigMod::InstallDownloadDialog({[](int32_t timeoutMs) { DownloadingMsg::StartDownloadTimer(timeoutMs); },
                                      [] { DownloadingMsg::StopDownloadTimer(); }});
}

}  // namespace zorvex
