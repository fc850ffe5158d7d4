#include "maintenance/ui/OfflineMngr.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/AppState.h"
#include "app/state/Busy.h"
#include "app/state/EventHook.h"
#include "app/state/ModelFacts.h"
#include "app/state/UiSeam.h"
#include "config/FileBytes.h"
#include "config/OpenSave.h"
#include "link/modCOMM.h"
#include "maintenance/FirmwareInstall.h"
#include "maintenance/Xmodem.h"
#include "maintenance/ui/TerminalView.h"

namespace zorvex {

namespace {

// One tick asks for at most kPollBytes, so the terminal shows no more than about 100 bytes per 10
// ms, or 10,000 a second.
constexpr int kPollIntervalMs = 10;
constexpr int32_t kPollBytes = 100;
constexpr int kProgressMax = 1000;

const char* const kEraseQuestion =
    "Before continuing, you must select the \"Write New Firmware\" option\r\n"
    "from the Main Menu and then choose \"Yes\" to erase the system code.\r\n\n"
    "Has this been done?";
const char* const kModeQuestion =
    "Click Yes to transfer the firmware file using the Xmodem protocol.\r\n"
    "Click No to transfer the firmware file as text.";

// Integer part of done / total x 1000.
int ProgressValue(int64_t done, int64_t total) { return total > 0 ? static_cast<int>(done * kProgressMax / total) : 0; }

// The count beside the bar: "37 % (4096 of 11000 bytes)".
QString CountText(int64_t done, int64_t total) {
    return QStringLiteral("%1 % (%2 of %3 bytes)").arg(ProgressValue(done, total) / 10).arg(done).arg(total);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

const char* const OfflineMngr::kTransferFailedLine = "*** Firmware transfer failed ***";

OfflineMngr::OfflineMngr(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window);  // a screen of its own above the menu
    setObjectName("OfflineMngr");
    setWindowTitle("Offline Manager");
    setAttribute(Qt::WA_DeleteOnClose);
    Subs::FixSizeTwips(this, 9780, 7620);
    Screens::CentreOnScreen(this);

    offlineLbl_ = MakeLabel(this, "OfflineLbl", "Offline Manager");
    QFont title = offlineLbl_->font();
    title.setBold(true);
    title.setPointSize(14);
    offlineLbl_->setFont(title);
    Subs::PlaceTwips(offlineLbl_, 240, 120, 4800, 450);

    term_ = new TerminalView(this, "Term");
    Subs::PlaceTwips(term_, 240, 660, 9300, 5400);

    progressTxt_ = MakeLabel(this, "ProgressTxt", "Progress:");
    Subs::PlaceTwips(progressTxt_, 240, 6180, 1000, 300);
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName("ProgressBar");
    progressBar_->setRange(0, kProgressMax);
    progressBar_->setTextVisible(false);
    Subs::PlaceTwips(progressBar_, 1260, 6180, 5000, 300);
    progressLbl_ = MakeLabel(this, "ProgressLbl", "Installing Firmware...");
    Subs::PlaceTwips(progressLbl_, 6400, 6180, 3000, 300);
    // Under the bar: how far the send is, in per cent and bytes.
    progressCountLbl_ = MakeLabel(this, "ProgressCountLbl", "");
    progressCountLbl_->setAlignment(Qt::AlignCenter);
    Subs::PlaceTwips(progressCountLbl_, 1260, 6480, 5000, 300);

    sendFirmwareCmd_ = new ImageButton(this, "SendFirmwareCmd", Faces::SendFirmwareFileFace);
    Subs::PlaceTwips(sendFirmwareCmd_, 240, 6840, 2565, 450);
    closeCmd_ = new ImageButton(this, "CloseCmd", Faces::CloseFace);
    Subs::PlaceTwips(closeCmd_, 8115, 6840, 1425, 450);

    tmrTime_ = new QTimer(this);
    tmrTime_->setObjectName("tmrTime");
    tmrTime_->setInterval(kPollIntervalMs);

    connect(tmrTime_, &QTimer::timeout, this, &OfflineMngr::PollPort);
    connect(term_, &TerminalView::keyTyped, this, &OfflineMngr::SendKey);
    connect(sendFirmwareCmd_, &ImageButton::clicked, this, &OfflineMngr::SendFirmware);
    connect(closeCmd_, &ImageButton::clicked, this, &QWidget::close);

    // Load.
    ShowProgress(false);
    OpenPort(true);
    tmrTime_->start();
    term_->setFocus();
}

OfflineMngr::~OfflineMngr() = default;

void OfflineMngr::OpenPort(bool sendCr) {
    // None of these results is examined: a port that cannot be opened
    // simply shows no text (the driver keeps the error).
    int32_t port = AppState().ComPortNumber;
    const std::string settings = modCOMM::SettingsText(AppState().LinkSpeedText);
    modCOMM::CommOpen(port, modCOMM::PortName(port), settings);
    modCOMM::CommSet(port, settings);
    // Flushed before the CR goes out: flushed afterwards, the gateway's answer to that CR could be
    // thrown away.
    modCOMM::CommFlush(port);
    if (sendCr) modCOMM::CommWrite(port, "\r");
}

void OfflineMngr::PollPort() {
    int32_t port = AppState().ComPortNumber;
    std::string received;
    // A read error returns -1 with empty text: nothing is shown.
    if (modCOMM::CommRead(port, received, kPollBytes) > 0) term_->Append(received);
}

void OfflineMngr::SendKey(const std::string& byte) {
    int32_t port = AppState().ComPortNumber;
    modCOMM::CommWrite(port, byte);
}

// The busy check comes first because a send may be further up the call stack, inside one of its
// yields; accepting the close there would shut the port under it. Otherwise the poll stops before
// the port closes, so no tick reads a closed port.
void OfflineMngr::closeEvent(QCloseEvent* event) {
    if (Busy::TransferInProgress()) {
        event->ignore();
        return;
    }
    tmrTime_->stop();
    int32_t port = AppState().ComPortNumber;
    modCOMM::CommClose(port);
    event->accept();
}

void OfflineMngr::ShowProgress(bool shown) {
    progressBar_->setVisible(shown);
    progressTxt_->setVisible(shown);
    progressLbl_->setVisible(shown);
    progressCountLbl_->setVisible(shown);
}

void OfflineMngr::ShowCount(int64_t done, int64_t total) { progressCountLbl_->setText(CountText(done, total)); }

void OfflineMngr::StartOfflineProgressBar() {
    progressBar_->setMaximum(kProgressMax);
    progressBar_->setValue(0);
    progressCountLbl_->clear();
    ShowProgress(true);
}

void OfflineMngr::UpdateOfflineProgressBar(int32_t lProgressCompleted, int32_t lTotalProgress) {
    progressBar_->setValue(ProgressValue(lProgressCompleted, lTotalProgress));
    ShowCount(lProgressCompleted, lTotalProgress);
}

void OfflineMngr::FinishOfflineProgressBar() { ShowProgress(false); }

void OfflineMngr::SendFirmware() {
    // A click while a transfer runs (from one of its yields) does nothing.
    if (Busy::TransferInProgress()) return;
    if (Seam::Message(kEraseQuestion, std::string(), Seam::Icon::Question, Seam::Buttons::YesNo) != Seam::Answer::Yes)
        return;
    // The models that take Xmodem are asked for the mode; the others get text.
    const ModelFacts* facts = CurrentModelFacts();
    bool xmodem = false;
    if (facts && facts->offlineXmodem)
        xmodem = Seam::Message(kModeQuestion, std::string(), Seam::Icon::Question, Seam::Buttons::YesNo) ==
                 Seam::Answer::Yes;

    // Held until the function returns, so the flag covers both ways of sending and is released
    // even when a helper returns early, for example on a cancelled file dialog.
    Busy::TransferScope busy;
    // The Xmodem receiver answers over this same port; a poll tick during a send could take those
    // answers and print them in the terminal.
    tmrTime_->stop();
    if (xmodem)
        SendByXmodem();
    else
        SendAsText();
    tmrTime_->start();
}

bool OfflineMngr::ReadChosenFile(const std::string& path, std::string& data) {
    if (path.empty()) return false;  // cancelled, or refused by the chooser
    // Read whole once, and only a regular file up to the firmware ceiling:
    // /dev/zero would fill the memory, a FIFO would hang the screen.
    const FileBytes::ReadResult read = FileBytes::ReadRegularFile(path, FirmwareInstall::kMaxFileBytes, data);
    if (read.status != FileBytes::ReadStatus::Read || !read.whole) {
        data.clear();
        OpenSave::ShowFirmwareUnreadable();
        return false;
    }
    return true;
}

void OfflineMngr::SendByXmodem() {
    std::string data;
    if (!ReadChosenFile(OpenSave::ChooseFirmwareFile(), data)) return;

    const Xmodem::SendResult sent = Xmodem::Send(data, *this);
    if (sent.result == 0) return;
    // A failed transfer: take the progress display down and say so. When
    // the sender has closed the port, open it again as the load does, but
    // send no CR, since the gateway may still be waiting for a file.
    ShowProgress(false);
    term_->AppendNotice(kTransferFailedLine);
    if (sent.portClosed) OpenPort(false);
}

void OfflineMngr::SendAsText() {
    int32_t port = AppState().ComPortNumber;
    progressBar_->setMaximum(kProgressMax);
    progressBar_->setValue(0);
    modCOMM::CommSet(port, modCOMM::SettingsText(AppState().LinkSpeedText));
    const ModelFacts* facts = CurrentModelFacts();
    const size_t chunkBytes = facts ? facts->rawChunkBytes : kDefaultRawChunkBytes;
    std::string data;
    const bool chosen = ReadChosenFile(OpenSave::ChooseFirmwareFile(), data);
    progressCountLbl_->clear();
    ShowProgress(true);
    if (chosen) {
        const int64_t length = static_cast<int64_t>(data.size());
        int64_t taken = 0;  // bytes taken from the file
        int64_t sent = 0;   // bytes the port took
        // The gateway paces the stream with XON/XOFF and may hold it for
        // seconds while its buffer drains.
        modCOMM::WriteLimits limits;
        limits.stallMs = FirmwareInstall::kStreamStallMs;
        while (taken < length) {
            const std::string chunk = data.substr(static_cast<size_t>(taken),
                                                  static_cast<size_t>(std::min<int64_t>(length - taken, chunkBytes)));
            taken += static_cast<int64_t>(chunk.size());
            const int32_t written = modCOMM::CommWrite(port, chunk, limits);
            if (written < 0) break;
            sent += written;
            progressBar_->setValue(ProgressValue(sent, length));
            ShowCount(sent, length);
            EventHook::Yield();
        }
        // The stream has ended only once its last byte has crossed the line
        // (an adapter may still hold seconds of it when the last write
        // returns): until then the progress stays up and the poll stays off.
        modCOMM::CommWaitLineIdle(port);
    }
    ShowProgress(false);
}

}  // namespace zorvex
