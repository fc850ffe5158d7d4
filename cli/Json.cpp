/*
 * Turns a byte string into a quoted JSON string, one byte at a time.
 */
#include "cli/Json.h"

#include <cstdio>

namespace zorvex::Cli {

std::string Json(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);  // Latin-1 is the first 256 code points
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace zorvex::Cli
