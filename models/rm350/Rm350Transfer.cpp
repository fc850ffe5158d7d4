#include "models/rm350/Rm350Transfer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "app/state/AppState.h"
#include "app/state/Busy.h"
#include "app/state/ScreenInterfaces.h"
#include "link/ConfigMod.h"

namespace zorvex::Rm350Transfer {

void Pause(TransferScreen& screen) {
    QTimer* timer = screen.TimeOutTmr();
    timer->stop();
    timer->setInterval(kPauseMs);
    // The flag is cleared before the timer starts, so a time-out left from an earlier wait cannot
    // end this one at once.
    AppState().TimedOut = kFalse;
    timer->start();
    while (AppState().TimedOut == kFalse) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    timer->stop();
}

bool Download(TransferScreen& screen, bool pauseBeforeImage) {
    Busy::TransferScope busy;
    if (!IsTrue(ConfigMod::DownloadBlocks(screen))) return false;
    ConfigMod::SendSingleCommand();
    if (pauseBeforeImage) Pause(screen);
    return IsTrue(ConfigMod::DownloadImage(screen));
}

void Upload(TransferScreen& screen) {
    Busy::TransferScope busy;
    ConfigMod::UploadBlocks(screen);
    const bool blocksFailed = AppState().TransferFailed != kFalse;
    ConfigMod::SendSingleCommand();
    Pause(screen);
    // One failed upload, one message: after the block part's, the image
    // part fails quietly. Either part failing fails the upload.
    ConfigMod::UploadImage(screen, blocksFailed ? ConfigMod::Report::Quiet : ConfigMod::Report::Shown);
    if (blocksFailed) AppState().TransferFailed = kTrue;
}

}  // namespace zorvex::Rm350Transfer
