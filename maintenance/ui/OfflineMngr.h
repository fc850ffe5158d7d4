#pragma once
// OfflineMngr: the Offline Manager, a serial terminal on the gateway's
// configuration port. It keeps the port open while it is shown, shows what
// the gateway sends (polled every 10 ms), sends every key typed, and sends a
// firmware file to the gateway's own menu, by Xmodem or as a raw stream.
// Both sends end a stream as the firmware install does: the raw send's
// progress stays up, and the poll off, until its last byte has crossed the
// line (modCOMM::CommWaitLineIdle); each Xmodem answer's 5 s count from when
// its block has crossed. A raw chunk's write may wait 15 s for a gateway
// that holds XOFF while its buffer drains.
#include <QWidget>
#include <cstdint>
#include <string>

#include "app/state/ScreenInterfaces.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace zorvex {

class ImageButton;
class TerminalView;

class OfflineMngr : public QWidget, public OfflineProgressTarget {
    Q_OBJECT
public:
    // Builds the screen and loads it: opens the port with XON/XOFF output
    // flow control, purges it, sends one CR and starts the poll.
    explicit OfflineMngr(QWidget* parent = nullptr);
    ~OfflineMngr() override;

    // The Xmodem sender's progress calls.
    void StartOfflineProgressBar() override;
    void UpdateOfflineProgressBar(int32_t lProgressCompleted, int32_t lTotalProgress) override;
    void FinishOfflineProgressBar() override;

    // The line written into the terminal when an Xmodem transfer failed.
    static const char* const kTransferFailedLine;

protected:
    // Closing (CloseCmd or the window's own close) closes the port; refused
    // while a firmware transfer runs.
    void closeEvent(QCloseEvent* event) override;

private:
    void OpenPort(bool sendCr);
    void PollPort();
    void SendKey(const std::string& byte);
    void SendFirmware();
    // The chosen firmware file whole into `data`; false after a cancel, or
    // after the chooser's message for a file that is no regular file or
    // holds more than the firmware ceiling (nothing is sent).
    bool ReadChosenFile(const std::string& path, std::string& data);
    void SendByXmodem();
    void SendAsText();
    void ShowProgress(bool shown);
    void ShowCount(int64_t done, int64_t total);

    TerminalView* term_;
    QTimer* tmrTime_;
    ImageButton* sendFirmwareCmd_;
    ImageButton* closeCmd_;
    QProgressBar* progressBar_;
    QLabel* progressTxt_;
    QLabel* progressLbl_;
    QLabel* progressCountLbl_;
    QLabel* offlineLbl_;
};

}  // namespace zorvex
