#pragma once
// FolderHistory: the folders the file dialogs were used in, so that the
// dialogs can offer them again in their sidebar and history. Only folders
// are kept, never a file name, and the dialogs still open in the home
// folder.
//
// The store is the text file `folders` in $XDG_CONFIG_HOME/zorvex/
// (~/.config/zorvex/ when the variable is unset): one folder a line, as
// the file system names it (bytes), the latest first, at most kKept.
// A folder whose name holds a line break is not kept.
#include <cstddef>
#include <string>
#include <vector>

namespace zorvex::FolderHistory {

constexpr size_t kKept = 10;

// The store's path.
std::string StorePath();

// The remembered folders, latest first (those that are no longer folders
// are left out).
std::vector<std::string> Folders();

// Puts `folder` first (once); a failure to write is ignored, the dialogs
// work without the store.
void Remember(const std::string& folder);

// The folder of a chosen file ("/home/u/a.cfg" -> "/home/u").
std::string FolderOf(const std::string& path);

}  // namespace zorvex::FolderHistory
