#pragma once
// The serial channel word of the word-image gateways: speed code in the low
// byte, flag bits in the high byte.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/SettingsTable.h"

namespace zorvex::SerialChannel {

constexpr int32_t kHandshakeActive = 1;
constexpr int32_t kParityEnabled = 2;
constexpr int32_t kParityEven = 4;
constexpr int32_t kTwoStopBits = 8;
constexpr int32_t kSevenDataBits = 16;
constexpr int32_t kMultiDrop = 32;
constexpr int32_t kRs485 = 64;

enum class Field { Speed, Parity, DataBits, StopBits, Handshaking, Connection };

// The fields' codes (config/SettingsTable.h): the speed code of the low byte
// (3..13), the number of data bits (7, 8) and of stop bits (1, 2), and these.
constexpr SettingCode kSpeed9600 = 8;  // the speed code of "9600"
enum Parity : SettingCode { kNoParity = 0, kOddParity = 1, kEvenParity = 2 };
enum Handshaking : SettingCode { kNoHandshaking = 0, kActiveHandshaking = 1 };
enum Connection : SettingCode { kRs232Connection = 0, kRs422Connection = 1, kRs485Connection = 2 };

// Each field's codes with their texts, in the order the lists show them:
// speeds "300" ... "230400", parity "None", "Odd", "Even", data bits "7",
// "8", stop bits "1", "2", handshaking "None", "Active", connection
// "RS-232", "RS-422", "RS-485". A two-valued field reads a text none of its
// items shows as its other code (7 data bits, 2 stop bits, handshaking
// active); a speed, parity or connection text outside its list stands for
// no code.
const SettingCodes& FieldCodes(Field field);
// The code of one field of the word; nothing for a speed code without text.
std::optional<SettingCode> FieldCode(int32_t low, int32_t high, Field field);
// Writes one field's code into the word's bytes; every other bit keeps its
// value ("None" parity leaves the even bit as it was).
void ApplyCode(int32_t& low, int32_t& high, Field field, SettingCode code);

struct SerialChannelSettings {
    std::optional<std::string> speed;  // no value for a code without text
    std::string parity;                // "None", "Odd", "Even"
    std::string dataBits;              // "7", "8"
    std::string stopBits;              // "1", "2"
    std::string handshaking;           // "None", "Active"
    std::string connection;            // "RS-232", "RS-422", "RS-485"
};

// The list items, in the order the lists show them (the texts of FieldCodes).
const std::vector<std::string>& SpeedTexts();        // "300" ... "230400"
const std::vector<std::string>& ParityTexts();       // "None", "Odd", "Even"
const std::vector<std::string>& DataBitsTexts();     // "7", "8"
const std::vector<std::string>& StopBitsTexts();     // "1", "2"
const std::vector<std::string>& HandshakingTexts();  // "None", "Active"
const std::vector<std::string>& ConnectionTexts();   // "RS-232", "RS-422", "RS-485"

// Speed text of a code (3..13), or nothing.
std::optional<std::string> SpeedText(int32_t code);
// Code of a speed text, or nothing.
std::optional<int32_t> SpeedCode(const std::string& text);

SerialChannelSettings Decode(int32_t low, int32_t high);

// Applies one field choice (its text) to the word's bytes, through the
// field's code; every other bit keeps its value. A speed or parity text
// outside its table changes nothing.
void Apply(int32_t& low, int32_t& high, Field field, const std::string& choice);

// One field of decoded settings (the speed may be nothing), and its list items.
std::optional<std::string> FieldText(const SerialChannelSettings& settings, Field field);
const std::vector<std::string>& FieldTexts(Field field);

// The coding of one field of the serial channel word held in image word
// `word`, as a settings table row uses it (a list).
SettingCoding FieldCoding(int word, Field field);

}  // namespace zorvex::SerialChannel
