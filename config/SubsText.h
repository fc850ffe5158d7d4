#pragma once
// Helpers that compute only, shared by the screens.
#include <cstdint>
#include <string>

namespace zorvex::Subs {

// 1 when the text is not a valid dotted address, 0 when it is.
int16_t IsBadDottedQuad(const std::string& text);

// Two upper-case hexadecimal digits: 10 -> "0A".
std::string ByteToHex(int32_t b);

}  // namespace zorvex::Subs
