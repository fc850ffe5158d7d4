// The number readings. On a plain decimal (sign, digits, fraction,
// exponent with E or D, nothing else) the classic reading must give what
// strtod gives; on any text the roundings must round half to even, the
// integer readings must agree with each other, and a text the dotted
// address check accepts must give four bytes whose text reads back to them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/DottedAddress.h"
#include "config/NumberConversion.h"
#include "config/SubsText.h"
#include "fuzz/FuzzCheck.h"

namespace {

// [+-] digits [. digits] [(E|D) [+-] digits], with a digit before or after the point.
bool IsPlainDecimal(const std::string& text) {
    size_t i = 0;
    // Moves the shared position past a run of digits and returns how many there were, so the
    // caller can tell an empty run from a present one.
    auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Digits on both sides of the point are counted together: "5." and ".5" pass, while "." and an
    // empty text do not.
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && std::string("eEdD").find(text[i]) != std::string::npos) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // An exponent letter needs digits after it, so "1e" and "1e+" are refused, though strtod
        // would read the 1 and stop.
        if (digits() == 0) return false;
    }
    return i == text.size();
}

// strtod knows no D exponent, so "2.5D-1" is turned into "2.5e-1" and gives 0.25. The text is
// taken by value, which leaves the caller's copy alone.
double Strtod(std::string text) {
    for (char& c : text)
        if (c == 'd' || c == 'D') c = 'e';
    return std::strtod(text.c_str(), nullptr);
}

// NaN never equals itself, so two NaNs are matched explicitly; equal infinities already pass the
// plain comparison.
bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zorvex::NumberConversion;
    if (size > 400) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const double value = LeadingNumber(text);
    if (IsPlainDecimal(text)) {
        ZV_FUZZ_CHECK(Same(value, Strtod(text)), "a plain decimal reads as strtod reads it");
        // The added space and tab check that the strict reading allows blanks around the number.
        const std::optional<double> strict = StrictDecimal(" " + text + "\t");
        ZV_FUZZ_CHECK(strict && Same(*strict, value), "the strict reading takes a plain decimal whole");
    }

    const double rounded = RoundHalfEven(value);
    if (std::isfinite(value)) {
        ZV_FUZZ_CHECK(rounded == std::floor(rounded) && std::fabs(rounded - value) <= 0.5, "rounds to an integer");
        // 2.5 may round to 2 but not to 3: both lie 0.5 away and pass the check above, so only the
        // remainder tells them apart.
        if (std::fabs(rounded - value) == 0.5)
            ZV_FUZZ_CHECK(std::fmod(rounded, 2.0) == 0, "a half goes to the even integer");
    } else {
        ZV_FUZZ_CHECK(Same(rounded, value), "an infinity stays one");
    }

    const std::optional<int32_t> i32 = ToInt32(text);
    const std::optional<int16_t> i16 = ToInt16(text);
    // The range applies after rounding: 2147483647.5 rounds to 2147483648 and must give nothing,
    // while -2147483648.5 rounds to -2147483648 and must fit.
    ZV_FUZZ_CHECK(i32.has_value() == (rounded >= -2147483648.0 && rounded <= 2147483647.0), "the 32-bit range");
    ZV_FUZZ_CHECK(i16.has_value() == (rounded >= -32768.0 && rounded <= 32767.0), "the 16-bit range");
    if (i32) ZV_FUZZ_CHECK(*i32 == rounded, "the 32-bit value");
    if (i16) ZV_FUZZ_CHECK(i32 && *i16 == *i32, "the 16-bit value is the 32-bit one");
    if (i32 && *i32 >= 0 && *i32 <= 63) ZV_FUZZ_CHECK(FromOctalText(OctalText(*i32)) == *i32, "octal text reads back");

    const std::optional<double> strict = StrictDecimal(text);
    const std::optional<int32_t> whole = WholeNumber(text);
    // Unlike ToInt32, WholeNumber must not round: "2.5" gives nothing, while "1.5E3" gives 1500.
    // An infinity equals its own floor, so the range comparisons are what exclude it.
    const bool wholeExpected =
        strict && std::floor(*strict) == *strict && *strict >= -2147483648.0 && *strict <= 2147483647.0;
    ZV_FUZZ_CHECK(whole.has_value() == wholeExpected, "a whole number is a strict decimal that fits 32 bits");
    if (whole) ZV_FUZZ_CHECK(*whole == *strict, "the whole number's value");

    namespace Dotted = zorvex::DottedAddress;
    if (zorvex::Subs::IsBadDottedQuad(text) == 0) {
        ZV_FUZZ_CHECK(Dotted::NumbersFitBytes(text), "an accepted address gives four bytes");
        const std::string bytes = Dotted::ForwardBytes(text);
        // Going through unsigned char keeps bytes above 127 from turning negative, so 192 is
        // passed on as 192.
        const auto byte = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
        const std::string shown = Dotted::Text(byte(0), byte(1), byte(2), byte(3));
        // The bytes are compared, not the texts, since the accepted text may be written
        // differently from the one Text produces.
        ZV_FUZZ_CHECK(zorvex::Subs::IsBadDottedQuad(shown) == 0 && Dotted::ForwardBytes(shown) == bytes,
                      "an address's text reads back to its bytes");
    }
    return 0;
}
