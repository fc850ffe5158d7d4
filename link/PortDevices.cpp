/*
 * Resolves a COM name once into a record, from which the tooltip is then built without touching
 * the file system again.
 */
#include "link/PortDevices.h"

#include <sys/stat.h>

#include "link/PortNames.h"
#include "link/modCOMM.h"

namespace zorvex::PortDevices {

PortDevice Describe(const std::string& portName) {
    PortDevice port;
    port.name = portName;
    port.device = modCOMM::DevicePathForPortName(portName);
    port.network = PortNames::IsUrl(port.device);
    struct stat st {};
    // stat follows a link, so one whose target is gone counts as absent.
    port.present = port.network || (!port.device.empty() && ::stat(port.device.c_str(), &st) == 0);
    return port;
}

std::string ToolTip(const PortDevice& port) { return port.present ? port.device : port.device + " (absent)"; }

}  // namespace zorvex::PortDevices
