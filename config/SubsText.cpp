/*
 * Checks address texts and builds display texts for the screens. The address messages rest on the
 * dotted address check, taken in order so that the first bad text decides; the prompt reads
 * AppState, whose model name and LED pattern must be set beforehand.
 */
#include "config/SubsText.h"

#include <vector>

#include "app/state/AppState.h"
#include "config/DottedAddress.h"
#include "config/NumberConversion.h"

namespace zorvex::Subs {

int16_t IsBadDottedQuad(const std::string& text) {
    const std::vector<std::string> parts = DottedAddress::Pieces(text);
    if (parts.size() < 4) return 1;
    for (const std::string& part : parts) {
        const auto value = NumberConversion::StrictDecimal(part);
        if (!value || *value < 0 || *value > 255) return 1;
    }
    return 0;
}

const char* BadAddressMessage(const std::string& ip, const std::string& subnet, const std::string& gateway) {
    if (IsBadDottedQuad(ip)) return kBadIpMessage;
    if (IsBadDottedQuad(subnet)) return kBadSubnetMessage;
    if (!gateway.empty() && IsBadDottedQuad(gateway)) return kBadGatewayMessage;
    return nullptr;
}

std::string ByteToHex(int32_t b) {
    static const char digits[] = "0123456789ABCDEF";
    // The masks keep both indexes within 0 to 15, so bits above the low byte are dropped: 300
    // (0x12C) gives "2C".
    return std::string{digits[(b >> 4) & 15], digits[b & 15]};
}

std::string ConfigurePromptText() {
    const auto& s = AppState();
    return "Press the Configure button on the " + s.ModelName + " before continuing." + "\r\n" +
           "The LED's on the left should have the following pattern:" + "\r\n" + "\n" + s.LedPatternText;
}

}  // namespace zorvex::Subs
