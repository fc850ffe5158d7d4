#pragma once
// Firmware: the firmware upgrade screen (RM-HUB), three pages on the paged
// screen base: choose the firmware file, confirm, install. Next on the
// confirmation page checks the file again, probes for the gateway's offline
// menu and runs the installation (maintenance/FirmwareInstall.h) inside the
// click; the result shows on the installation page, where Finish closes.
//
// Cancel before the installation closes the screen. While it runs, Cancel
// (and the window's close box) asks whether to cancel without suspending
// the installation: the stream and the waits go on while the question is
// up. Yes hides the screen at once and stops the stream before its next
// chunk (a write the gateway holds ends at once); the remaining steps run,
// and the screen is deleted when the installation has returned. A question
// still up when the installation ends is taken down.
#include <QTimer>
#include <cstdint>
#include <string>

#include "app/helpers/PagedScreen.h"
#include "maintenance/FirmwareInstall.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zorvex {

class Firmware : public PagedScreen, public FirmwareScreen {
    Q_OBJECT
public:
    explicit Firmware(QWidget* parent = nullptr);
    ~Firmware() override;

    // FirmwareScreen.
    QTimer* TimeOutTmr() override { return PagedScreen::TimeOutTmr(); }
    QTimer* FirmEraseTmr() override { return firmEraseTmr_; }
    void ShowProgressInfo(const std::string& text) override;
    void ShowProgress(int value) override;
    int Progress() const override;
    bool CancelAnswered() const override { return cancelAnswer_; }

    // Cancel: closes before the installation, asks while it runs.
    void Cancel() override;
    // BrowseCmd's click: the firmware open dialog into FirmFileTxt.
    void Browse();

    bool InstallationStarted() const { return installationStarted_; }
    bool Installing() const { return installing_; }

    // The texts of the probe failure and of the cancel question.
    static std::string ProbeFailedText();
    static std::string CancelQuestionText();

protected:
    void MarkPage(int16_t page) override;
    void PageShown(int16_t page) override;
    void Finish() override;

private:
    void BuildPages();
    // Next on page 0: the chosen file's check (its message).
    bool FileChosenPasses();
    // Next on page 1: the file again, the probe, the installation.
    void StartInstallation();
    void ShowResult(bool installed);

    QLabel* deviceLbl_;
    QLabel* steps_[3];
    QLineEdit* firmFileTxt_;
    QPushButton* browseCmd_;
    QLabel* firmFileConTxt_;
    QLabel* progressInfoLbl_;
    QProgressBar* progressBar_;
    QTimer* firmEraseTmr_;
    bool installationStarted_ = false;
    bool installing_ = false;
    bool cancelAnswer_ = false;
    int question_ = 0;  // the cancel question while it is up
};

}  // namespace zorvex
