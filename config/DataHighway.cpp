#include "config/DataHighway.h"

#include "config/NumberConversion.h"

namespace zorvex::DataHighway {

std::string NodeText(bool octal, int32_t value) {
    return octal ? NumberConversion::OctalText(value) : std::to_string(value);
}

int32_t NodeValue(bool octal, const std::string& text) {
    return octal ? NumberConversion::FromOctalText(text) : NumberConversion::ToInt32(text).value_or(0);
}

namespace {

// The node texts 0 to `last`.
std::vector<std::string> NodeTexts(bool octal, int32_t last) {
    std::vector<std::string> texts;
    for (int32_t n = 0; n <= last; ++n) texts.push_back(NodeText(octal, n));
    return texts;
}

}  // namespace

const std::vector<std::string>& OctalNodeTexts() {
    static const std::vector<std::string> texts = NodeTexts(true, 63);
    return texts;
}

const std::vector<std::string>& DecimalNodeTexts() {
    static const std::vector<std::string> texts = NodeTexts(false, 31);
    return texts;
}

}  // namespace zorvex::DataHighway
