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
// gives 0. The exponent letter is E or D, either case.
// "&H" / "&O" values take the classic integer types: up to 0xFFFF a 16-bit
// signed value (&HFFFF is -1, &H8000 is -32768), up to 0xFFFFFFFF a 32-bit
// signed one (&HFFFFFFFF is -1); a larger value stays positive and so fits
// no 32-bit integer. A magnitude beyond double is an infinity.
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

// StrictDecimal when it is a whole number that a 32-bit signed integer
// holds ("12", " 12 ", "1.2e1"); nothing otherwise ("1.5", "12ms", "").
std::optional<int32_t> WholeNumber(const std::string& text);

// Octal text of 0..63 as the broadcast lists show it ("0" .. "77"; a larger
// value gives more digits, which no list item shows), and the two-digit
// reading back (tens digit x 8 + units digit; nothing readable gives 0).
std::string OctalText(int32_t value);
int32_t FromOctalText(const std::string& text);

}  // namespace zorvex::NumberConversion
