/*
 * Builds the port table without opening a device and prints it as text or JSON. Both printers take
 * a fresh copy of the lock table and pass it to PortRows, which asks PortDevices for each name's
 * device, then fills the row from the file's status, its access rights, its lock and the by-id
 * links. A network port skips those checks and keeps the row's defaults.
 */
#include "cli/Ports.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "cli/Json.h"
#include "link/PortDevices.h"

namespace zorvex::Cli {

namespace {

// "08:02:1234": the device, major and minor of the file system in hex, and
// the inode, as the lock table names a locked file.
std::string LockKey(const struct stat& st) {
    // The width holds for one output and is set again for the minor number, while hex stays in
    // force until dec, which the inode needs.
    std::ostringstream key;
    key << std::hex << std::setw(2) << std::setfill('0') << major(st.st_dev) << ':' << std::setw(2) << std::setfill('0')
        << minor(st.st_dev) << ':' << std::dec << st.st_ino;
    return key.str();
}

// Whether a line of the lock table locks the file of `key`: "1: FLOCK
// ADVISORY WRITE 1234 00:05:1234 0 EOF" (a blocked waiter's line begins
// with "->" and holds nothing).
bool Locked(const std::string& locks, const std::string& key) {
    std::istringstream lines(locks);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        std::vector<std::string> fields;
        while (words >> word) fields.push_back(word);
        // In the example above, fields[5] is "00:05:1234". A waiter's line has "->" as an extra
        // second word, which shifts the key out of that place.
        if (fields.size() < 6 || fields[1] == "->") continue;
        if (fields[5] == key) return true;
    }
    return false;
}

// Gives an empty string when the path cannot be resolved, such as a link whose target is gone.
std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// If the table cannot be read the text is empty, and no port is then shown as held.
std::string ReadLocks() {
    std::ifstream in("/proc/locks");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<PortRow> PortRows(const std::string& locks, const std::string& byIdDir) {
    // The by-id links by the device they resolve to.
    std::vector<std::pair<std::string, std::string>> byId;
    // A folder that cannot be opened, as when it does not exist, leaves the list empty and the
    // rows without by-id names.
    if (DIR* dir = ::opendir(byIdDir.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            const std::string link = byIdDir + "/" + name;
            byId.emplace_back(RealPath(link), link);
        }
        ::closedir(dir);
    }
    std::vector<PortRow> rows;
    for (int n = 1; n <= 32; ++n) {
        PortRow row;
        row.name = "COM" + std::to_string(n);
        const PortDevices::PortDevice port = PortDevices::Describe(row.name);
        row.device = port.device;
        // A network port is known only by connecting, which this table
        // never does.
        row.network = port.network;
        if (row.network) {
            rows.push_back(row);
            continue;
        }
        row.exists = port.present;
        struct stat st {};
        // stat follows links, so a device named through a link gets the key of the file it leads
        // to. The key uses the file system holding the node (st_dev), not the device the node
        // stands for.
        if (row.exists) ::stat(row.device.c_str(), &st);
        // access(2) tests the rights of the real user id, without touching the line.
        row.mayOpen = row.exists && ::access(row.device.c_str(), R_OK | W_OK) == 0;
        row.held = row.exists && Locked(locks, LockKey(st));
        const std::string real = row.exists ? RealPath(row.device) : std::string();
        // Both sides are fully resolved, so a link matches however the device is named. The check
        // for an empty path keeps an unresolved device from matching a dangling link, whose target
        // is empty too.
        for (const auto& [target, link] : byId)
            if (!real.empty() && target == real) row.byId.push_back(link);
        rows.push_back(row);
    }
    return rows;
}

int PrintPorts(std::ostream& out) {
    const std::vector<PortRow> rows = PortRows(ReadLocks());
    // The device column is as wide as its longest name (a $ZORVEX_PORT_DIR
    // entry can be long).
    size_t deviceWidth = 28;
    // The 2 keeps a gap before the next column: a name of 40 characters makes the column 42 wide.
    for (const PortRow& row : rows) deviceWidth = std::max(deviceWidth, row.device.size() + 2);
    const int width = static_cast<int>(deviceWidth);
    out << std::left << std::setw(7) << "Port" << std::setw(width) << "Device" << std::setw(8) << "Exists"
        << std::setw(10) << "May open" << std::setw(7) << "Held"
        << "By id\n";
    bool refused = false;
    for (const PortRow& row : rows) {
        std::string ids;
        for (const std::string& id : row.byId) ids += (ids.empty() ? "" : " ") + id;
        out << std::setw(7) << row.name << std::setw(width) << row.device;
        if (row.network)
            out << std::setw(8) << "-" << std::setw(10) << "-" << std::setw(7) << "-"
                << "network port\n";
        else
            out << std::setw(8) << (row.exists ? "yes" : "no") << std::setw(10)
                << (row.exists ? (row.mayOpen ? "yes" : "no") : "-") << std::setw(7)
                << (row.exists ? (row.held ? "yes" : "no") : "-") << ids << "\n";
        // A network row has exists false, so it never brings up the dialout hint.
        refused = refused || (row.exists && !row.mayOpen);
    }
    if (refused)
        out << "\nThis user may not open some ports. Add it to the dialout group and log in again:\n"
               "    sudo usermod -aG dialout \"$USER\"\n";
    return 0;
}

int PrintPortsJson(std::ostream& out) {
    const std::vector<PortRow> rows = PortRows(ReadLocks());
    out << "{\"ports\": [";
    for (size_t i = 0; i < rows.size(); ++i) {
        const PortRow& row = rows[i];
        // The comma goes before each entry but the first, so none trails the last one.
        out << (i ? ",\n  " : "\n  ") << "{\"name\": " << Json(row.name) << ", \"device\": " << Json(row.device)
            << ", \"exists\": " << JsonBool(row.exists) << ", \"may_open\": " << JsonBool(row.mayOpen)
            << ", \"held\": " << JsonBool(row.held) << ", \"by_id\": [";
        for (size_t j = 0; j < row.byId.size(); ++j) out << (j ? ", " : "") << Json(row.byId[j]);
        out << "]}";
    }
    out << "\n]}\n";
    return 0;
}

}  // namespace zorvex::Cli
