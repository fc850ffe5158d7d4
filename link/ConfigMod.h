#pragma once
// ConfigMod: the sequences that move a configuration between the program
// and a gateway. The wizards call them; the RM350 and RM-HUB sequences chain
// them (blocks, then 0x73, then the image), so each states exactly what a
// failure leaves.
//
// Principles of operation
// -----------------------
// * One exchange, one opening. Each sequence opens the port "COM" +
//   ComPortNumber at LinkSpeedText (8N1), passes it through CommReset
//   (which leaves it without XON/XOFF output flow control), exchanges its
//   frames and closes the port before it returns, on success and on every
//   failure alike. The opening step is OpenForExchange: CommOpen, then
//   CommReset. A port that another screen holds open (CommOpen -1: the
//   Offline Manager keeps its port open while it is shown) is not touched
//   at all, no reset, no purge, no write, no close, and the sequence ends at
//   once as failed (see "Port held" under each function). A port that does
//   not open (another program holds it, "Device or resource busy"; a device
//   that does not exist; any other failure CommOpen reports) is closed
//   again and the sequence ends at once as well, with "UNABLE TO OPEN COM
//   PORT,  Error: " + the driver's error text in place of the failure
//   message (see "Port unopened"): a held port is not a silent gateway.
//   Before it closes the port a sequence lets its last bytes leave
//   (CommDrain, then 3 ms), so that the purge opening a chained exchange (the
//   RM350's blocks, 0x73 and image) cannot take bytes the gateway has not
//   read yet; a serial port drains on close, a pseudo-terminal does not.
//
// * Waits. Every wait is bounded by the screen's TimeOutTmr (see
//   RMComSubs.h). The sequences set its interval before they wait: (words x
//   100 + 5000) ms for an image download (27400 for 224 words, 7000 for 20),
//   3000 ms for each upload read. A block download keeps the interval the
//   screen has. The interval a sequence set stays on the timer afterwards.
//   Each wait starts the timer and stops it when it ends. A line that hangs
//   up (a removed adapter, a gateway gone: POLLHUP or EIO) ends the wait at
//   once and fails as a silent gateway's time-out would, with the same
//   result and message.
//
// * The failure message. "A timeout or error has occured while
//   communicating to the " + ModelName (no full stop), critical icon, title
//   "Error!", through the message seam (ShowTransferFailure). A sequence
//   shows it at most once, before it closes the port.
//
// * TransferFailed. The two uploads clear it when they start; only a
//   failure the upload reports (with the message) sets it to -1. The
//   downloads and the 0x73 command neither clear nor set it: they answer
//   through their result.
//
// * What stays untouched. A download never changes the ParameterImage,
//   ImageText or BlockStore. An image upload changes the image only with a
//   complete reply. A block upload hands blocks to the screen one at a time
//   and, when it fails, has the screen put its data back as it was before
//   the upload.
//
// * Busy. While a sequence runs, Busy::TransferInProgress() is true (see
//   app/state/Busy.h): the screens ignore the controls that would start
//   another transfer or close them.
//
// Functions
// ---------
// DownloadImage(screen)
//     Writes the image download frame built from ImageText; for a model whose
//     facts ask for it (TK210, TK230) shows the downloading dialog while it
//     waits for 0x06.
//       acknowledged                 -1; no message
//       no 0x06 within the time-out  0; the message, shown while the
//                                    downloading dialog is still up; then
//                                    the dialog closes
//       port held                    0; the message; no dialog
//       port unopened                0; the port message; no dialog
//     Port closed (unless held) and dialog closed in every case.
// DownloadBlocks(screen)
//     For each block of BlockList in order: writes its block write frame
//     from BlockStore and waits for 0x06; after the last, writes the end of
//     blocks 0xA5 0xA5.
//       every block acknowledged     -1; no message
//       a block not acknowledged,    0; the message; later blocks and the
//       or numbered outside 0..255   end of blocks are not sent. The blocks
//                                    before it have reached the gateway.
//       port held                    0; the message; nothing sent
//       port unopened                0; the port message; nothing sent
//     AppState's block frame fields (BlockNumber, BlockData, BlockLength,
//     BlockSuffixByte) keep the values of the last block written.
// UploadImage(screen, report)
//     Writes the upload request and reads the reply: 0x54 0x52, the length
//     L, the model's header (10 or 12 bytes, not examined), L + 2 minus the
//     header more bytes, of which the last two are a trailer.
//       complete reply               writes 0x06, fills the image from word
//                                    0 (never past word 256; later words
//                                    keep their values), records the model
//                                    as the image's owner, calls
//                                    Parameter_Setup_TK; TransferFailed 0
//       no valid reply start in      the message, no 0x06; image
//       3000 ms (silence, or other   untouched, Parameter_Setup_TK not
//       first bytes), or a valid     called; TransferFailed -1. A reply
//       start but the header or the  that never starts is a failure: the
//       rest short within 3000 ms    screen's values are not the
//                                    gateway's.
//       port held                    the message; nothing sent, image
//                                    untouched; TransferFailed -1
//       port unopened                the port message; otherwise as held
//     With Report::Quiet no message is shown (the RM350's upload, whose
//     block part has already shown one); the rest is the same.
// UploadBlocks(screen)
//     For each block of BlockList in order: writes its block read frame,
//     waits for 0x06, reads the 66-byte reply, checks its 8-bit checksum and
//     hands it to RemoveData; after the last, writes 0xA5 0xA5 and calls
//     Parameter_Setup_RM.
//       every block read             TransferFailed 0; no message
//       no 0x06, fewer than 66       the message; TransferFailed -1; no end
//       bytes, or a wrong checksum   of blocks, no Parameter_Setup_RM. The
//                                    blocks before it have gone to
//                                    RemoveData, but the screen's data is
//                                    put back as it was before the upload
//                                    (CopyData / RestoreData).
//       port held                    the message; TransferFailed -1; nothing
//                                    sent, RemoveData not called
//       port unopened                the port message; otherwise as held
// SendSingleCommand()
//     Writes the single byte 0x73; awaits nothing, reports nothing, has no
//     result. A failed write only updates the driver's last-error record;
//     on a port held by another screen or unopened it writes nothing.
// OpenForExchange()
//     CommOpen of "COM" + ComPortNumber at LinkSpeedText, then CommReset.
//       Opening::Opened    the port is open and reset.
//       Opening::Held      CommOpen answered -1 (another screen holds the
//                          port): nothing has been done to it, and the
//                          caller must neither write to it nor close it.
//       Opening::Unopened  CommOpen failed otherwise: the port is closed
//                          again; OpenFailureText() holds the driver's
//                          error text.
// ShowOpeningFailure(opening)
//     For Held the failure message; for Unopened "UNABLE TO OPEN COM PORT,
//     Error: " (two spaces) + OpenFailureText(), critical icon, "Error!",
//     the text the port proof shows (the port choice stays as it is).
// OpenFailureText()
//     The driver's error text of the last OpenForExchange that could not
//     open its port ("Error (16): CommOpen (CreateFile) - Device or resource
//     busy"); empty when the last one opened or found the port held.
// PortOpenFailureMessage(errorText)
//     "UNABLE TO OPEN COM PORT,  Error: " + errorText: the text of the port
//     proof's message and of an exchange whose port did not open.
// ProvePort(errorText)
//     The port proof: opens the chosen port and closes it again. true when
//     it opened; false with the driver's error text otherwise. A port held
//     by another screen (-1) is left open to it.
// ShowTransferFailure()
//     Shows the failure message above.
// InstallDownloadDialog(hooks)
//     link/ui installs the functions that open and close the downloading
//     dialog; without them (tests without screens) no dialog is shown.
#include <cstdint>
#include <functional>
#include <string>

namespace zorvex {
class TransferScreen;

namespace ConfigMod {

// -1 when the gateway acknowledged, 0 otherwise (message shown).
int16_t DownloadImage(TransferScreen& screen);
// -1 when every block was acknowledged, 0 otherwise (message shown).
int16_t DownloadBlocks(TransferScreen& screen);
// On success the screen's Parameter_Setup_TK has been called.
enum class Report { Shown, Quiet };
void UploadImage(TransferScreen& screen);
void UploadImage(TransferScreen& screen, Report report);
// AppState().TransferFailed is 0 on success, -1 on failure.
void UploadBlocks(TransferScreen& screen);
void SendSingleCommand();

// The opening step every exchange with a gateway shares (the sequences
// here, the device information exchange): see the principles above.
enum class Opening { Opened, Held, Unopened };
[[nodiscard]] Opening OpenForExchange();
void ShowOpeningFailure(Opening opening);
const std::string& OpenFailureText();

std::string PortOpenFailureMessage(const std::string& errorText);

// Opens and closes the chosen port once; false with the driver's error text
// when it does not open.
[[nodiscard]] bool ProvePort(std::string& errorText);

void ShowTransferFailure();

// The downloading dialog is a screen; link/ui installs the functions that
// open and close it (tests without screens may leave them unset).
struct DownloadDialogHooks {
    std::function<void(int32_t timeoutMs)> start;
    std::function<void()> stop;
};
void InstallDownloadDialog(DownloadDialogHooks hooks);

}  // namespace ConfigMod
}  // namespace zorvex
