#pragma once
// FirmwareInstall: replaces the RM-HUB's firmware with a firmware file, the
// plain sequence beneath the firmware upgrade screen (maintenance/ui/Firmware).
//
// Principles of operation
// -----------------------
// * The file. A firmware file is any regular file whose first byte is ":"
//   (0x3A); it is sent byte for byte and never interpreted. CheckFile reads
//   it whole and says why it is refused, with the message the user sees. The
//   screen checks it when Next leaves the file page and again, read anew,
//   when Next starts the installation: what Install streams is exactly the
//   bytes of that second check, so a file deleted, emptied or changed since
//   the file page never erases the gateway. A folder, a device, a pipe or a
//   socket named as the file is refused without being read (a pipe would
//   hang the screen, /dev/zero never ends), and so is a file above
//   kMaxFileBytes (16 MiB, far above any gateway's flash).
//
// * The port. Install runs on the port ProbeOfflineManager left open
//   (AppState's ComPortNumber at LinkSpeedText) and closes it before it
//   returns, on every path. It switches output XON/XOFF on first, so that
//   the gateway can pause the stream, and off again before the closing bytes
//   A5 A5, on every path: a gateway that held XOFF would otherwise hold them.
//
// * The exchange. A5 FB (install command); 0x06 within 15000 ms, the flash
//   is erased (meanwhile FirmEraseTmr adds 67 to the bar each second, see
//   EraseTick); a second 0x06 within 3000 ms; the file in chunks of at most
//   10240 bytes, one CommWrite each, the bar at S x 1000 / L (integer part)
//   after each; a final 0x06 within 6000 ms of the end of the stream.
//
// * The end of the stream. When the last write returns, the file has not
//   arrived: a USB adapter, or the driver's queue, may still hold seconds
//   of it. The end of the stream is the point at which both hold:
//     - the wire time of every byte written (10 bits a byte at the link
//       speed, counted from when the line was last idle) has passed;
//     - the port's output queue reads empty (TIOCOUTQ, asked for at most
//       that wire time plus 1 s).
//   (A pseudo-terminal reports an empty queue at once, so there the wire
//   time carries it.) The final wait's 6 s count from that point (an 0x06
//   that comes sooner is taken at once), and until that point flow control
//   stays on and nothing is written behind the stream, on every path. The
//   waits sleep in the event loop meanwhile: Cancel and the close box keep
//   working. (The count from the last write reported failures for installs
//   still arriving, and then switched XON/XOFF off while the file was
//   queued, so that the gateway's next XOFF went unheeded.)
//
// * What each path leaves. On every path the line is first let run to the
//   end of the stream; then output XON/XOFF is switched off, A5 A5 is
//   written and the port closed:
//     success       the final 0x06 came: the whole file crossed and the
//                   gateway took it;
//     final-ack     the whole file crossed, then 6 s without 0x06: the end
//     time-out      bytes follow the last file byte, never precede it;
//     cancel        what the port took before Yes crosses the line (a
//                   write that Yes ended goes out as far as it was taken),
//                   then the final wait, then the end bytes;
//     hang-up       the writes fail, the waits end at once; the wire time of
//                   what was written still passes before the (failing)
//                   settings and end bytes;
//     held by XOFF  a queue the gateway still holds when the queue's time
//                   is up is discarded (CommFlush) before XON/XOFF goes off,
//                   so that no held firmware is released behind its back.
//
// * Pacing. The gateway paces the stream with XON/XOFF and may hold it for
//   seconds: a chunk's write may wait up to 15000 ms without the gateway
//   taking a byte (every other write keeps the driver's 1000 ms). A write
//   that gives up, fails or takes less than its chunk cuts the stream.
//
// * Cancel. The screen's CancelAnswered() is asked before each chunk and
//   while a chunk's write waits for the gateway: Yes ends the write at once
//   and sends no further chunk. The waits are not cut short; the remaining
//   steps (final wait, XON/XOFF off, A5 A5, close) run as on every path.
//
// * Honest results. Once A5 FB has gone out the gateway may be left without
//   working firmware; only the whole file written and the final 0x06 in
//   time make Installed. Every other outcome is a failure the screen shows
//   as such.
//
// * Busy. The caller holds a Busy::TransferScope while Install runs.
//
// Functions
// ---------
// CheckFile(path, contents)
//     Valid: `contents` holds the whole file. Otherwise the check that failed
//     (contents empty), in this order:
//       NoPath     the path is empty
//       Missing    nothing at the path
//       Invalid    not a regular file (folder, device, pipe, socket),
//                  unreadable, above kMaxFileBytes, empty, or a first byte
//                  other than ":"
// ShowFileMessage(check)
//     The message of a failed check, no title of its own: "Must select a
//     firmware file to continue." and "File does not exist.  Select a
//     Firmware file to continue." (information icon), "The selected file is
//     not a valid firmware file." CR LF "Select another file to continue."
//     (warning icon). Nothing for Valid.
// Install(firmware, screen)
//     Runs the installation on the open port. How it ends (the port is
//     closed in every case; the line reaches the end of the stream, then
//     XON/XOFF goes off, then A5 A5, in every case):
//       Installed     every byte written, final 0x06 within 6000 ms
//       NoEraseAck    no 0x06 within 15000 ms of A5 FB; nothing of the
//                     file sent; the erase animation stopped
//       NoSecondAck   no second 0x06 within 3000 ms; nothing of the file sent
//       StreamCut     a chunk's write failed, gave up after 15000 ms
//                     without progress, or took less than the chunk; no
//                     further chunk; the final wait still runs, and its
//                     answer does not count
//       Cancelled     CancelAnswered() became true with bytes left to send;
//                     no further chunk; the final wait still runs
//       NoFinalAck    the whole file went out but no 0x06 came within 6000 ms
//                     of the end of the stream (silence, or a NAK 0x15,
//                     which is read and dropped)
//     After NoEraseAck and NoSecondAck the gateway's firmware may be gone;
//     after StreamCut, Cancelled and NoFinalAck it is, and the file has to
//     be sent again.
// EraseTick(screen)
//     FirmEraseTmr's tick: progress + 67, at most 1000; at 1000 the timer
//     stops itself.
#include <QTimer>
#include <cstdint>
#include <string>

#include "app/state/ScreenInterfaces.h"

namespace zorvex {

// What the installation calls on the firmware screen.
class FirmwareScreen : public TimedScreen {
public:
    // The 1000 ms erase-progress timer; its tick runs EraseTick.
    virtual QTimer* FirmEraseTmr() = 0;
    // ProgressInfoLbl's text.
    virtual void ShowProgressInfo(const std::string& text) = 0;
    // ProgressBar's value (0 to 1000).
    virtual void ShowProgress(int value) = 0;
    virtual int Progress() const = 0;
    // The user answered Yes to the cancel question.
    virtual bool CancelAnswered() const = 0;
};

namespace FirmwareInstall {

enum class FileCheck { Valid, NoPath, Missing, Invalid };
enum class Outcome { Installed, NoEraseAck, NoSecondAck, StreamCut, Cancelled, NoFinalAck };

// The install command that opens the exchange.
inline const std::string kInstallCommand = "\xA5\xFB";

constexpr int kProgressMax = 1000;
constexpr size_t kChunkBytes = 10240;
constexpr int kEraseWaitMs = 15000;
constexpr int kSecondAckWaitMs = 3000;
constexpr int kFinalAckWaitMs = 6000;
constexpr int kStreamStallMs = 15000;
constexpr int kEraseTickMs = 1000;
constexpr int kEraseStep = 67;
// The largest firmware file taken: 16 MiB, far above any gateway's flash.
constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

inline const char* const kErasingText = "Erasing flash memory...";
inline const char* const kInstallingText = "Firmware is being installed...";
inline const char* const kInstalledText = "Firmware has been successfully installed.";
inline const char* const kFailedText = "An error has occured while installing firmware.";

// Before Install, on AppState's port: a port another screen holds (the
// Offline Manager's) is left to it, nothing written, not closed (false);
// otherwise RMComSubs::ProbeOfflineManager, whose port is closed again when
// the gateway's menu did not answer. true: the port is open for Install.
[[nodiscard]] bool Probe(TimedScreen& screen);
// The message after a failed probe: "Press the Configuration Button on the
// " + ModelName + CR LF + "before attepmting to continue."
std::string ProbeFailedText();

[[nodiscard]] FileCheck CheckFile(const std::string& path, std::string& contents);
void ShowFileMessage(FileCheck check);

Outcome Install(const std::string& firmware, FirmwareScreen& screen);

void EraseTick(FirmwareScreen& screen);

}  // namespace FirmwareInstall
}  // namespace zorvex
