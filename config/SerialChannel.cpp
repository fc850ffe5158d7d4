/*
 * Translates the serial settings packed in one image word to the texts a user chooses from, and
 * back. The low byte is a speed code and the high byte a set of flag bits. Decode reads a whole
 * word into texts, and Apply changes one field in place. FieldCoding ties both to a word of the
 * shared image, so a choice written through it shows up in the next reading and in the next
 * ImageToText.
 */
#include "config/SerialChannel.h"

#include "config/ParameterImage.h"

namespace zorvex::SerialChannel {
namespace {
// Code of the first entry of SpeedTexts; the others follow by position, so "300" is 3, "9600" is 8
// and "230400" is 13. Reordering that list or inserting into it would change the codes stored in
// the image.
constexpr int32_t kFirstSpeedCode = 3;
}

const std::vector<std::string>& SpeedTexts() {
    static const std::vector<std::string> texts{"300",   "600",   "1200",  "2400",   "4800",  "9600",
                                                "19200", "38400", "57600", "115200", "230400"};
    return texts;
}
const std::vector<std::string>& ParityTexts() {
    static const std::vector<std::string> texts{"None", "Odd", "Even"};
    return texts;
}
const std::vector<std::string>& DataBitsTexts() {
    static const std::vector<std::string> texts{"7", "8"};
    return texts;
}
const std::vector<std::string>& StopBitsTexts() {
    static const std::vector<std::string> texts{"1", "2"};
    return texts;
}
const std::vector<std::string>& HandshakingTexts() {
    static const std::vector<std::string> texts{"None", "Active"};
    return texts;
}
const std::vector<std::string>& ConnectionTexts() {
    static const std::vector<std::string> texts{"RS-232", "RS-422", "RS-485"};
    return texts;
}

std::optional<std::string> SpeedText(int32_t code) {
    const auto& texts = SpeedTexts();
    const int32_t index = code - kFirstSpeedCode;
    // Codes below 3 or above 13 have no text, so an unlisted speed is reported as nothing and not
    // as a wrong rate.
    if (index < 0 || index >= static_cast<int32_t>(texts.size())) return std::nullopt;
    return texts[static_cast<size_t>(index)];
}

std::optional<int32_t> SpeedCode(const std::string& text) {
    const auto& texts = SpeedTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == text) return kFirstSpeedCode + static_cast<int32_t>(i);
    }
    return std::nullopt;
}

// Only the speed can come out empty; every flag field gets a text whatever the bits are. Bits of
// high that no mask covers are ignored.
SerialChannelSettings Decode(int32_t low, int32_t high) {
    SerialChannelSettings s;
    s.speed = SpeedText(low);
    // The even bit counts only while parity is enabled, so a leftover even bit still reads as
    // "None".
    if (!(high & kParityEnabled))
        s.parity = "None";
    else
        s.parity = (high & kParityEven) ? "Even" : "Odd";
    s.dataBits = (high & kSevenDataBits) ? "7" : "8";
    s.stopBits = (high & kTwoStopBits) ? "2" : "1";
    s.handshaking = (high & kHandshakeActive) ? "Active" : "None";
    if (!(high & kMultiDrop))
        s.connection = "RS-232";
    else
        s.connection = (high & kRs485) ? "RS-485" : "RS-422";
    return s;
}

// Changes only the bits of the given field, so the other settings in the word survive. For speed,
// parity and connection a text that is not listed changes nothing.
void Apply(int32_t& low, int32_t& high, Field field, const std::string& choice) {
    // A two-valued field tests its choice against one text only.
    auto setUnless = [&high](bool clear, int32_t bit) { high = clear ? ClearBits(high, bit) : SetBits(high, bit); };
    switch (field) {
        case Field::Speed:
            if (auto code = SpeedCode(choice)) low = *code;
            break;
        case Field::Parity:
            if (choice == "None") {
                high = ClearBits(high, kParityEnabled);  // the even bit stays as it was
            } else if (choice == "Odd") {
                high = ClearBits(SetBits(high, kParityEnabled), kParityEven);
            } else if (choice == "Even") {
                high = SetBits(high, kParityEnabled | kParityEven);
            }
            break;
        case Field::DataBits:
            // Any text but "8" sets the seven-bit flag, an unknown or empty one included; the next
            // two fields work the same way.
            setUnless(choice == "8", kSevenDataBits);
            break;
        case Field::StopBits:
            setUnless(choice == "1", kTwoStopBits);
            break;
        case Field::Handshaking:
            setUnless(choice == "None", kHandshakeActive);
            break;
        case Field::Connection:
            if (choice == "RS-232") {
                // Both bits go, unlike parity, where "None" leaves its second bit behind.
                high = ClearBits(high, kMultiDrop | kRs485);
            } else if (choice == "RS-422") {
                high = ClearBits(SetBits(high, kMultiDrop), kRs485);
            } else if (choice == "RS-485") {
                high = SetBits(high, kMultiDrop | kRs485);
            }
            break;
    }
}

std::optional<std::string> FieldText(const SerialChannelSettings& settings, Field field) {
    switch (field) {
        case Field::Speed:
            return settings.speed;
        case Field::Parity:
            return settings.parity;
        case Field::DataBits:
            return settings.dataBits;
        case Field::StopBits:
            return settings.stopBits;
        case Field::Handshaking:
            return settings.handshaking;
        case Field::Connection:
            return settings.connection;
    }
    return std::nullopt;
}

// The lists are function statics, so the returned reference stays valid after the call.
const std::vector<std::string>& FieldTexts(Field field) {
    switch (field) {
        case Field::Speed:
            return SpeedTexts();
        case Field::Parity:
            return ParityTexts();
        case Field::DataBits:
            return DataBitsTexts();
        case Field::StopBits:
            return StopBitsTexts();
        case Field::Handshaking:
            return HandshakingTexts();
        case Field::Connection:
            break;
    }
    return ConnectionTexts();
}

// Both functions capture the word number and field by value and look the word up on each call, so
// they follow later changes to the image, such as an opened file. Word uses at(), so a number
// outside 0-256 throws when one of them is called, not here.
SettingCoding FieldCoding(int word, Field field) {
    SettingCoding coding;
    coding.items = FieldTexts(field);
    coding.shown = [word, field] { return FieldText(Decode(Word(word).low, Word(word).high), field); };
    coding.write = [word, field](const std::string& choice) {
        // A reference, so that Apply alters the image itself and not a copy.
        ImageWord& w = Word(word);
        Apply(w.low, w.high, field, choice);
    };
    return coding;
}

}  // namespace zorvex::SerialChannel
