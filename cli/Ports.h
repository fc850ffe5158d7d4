#pragma once
// The COM1-COM32 table of `zorvex-cli ports`: the device or URL each name
// opens ($ZORVEX_PORT_DIR and the ports file honoured), whether it exists, whether this user may
// open it for reading and writing, whether another program holds it, and
// the /dev/serial/by-id names of a USB adapter. No port is opened (that
// would raise DTR and RTS): access(2) and the kernel's lock table
// (/proc/locks, where the exclusive flock of an opened port shows) answer.
#include <ostream>
#include <string>
#include <vector>

namespace zorvex::Cli {

struct PortRow {
    std::string name;      // "COM17"
    std::string device;    // "/dev/ttyUSB0", the $ZORVEX_PORT_DIR entry, or a URL
    bool network = false;  // device is an rfc2217:// or tcp:// URL: nothing else is known
    bool exists = false;
    bool mayOpen = false;
    bool held = false;
    std::vector<std::string> byId;  // "/dev/serial/by-id/usb-..." naming the same device
};

// The 32 rows; `locks` is the lock table's text and `byIdDir` the folder of
// by-id links (parameters for tests).
std::vector<PortRow> PortRows(const std::string& locks, const std::string& byIdDir = "/dev/serial/by-id");

// Prints the table (and the dialout hint when a port exists that this user
// may not open) and returns 0.
int PrintPorts(std::ostream& out);
// The table as JSON: {"ports": [{"name", "device", "exists", "may_open",
// "held", "by_id": [...]}, ...]}.
int PrintPortsJson(std::ostream& out);

}  // namespace zorvex::Cli
