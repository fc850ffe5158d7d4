/*
 * Chooses a transport by the form of the target; the caller must still call Open() on it.
 */
#include "link/Transport.h"

#include <poll.h>

#include <cerrno>

#include "link/DeviceTransport.h"
#include "link/NetworkTransport.h"
#include "link/PortNames.h"

namespace zorvex::modCOMM {

// Any nonzero value makes WritePort sleep on Descriptor(); 0 gives short timed sleeps instead.
short Transport::WriteWaitEvents() const { return POLLOUT; }

std::unique_ptr<Transport> TransportFor(const std::string& target, int& error) {
    error = 0;
    if (!PortNames::IsUrl(target)) return std::make_unique<DeviceTransport>(target);
    PortNames::NetworkAddress address;
    std::string problem;
    // The text in `problem` is dropped here, so callers learn only EINVAL.
    if (!PortNames::ParseUrl(target, address, problem)) {
        error = EINVAL;
        return nullptr;
    }
    return std::make_unique<NetworkTransport>(address);
}

}  // namespace zorvex::modCOMM
