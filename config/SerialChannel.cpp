/*
 * Translates between the two bytes of a serial channel word and the codes and texts offered for
 * its six fields. FieldCode reads a field's code from the bytes, ApplyCode writes one back, and
 * FieldCodes supplies the table that links codes with texts. Decode and Apply are the text-level
 * path over these, and FieldCoding packs them into the coding of a settings table row that works
 * on the image. The tables are built once, on first use.
 */
#include "config/SerialChannel.h"

#include "config/ParameterImage.h"

namespace zorvex::SerialChannel {
namespace {

constexpr int32_t kFirstSpeedCode = 3;

const SettingCodes& SpeedCodes() {
    static const SettingCodes codes = [] {
        std::vector<SettingItem> items;
        // Codes count up from 3 in list order: "300" is 3, "9600", the sixth text, is 8 and
        // "230400" is 13. Inserting or reordering a text would shift the codes after it and so
        // change what stored words mean.
        SettingCode code = kFirstSpeedCode;
        for (const char* text :
             {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200", "230400"})
            items.push_back({code++, text});
        return SettingCodes::Listed(std::move(items));
    }();
    return codes;
}

}  // namespace

const SettingCodes& FieldCodes(Field field) {
    static const SettingCodes parity =
        SettingCodes::Listed({{kNoParity, "None"}, {kOddParity, "Odd"}, {kEvenParity, "Even"}});
    static const SettingCodes dataBits = SettingCodes::Decimal(7, 8, 7);
    static const SettingCodes stopBits = SettingCodes::Decimal(1, 2, 2);
    static const SettingCodes handshaking =
        SettingCodes::Listed({{kNoHandshaking, "None"}, {kActiveHandshaking, "Active"}}, kActiveHandshaking);
    static const SettingCodes connection = SettingCodes::Listed(
        {{kRs232Connection, "RS-232"}, {kRs422Connection, "RS-422"}, {kRs485Connection, "RS-485"}});
    switch (field) {
        case Field::Speed:
            return SpeedCodes();
        case Field::Parity:
            return parity;
        case Field::DataBits:
            return dataBits;
        case Field::StopBits:
            return stopBits;
        case Field::Handshaking:
            return handshaking;
        case Field::Connection:
            break;
    }
    return connection;
}

// Only Speed looks at `low`; the other fields test bits of `high` and so always yield a code. High
// 98 (64 + 32 + 2) reads as RS-485, odd parity, 8 data bits and 1 stop bit.
std::optional<SettingCode> FieldCode(int32_t low, int32_t high, Field field) {
    switch (field) {
        case Field::Speed:
            if (!SpeedCodes().Offers(low)) return std::nullopt;
            return low;
        case Field::Parity:
            // The enable bit is tested first because the even bit may stay set while parity is
            // off: high 4 reads as None, high 6 as Even.
            if (!(high & kParityEnabled)) return kNoParity;
            return (high & kParityEven) ? kEvenParity : kOddParity;
        case Field::DataBits:
            return (high & kSevenDataBits) ? 7 : 8;
        case Field::StopBits:
            return (high & kTwoStopBits) ? 2 : 1;
        case Field::Handshaking:
            return (high & kHandshakeActive) ? kActiveHandshaking : kNoHandshaking;
        case Field::Connection:
            break;
    }
    // The RS-485 bit counts only together with the multi-drop bit, so high 64 alone reads as
    // RS-232.
    if (!(high & kMultiDrop)) return kRs232Connection;
    return (high & kRs485) ? kRs485Connection : kRs422Connection;
}

// Codes are not checked here: a speed code is stored as it comes, so it must already be one from
// the table, while an unknown parity or connection code leaves the word alone.
void ApplyCode(int32_t& low, int32_t& high, Field field, SettingCode code) {
    auto setIf = [&high](bool set, int32_t bit) { high = set ? SetBits(high, bit) : ClearBits(high, bit); };
    switch (field) {
        case Field::Speed:
            low = code;
            break;
        case Field::Parity:
            if (code == kNoParity) {
                high = ClearBits(high, kParityEnabled);  // the even bit stays as it was
            } else if (code == kOddParity) {
                // Both bits are written because None leaves the even bit behind: going from Even
                // to None takes high from 6 to 4, and Odd then gives 2.
                high = ClearBits(SetBits(high, kParityEnabled), kParityEven);
            } else if (code == kEvenParity) {
                high = SetBits(high, kParityEnabled | kParityEven);
            }
            break;
        case Field::DataBits:
            setIf(code == 7, kSevenDataBits);
            break;
        case Field::StopBits:
            setIf(code == 2, kTwoStopBits);
            break;
        case Field::Handshaking:
            setIf(code == kActiveHandshaking, kHandshakeActive);
            break;
        case Field::Connection:
            if (code == kRs232Connection) {
                high = ClearBits(high, kMultiDrop | kRs485);
            } else if (code == kRs422Connection) {
                high = ClearBits(SetBits(high, kMultiDrop), kRs485);
            } else if (code == kRs485Connection) {
                high = SetBits(high, kMultiDrop | kRs485);
            }
            break;
    }
}

const std::vector<std::string>& SpeedTexts() { return FieldTexts(Field::Speed); }
const std::vector<std::string>& ParityTexts() { return FieldTexts(Field::Parity); }
const std::vector<std::string>& DataBitsTexts() { return FieldTexts(Field::DataBits); }
const std::vector<std::string>& StopBitsTexts() { return FieldTexts(Field::StopBits); }
const std::vector<std::string>& HandshakingTexts() { return FieldTexts(Field::Handshaking); }
const std::vector<std::string>& ConnectionTexts() { return FieldTexts(Field::Connection); }

std::optional<std::string> SpeedText(int32_t code) {
    if (!SpeedCodes().Offers(code)) return std::nullopt;
    return SpeedCodes().Text(code);
}

std::optional<int32_t> SpeedCode(const std::string& text) { return SpeedCodes().Code(text); }

SerialChannelSettings Decode(int32_t low, int32_t high) {
    // Both dereferences rely on FieldCode yielding a code with a text for each field but Speed.
    // Speed goes through SpeedText instead, since a low byte such as 0 has no text.
    auto text = [low, high](Field field) { return *FieldCodes(field).Text(*FieldCode(low, high, field)); };
    SerialChannelSettings s;
    s.speed = SpeedText(low);
    s.parity = text(Field::Parity);
    s.dataBits = text(Field::DataBits);
    s.stopBits = text(Field::StopBits);
    s.handshaking = text(Field::Handshaking);
    s.connection = text(Field::Connection);
    return s;
}

void Apply(int32_t& low, int32_t& high, Field field, const std::string& choice) {
    if (const std::optional<SettingCode> code = FieldCodes(field).Code(choice)) ApplyCode(low, high, field, *code);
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

const std::vector<std::string>& FieldTexts(Field field) {
    // The entries follow the order of the Field enumerators, whose values index the array.
    static const std::vector<std::string> texts[] = {
        FieldCodes(Field::Speed).ShownTexts(),       FieldCodes(Field::Parity).ShownTexts(),
        FieldCodes(Field::DataBits).ShownTexts(),    FieldCodes(Field::StopBits).ShownTexts(),
        FieldCodes(Field::Handshaking).ShownTexts(), FieldCodes(Field::Connection).ShownTexts()};
    return texts[static_cast<int>(field)];
}

// The lambdas keep the word's index and look the word up on each call, so they follow what the
// image holds at that time. An index outside 0-256 throws std::out_of_range at that call, not when
// the coding is built.
SettingCoding FieldCoding(int word, Field field) {
    return Coded(
        SettingKind::List, FieldCodes(field),
        [word, field] { return FieldCode(Word(word).low, Word(word).high, field); },
        [word, field](SettingCode code) {
            ImageWord& w = Word(word);
            ApplyCode(w.low, w.high, field, code);
        });
}

}  // namespace zorvex::SerialChannel
