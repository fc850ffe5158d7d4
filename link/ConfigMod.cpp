// The transfer sequences. Each one opens the port, passes it through
// CommReset, exchanges its frames, closes the port and hands what it
// received to the calling screen. A port that another screen holds open
// (CommOpen -1) ends the sequence at once as failed, touching nothing; a
// port that does not open ends it at once with the driver's error text.
#include "link/ConfigMod.h"

#include <QTimer>
#include <chrono>
#include <thread>
#include <vector>

#include "app/state/AppState.h"
#include "app/state/Busy.h"
#include "app/state/ModelFacts.h"
#include "app/state/ScreenInterfaces.h"
#include "app/state/UiSeam.h"
#include "config/ParameterImage.h"
#include "link/Frames.h"
#include "link/RMComSubs.h"
#include "link/modCOMM.h"

namespace zorvex::ConfigMod {
namespace {

// How long a closing port leaves the other end to take the last bytes.
constexpr int kSettleMs = 3;
// The longest a network port's last bytes may take to leave this machine.
constexpr int kDrainMs = 1000;

// Every upload read (the acknowledgement, the reply start, the header, the
// rest, a block reply) gets three seconds.
constexpr int kUploadWaitMs = 3000;

DownloadDialogHooks& DialogHooks() {
    static DownloadDialogHooks hooks;
    return hooks;
}

// Sets the interval the next wait runs with; the wait itself starts it.
void ArmTimeOut(TimedScreen& screen, int intervalMs) {
    if (QTimer* timer = screen.TimeOutTmr()) {
        timer->setInterval(intervalMs);
        timer->stop();
    }
}

int32_t Write(const std::string& bytes) { return modCOMM::CommWrite(AppState().ComPortNumber, bytes); }

// The last bytes written leave before the port closes: a serial port drains
// on close, but on a pseudo-terminal the purge that opens the next exchange
// (the RM350 chains blocks, 0x73 and the image) could take bytes the
// gateway has not read yet, such as the end of blocks. A network port
// drains when its socket has sent everything.
void Close() {
    if (modCOMM::PortDescriptor(AppState().ComPortNumber) >= 0) {
        modCOMM::CommDrain(AppState().ComPortNumber, kDrainMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
    }
    modCOMM::CommClose(AppState().ComPortNumber);
}

// The large images (TK210, TK230) show the downloading dialog.
bool ShowsDownloadingDialog() {
    const ModelFacts* facts = CurrentModelFacts();
    return facts && facts->downloadingDialog;
}

// The block numbers of BlockList ([0] is the count), never more than it holds.
std::vector<int16_t> ListedBlocks() {
    const std::vector<int16_t>& list = AppState().BlockList;
    std::vector<int16_t> blocks;
    if (list.empty()) return blocks;
    const size_t count = list[0] > 0 ? static_cast<size_t>(list[0]) : 0;
    for (size_t i = 1; i <= count && i < list.size(); ++i) blocks.push_back(list[i]);
    return blocks;
}

// An upload that failed: the message (unless quiet), and TransferFailed set.
void FailUpload(Report report = Report::Shown) {
    if (report == Report::Shown) ShowTransferFailure();
    AppState().TransferFailed = kTrue;
}

// An upload whose port did not open (or is held): its message (unless
// quiet), and TransferFailed set.
void FailUploadOpening(Opening opening, Report report = Report::Shown) {
    if (report == Report::Shown) ShowOpeningFailure(opening);
    AppState().TransferFailed = kTrue;
}

std::string& LastOpenFailure() {
    static std::string text;
    return text;
}

bool IsBlockNumber(int16_t b) { return b >= 0 && b < static_cast<int16_t>(AppState().BlockStore.size()); }

}  // namespace

void InstallDownloadDialog(DownloadDialogHooks hooks) { DialogHooks() = std::move(hooks); }

Opening OpenForExchange() {
    AppStateRecord& s = AppState();
    LastOpenFailure().clear();
    const int32_t opened =
        modCOMM::CommOpen(s.ComPortNumber, modCOMM::PortName(s.ComPortNumber), modCOMM::SettingsText(s.LinkSpeedText));
    // Held by another screen (the Offline Manager keeps its port open): no
    // reset, no write and no close may reach that screen's port.
    if (opened == modCOMM::kPortInUse) return Opening::Held;
    if (opened != 0) {
        // Another program holds it, the device is gone, or the line cannot
        // be set up: nothing can reach the gateway, so nothing is waited for.
        modCOMM::CommErrorText(LastOpenFailure());
        modCOMM::CommClose(s.ComPortNumber);
        return Opening::Unopened;
    }
    modCOMM::CommReset();
    return Opening::Opened;
}

void ShowOpeningFailure(Opening opening) {
    if (opening == Opening::Unopened)
        Seam::Message(PortOpenFailureMessage(LastOpenFailure()), Seam::kErrorTitle, Seam::Icon::Critical,
                      Seam::Buttons::Ok);
    else if (opening == Opening::Held)
        ShowTransferFailure();
}

const std::string& OpenFailureText() { return LastOpenFailure(); }

std::string PortOpenFailureMessage(const std::string& errorText) {
    return "UNABLE TO OPEN COM PORT,  Error: " + errorText;
}

bool ProvePort(std::string& errorText) {
    AppStateRecord& s = AppState();
    int32_t port = s.ComPortNumber;
    const int32_t result = modCOMM::CommOpen(port, modCOMM::PortName(port), modCOMM::SettingsText(s.LinkSpeedText));
    if (result != 0) modCOMM::CommErrorText(errorText);
    // -1: another screen (the Offline Manager) holds this port open; it is
    // not ours to close.
    if (result != modCOMM::kPortInUse) modCOMM::CommClose(port);
    return result == 0;
}

void ShowTransferFailure() {
    Seam::Message("A timeout or error has occured while communicating to the " + AppState().ModelName,
                  Seam::kErrorTitle, Seam::Icon::Critical, Seam::Buttons::Ok);
}

int16_t DownloadImage(TransferScreen& screen) {
    Busy::TransferScope busy;
    AppStateRecord& s = AppState();

    // (words x 0.1 + 5) x 1000 ms, which is exactly words x 100 + 5000:
    // 27400 ms for 224 words, 7000 ms for 20.
    const int32_t words = static_cast<int32_t>(ParameterImage().ImageText.size() / 2);
    const int32_t timeoutMs = words * 100 + 5000;
    ArmTimeOut(screen, timeoutMs);

    if (const Opening opening = OpenForExchange(); opening != Opening::Opened) {
        ShowOpeningFailure(opening);
        return kFalse;
    }
    modCOMM::CommFlush(s.ComPortNumber);
    Write(Frames::BuildDeviceFrame(Frames::kCmdImageDownload));

    const DownloadDialogHooks& dialog = DialogHooks();
    if (ShowsDownloadingDialog() && dialog.start) dialog.start(timeoutMs);

    int16_t result = kTrue;
    if (RMComSubs::WaitForAck(screen) != 0) {
        // Shown while the downloading dialog is still up.
        ShowTransferFailure();
        result = kFalse;
    }
    if (dialog.stop) dialog.stop();
    Close();
    return result;
}

int16_t DownloadBlocks(TransferScreen& screen) {
    Busy::TransferScope busy;
    AppStateRecord& s = AppState();

    // The interval stays as the screen has it: it bounds every block's wait.
    if (const Opening opening = OpenForExchange(); opening != Opening::Opened) {
        ShowOpeningFailure(opening);
        return kFalse;
    }
    modCOMM::CommFlush(s.ComPortNumber);

    for (int16_t b : ListedBlocks()) {
        bool acknowledged = false;
        if (IsBlockNumber(b)) {
            s.BlockSuffixByte = 0;
            s.BlockNumber = b;
            s.BlockData = s.BlockStore[static_cast<size_t>(b)];
            s.BlockLength = static_cast<int16_t>(s.BlockData.size());
            Write(Frames::BuildDeviceFrame(Frames::kCmdBlockWrite));
            acknowledged = RMComSubs::WaitForAck(screen) == 0;
        }
        if (!acknowledged) {
            // Later blocks are not sent, nor the end of blocks.
            ShowTransferFailure();
            Close();
            return kFalse;
        }
    }
    Write(Frames::kEndOfBlocks);
    Close();
    return kTrue;
}

void UploadImage(TransferScreen& screen) { UploadImage(screen, Report::Shown); }

void UploadImage(TransferScreen& screen, Report report) {
    Busy::TransferScope busy;
    AppStateRecord& s = AppState();
    const int32_t headerSize = UploadHeaderBytes(AppState().ModelName);

    ArmTimeOut(screen, kUploadWaitMs);
    s.TransferFailed = kFalse;

    if (const Opening opening = OpenForExchange(); opening != Opening::Opened) {
        FailUploadOpening(opening, report);
        return;
    }
    modCOMM::CommFlush(s.ComPortNumber);
    Write(Frames::kUploadRequest);

    std::string start;
    const bool validStart = RMComSubs::ReadBytes(start, 4, screen) == 4 && start.size() >= 4 &&
                            start.compare(0, 2, Frames::kUploadReplyStart) == 0;
    // A reply that never starts (silence, other first bytes, noise) is a
    // failure like any other: the screen keeps its values, which are not
    // the gateway's, and says so.
    if (!validStart) {
        FailUpload(report);
    } else {
        const int32_t length = static_cast<unsigned char>(start[2]) + 256 * static_cast<unsigned char>(start[3]);

        // A reply cut short after its start must not reach the image: the
        // bytes that did arrive are not the gateway's configuration.
        bool complete = false;
        std::string rest;
        ArmTimeOut(screen, kUploadWaitMs);
        std::string header;
        if (RMComSubs::ReadBytes(header, headerSize, screen) == headerSize) {
            const int32_t restCount = length + 2 - headerSize;
            ArmTimeOut(screen, kUploadWaitMs);
            complete = restCount <= 0 || RMComSubs::ReadBytes(rest, restCount, screen) == restCount;
        }

        if (complete) {
            Write(std::string(1, static_cast<char>(Frames::kAck)));
            // The two trailer bytes are not part of the image; TextToImage
            // never writes past word 256.
            rest.resize(rest.size() >= 2 ? rest.size() - 2 : 0);
            TextToImage(rest, 0);
            MarkImageOwner(s.ModelName);
            screen.Parameter_Setup_TK();
        } else {
            FailUpload(report);
        }
    }
    Close();
}

void UploadBlocks(TransferScreen& screen) {
    Busy::TransferScope busy;
    AppStateRecord& s = AppState();

    s.TransferFailed = kFalse;
    ArmTimeOut(screen, kUploadWaitMs);
    s.BlockPrefixByte = 0;

    if (const Opening opening = OpenForExchange(); opening != Opening::Opened) {
        FailUploadOpening(opening);
        return;
    }

    // A failed upload leaves the screen's data as it was before: the blocks
    // already passed to RemoveData are put back.
    const std::any before = screen.CopyData();
    bool failed = false;
    for (int16_t b : ListedBlocks()) {
        s.BlockSuffixByte = 0;
        s.BlockNumber = b;
        s.BlockLength = 64;
        Write(Frames::BuildDeviceFrame(Frames::kCmdBlockRead));
        if (RMComSubs::WaitForAck(screen) != 0) {
            failed = true;
            break;
        }
        // A leading byte, the 64 data bytes and their checksum.
        std::string reply;
        if (RMComSubs::ReadBytes(reply, s.BlockLength + 2, screen) == -1 || reply.empty() ||
            static_cast<unsigned char>(reply.back()) != Frames::Checksum8(reply, reply.size() - 1)) {
            failed = true;
            break;
        }
        screen.RemoveData(reply);
    }

    if (failed) {
        screen.RestoreData(before);
        FailUpload();
        Close();
        return;
    }
    Write(Frames::kEndOfBlocks);
    screen.Parameter_Setup_RM();
    Close();
}

void SendSingleCommand() {
    Busy::TransferScope busy;
    if (OpenForExchange() != Opening::Opened) return;
    modCOMM::CommFlush(AppState().ComPortNumber);
    Write(std::string(1, static_cast<char>(Frames::kSingleCommand)));
    Close();
}

}  // namespace zorvex::ConfigMod
