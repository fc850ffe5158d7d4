#pragma once
// JSON texts for --json: a byte string as a JSON string, each byte its
// Latin-1 code point (the .cfg files' and the gateways' texts are
// single-byte), so that any bytes give valid JSON.
#include <string>

namespace zorvex::Cli {

// "\"...\"" with '"' and '\\' escaped and every byte below 0x20 or above
// 0x7e as \u00XX.
std::string Json(const std::string& text);
// "true" or "false".
inline const char* JsonBool(bool value) { return value ? "true" : "false"; }

}  // namespace zorvex::Cli
