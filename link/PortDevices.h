#pragma once
// What a COM name opens on this machine and whether it is there: the COM
// port list's marks and tooltips and `zorvex-cli ports` take it from here,
// so that both name the same device the same way.
#include <string>

namespace zorvex::PortDevices {

struct PortDevice {
    std::string name;      // "COM17"
    std::string device;    // "/dev/ttyUSB0", the $ZORVEX_PORT_DIR entry, or a URL
    bool present = false;  // the device file exists (a link: its target does)
    bool network = false;  // device is an rfc2217:// or tcp:// URL: taken as
                           // present, since only connecting would tell
};

PortDevice Describe(const std::string& portName);

// The COM list's tooltip of a port: its device or URL, and "(absent)"
// after a device that is not there.
std::string ToolTip(const PortDevice& port);

}  // namespace zorvex::PortDevices
