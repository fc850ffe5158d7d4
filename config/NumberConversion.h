#pragma once
// The number readings the program uses, each implemented once.
#include <cstdint>
#include <optional>
#include <string>

namespace zorvex::NumberConversion {

// Reads a number the classic way: blanks, tabs and line feeds anywhere are
// ignored; optional sign, digits, decimal fraction and exponent, or "&H" /
// "&O" (either case) followed by hexadecimal or octal digits; reading stops
// at the first character that cannot continue the number; nothing readable
// gives 0.
double LeadingNumber(const std::string& text);

// Rounds to the nearest integer, halves to the even one.
double RoundHalfEven(double value);

// LeadingNumber, rounded half to even; nothing when the result cannot be
// held as a 32-bit signed integer.
std::optional<int32_t> ToInt32(const std::string& text);

// LeadingNumber, rounded half to even, as a 16-bit signed integer; nothing
// when it does not fit.
std::optional<int16_t> ToInt16(const std::string& text);

// A decimal floating-point text with optional surrounding spaces and
// nothing else (the strict conversion of dotted address parts); nothing
// when it does not convert (empty, letters).
std::optional<double> StrictDecimal(const std::string& text);

// Octal text of 0..63 as the broadcast lists show it ("0" .. "77"), and the
// two-digit reading back (tens digit x 8 + units digit).
std::string OctalText(int32_t value);
int32_t FromOctalText(const std::string& text);

}  // namespace zorvex::NumberConversion
