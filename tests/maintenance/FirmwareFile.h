#pragma once
// A firmware file as the RM-HUB takes it: Intel-HEX-like records, exactly
// `bytes` long, ending with the end-of-file record.
#include <string>

namespace zorvex::testing {

inline std::string FirmwareBytes(size_t bytes) {
    const std::string end = ":00000001FF\r\n";
    std::string file;
    while (file.size() + end.size() < bytes) file += ":10000000000102030405060708090A0B0C0D0E0F78\r\n";
    file.resize(bytes - end.size(), '0');
    return file + end;
}

}  // namespace zorvex::testing
