#include "config/NumberConversion.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zorvex::NumberConversion {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the longest decimal number at the start of `s`: optional sign,
// digits, optional "." and fraction digits, optional exponent (E or D, either
// case, optional sign, at least one digit; without a digit the exponent is
// not part of the number). Returns the count of characters consumed, 0 when
// no digit was found. A magnitude beyond double gives an infinity, one below
// its smallest value gives 0.
size_t ScanDecimal(const std::string& s, double& value) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string normal;  // digits, ".", "e": what std::from_chars reads
    size_t mantissaDigits = 0;
    long long significantIntegerDigits = 0;  // integer digits after leading zeros
    while (i < s.size() && IsDigit(s[i])) {
        if (s[i] != '0' || significantIntegerDigits > 0) ++significantIntegerDigits;
        normal.push_back(s[i++]);
        ++mantissaDigits;
    }
    if (i < s.size() && s[i] == '.') {
        size_t j = i + 1;
        std::string fraction;
        while (j < s.size() && IsDigit(s[j])) fraction.push_back(s[j++]);
        if (mantissaDigits > 0 || !fraction.empty()) {
            normal.push_back('.');
            normal += fraction;
            mantissaDigits += fraction.size();
            i = j;
        }
    }
    if (mantissaDigits == 0) return 0;
    long long exponentValue = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        bool exponentNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            exponentNegative = s[j] == '-';
            ++j;
        }
        if (j < s.size() && IsDigit(s[j])) {
            normal.push_back('e');
            if (exponentNegative) normal.push_back('-');
            while (j < s.size() && IsDigit(s[j])) {
                if (exponentValue < 100000) exponentValue = exponentValue * 10 + (s[j] - '0');
                normal.push_back(s[j++]);
            }
            if (exponentNegative) exponentValue = -exponentValue;
            i = j;
        }
    }
    double magnitude = 0;
    const auto result =
        std::from_chars(normal.data(), normal.data() + normal.size(), magnitude, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        magnitude = significantIntegerDigits + exponentValue > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    value = negative ? -magnitude : magnitude;
    return i;
}

// "&H" / "&O" digits after the prefix. The value takes the classic integer
// types: up to 0xFFFF it is a 16-bit signed integer (&HFFFF is -1, &H8000 is
// -32768), up to 0xFFFFFFFF a 32-bit signed one (&HFFFFFFFF is -1); beyond
// that it stays as the large positive value it is, which no 32-bit integer
// holds.
double PrefixedNumber(const std::string& s, size_t i, int base) {
    double value = 0;
    bool any = false;
    for (; i < s.size(); ++i) {
        const int d = HexDigit(s[i]);
        if (d < 0 || d >= base) break;
        value = value * base + d;
        any = true;
    }
    if (!any) return 0;
    if (value <= 65535.0) return value >= 32768.0 ? value - 65536.0 : value;
    if (value <= 4294967295.0) return value >= 2147483648.0 ? value - 4294967296.0 : value;
    return value;
}

}  // namespace

double LeadingNumber(const std::string& text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);
    }
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') return PrefixedNumber(s, 2, 16);
        if (s[1] == 'O' || s[1] == 'o') return PrefixedNumber(s, 2, 8);
        return 0;
    }
    double value = 0;
    if (ScanDecimal(s, value) == 0) return 0;
    return value;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

namespace {
template <typename T>
std::optional<T> RoundedTo(const std::string& text) {
    const double v = RoundHalfEven(LeadingNumber(text));
    if (!(v >= static_cast<double>(std::numeric_limits<T>::min()) &&
          v <= static_cast<double>(std::numeric_limits<T>::max())))
        return std::nullopt;
    return static_cast<T>(v);
}
}  // namespace

std::optional<int32_t> ToInt32(const std::string& text) { return RoundedTo<int32_t>(text); }

std::optional<int16_t> ToInt16(const std::string& text) { return RoundedTo<int16_t>(text); }

std::optional<double> StrictDecimal(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
    const std::string core = text.substr(first, last - first);
    double value = 0;
    if (core.empty() || ScanDecimal(core, value) != core.size()) return std::nullopt;
    return value;
}

std::optional<int32_t> WholeNumber(const std::string& text) {
    const auto number = StrictDecimal(text);
    if (!number || std::floor(*number) != *number || *number < -2147483648.0 || *number > 2147483647.0)
        return std::nullopt;
    return static_cast<int32_t>(*number);
}

std::string OctalText(int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + (v & 7)));
        v >>= 3;
    } while (v != 0);
    return digits;
}

int32_t FromOctalText(const std::string& text) {
    const int32_t n = ToInt32(text).value_or(0);
    return (n / 10) * 8 + n % 10;
}

}  // namespace zorvex::NumberConversion
