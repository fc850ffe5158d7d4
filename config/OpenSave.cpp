#include "config/OpenSave.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "app/state/ScreenInterfaces.h"
#include "app/state/UiSeam.h"
#include "config/CfgFile.h"
#include "config/ParameterImage.h"

namespace zorvex::OpenSave {
namespace {

const char* const kOpenErrorText = "An error occured while attempting to open the configuration file.";
const char* const kErrorTitle = Seam::kErrorTitle;

// No configuration file comes near this; a larger file is read only this far
// (its records would not fit in it anyway) so that choosing a huge file by
// mistake cannot exhaust the memory.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

QString PathOf(const std::string& path) { return QString::fromStdString(path); }

// The whole file, or nothing when it cannot be opened and read (a name that
// does not exist, a folder, a file without read permission).
std::optional<std::string> ReadWholeFile(const std::string& path) {
    const QString name = PathOf(path);
    if (QFileInfo(name).isDir()) return std::nullopt;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.read(kMaxFileBytes);
    const bool failed = file.error() != QFileDevice::NoError;
    file.close();
    if (failed) return std::nullopt;
    return bytes.toStdString();
}

// A name typed without an extension gets ".cfg". Asks before replacing a
// file of that name: the dialog could only ask about the name it was given.
std::optional<std::string> WithCfgExtension(const std::string& path) {
    const QFileInfo info(PathOf(path));
    if (info.fileName().contains(QLatin1Char('.'))) return path;
    const std::string withExtension = path + ".cfg";
    const QFileInfo target(PathOf(withExtension));
    if (target.exists()) {
        const std::string text = target.fileName().toStdString() + " already exists.\r\nDo you want to replace it?";
        if (Seam::Message(text, "Save Configuration File", Seam::Icon::Exclamation, Seam::Buttons::YesNo) !=
            Seam::Answer::Yes)
            return std::nullopt;
    }
    return withExtension;
}

// Why the save file could not be opened, as the system says it: Qt words
// some refusals its own way ("Existing file ... is not writable" for a file
// on a read-only file system), so the file and its folder are asked again.
QString OpenFailureReason(const QString& name, const QSaveFile& file) {
    const QByteArray path = QFile::encodeName(name);
    const QByteArray folder = QFile::encodeName(QFileInfo(name).absolutePath());
    const bool refused = (::access(path.constData(), F_OK) == 0 && ::access(path.constData(), W_OK) != 0) ||
                         ::access(folder.constData(), W_OK) != 0;
    return refused ? QString::fromLocal8Bit(std::strerror(errno)) : file.errorString();
}

// Writes under a temporary name in the same folder and renames it over the
// target only when every byte was written and synced, so a failed save
// leaves the old file as it was and no temporary file behind. The file is
// unbuffered: a buffered write only fills Qt's buffer, the system's "No
// space left on device" then comes inside commit(), which puts the cut
// temporary file in place all the same. Qt also ignores errors of its own
// sync, hence the fsync before the commit. On failure `reason` is the
// system's text for the failing step (empty when it gave none).
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& reason) {
    const QString name = PathOf(path);
    if (QFileInfo(name).isDir()) {
        reason = std::strerror(EISDIR);
        return false;
    }
    QSaveFile file(name);
    const auto failed = [&reason](const QString& text) {
        reason = text.toStdString();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return failed(OpenFailureReason(name, file));
    // Without a commit the temporary file is discarded. A write the system
    // takes only in part is continued: the next one reports why it stopped.
    const qint64 size = static_cast<qint64>(bytes.size());
    for (qint64 done = 0; done < size;) {
        const qint64 written = file.write(bytes.data() + done, size - done);
        if (written <= 0) return failed(file.errorString());
        done += written;
    }
    if (::fsync(file.handle()) != 0) return failed(QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit()) return failed(file.errorString());
    return true;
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
    const std::optional<std::string> path = WithCfgExtension(*chosen);
    if (!path) return kFalse;

    CfgWriter writer;
    const bool recorded = screen.SaveFile(modelName, typeText, writer);
    std::string reason;
    if (writer.RefusedText()) {
        // Such a file would never open again: nothing is written.
        reason = "The text \"" + *writer.RefusedText() +
                 "\" holds a quote, CR or LF, which a configuration file cannot hold.";
    } else if (recorded && WriteAtomically(*path, writer.Bytes(), reason)) {
        return kTrue;
    }
    ShowSaveFailure(*path, reason);
    return kFalse;
}

int16_t OpenConfigFile(FileScreen& screen, const std::string& modelName, const std::string& typeText) {
    const std::optional<std::string> path = RunDialog(
        false, "Select Configuration File", modelName + " Configuration Files (*.cfg)|*.cfg|All Files (*.*)|*.*");
    if (!path) return kFalse;
    return OpenChosenConfigFile(screen, *path, modelName, typeText);
}

int16_t OpenChosenConfigFile(FileScreen& screen, const std::string& path, const std::string& modelName,
                             const std::string& typeText) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        Seam::Message(kOpenErrorText, kErrorTitle, Seam::Icon::Critical);
        return kFalse;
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
        return kTrue;
    }
    screen.RestoreData(before);
    if ((fileModel == modelName || !ok) && fileType == typeText) {
        Seam::Message(kOpenErrorText, kErrorTitle, Seam::Icon::Critical);
        return kFalse;
    }
    Seam::Message("The selected configuration file is not for the " + modelName + ".", kErrorTitle,
                  Seam::Icon::Exclamation);
    return kFalse;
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
    const QString name = PathOf(*path);
    QFile file(name);
    if (QFileInfo(name).isDir() || !file.open(QIODevice::ReadOnly)) {
        Seam::Message("The selected firmware file cannot be opened for reading.", kErrorTitle, Seam::Icon::Critical);
        return std::string();
    }
    file.close();
    return *path;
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
