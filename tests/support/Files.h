#pragma once
// Small file helpers the tests share.
#include <string>

namespace zorvex::testing {

// Every byte of the file at `path`; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

}  // namespace zorvex::testing
