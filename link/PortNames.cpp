/*
 * Resolves a COM name to a target by asking several sources in turn, and splits a URL into scheme,
 * host and port. The table of assignments is the only state kept between calls; the environment
 * and files are read afresh when a lookup reaches them, so an edit shows at the next one.
 * ResolvePortArgument puts a path or a checked URL into that table, so it has to run before
 * TargetOf is asked for that port.
 */
#include "link/PortNames.h"

#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zorvex::PortNames {
namespace {

constexpr int32_t kPorts = 32;

// Built on first use, so it is ready even during another file's static initialisation. An empty
// entry means nothing is assigned.
std::array<std::string, kPorts + 1>& Assigned() {
    static std::array<std::string, kPorts + 1> assigned;  // index 0 unused
    return assigned;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trimmed(line);
}

// The target of "COMn TARGET" in the ports file, or empty.
std::string FromPortsFile(const std::string& portName) {
    const std::string path = PortsFilePath();
    if (path.empty()) return {};
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name, target;
        // A blank line fails the extraction, so name[0] is read only when there is a word. Names
        // are compared whole: COM1 does not match a COM17 line.
        if (!(words >> name) || name[0] == '#' || name != portName) continue;
        // Takes the rest of the line rather than one word, so a path may contain spaces.
        std::getline(words, target);
        return Trimmed(target);
    }
    return {};
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

int32_t ComNumber(const std::string& portName) {
    if (portName.size() < 4 || portName.size() > 5 || portName.compare(0, 3, "COM") != 0) return 0;
    const std::string digits = portName.substr(3);
    // The length check above leaves one or two digits, so stoi below cannot overflow. A leading
    // zero is refused: COM07 gives 0.
    if (!AllDigits(digits) || digits[0] == '0') return 0;
    const int32_t n = std::stoi(digits);
    return n >= 1 && n <= kPorts ? n : 0;
}

std::string TargetOf(const std::string& portName) {
    const int32_t n = ComNumber(portName);
    if (n == 0) return {};
    if (!Assigned()[static_cast<size_t>(n)].empty()) return Assigned()[static_cast<size_t>(n)];
    if (const char* dir = std::getenv("ZORVEX_PORT_DIR"); dir && *dir) {
        const std::string entry = std::string(dir) + "/" + portName;
        struct stat st {};
        // lstat looks at the entry itself, so a link to a regular file is returned as a path, not
        // read. An empty regular file ends the search with an empty target.
        if (lstat(entry.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? FirstLine(entry) : entry;
    }
    if (std::string target = FromPortsFile(portName); !target.empty()) return target;
    if (n <= 16) return "/dev/ttyS" + std::to_string(n - 1);
    // COM20 gives /dev/ttyUSB3.
    if (n <= 24) return "/dev/ttyUSB" + std::to_string(n - 17);
    return "/dev/ttyACM" + std::to_string(n - 25);
}

bool IsUrl(const std::string& target) { return target.find("://") != std::string::npos; }

std::string NetworkAddress::HostPort() const {
    const std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return shownHost + ":" + std::to_string(port);
}

bool ParseUrl(const std::string& url, NetworkAddress& address, std::string& problem) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        problem = "not a URL";
        return false;
    }
    const std::string scheme = url.substr(0, schemeEnd);
    // Filled separately, so a failed parse leaves the caller's address untouched.
    NetworkAddress parsed;
    if (scheme == "rfc2217") {
        parsed.rfc2217 = true;
    } else if (scheme != "tcp") {
        problem = "unknown scheme '" + scheme + "' (rfc2217 or tcp)";
        return false;
    }
    std::string rest = url.substr(schemeEnd + 3);
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    size_t colon;
    if (!rest.empty() && rest[0] == '[') {
        const size_t close = rest.find(']');
        if (close == std::string::npos) {
            problem = "no ']' after the IPv6 address";
            return false;
        }
        parsed.host = rest.substr(1, close - 1);
        // For [::1]:4001 the bracket closes at 4, so the host is ::1 and the colon is expected at
        // 5.
        colon = close + 1;
        if (colon < rest.size() && rest[colon] != ':') {
            problem = "no port number";
            return false;
        }
    } else {
        colon = rest.rfind(':');
        if (colon != std::string::npos) parsed.host = rest.substr(0, colon);
    }
    // A bracketed host with nothing after it ends here, its colon index being equal to the size.
    if (colon == std::string::npos || colon >= rest.size()) {
        problem = "no port number";
        return false;
    }
    const std::string port = rest.substr(colon + 1);
    if (parsed.host.empty() || parsed.host.find_first_of("/@?# ") != std::string::npos) {
        problem = "no host";
        return false;
    }
    // Digits and length are tested before stoi, which therefore cannot throw; an empty port fails
    // here too.
    if (!AllDigits(port) || port.size() > 5 || std::stoi(port) < 1 || std::stoi(port) > 65535) {
        problem = "port number '" + port + "' not 1 to 65535";
        return false;
    }
    parsed.port = static_cast<uint16_t>(std::stoi(port));
    address = parsed;
    return true;
}

void AssignPort(int32_t port, const std::string& target) {
    // A number out of range is ignored; an empty target removes the assignment.
    if (port >= 1 && port <= kPorts) Assigned()[static_cast<size_t>(port)] = target;
}

int32_t ResolvePortArgument(const std::string& argument, int32_t spare, std::string& problem) {
    if (const int32_t n = ComNumber(argument)) return n;
    if (IsUrl(argument)) {
        NetworkAddress address;
        if (!ParseUrl(argument, address, problem)) return 0;
    } else if (argument.empty() || argument[0] != '/') {
        problem = "not a port (COM1 to COM32, a device path or rfc2217:// or tcp://HOST:PORT)";
        return 0;
    }
    AssignPort(spare, argument);
    // The caller must pass a spare from 1 to 32, since AssignPort drops others silently.
    return spare;
}

std::string PortsFilePath() {
    // A variable set to an empty string counts as unset.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/zorvex/ports";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/zorvex/ports";
    return {};
}

}  // namespace zorvex::PortNames
