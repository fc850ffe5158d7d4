#pragma once
// PortNames: what a COM port name opens, and the port arguments of the
// command line.
//
// A COMn (1..32) opens, in this order of finding:
//   1. what the command line assigned to it for this run (AssignPort: a
//      device path or URL given directly as the port);
//   2. the entry COMn of the folder $ZORVEX_PORT_DIR: a regular file holds
//      a URL as its first line; anything else (a symbolic link, a device)
//      names itself as the device, and a dangling link fails with ENOENT
//      (there is no fall-back to a real device);
//   3. a line "COMn TARGET" of the ports file, $XDG_CONFIG_HOME/zorvex/ports
//      (~/.config/zorvex/ports without XDG_CONFIG_HOME): TARGET a device
//      path or a URL; blank lines and lines starting with '#' are skipped,
//      and a missing file names nothing;
//   4. the table: COM1-COM16 /dev/ttyS0-15, COM17-COM24 /dev/ttyUSB0-7,
//      COM25-COM32 /dev/ttyACM0-7.
// A URL is rfc2217://HOST:PORT (the Telnet COM-PORT-OPTION) or
// tcp://HOST:PORT (a raw stream); HOST a name, a dotted address or an IPv6
// address in brackets, PORT 1..65535.
#include <cstdint>
#include <string>

namespace zorvex::PortNames {

// What `portName` opens: a device path, a URL, or empty for a name that is
// not COM1..COM32.
std::string TargetOf(const std::string& portName);

// The port number of "COM1".."COM32", or 0.
int32_t ComNumber(const std::string& portName);

// Whether `target` is a URL (it holds "://") rather than a device path.
bool IsUrl(const std::string& target);

struct NetworkAddress {
    bool rfc2217 = false;  // rfc2217:// (else tcp://)
    std::string host;      // without brackets
    uint16_t port = 0;
    std::string HostPort() const;  // "127.0.0.1:4001", "[::1]:4001"
};

// Parses a URL; false with `problem` saying what is wrong ("no port number",
// "unknown scheme 'http'" ...).
bool ParseUrl(const std::string& url, NetworkAddress& address, std::string& problem);

// Makes COMn open `target` for the rest of this run (0: none).
void AssignPort(int32_t port, const std::string& target);

// The port number a command-line port argument selects: COMn itself; a
// device path (starting with '/') or a URL is assigned to the port number
// `spare` and selects it. 0 with `problem` set for anything else.
int32_t ResolvePortArgument(const std::string& argument, int32_t spare, std::string& problem);

// The ports file's path ("" when neither XDG_CONFIG_HOME nor HOME is set).
std::string PortsFilePath();

}  // namespace zorvex::PortNames
