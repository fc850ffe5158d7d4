#pragma once
// The lines of .cfg bytes without their CR LF; a last line without one is
// marked "<no CR LF>". AllRead: whether a reader has no item left.
#include <string>
#include <vector>

#include "config/CfgFile.h"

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

// True when `reader` holds no further item: what remains reads as nothing
// but the empty items that blank lines and line ends give. The reader
// itself is left where it was.
inline bool AllRead(CfgReader reader) {
    std::string more;
    for (int i = 0; i < 1000000; ++i) {
        if (!reader.ReadText(more)) return true;
        if (!more.empty()) return false;
    }
    return false;
}

}  // namespace zorvex::testing
