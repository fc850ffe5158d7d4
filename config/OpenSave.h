#pragma once
// OpenSave: the configuration file dialogs, the model check and the
// dispatch after opening. Dialogs and messages go through the UI seam.
#include <cstdint>
#include <optional>
#include <string>

namespace zorvex {
class FileScreen;

namespace OpenSave {

// -1 when the file was written, 0 when the user cancelled or writing failed.
// A name typed without an extension gets ".cfg" (asking before replacing a
// file of that name, which the dialog never saw). The file is written
// atomically (unbuffered, synced before it replaces the old one): a failed
// write or sync leaves any old file byte for byte as it was and leaves no
// temporary file. A failed save (not a cancelled dialog, not "No" to the
// replace question) shows "The configuration could not be saved to " +
// path + "." CR LF + the system's reason ("No space left on device", "File
// too large" ...; "The disk may be full or write-protected." when none is
// known), critical icon, title "Error!". A text record holding a quote, CR
// or LF fails the save the same way, naming the text; nothing is written.
int16_t SaveConfigFile(FileScreen& screen, const std::string& modelName, const std::string& typeText);

// -1 when a matching file was read and shown, 0 otherwise. A chosen file
// that cannot be read gives the read-error message without calling OpenFile:
// a name that does not exist, a folder, a FIFO, a device or a socket (never
// read), a name the dialog could not give back as its bytes. The path is
// the bytes as given; a file is read as far as it holds, at most 4 MiB.
// After a match the screen's setup methods follow by the transfer family of
// AppState's model: Parameter_Setup_TK for an image (TK210, TK230, TKCARD),
// Parameter_Setup_RM for blocks (RM-HUB), Parameter_Setup_RM then
// Parameter_Setup_TK for both (RM350).
int16_t OpenConfigFile(FileScreen& screen, const std::string& modelName, const std::string& typeText);
// The same without the dialog, for a file chosen before the screen opened
// (a file opened from the desktop): true when it matched and is shown.
[[nodiscard]] bool OpenChosenConfigFile(FileScreen& screen, const std::string& path, const std::string& modelName,
                                        const std::string& typeText);

// The model (and, for a model with variants, the SubModelName) whose header a
// configuration file holds: its first two records, or the second and third
// for a model whose files begin with the version record (RM350). Only models
// for which `configurable` is true count. Otherwise nothing, after a message
// titled "Error!": "The configuration file " + path + " cannot be read."
// (critical) for a file that cannot be opened and read, or "The file " +
// path + " is not a configuration file of a gateway model that this program
// configures." (exclamation) for any other file, an empty one included.
struct FileModel {
    std::string modelName;
    std::string subModelName;
};
std::optional<FileModel> ModelOfConfigFile(const std::string& path, bool (*configurable)(const std::string& model));

// Runs the firmware open dialog; returns the chosen path, or empty after a
// cancel or when the file cannot be read (reported by
// ShowFirmwareUnreadable): a name that does not exist, a folder, a FIFO, a
// device, a socket (never opened in a way that could block), a name the
// dialog could not give back as its bytes.
std::string ChooseFirmwareFile();
// "The selected firmware file cannot be opened for reading." (critical,
// "Error!").
void ShowFirmwareUnreadable();

// Builds AppState's ImageText from words 0..count-1. When a byte is
// outside 0-255 it shows "Error!" (critical) naming the word and returns
// false: nothing may then be sent or saved.
[[nodiscard]] bool BuildImageText(int32_t wordCount);

}  // namespace OpenSave
}  // namespace zorvex
