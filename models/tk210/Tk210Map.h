#pragma once
// The TK210's map of the ParameterImage: which words and bits hold which
// setting, how each setting is decoded for the wizard's controls and encoded
// from a control's choice, the words forced before every download and save,
// and the body of the TK210's .cfg file. Plain code: it works on the one
// ParameterImage of the process and knows nothing of screens.
//
// Channel A (DF1) lives in word 8 and channel B (Modbus) in word 9 as serial
// channel words; the mapping table fills words 24-223, slot i (0-39) in words
// 24 + 5i .. 28 + 5i (start, end, AB file, AB word, floating point).
//
// The TK230 shares the device type, broadcast, PLC type, decoding option and
// mapping table codings, the mapping check and the file body.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/SerialChannel.h"

namespace zorvex {
class CfgReader;
class CfgWriter;

namespace Tk210Map {

constexpr int kStationAddressWord = 7;  // low byte
constexpr int kChannelAWord = 8;
constexpr int kChannelBWord = 9;
constexpr int kErrorModeWord = 12;       // high byte, bit value 1
constexpr int kModbusWord = 20;          // low: specific address; high: flags below
constexpr int kBroadcastRangeWord = 21;  // low: start, high: end
constexpr int kPlcTypeWord = 22;         // low: PLC type, high: decoding option
constexpr int kFirstSlotWord = 24;
constexpr int kSlotCount = 40;
constexpr int kImageWordCount = 224;  // words 0-223 are sent

// Bits of word 20's high byte.
constexpr int32_t kAsciiProtocolBit = 1;
constexpr int32_t kMasterBit = 2;
constexpr int32_t kBroadcastBit = 4;
constexpr int32_t kSpecificAddressBit = 32;

// The list items of the settings that are not serial channel fields.
const std::vector<std::string>& StationAddressTexts();    // "0".."255"
const std::vector<std::string>& ErrorModeTexts();         // "BCC", "CRC"
const std::vector<std::string>& DeviceTypeTexts();        // "Slave", "Master"
const std::vector<std::string>& ModbusProtocolTexts();    // "RTU", "ASCII"
const std::vector<std::string>& PlcTypeTexts();           // "PLC-5", "PLC-3", "SLC/MicroLogix/ControlLogix"
const std::vector<std::string>& BroadcastTexts();         // "Yes", "No"
const std::vector<std::string>& BroadcastAddressTexts();  // "0".."77" (octal of 0-63)
const std::vector<std::string>& SpecificAddressTexts();   // "1".."247"
const std::vector<std::string>& DecodingOptionTexts();  // "SLC/PLC - NXYY:Z", "SLC/PLC - NXYZ:Z", "Micrologix - NYXZ:Z"

// The four number fields of a mapping slot, in the order of the row.
enum class MappingField { Start = 0, End = 1, File = 2, Word = 3 };
constexpr int kMappingFieldCount = 4;
// "Modbus Start Address", "Modbus End Address", "Allan-Bradley Datafile File",
// "Allan-Bradley Datafile Word".
std::string MappingFieldName(MappingField field);
// Word index of a slot's field; the floating-point word is SlotFloatWord.
int SlotFieldWord(int slot, MappingField field);
int SlotFloatWord(int slot);

// One slot as the decoding shows it: a field without a value keeps the text
// its box had.
struct SlotDisplay {
    std::array<std::optional<std::string>, kMappingFieldCount> fields;
    int32_t floatValue = 0;  // the low byte of word 28 + 5i (0, 1, or a stored value above 1)
};

// The image as the controls show it. A setting without a value (nullopt) is
// one the controls leave as they were; a text that no list item holds (a
// specific address of 248-255, a broadcast address of 64-255) is given as it
// is, and the list then shows no selection.
struct Settings {
    SerialChannel::SerialChannelSettings channelA;
    SerialChannel::SerialChannelSettings channelB;
    std::string stationAddress;
    std::string errorMode;
    std::string deviceType;
    std::string modbusProtocol;
    std::optional<std::string> plcType;
    std::string broadcast;
    std::string broadcastStart;
    std::string broadcastEnd;
    bool respondToSpecificAddress = false;
    std::string specificAddress;
    std::optional<int> decodingOption;            // 0, 1, 2
    std::array<SlotDisplay, kSlotCount> mapping;  // (not "slots": a Qt keyword)
};

// Decodes the ParameterImage.
Settings Decode();
// One slot's decoding (the start is shown only when its word is not 0; the
// other fields when their own word is not 0 or the start was shown).
SlotDisplay DecodeSlot(int slot);

// The settings a list choice writes. Every other bit keeps its value.
enum class Setting {
    StationAddress,   // word 7 low, decimal
    ErrorMode,        // word 12 high bit 1: "BCC" clears, any other text sets
    ModbusProtocol,   // word 20 high bit 1: "RTU" clears, any other sets
    DeviceType,       // word 20 high bit 2: "Slave" clears, any other sets
    Broadcast,        // word 20 high bit 4: "Yes" sets, any other clears
    BroadcastStart,   // word 21 low, octal
    BroadcastEnd,     // word 21 high, octal
    SpecificAddress,  // word 20 low, decimal
    PlcType,          // word 22 low: 0, 1, 2 (a text outside the list changes nothing)
};
void Encode(Setting setting, const std::string& choice);
// A choice of one of the twelve serial lists (channel 0 = A, word 8; 1 = B, word 9).
void EncodeSerial(int channel, SerialChannel::Field field, const std::string& choice);
// The "Respond to Specific Address" box (word 20 high bit 32).
void EncodeRespondToSpecificAddress(bool checked);
// The destination data table address decoding option (word 22 high: 0, 1, 2).
void EncodeDecodingOption(int code);
// A mapping text box's text converted and stored: false (nothing stored)
// when the number cannot be held as a 32-bit signed integer; the box is then
// emptied, which stores 0. A number outside 0-65535 is stored as
// low = value AND 255, high = value / 256 and refused when the image is built.
bool EncodeMapping(int slot, MappingField field, const std::string& text);
// The floating-point box (0 unchecked, 1 checked) into word 28 + 5i low.
void EncodeFloat(int slot, int32_t value);

// The fixed words, written before every download and every save.
void SetFixedWords();

// A cleared image with every default applied (what the wizard holds after
// opening, before the fixed words join it).
void LoadDefaultImage();

// The mapping page check over the slots' four box texts.
enum class MappingCheck { Passed, Missing, Invalid };
using SlotTexts = std::array<std::string, kMappingFieldCount>;
MappingCheck CheckMapping(const std::vector<SlotTexts>& slots);
// "Missing Entry Detected" / "Invalid Entry Detected".
std::string MappingCheckMessage(MappingCheck result);

// Before the image is built: a mapping number whose word does not fit 0-65535
// (reachable by leaving the mapping page with Back and switching to Master,
// which passes over the check). Returns the message naming the first such
// slot and field, or nothing when every mapping word fits.
std::optional<std::string> OversizedMappingMessage();

// The .cfg records: the two header lines, then one "low,high" line for each
// word 6-223 except 11 and 16-19 (213 lines).
std::vector<int> BodyWords();
bool SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file);
// Reads the header into the outputs and the body into the image; false when a
// record is missing or unreadable (the bytes read before stay in the image).
bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file);

// The device family token of the TK210's files.
inline const char* const kTypeText = "DMX";

}  // namespace Tk210Map
}  // namespace zorvex
