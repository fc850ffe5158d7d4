#include "config/SubsText.h"

#include <vector>

#include "config/NumberConversion.h"

namespace zorvex::Subs {

int16_t IsBadDottedQuad(const std::string& text) {
    // At most four parts: the fourth keeps any further dots ("1.2.3.4.5"
    // has the parts 1, 2, 3 and 4.5).
    std::vector<std::string> parts;
    if (!text.empty()) {
        size_t start = 0;
        while (parts.size() < 3) {
            const size_t dot = text.find('.', start);
            if (dot == std::string::npos) break;
            parts.push_back(text.substr(start, dot - start));
            start = dot + 1;
        }
        parts.push_back(text.substr(start));
    }
    if (parts.size() < 4) return 1;
    for (const std::string& part : parts) {
        const auto value = NumberConversion::StrictDecimal(part);
        if (!value || *value < 0 || *value > 255) return 1;
    }
    return 0;
}

std::string ByteToHex(int32_t b) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string{digits[(b >> 4) & 15], digits[b & 15]};
}

}  // namespace zorvex::Subs
