/*
 * Streams the whole file in binary mode, so line ends and zero bytes come through unchanged.
 */
#include "tests/support/Files.h"

#include <fstream>
#include <sstream>

namespace zorvex::testing {

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace zorvex::testing
