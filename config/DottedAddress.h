#pragma once
// Dotted address texts ("192.168.1.10") as the gateways' blocks hold them:
// split at "." into at most four pieces (any further dots stay in the
// fourth piece), each piece read as its leading number.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvex::DottedAddress {

// The pieces of a text: none for the empty text, else up to four; the
// fourth keeps any further dots ("1.2.3.4.5" gives 1, 2, 3 and 4.5).
std::vector<std::string> Pieces(const std::string& text);

// The four numbers of a text, first number first: each piece's leading
// number rounded half to even (0 when it has none, and for a missing
// piece). A number that does not fit 0-255 is given as it is (a piece
// beyond 32 bits as -1), for the caller to refuse.
std::array<int32_t, 4> Numbers(const std::string& text);

// True when every number of Numbers(text) is 0-255.
bool NumbersFitBytes(const std::string& text);

// The four bytes of a text, first number first (Numbers, each kept to its
// low byte: call only after NumbersFitBytes).
std::string ForwardBytes(const std::string& text);
// The same bytes, fourth number first.
std::string ReversedBytes(const std::string& text);

// The text of four bytes given first number first: decimal, no leading
// zeros, joined by ".".
std::string Text(int32_t first, int32_t second, int32_t third, int32_t fourth);

}  // namespace zorvex::DottedAddress
