/*
 * Splits a dotted address into at most four pieces and turns them into numbers, from which the
 * range check and both byte orders are derived.
 */
#include "config/DottedAddress.h"

#include "config/NumberConversion.h"

namespace zorvex::DottedAddress {

std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    size_t start = 0;
    // Stops after three dots, leaving any further ones in the last piece: "1.2.3.4.5" gives "1",
    // "2", "3" and "4.5".
    while (pieces.size() < 3) {
        const size_t dot = text.find('.', start);
        if (dot == std::string::npos) break;
        pieces.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::array<int32_t, 4> Numbers(const std::string& text) {
    // Missing pieces stay 0 and unreadable ones become -1, so "10.1" gives 10, 1, 0, 0.
    std::array<int32_t, 4> numbers{};
    const std::vector<std::string> pieces = Pieces(text);
    for (size_t i = 0; i < pieces.size() && i < numbers.size(); ++i)
        numbers[i] = NumberConversion::ToInt32(pieces[i]).value_or(-1);
    return numbers;
}

// The -1 of an unreadable piece fails here, but an empty text passes as four zeros.
bool NumbersFitBytes(const std::string& text) {
    for (int32_t n : Numbers(text))
        if (n < 0 || n > 255) return false;
    return true;
}

std::string ForwardBytes(const std::string& text) {
    std::string bytes;
    // Keeps the low eight bits only: 256 becomes 0 and -1 becomes 255, so check with
    // NumbersFitBytes first.
    for (int32_t n : Numbers(text)) bytes.push_back(static_cast<char>(n & 255));
    return bytes;
}

std::string ReversedBytes(const std::string& text) {
    const std::string forward = ForwardBytes(text);
    return std::string(forward.rbegin(), forward.rend());
}

std::string Text(int32_t first, int32_t second, int32_t third, int32_t fourth) {
    return std::to_string(first) + "." + std::to_string(second) + "." + std::to_string(third) + "." +
           std::to_string(fourth);
}

}  // namespace zorvex::DottedAddress
