#pragma once
// Helpers that compute only, shared by the screens.
#include <cstdint>
#include <string>

namespace zorvex::Subs {

// 1 when the text is not a valid dotted address, 0 when it is.
int16_t IsBadDottedQuad(const std::string& text);

// Two upper-case hexadecimal digits: 10 -> "0A".
std::string ByteToHex(int32_t b);

// The text of the prompt to press the gateway's Configure button, with the
// LED pattern of AppState's model: the same words in every front end.
std::string ConfigurePromptText();

}  // namespace zorvex::Subs
