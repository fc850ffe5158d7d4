/*
 * Converts node addresses between number and text, in octal or decimal as the caller's flag says,
 * and supplies the full list of texts for each notation.
 */
#include "config/DataHighway.h"

#include "config/NumberConversion.h"

namespace zorvex::DataHighway {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<std::string>& OctalNodeTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int32_t n = 0; n <= 63; ++n) t.push_back(NumberConversion::OctalText(n));
        return t;
    }();
    return texts;
}

const std::vector<std::string>& DecimalNodeTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int32_t n = 0; n <= 31; ++n) t.push_back(std::to_string(n));
        return t;
    }();
    return texts;
}

std::string NodeText(bool octal, int32_t value) {
    return octal ? NumberConversion::OctalText(value) : std::to_string(value);
}

int32_t NodeValue(bool octal, const std::string& text) {
    // A decimal text that cannot be read gives 0, which is also a valid node.
    return octal ? NumberConversion::FromOctalText(text) : NumberConversion::ToInt32(text).value_or(0);
}

}  // namespace zorvex::DataHighway
