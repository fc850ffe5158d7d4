/*
 * Reads whole files for comparison and gives a test its own settings folder through
 * XDG_CONFIG_HOME. That variable belongs to the whole process and is unset at the end, not
 * restored, so two such folders must not overlap.
 */
#include "tests/support/Files.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zorvex::testing {

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TempConfigHome::TempConfigHome() {
    char pattern[] = "/tmp/zorvex-config-XXXXXX";
    if (mkdtemp(pattern)) dir_ = pattern;
    setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
}

TempConfigHome::~TempConfigHome() {
    unsetenv("XDG_CONFIG_HOME");
    // With an error code remove_all reports a failure there instead of throwing, which in a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace zorvex::testing
