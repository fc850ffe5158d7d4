#include "config/OpenSave.h"

#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "app/state/ScreenInterfaces.h"
#include "app/state/UiSeam.h"
#include "config/CfgFile.h"
#include "config/FileBytes.h"
#include "config/ParameterImage.h"

namespace zorvex::OpenSave {
namespace {

const char* const kOpenErrorText = "An error occured while attempting to open the configuration file.";
const char* const kErrorTitle = Seam::kErrorTitle;
const char* const kLostNameReason =
    "The file dialog cannot give this name back as the bytes that name the file (it is not UTF-8 text).";

// No configuration file comes near this; a larger file is read only this far
// (its records would not fit in it anyway) so that choosing a huge file by
// mistake cannot exhaust the memory. What a file holds is read, no more.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

// The file, or nothing when it cannot be used: a name that does not exist,
// a folder, a FIFO, a device or a socket (never read), a file without read
// permission. The name is the bytes as given.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::string bytes;
    if (FileBytes::ReadRegularFile(path, kMaxFileBytes, bytes).status != FileBytes::ReadStatus::Read)
        return std::nullopt;
    return bytes;
}

// A name typed without an extension gets ".cfg". Asks before replacing a
// file of that name: the dialog could only ask about the name it was given.
std::optional<std::string> WithCfgExtension(const std::string& path) {
    const std::string name = FileBytes::FileName(path);
    if (name.find('.') != std::string::npos) return path;
    const std::string withExtension = path + ".cfg";
    if (FileBytes::Exists(withExtension)) {
        const std::string text = name + ".cfg already exists.\r\nDo you want to replace it?";
        if (Seam::Message(text, "Save Configuration File", Seam::Icon::Exclamation, Seam::Buttons::YesNo) !=
            Seam::Answer::Yes)
            return std::nullopt;
    }
    return withExtension;
}

// "The configuration could not be saved to " + path + "." CR LF + why.
void ShowSaveFailure(const std::string& path, std::string reason) {
    if (reason.empty() || reason == "Unknown error") reason = "The disk may be full or write-protected.";
    Seam::Message("The configuration could not be saved to " + path + ".\r\n" + reason, kErrorTitle,
                  Seam::Icon::Critical);
}

// Shows a file dialog with an empty file name; nothing after a cancel
// (the name is still empty).
std::optional<std::string> RunDialog(bool save, const std::string& title, const std::string& filter) {
    Seam::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.initialName.clear();
    std::optional<std::string> path = save ? Seam::SaveFileDialog(request) : Seam::OpenFileDialog(request);
    if (path && path->empty()) path.reset();
    return path;
}

// The setup methods of what AppState's model keeps: its image, its blocks,
// or its blocks and then its image.
void Dispatch(FileScreen& screen) {
    const ModelFacts* facts = CurrentModelFacts();
    if (!facts) return;
    if (facts->family != TransferFamily::Image) screen.Parameter_Setup_RM();
    if (facts->family != TransferFamily::Blocks) screen.Parameter_Setup_TK();
}

}  // namespace

int16_t SaveConfigFile(FileScreen& screen, const std::string& modelName, const std::string& typeText) {
    const std::optional<std::string> chosen =
        RunDialog(true, "Save Configuration File", modelName + " Configuration Files (*.cfg)|*.cfg");
    if (!chosen) return kFalse;
    if (Seam::IsLostName(*chosen)) {
        // Saving under the dialog's text would create another file.
        ShowSaveFailure(Seam::ShownName(*chosen), kLostNameReason);
        return kFalse;
    }
    const std::optional<std::string> path = WithCfgExtension(*chosen);
    if (!path) return kFalse;

    CfgWriter writer;
    const bool recorded = screen.SaveFile(modelName, typeText, writer);
    std::string reason;
    if (writer.RefusedText()) {
        // Such a file would never open again: nothing is written.
        reason = "The text \"" + *writer.RefusedText() +
                 "\" holds a quote, CR or LF, which a configuration file cannot hold.";
    } else if (recorded && FileBytes::WriteAtomically(*path, writer.Bytes(), reason)) {
        return kTrue;
    }
    ShowSaveFailure(*path, reason);
    return kFalse;
}

int16_t OpenConfigFile(FileScreen& screen, const std::string& modelName, const std::string& typeText) {
    const std::optional<std::string> path = RunDialog(
        false, "Select Configuration File", modelName + " Configuration Files (*.cfg)|*.cfg|All Files (*.*)|*.*");
    if (!path) return kFalse;
    if (Seam::IsLostName(*path)) {
        Seam::Message(kOpenErrorText, kErrorTitle, Seam::Icon::Critical);
        return kFalse;
    }
    return OpenChosenConfigFile(screen, *path, modelName, typeText) ? kTrue : kFalse;
}

bool OpenChosenConfigFile(FileScreen& screen, const std::string& path, const std::string& modelName,
                          const std::string& typeText) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        Seam::Message(kOpenErrorText, kErrorTitle, Seam::Icon::Critical);
        return false;
    }
    CfgReader reader(*bytes);
    std::string fileModel;
    std::string fileType;
    // OpenFile writes into the screen's data as it reads; a file that is
    // refused must leave that data as it was, or the next Finish would send
    // what the refused file held.
    const std::any before = screen.CopyData();
    const bool ok = screen.OpenFile(fileModel, fileType, reader);

    if (ok && fileModel == modelName && fileType == typeText) {
        const ModelFacts* facts = FindModelFacts(modelName);
        if (facts && facts->imageWords > 0) MarkImageOwner(modelName);
        Dispatch(screen);
        return true;
    }
    screen.RestoreData(before);
    if ((fileModel == modelName || !ok) && fileType == typeText) {
        Seam::Message(kOpenErrorText, kErrorTitle, Seam::Icon::Critical);
        return false;
    }
    Seam::Message("The selected configuration file is not for the " + modelName + ".", kErrorTitle,
                  Seam::Icon::Exclamation);
    return false;
}

std::optional<FileModel> ModelOfConfigFile(const std::string& path, bool (*configurable)(const std::string&)) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        Seam::Message("The configuration file " + path + " cannot be read.", kErrorTitle, Seam::Icon::Critical);
        return std::nullopt;
    }
    // The header is the first two records, or the second and third in the
    // files of a model that writes its version record first.
    CfgReader reader(*bytes);
    std::string records[3];
    for (std::string& record : records)
        if (!reader.ReadText(record)) break;
    for (const ModelFacts& facts : ModelFactsTable()) {
        const int first = facts.versionRecordFirst ? 1 : 0;
        if (records[first] != facts.modelName || !configurable(facts.modelName)) continue;
        const std::string& typeText = records[first + 1];
        if (facts.variants.empty() && typeText == facts.typeText) return FileModel{facts.modelName, std::string()};
        for (const VariantFacts& variant : facts.variants)
            if (typeText == variant.typeText) return FileModel{facts.modelName, variant.name};
    }
    Seam::Message("The file " + path + " is not a configuration file of a gateway model that this program configures.",
                  kErrorTitle, Seam::Icon::Exclamation);
    return std::nullopt;
}

std::string ChooseFirmwareFile() {
    const std::optional<std::string> path = RunDialog(
        false, "Select Firmware File", AppState().ModelName + " Firmware Files (*.rom)|*.rom|All Files (*.*)|*.*");
    if (!path) return std::string();
    // The quick open-and-close of the chosen file, which must not block: a
    // name whose bytes the dialog lost, a name that does not exist, a folder,
    // a FIFO, a device or a socket cannot be a firmware file.
    if (Seam::IsLostName(*path) || !FileBytes::IsRegularFile(*path)) {
        ShowFirmwareUnreadable();
        return std::string();
    }
    return *path;
}

void ShowFirmwareUnreadable() {
    Seam::Message("The selected firmware file cannot be opened for reading.", kErrorTitle, Seam::Icon::Critical);
}

bool BuildImageText(int32_t wordCount) {
    int badWord = 0;
    const std::optional<std::string> text = ImageToText(0, wordCount, &badWord);
    if (!text) {
        Seam::Message("Word " + std::to_string(badWord) +
                          " of the configuration holds a value outside 0 to 255 and cannot be sent or saved.",
                      kErrorTitle, Seam::Icon::Critical);
        return false;
    }
    ParameterImage().ImageText = *text;
    return true;
}

}  // namespace zorvex::OpenSave
