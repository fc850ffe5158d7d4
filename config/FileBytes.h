#pragma once
// FileBytes: the files the program reads and writes (configuration files,
// firmware files), named by the bytes the user gave.
//
// * A path is bytes. The name from argv, -o or a dialog goes to open(2) as
//   it is: a name that is not valid UTF-8 ("caf\xe9.cfg") names that file
//   and no other. Nothing here decodes or re-encodes a name.
//
// * Files that are no files. A FIFO, a device (/dev/zero), a folder or a
//   socket is refused before it is read: stat first, then an O_NONBLOCK
//   open (a FIFO without a writer would block a plain open for good) and
//   fstat again on what was opened, in case the name changed in between.
//
// * Ceilings. A reader names the most it will take; a file holding more is
//   read that far and reported as not whole.
//
// Functions
// ---------
// ReadRegularFile(path, maxBytes, bytes)
//     Read: `bytes` holds the file (at most maxBytes; `whole` false when it
//     holds more). Missing: no such name (ENOENT, a dangling link).
//     NotAFile: a folder, FIFO, device or socket. Unreadable: any other
//     failure (EACCES, EIO ...). `bytes` is empty unless Read.
// WriteAtomically(path, bytes, reason)
//     Writes under a temporary name in the target's folder, unbuffered,
//     syncs it and renames it over the target (a symbolic link's target is
//     replaced, the link stays). A new file gets 0666 less the umask, a
//     replaced one keeps its permissions. false with the system's text in
//     `reason` when a step fails: the old file is then as it was and no
//     temporary file is left. A folder at `path` fails with EISDIR's text.
// IsRegularFile(path)
//     Whether the name opens for reading as a regular file (the same stat,
//     O_NONBLOCK open and fstat, nothing read).
// Exists(path)
//     Whether the name exists (lstat: a dangling link exists).
// FileName(path)
//     What follows the last '/'.
#include <cstddef>
#include <string>

namespace zorvex::FileBytes {

enum class ReadStatus { Read, Missing, NotAFile, Unreadable };

struct ReadResult {
    ReadStatus status = ReadStatus::Unreadable;
    bool whole = false;
};

[[nodiscard]] ReadResult ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes);
[[nodiscard]] bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& reason);
bool IsRegularFile(const std::string& path);
bool Exists(const std::string& path);
std::string FileName(const std::string& path);

}  // namespace zorvex::FileBytes
