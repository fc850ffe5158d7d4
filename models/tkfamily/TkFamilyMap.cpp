/*
 * Translates between the words of the parameter image and the Modbus settings and address mapping
 * that the TK models share. The Decode functions read the image and the Encode functions write it
 * at once; the Coding functions pair them with their code lists for the settings tables. Mapping
 * numbers may enter the image too large for a word, so BuildImageText looks for those before any
 * image text is made. SaveFile and OpenFile carry the words named by BodyWords, in that order.
 */
#include "models/tkfamily/TkFamilyMap.h"

#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "app/state/UiSeam.h"
#include "config/CfgFile.h"
#include "config/NumberConversion.h"
#include "config/OpenSave.h"
#include "config/ParameterImage.h"

namespace zorvex::TkFamilyMap {

namespace {

// Word 20's high byte holds the Modbus flags.
int32_t& ModbusFlags() { return Word(kModbusWord).high; }

// Rounding comes before the limits are tested, so the check compares whole numbers.
double RoundedNumber(const std::string& text) {
    return NumberConversion::RoundHalfEven(NumberConversion::LeadingNumber(text));
}

// The four blocks have gaps between them: 9999 and 10001 pass, while 10000 and 20000 do not.
bool InModbusRange(double v) {
    return (v >= 1 && v <= 9999) || (v >= 10001 && v <= 19999) || (v >= 30001 && v <= 39999) ||
           (v >= 40001 && v <= 49999);
}

// The image keeps each byte in an int32_t, so a value outside 0-255 can be stored and has to be
// looked for.
bool FitsByte(int32_t b) { return b >= 0 && b <= 255; }

}  // namespace

// Works in place on the flag byte: 5 with mask 2 set becomes 7, and clearing mask 4 then leaves 3.
void SetOrClear(int32_t& byte, int32_t mask, bool set) { byte = set ? SetBits(byte, mask) : ClearBits(byte, mask); }

const SettingCodes& DeviceTypeCodes() {
    static const SettingCodes codes = SettingCodes::Listed({{kSlave, "Slave"}, {kMaster, "Master"}}, kMaster);
    return codes;
}
const SettingCodes& BroadcastCodes() {
    static const SettingCodes codes =
        SettingCodes::Listed({{kBroadcastYes, "Yes"}, {kBroadcastNo, "No"}}, kBroadcastNo);
    return codes;
}
const SettingCodes& BroadcastAddressCodes() {
    // The texts are octal while the codes are plain numbers: code 8 is shown as "10" and code 63
    // as "77".
    static const SettingCodes codes = SettingCodes::Octal(0, 63);
    return codes;
}
const SettingCodes& PlcTypeCodes() {
    static const SettingCodes codes =
        SettingCodes::Listed({{kPlc5, "PLC-5"}, {kPlc3, "PLC-3"}, {kSlc, "SLC/MicroLogix/ControlLogix"}});
    return codes;
}
const SettingCodes& DecodingOptionCodes() {
    static const SettingCodes codes =
        SettingCodes::InOrder({"SLC/PLC - NXYY:Z", "SLC/PLC - NXYZ:Z", "Micrologix - NYXZ:Z"});
    return codes;
}

SettingCode DecodeDeviceType() { return (ModbusFlags() & kMasterBit) ? kMaster : kSlave; }
SettingCode DecodeBroadcast() { return (ModbusFlags() & kBroadcastBit) ? kBroadcastYes : kBroadcastNo; }
SettingCode DecodeBroadcastStart() { return Word(kBroadcastRangeWord).low; }
SettingCode DecodeBroadcastEnd() { return Word(kBroadcastRangeWord).high; }

std::optional<SettingCode> DecodePlcType() {
    const int32_t plc = Word(kPlcTypeWord).low;
    // A byte outside the offered codes, such as 3, gives no value instead of a wrong choice.
    if (PlcTypeCodes().Offers(plc)) return plc;
    return std::nullopt;
}

std::optional<int> DecodeDecodingOption() {
    const int32_t option = Word(kPlcTypeWord).high;
    if (DecodingOptionCodes().Offers(option)) return option;
    return std::nullopt;
}

void EncodeDeviceType(SettingCode code) { SetOrClear(ModbusFlags(), kMasterBit, code == kMaster); }
void EncodeBroadcast(SettingCode code) { SetOrClear(ModbusFlags(), kBroadcastBit, code == kBroadcastYes); }
void EncodeBroadcastStart(SettingCode code) { Word(kBroadcastRangeWord).low = code; }
void EncodeBroadcastEnd(SettingCode code) { Word(kBroadcastRangeWord).high = code; }
void EncodePlcType(SettingCode code) { Word(kPlcTypeWord).low = code; }
void EncodeDecodingOption(int code) { Word(kPlcTypeWord).high = code; }

namespace {

// A list whose data always holds a code.
SettingCoding AlwaysCodedList(const SettingCodes& codes, SettingCode (*decode)(), void (*encode)(SettingCode)) {
    // The lambda wraps the plain code in the optional that a coding returns, so these lists never
    // report a missing value.
    return Coded(
        SettingKind::List, codes, [decode]() -> std::optional<SettingCode> { return decode(); }, encode);
}

}  // namespace

SettingCoding DeviceTypeCoding() { return AlwaysCodedList(DeviceTypeCodes(), DecodeDeviceType, EncodeDeviceType); }
SettingCoding BroadcastCoding() { return AlwaysCodedList(BroadcastCodes(), DecodeBroadcast, EncodeBroadcast); }
SettingCoding BroadcastStartCoding() {
    return AlwaysCodedList(BroadcastAddressCodes(), DecodeBroadcastStart, EncodeBroadcastStart);
}
SettingCoding BroadcastEndCoding() {
    return AlwaysCodedList(BroadcastAddressCodes(), DecodeBroadcastEnd, EncodeBroadcastEnd);
}
SettingCoding PlcTypeCoding() { return Coded(SettingKind::List, PlcTypeCodes(), DecodePlcType, EncodePlcType); }
SettingCoding DecodingOptionCoding() {
    return Coded(SettingKind::Options, DecodingOptionCodes(), DecodeDecodingOption, EncodeDecodingOption);
}

std::string MappingFieldName(MappingField field) {
    switch (field) {
        case MappingField::Start:
            return "Modbus Start Address";
        case MappingField::End:
            return "Modbus End Address";
        case MappingField::File:
            return "Allan-Bradley Datafile File";
        case MappingField::Word:
            return "Allan-Bradley Datafile Word";
    }
    return std::string();
}

std::string MappingBoxName(int slot, MappingField field) {
    // The names stand in the order of MappingField, whose value is the index: slot 3 with File
    // gives "ABFileTxt(3)".
    static const char* const boxes[kMappingFieldCount] = {"ModStartTxt", "ModEndTxt", "ABFileTxt", "ABWordTxt"};
    return std::string(boxes[static_cast<int>(field)]) + "(" + std::to_string(slot) + ")";
}

std::vector<SettingDefaultCode> SlavePanelDefaults(const std::array<const char*, 4>& lists) {
    return {{lists[0], kPlc5}, {lists[1], kBroadcastNo}, {lists[2], 0}, {lists[3], 0}};
}

// Each slot takes five words in a row, the four fields and then the floating-point word. File of
// slot 2 is 24 + 10 + 2 = word 36, and the floating-point word of slot 39 is 24 + 195 + 4 = 223,
// the last one of the table.
int SlotFieldWord(int slot, MappingField field) { return kFirstSlotWord + 5 * slot + static_cast<int>(field); }
int SlotFloatWord(int slot) { return kFirstSlotWord + 5 * slot + 4; }

SlotDisplay DecodeSlot(int slot) {
    SlotDisplay shown;
    bool startShown = false;
    for (int f = 0; f < kMappingFieldCount; ++f) {
        const ImageWord& w = Word(SlotFieldWord(slot, static_cast<MappingField>(f)));
        const int32_t value = CombineBytes(w.low, w.high);
        // A zero is shown only in a slot whose start is shown. With start 40001 and file 0 the
        // file reads "0"; with start 0 the same file has no value, so an unused slot stays blank.
        if (value != 0 || startShown) shown.fields[static_cast<size_t>(f)] = std::to_string(value);
        // Set after the start's own test, so it affects only the three fields that follow.
        if (f == 0) startShown = value != 0;
    }
    shown.floatValue = Word(SlotFloatWord(slot)).low;
    return shown;
}

MappingDisplay DecodeMapping() {
    MappingDisplay mapping;
    for (int i = 0; i < kSlotCount; ++i) mapping[static_cast<size_t>(i)] = DecodeSlot(i);
    return mapping;
}

bool EncodeMapping(int slot, MappingField field, const std::string& text) {
    const std::optional<int32_t> value = NumberConversion::ToInt32(text);
    // Text that gives no 32-bit number leaves the image word as it was.
    if (!value) return false;
    ImageWord& w = Word(SlotFieldWord(slot, field));
    // The high part is not cut to a byte: 40001 splits into low 65 and high 156, but 70000 into
    // low 112 and high 273, which OversizedMappingMessage later finds.
    SplitWord(*value, w.low, w.high);
    return true;
}

void EncodeFloat(int slot, int32_t value) { Word(SlotFloatWord(slot)).low = value; }

// Slots are checked in order and the first one with a problem decides the result. Within a slot
// Missing is tested before Invalid, so a row that is both incomplete and out of range is reported
// as Missing.
MappingCheck CheckMapping(const std::vector<SlotTexts>& slots) {
    for (const SlotTexts& slot : slots) {
        for (int f = 1; f < kMappingFieldCount; ++f) {
            if (!slot[static_cast<size_t>(f)].empty()) continue;
            // An empty field counts as missing when a field before it in the row is filled: a
            // start of "40001" with an empty end is refused. A row with all four boxes empty is an
            // unused slot and passes.
            for (int earlier = 0; earlier < f; ++earlier)
                if (!slot[static_cast<size_t>(earlier)].empty()) return MappingCheck::Missing;
        }
        bool invalid = false;
        for (int f = 0; f < kMappingFieldCount; ++f) {
            const std::string& text = slot[static_cast<size_t>(f)];
            const double v = RoundedNumber(text);
            const bool empty = text.empty();
            switch (static_cast<MappingField>(f)) {
                case MappingField::Start:
                case MappingField::End:
                    invalid |= !empty && !InModbusRange(v);
                    break;
                case MappingField::File:
                    // The upper limits are 999 for the file and 9999 for the word; 0 is accepted
                    // in both, unlike in the two Modbus addresses.
                    invalid |= v > 999 || (!empty && v < 0);
                    break;
                case MappingField::Word:
                    invalid |= v > 9999 || (!empty && v < 0);
                    break;
            }
        }
        if (invalid) return MappingCheck::Invalid;
    }
    return MappingCheck::Passed;
}

std::string MappingCheckMessage(MappingCheck result) {
    switch (result) {
        case MappingCheck::Missing:
            return "Missing Entry Detected";
        case MappingCheck::Invalid:
            return "Invalid Entry Detected";
        case MappingCheck::Passed:
            break;
    }
    return std::string();
}

std::optional<std::string> OversizedMappingMessage() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (int f = 0; f < kMappingFieldCount; ++f) {
            const auto field = static_cast<MappingField>(f);
            const ImageWord& w = Word(SlotFieldWord(slot, field));
            if (FitsByte(w.low) && FitsByte(w.high)) continue;
            // The slot number is counted from 1 as the user sees it. The text asks for "Slave"
            // because the mapping page is passed over for a Master, so the number could not be
            // corrected there.
            return "Slot " + std::to_string(slot + 1) + ", " + MappingFieldName(field) +
                   ", holds a number that does not fit the gateway's word. Set Modbus Device Type to "
                   "\"Slave\" and correct it on the Address Mapping page.";
        }
    }
    return std::nullopt;
}

// Words 0 and 11 are not among BodyWords, so an opened file does not bring them. Words 6, 10 and
// 13 are, and writing them here replaces the low bytes that a file put in.
void SetSharedFixedWords() {
    Word(0).low = 4;
    Word(0).high = 153;
    Word(6).low = 2;
    Word(10).low = 8;
    Word(11).low = 8;
    Word(13).low = 1;
}

bool BuildImageText() {
    // Tested first so that the user is told the slot and field to correct, before the general
    // build over the whole image.
    if (const auto problem = OversizedMappingMessage()) {
        Seam::Message(*problem, Seam::kErrorTitle, Seam::Icon::Critical);
        return false;
    }
    // AppState's ModelName must already name a model with registered facts, since its imageWords
    // sets how many words are built.
    return OpenSave::BuildImageText(FindModelFacts(AppState().ModelName)->imageWords);
}

// This list is the file format: SaveFile and OpenFile both follow it and the records carry no word
// numbers, so a changed order or range would put the numbers of existing files into other words.
std::vector<int> BodyWords() {
    std::vector<int> words;
    for (int w = 6; w <= 223; ++w)
        if (w != 11 && (w < 16 || w > 19)) words.push_back(w);
    return words;
}

bool SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) {
    file.WriteText(modelName);
    file.WriteText(typeText);
    for (int w : BodyWords()) file.WriteNumbers(Word(w).low, Word(w).high);
    return true;
}

// The two header texts come first, then a low and a high number for each body word. Words outside
// BodyWords keep what the image held before.
bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) {
    if (!file.ReadText(modelName) || !file.ReadText(typeText)) return false;
    for (int w : BodyWords()) {
        int32_t low = 0;
        int32_t high = 0;
        if (!file.ReadInteger(low)) return false;
        // Stored as soon as it is read, before its high byte is known, so a file that ends here
        // leaves the image partly overwritten and the caller must heed the false result.
        Word(w).low = low;
        if (!file.ReadInteger(high)) return false;
        Word(w).high = high;
    }
    return true;
}

}  // namespace zorvex::TkFamilyMap
