#pragma once
// ConfigMod: the sequences that move a configuration between the program
// and a gateway. Each opens the port, exchanges frames, closes the port and
// hands received data to the calling screen. While a sequence runs,
// Busy::TransferInProgress() is true (see app/state/Busy.h).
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
void UploadImage(TransferScreen& screen);
// AppState().TransferFailed is 0 on success, -1 on failure.
void UploadBlocks(TransferScreen& screen);
// Writes the single byte 0x73.
void SendSingleCommand();

// "A timeout or error has occured while communicating to the " + model,
// critical icon, title "Error!".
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
