#include "config/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zorvex::FileBytes {
namespace {

std::string SystemText(int err) { return std::strerror(err); }

// The file a save replaces: a symbolic link's target, so that the link
// stays a link; the name itself otherwise (also for a link that dangles).
std::string SaveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Opens the name for reading when it is a regular file: -1 with the status
// otherwise.
int OpenRegular(const std::string& path, ReadStatus& status, off_t& size) {
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) {
        status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        return -1;
    }
    status = ReadStatus::NotAFile;
    if (!S_ISREG(named.st_mode)) return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        return -1;
    }
    // The name may have changed between the stat and the open.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return -1;
    }
    status = ReadStatus::Read;
    size = opened.st_size;
    return fd;
}

}  // namespace

ReadResult ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes) {
    bytes.clear();
    ReadStatus status = ReadStatus::Unreadable;
    off_t size = 0;
    const int fd = OpenRegular(path, status, size);
    if (fd < 0) return {status};
    // What the file holds, never more than the ceiling and one byte more
    // (that byte tells a file above the ceiling).
    const size_t wanted = static_cast<size_t>(std::max<off_t>(size, 0));
    std::string data;
    data.reserve(std::min(wanted, maxBytes) + 1);
    char buffer[65536];
    bool failed = false;
    while (data.size() <= maxBytes) {
        const size_t room = std::min(sizeof buffer, maxBytes + 1 - data.size());
        const ssize_t n = ::read(fd, buffer, room);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            failed = true;
            break;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (failed) return {ReadStatus::Unreadable};
    const bool whole = data.size() <= maxBytes;
    if (!whole) data.resize(maxBytes);
    bytes = std::move(data);
    return {ReadStatus::Read, whole};
}

bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& reason) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        reason = SystemText(EISDIR);
        return false;
    }
    const std::string target = SaveTarget(path);
    const bool replacing = ::stat(target.c_str(), &st) == 0;
    const mode_t mode = replacing ? (st.st_mode & 07777) : NewFileMode();

    std::vector<char> temporary(target.begin(), target.end());
    for (char c : std::string(".XXXXXX")) temporary.push_back(c);
    temporary.push_back('\0');
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        reason = SystemText(errno);
        return false;
    }
    // The argument is taken before the clean-up can change errno.
    const auto discard = [&](int err) {
        ::unlink(temporary.data());
        reason = SystemText(err);
        return false;
    };
    const auto failed = [&](int err) {
        ::close(fd);
        return discard(err);
    };
    if (::fchmod(fd, mode) != 0) return failed(errno);
    if (!WriteAll(fd, bytes)) return failed(errno);
    if (::fsync(fd) != 0) return failed(errno);
    if (::close(fd) != 0) return discard(errno);
    if (::rename(temporary.data(), target.c_str()) != 0) return discard(errno);
    return true;
}

bool IsRegularFile(const std::string& path) {
    ReadStatus status = ReadStatus::Unreadable;
    off_t size = 0;
    const int fd = OpenRegular(path, status, size);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string FileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace zorvex::FileBytes
