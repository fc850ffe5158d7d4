#pragma once
// The lines of .cfg bytes without their CR LF; a last line without one is
// marked "<no CR LF>".
#include <string>
#include <vector>

namespace zorvex::testing {

inline std::vector<std::string> CfgLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(pos) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

}  // namespace zorvex::testing
