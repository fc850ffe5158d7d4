#pragma once
// What the TK210 and the TK230 maps of the ParameterImage share: the Modbus
// slave and master settings in words 20-22, the 40-slot address mapping table
// in words 24-223 with its page check and the refusal of a number that does
// not fit its word, and the word-list body of their .cfg files. Plain code:
// it works on the one ParameterImage of the process and knows nothing of
// screens. Each model's own words, its decoding order and its fixed words
// are in its own map (models/tk210/Tk210Map.h).
//
// Word 20 high holds the Modbus flags (bit 2 master, bit 4 broadcast; the
// TK210 adds bits 1 and 32 and uses word 20 low); word 21 holds the broadcast
// range (low: start, high: end); word 22 the PLC type (low) and the decoding
// option (high). Mapping slot i (0-39) is in words 24 + 5i .. 28 + 5i (start,
// end, AB file, AB word, floating point).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/SettingsTable.h"

namespace zorvex {
class CfgReader;
class CfgWriter;

namespace TkFamilyMap {

constexpr int kModbusWord = 20;          // high: the flags below
constexpr int kBroadcastRangeWord = 21;  // low: start, high: end
constexpr int kPlcTypeWord = 22;         // low: PLC type, high: decoding option
constexpr int kFirstSlotWord = 24;
constexpr int kSlotCount = 40;

// Bits of word 20's high byte that both models use.
constexpr int32_t kMasterBit = 2;
constexpr int32_t kBroadcastBit = 4;

// Sets (or clears) the bits of `mask` in `byte`; every other bit keeps its value.
void SetOrClear(int32_t& byte, int32_t mask, bool set);

// The shared settings' codes (config/SettingsTable.h), with the texts the
// lists show for them: device type kSlave "Slave", kMaster "Master" (a text
// neither shows reads as master); broadcast messages kBroadcastYes "Yes",
// kBroadcastNo "No" (any other text: no); the broadcast addresses 0-63 as
// their octal texts "0".."77"; the PLC type kPlc5 "PLC-5", kPlc3 "PLC-3",
// kSlc "SLC/MicroLogix/ControlLogix"; the decoding options 0, 1, 2
// "SLC/PLC - NXYY:Z", "SLC/PLC - NXYZ:Z", "Micrologix - NYXZ:Z".
enum DeviceType : SettingCode { kSlave = 0, kMaster = 1 };
enum Broadcast : SettingCode { kBroadcastNo = 0, kBroadcastYes = 1 };
enum PlcType : SettingCode { kPlc5 = 0, kPlc3 = 1, kSlc = 2 };
const SettingCodes& DeviceTypeCodes();
const SettingCodes& BroadcastCodes();
const SettingCodes& BroadcastAddressCodes();
const SettingCodes& PlcTypeCodes();
const SettingCodes& DecodingOptionCodes();

// The shared settings' codes as the data holds them. A setting without a
// code (nullopt) is one the controls leave as they were; a broadcast
// address of 64-255 is a code no list item offers.
SettingCode DecodeDeviceType();              // word 20 high bit 2
SettingCode DecodeBroadcast();               // word 20 high bit 4
SettingCode DecodeBroadcastStart();          // word 21 low
SettingCode DecodeBroadcastEnd();            // word 21 high
std::optional<SettingCode> DecodePlcType();  // word 22 low: 0, 1, 2 (any other value: nothing)
std::optional<int> DecodeDecodingOption();   // word 22 high: 0, 1, 2 (any other value: nothing)

// A code written into the image; every other bit keeps its value.
void EncodeDeviceType(SettingCode code);      // kSlave clears bit 2, kMaster sets it
void EncodeBroadcast(SettingCode code);       // kBroadcastYes sets bit 4, kBroadcastNo clears it
void EncodeBroadcastStart(SettingCode code);  // word 21 low
void EncodeBroadcastEnd(SettingCode code);    // word 21 high
void EncodePlcType(SettingCode code);         // word 22 low
void EncodeDecodingOption(int code);          // word 22 high: 0, 1, 2

// The codings above as the models' settings tables use them: lists, and the
// decoding option as options (the captions of DecodingOptionCodes, code
// order; a caption outside them writes nothing).
SettingCoding DeviceTypeCoding();
SettingCoding BroadcastCoding();
SettingCoding BroadcastStartCoding();
SettingCoding BroadcastEndCoding();
SettingCoding PlcTypeCoding();
SettingCoding DecodingOptionCoding();

// The slave panel's opening defaults, given its four lists' names (PLC
// type, broadcast messages, start and end address): kPlc5, kBroadcastNo,
// addresses 0 and 0 ("PLC-5", "No", "0", "0").
std::vector<SettingDefaultCode> SlavePanelDefaults(const std::array<const char*, 4>& lists);

// The four number fields of a mapping slot, in the order of the row.
enum class MappingField { Start = 0, End = 1, File = 2, Word = 3 };
constexpr int kMappingFieldCount = 4;
// "Modbus Start Address", "Modbus End Address", "Allan-Bradley Datafile File",
// "Allan-Bradley Datafile Word".
std::string MappingFieldName(MappingField field);
// The caption of a slot's floating-point box column.
inline const char* const kFloatCaption = "Floating Point";
// The objectName of a slot's text box for a field: "ModStartTxt(0)",
// "ModEndTxt(0)", "ABFileTxt(0)", "ABWordTxt(0)" ... (slot 0-39).
std::string MappingBoxName(int slot, MappingField field);
// Word index of a slot's field; the floating-point word is SlotFloatWord.
int SlotFieldWord(int slot, MappingField field);
int SlotFloatWord(int slot);

// One slot as the decoding shows it: a field without a value keeps the text
// its box had.
struct SlotDisplay {
    std::array<std::optional<std::string>, kMappingFieldCount> fields;
    int32_t floatValue = 0;  // the low byte of word 28 + 5i (0, 1, or a stored value above 1)
};
using MappingDisplay = std::array<SlotDisplay, kSlotCount>;

// One slot's decoding (the start is shown only when its word is not 0; the
// other fields when their own word is not 0 or the start was shown).
SlotDisplay DecodeSlot(int slot);
// The 40 slots, each decoded on its own.
MappingDisplay DecodeMapping();

// A mapping text box's text converted and stored: false (nothing stored)
// when the number cannot be held as a 32-bit signed integer; the box is then
// emptied, which stores 0. A number outside 0-65535 is stored as
// low = value AND 255, high = value / 256 and refused when the image is built.
bool EncodeMapping(int slot, MappingField field, const std::string& text);
// The floating-point box (0 unchecked, 1 checked) into word 28 + 5i low.
void EncodeFloat(int slot, int32_t value);

// The mapping page check over the slots' four box texts.
enum class MappingCheck { Passed, Missing, Invalid };
using SlotTexts = std::array<std::string, kMappingFieldCount>;
[[nodiscard]] MappingCheck CheckMapping(const std::vector<SlotTexts>& slots);
// "Missing Entry Detected" / "Invalid Entry Detected".
std::string MappingCheckMessage(MappingCheck result);

// Before the image is built: a mapping number whose word does not fit 0-65535
// (reachable by leaving the mapping page with Back and switching to Master,
// which passes over the check). Returns the message naming the first such
// slot and field, or nothing when every mapping word fits.
std::optional<std::string> OversizedMappingMessage();

// The fixed words both models write before every download and save: word 0
// = 4, 153; words 6 low 2, 10 low 8, 11 low 8, 13 low 1 (high bytes not
// written).
void SetSharedFixedWords();

// Builds what a download sends (ImageText of AppState's model, words 0-223)
// after the model's fixed words are written: false, after telling the user
// ("Error!"), when a mapping number does not fit its word or a byte is
// outside 0-255; nothing may then be sent or saved.
[[nodiscard]] bool BuildImageText();

// The .cfg records: the two header lines (model name, device family token),
// then one "low,high" line for each word 6-223 except 11 and 16-19 (213 lines).
std::vector<int> BodyWords();
[[nodiscard]] bool SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file);
// Reads the header into the outputs and the body into the image; false when a
// record is missing or unreadable (the bytes read before stay in the image).
[[nodiscard]] bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file);

}  // namespace TkFamilyMap
}  // namespace zorvex
