#include "config/DataHighway.h"

#include "config/NumberConversion.h"

namespace zorvex::DataHighway {

const SettingCodes& NodeCodes(bool octal) {
    static const SettingCodes octalCodes = SettingCodes::Octal(0, 63);
    static const SettingCodes decimalCodes = SettingCodes::Decimal(0, 31);
    return octal ? octalCodes : decimalCodes;
}

std::string NodeText(bool octal, int32_t value) { return *NodeCodes(octal).Text(value); }

int32_t NodeValue(bool octal, const std::string& text) {
    // A decimal text that cannot be read gives 0, which is also a valid node.
    return octal ? NumberConversion::FromOctalText(text) : NumberConversion::ToInt32(text).value_or(0);
}

// Both node lists are the texts of their codes.
const std::vector<std::string>& OctalNodeTexts() {
    static const std::vector<std::string> texts = NodeCodes(true).ShownTexts();
    return texts;
}

const std::vector<std::string>& DecimalNodeTexts() {
    static const std::vector<std::string> texts = NodeCodes(false).ShownTexts();
    return texts;
}

}  // namespace zorvex::DataHighway
