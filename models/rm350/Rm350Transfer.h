#pragma once
// The RM350's exchanges, which chain ConfigMod's sequences: its Ethernet
// block travels first, then the single command 0x73, then its image words.
// Plain code shared by the wizard and the command line.
//
// Upload(screen)
//     UploadBlocks, 0x73, a pause of 500 ms, UploadImage: each step runs
//     whatever the one before it gave (as the gateway expects the whole
//     chain); the results are the sequences' own (the screen's
//     Parameter_Setup_RM and Parameter_Setup_TK). TransferFailed is -1 when
//     either part failed; the failure message is shown once: the image
//     part says nothing after a failed block part.
// Download(screen, pauseBeforeImage)
//     DownloadBlocks; when every block was acknowledged, 0x73, the pause
//     when `pauseBeforeImage`, then DownloadImage. true when the image was
//     acknowledged; false after the sequence's message (no image is sent
//     after a refused block).
// Pause(screen)
//     500 ms on the screen's TimeOutTmr, waiting on the event loop (the CPU
//     idles); the timer is stopped after it.
// Each runs as one transfer (Busy::TransferScope).
namespace zorvex {
class TransferScreen;

namespace Rm350Transfer {

constexpr int kPauseMs = 500;

void Upload(TransferScreen& screen);
[[nodiscard]] bool Download(TransferScreen& screen, bool pauseBeforeImage);
void Pause(TransferScreen& screen);

}  // namespace Rm350Transfer
}  // namespace zorvex
