#pragma once
// DownloadingMsg: the small window shown while a large image is written to
// the gateway. Its bar fills in steps of 1000 towards the download's
// time-out; the user cannot close it. The image download opens and closes
// it through ConfigMod::InstallDownloadDialog.
#include <QPointer>
#include <QWidget>
#include <cstdint>

class QLabel;
class QProgressBar;
class QTimer;

namespace zorvex {

class DownloadingMsg : public QWidget {
    Q_OBJECT
public:
    // Creates and shows the dialog (not modal), the bar's maximum set to
    // `timeoutMs`, and starts DownloadTmr. A dialog still open is closed first.
    static void StartDownloadTimer(int32_t timeoutMs);
    // Stops DownloadTmr and closes the dialog; nothing when none is open.
    static void StopDownloadTimer();
    // The dialog now open, or nullptr.
    static DownloadingMsg* Current();

    QProgressBar* ProgressBar() const { return progressBar_; }
    QTimer* DownloadTmr() const { return downloadTmr_; }

private:
    DownloadingMsg();
    void DownloadTmr_Timer();

    QLabel* label1_;
    QProgressBar* progressBar_;
    QTimer* downloadTmr_;
    static QPointer<DownloadingMsg> current_;
};

// Lets the image download open and close the dialog.
void InstallDownloadingMsg();

}  // namespace zorvex
