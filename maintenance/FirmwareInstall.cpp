#include "maintenance/FirmwareInstall.h"

#include <algorithm>

#include "app/state/AppState.h"
#include "app/state/EventHook.h"
#include "app/state/UiSeam.h"
#include "config/FileBytes.h"
#include "link/Frames.h"
#include "link/LineObserver.h"
#include "link/RMComSubs.h"
#include "link/modCOMM.h"

namespace zorvex::FirmwareInstall {

namespace {

void StopTimer(QTimer* timer) {
    if (timer) timer->stop();
}

// The wait's TimeOutTmr stopped and set to `ms`; the wait starts it, at
// once or (`onceSent`) when what was written has crossed the line.
int16_t WaitForAckWithin(FirmwareScreen& screen, int ms, bool onceSent = false) {
    if (QTimer* timer = screen.TimeOutTmr()) {
        timer->stop();
        timer->setInterval(ms);
    }
    return onceSent ? RMComSubs::WaitForAckOnceSent(screen) : RMComSubs::WaitForAck(screen);
}

// The stream as one wait, as the line's observer sees it: its limit is
// the stall a chunk may wait, and it ends with the file, a cancel, a stall
// or a failed write.
Outcome Reported(int32_t port, Outcome outcome) {
    if (!LineObserver::Attached()) return outcome;
    using LineObserver::WaitOutcome;
    std::string error;
    const WaitOutcome ended = outcome == Outcome::Installed                ? WaitOutcome::Byte
                              : outcome == Outcome::Cancelled              ? WaitOutcome::Cancel
                              : modCOMM::CommErrorText(error) == ETIMEDOUT ? WaitOutcome::TimeOut
                                                                           : WaitOutcome::HangUp;
    LineObserver::WaitEnded(port, LineObserver::kAwaitStream, ended);
    return outcome;
}

// Streams the file; Installed when every byte went out (the final wait
// decides afterwards), else StreamCut or Cancelled.
Outcome Stream(const std::string& firmware, FirmwareScreen& screen) {
    int32_t port = AppState().ComPortNumber;
    modCOMM::WriteLimits limits;
    limits.stallMs = kStreamStallMs;
    limits.stop = [&screen] { return screen.CancelAnswered(); };
    const size_t length = firmware.size();
    size_t sent = 0;
    LineObserver::WaitStarted(port, LineObserver::kAwaitStream, kStreamStallMs);
    while (sent < length) {
        if (screen.CancelAnswered()) return Reported(port, Outcome::Cancelled);
        const std::string chunk = firmware.substr(sent, std::min(kChunkBytes, length - sent));
        const int32_t written = modCOMM::CommWrite(port, chunk, limits);
        if (written < 0 || static_cast<size_t>(written) != chunk.size())
            return Reported(port, screen.CancelAnswered() ? Outcome::Cancelled : Outcome::StreamCut);
        sent += chunk.size();
        screen.ShowProgress(static_cast<int>(static_cast<uint64_t>(sent) * kProgressMax / length));
        EventHook::Yield();
    }
    return Reported(port, Outcome::Installed);
}

// Erase, second acknowledgement, stream, final acknowledgement.
Outcome Exchange(const std::string& firmware, FirmwareScreen& screen) {
    int32_t port = AppState().ComPortNumber;
    modCOMM::CommWrite(port, kInstallCommand);

    screen.ShowProgressInfo(kErasingText);
    screen.ShowProgress(0);
    QTimer* erase = screen.FirmEraseTmr();
    if (erase) {
        erase->stop();
        erase->setInterval(kEraseTickMs);
        erase->start();
    }
    const int16_t erased = WaitForAckWithin(screen, kEraseWaitMs);
    StopTimer(erase);
    if (erased != 0) return Outcome::NoEraseAck;

    screen.ShowProgressInfo(kInstallingText);
    screen.ShowProgress(0);
    if (WaitForAckWithin(screen, kSecondAckWaitMs) != 0) return Outcome::NoSecondAck;

    const Outcome streamed = Stream(firmware, screen);
    // The final wait runs whatever the stream did; only a whole stream lets
    // its answer count. Its 6 s count from when the last byte written has
    // crossed the line: when the last write returns, an adapter's queue may
    // still hold seconds of the file.
    const int16_t finalAck = WaitForAckWithin(screen, kFinalAckWaitMs, true);
    if (streamed != Outcome::Installed) return streamed;
    return finalAck == 0 ? Outcome::Installed : Outcome::NoFinalAck;
}

}  // namespace

bool Probe(TimedScreen& screen) {
    int32_t port = AppState().ComPortNumber;
    if (modCOMM::CommIsOpen(port)) return false;
    if (IsTrue(RMComSubs::ProbeOfflineManager(*screen.TimeOutTmr()))) return true;
    modCOMM::CommClose(port);  // the probe opened it
    return false;
}

std::string ProbeFailedText() {
    return "Press the Configuration Button on the " + AppState().ModelName + "\r\nbefore attepmting to continue.";
}

FileCheck CheckFile(const std::string& path, std::string& contents) {
    contents.clear();
    if (path.empty()) return FileCheck::NoPath;
    // A folder, a device or a pipe is never read: a pipe would hang the
    // screen, a device could be endless.
    const FileBytes::ReadResult read = FileBytes::ReadRegularFile(path, kMaxFileBytes, contents);
    if (read.status == FileBytes::ReadStatus::Missing) return FileCheck::Missing;
    if (read.status != FileBytes::ReadStatus::Read || !read.whole || contents.empty() || contents[0] != ':') {
        contents.clear();
        return FileCheck::Invalid;
    }
    return FileCheck::Valid;
}

void ShowFileMessage(FileCheck check) {
    switch (check) {
        case FileCheck::NoPath:
            Seam::Message("Must select a firmware file to continue.", std::string(), Seam::Icon::Information);
            break;
        case FileCheck::Missing:
            Seam::Message("File does not exist.  Select a Firmware file to continue.", std::string(),
                          Seam::Icon::Information);
            break;
        case FileCheck::Invalid:
            Seam::Message("The selected file is not a valid firmware file.\r\nSelect another file to continue.",
                          std::string(), Seam::Icon::Exclamation);
            break;
        case FileCheck::Valid:
            break;
    }
}

Outcome Install(const std::string& firmware, FirmwareScreen& screen) {
    AppStateRecord& s = AppState();
    int32_t port = s.ComPortNumber;
    const std::string settings = modCOMM::SettingsText(s.LinkSpeedText);
    screen.ShowProgress(0);
    modCOMM::CommSet(port, settings);

    const Outcome outcome = Exchange(firmware, screen);

    // Nothing goes behind the stream, and flow control stays on, until
    // every byte written has crossed the line (on a hang-up or a cancel too;
    // the event loop runs meanwhile). What the port still holds after that
    // is held by the gateway's XOFF: it is discarded, so that switching
    // XON/XOFF off cannot release firmware behind the gateway's back.
    modCOMM::CommWaitLineIdle(port);
    if (modCOMM::CommOutputQueued(port) > 0) modCOMM::CommFlush(port);
    // Then off, so that a gateway holding XOFF cannot hold the closing bytes.
    modCOMM::CommSetNOXON(port, settings);
    modCOMM::CommWrite(port, Frames::kEndOfBlocks);
    modCOMM::CommClose(port);
    return outcome;
}

void EraseTick(FirmwareScreen& screen) {
    // Capped, so the bar waits at its end when the erase outlasts the ticks. Reaching it stops
    // only this timer; the wait for the acknowledgement in Exchange goes on.
    const int value = std::min(screen.Progress() + kEraseStep, kProgressMax);
    screen.ShowProgress(value);
    if (value >= kProgressMax) StopTimer(screen.FirmEraseTmr());
}

}  // namespace zorvex::FirmwareInstall
