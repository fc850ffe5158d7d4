#include "config/FolderHistory.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace zorvex::FolderHistory {

namespace {

std::vector<std::string> Stored() {
    std::vector<std::string> folders;
    QFile file(QFile::decodeName(StorePath().c_str()));
    if (!file.open(QIODevice::ReadOnly)) return folders;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty() && line.startsWith('/')) folders.push_back(line.toStdString());
    return folders;
}

}  // namespace

std::string StorePath() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QFile::encodeName(config + QStringLiteral("/zorvex/folders")).toStdString();
}

std::vector<std::string> Folders() {
    std::vector<std::string> folders = Stored();
    folders.erase(std::remove_if(folders.begin(), folders.end(),
                                 [](const std::string& f) { return !QFileInfo(QFile::decodeName(f.c_str())).isDir(); }),
                  folders.end());
    return folders;
}

void Remember(const std::string& folder) {
    if (folder.empty() || folder[0] != '/' || folder.find('\n') != std::string::npos) return;
    std::vector<std::string> folders = Stored();
    folders.erase(std::remove(folders.begin(), folders.end(), folder), folders.end());
    folders.insert(folders.begin(), folder);
    if (folders.size() > kKept) folders.resize(kKept);
    const QString path = QFile::decodeName(StorePath().c_str());
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    for (const std::string& f : folders) {
        file.write(f.data(), static_cast<qint64>(f.size()));
        file.write("\n", 1);
    }
    file.commit();
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace zorvex::FolderHistory
