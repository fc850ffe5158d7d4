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

double RoundedNumber(const std::string& text) {
    return NumberConversion::RoundHalfEven(NumberConversion::LeadingNumber(text));
}

bool InModbusRange(double v) {
    return (v >= 1 && v <= 9999) || (v >= 10001 && v <= 19999) || (v >= 30001 && v <= 39999) ||
           (v >= 40001 && v <= 49999);
}

bool FitsByte(int32_t b) { return b >= 0 && b <= 255; }

// The code of a list item: its place in the list.
std::optional<int32_t> CodeOf(const std::vector<std::string>& items, const std::string& text) {
    for (size_t code = 0; code < items.size(); ++code)
        if (items[code] == text) return static_cast<int32_t>(code);
    return std::nullopt;
}

}  // namespace

void SetOrClear(int32_t& byte, int32_t mask, bool set) { byte = set ? SetBits(byte, mask) : ClearBits(byte, mask); }

const std::vector<std::string>& DeviceTypeTexts() {
    static const std::vector<std::string> texts = {"Slave", "Master"};
    return texts;
}
const std::vector<std::string>& PlcTypeTexts() {
    static const std::vector<std::string> texts = {"PLC-5", "PLC-3", "SLC/MicroLogix/ControlLogix"};
    return texts;
}
const std::vector<std::string>& BroadcastTexts() {
    static const std::vector<std::string> texts = {"Yes", "No"};
    return texts;
}
const std::vector<std::string>& BroadcastAddressTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int n = 0; n <= 63; ++n) t.push_back(NumberConversion::OctalText(n));
        return t;
    }();
    return texts;
}
const std::vector<std::string>& DecodingOptionTexts() {
    static const std::vector<std::string> texts = {"SLC/PLC - NXYY:Z", "SLC/PLC - NXYZ:Z", "Micrologix - NYXZ:Z"};
    return texts;
}

std::string DecodeDeviceType() { return (ModbusFlags() & kMasterBit) ? "Master" : "Slave"; }
std::string DecodeBroadcast() { return (ModbusFlags() & kBroadcastBit) ? "Yes" : "No"; }
std::string DecodeBroadcastStart() { return NumberConversion::OctalText(Word(kBroadcastRangeWord).low); }
std::string DecodeBroadcastEnd() { return NumberConversion::OctalText(Word(kBroadcastRangeWord).high); }

std::optional<std::string> DecodePlcType() {
    const int32_t plc = Word(kPlcTypeWord).low;
    if (plc >= 0 && plc <= 2) return PlcTypeTexts()[static_cast<size_t>(plc)];
    return std::nullopt;
}

std::optional<int> DecodeDecodingOption() {
    const int32_t option = Word(kPlcTypeWord).high;
    if (option >= 0 && option <= 2) return option;
    return std::nullopt;
}

void EncodeDeviceType(const std::string& choice) { SetOrClear(ModbusFlags(), kMasterBit, choice != "Slave"); }
void EncodeBroadcast(const std::string& choice) { SetOrClear(ModbusFlags(), kBroadcastBit, choice == "Yes"); }
void EncodeBroadcastStart(const std::string& choice) {
    Word(kBroadcastRangeWord).low = NumberConversion::FromOctalText(choice);
}
void EncodeBroadcastEnd(const std::string& choice) {
    Word(kBroadcastRangeWord).high = NumberConversion::FromOctalText(choice);
}

void EncodePlcType(const std::string& choice) {
    if (const auto code = CodeOf(PlcTypeTexts(), choice)) Word(kPlcTypeWord).low = *code;
}

void EncodeDecodingOption(int code) { Word(kPlcTypeWord).high = code; }

namespace {

// A list whose shown value is always one text.
SettingCoding AlwaysShownList(const std::vector<std::string>& items, std::string (*shown)(),
                              void (*write)(const std::string&)) {
    return {SettingKind::List, items, [shown]() -> std::optional<std::string> { return shown(); }, write};
}

}  // namespace

SettingCoding DeviceTypeCoding() { return AlwaysShownList(DeviceTypeTexts(), DecodeDeviceType, EncodeDeviceType); }
SettingCoding BroadcastCoding() { return AlwaysShownList(BroadcastTexts(), DecodeBroadcast, EncodeBroadcast); }
SettingCoding BroadcastStartCoding() {
    return AlwaysShownList(BroadcastAddressTexts(), DecodeBroadcastStart, EncodeBroadcastStart);
}
SettingCoding BroadcastEndCoding() {
    return AlwaysShownList(BroadcastAddressTexts(), DecodeBroadcastEnd, EncodeBroadcastEnd);
}
SettingCoding PlcTypeCoding() { return {SettingKind::List, PlcTypeTexts(), DecodePlcType, EncodePlcType}; }

SettingCoding DecodingOptionCoding() {
    const std::vector<std::string>& items = DecodingOptionTexts();
    return {SettingKind::Options, items,
            [&items]() -> std::optional<std::string> {
                if (const auto code = DecodeDecodingOption()) return items[static_cast<size_t>(*code)];
                return std::nullopt;
            },
            [&items](const std::string& choice) {
                if (const auto code = CodeOf(items, choice)) EncodeDecodingOption(*code);
            }};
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
    static const char* const boxes[kMappingFieldCount] = {"ModStartTxt", "ModEndTxt", "ABFileTxt", "ABWordTxt"};
    return std::string(boxes[static_cast<int>(field)]) + "(" + std::to_string(slot) + ")";
}

SettingDefaults SlavePanelDefaults(const std::array<const char*, 4>& lists) {
    return {{lists[0], "PLC-5"}, {lists[1], "No"}, {lists[2], "0"}, {lists[3], "0"}};
}

int SlotFieldWord(int slot, MappingField field) { return kFirstSlotWord + 5 * slot + static_cast<int>(field); }
int SlotFloatWord(int slot) { return kFirstSlotWord + 5 * slot + 4; }

SlotDisplay DecodeSlot(int slot) {
    SlotDisplay shown;
    bool startShown = false;
    for (int f = 0; f < kMappingFieldCount; ++f) {
        const ImageWord& w = Word(SlotFieldWord(slot, static_cast<MappingField>(f)));
        const int32_t value = CombineBytes(w.low, w.high);
        if (value != 0 || startShown) shown.fields[static_cast<size_t>(f)] = std::to_string(value);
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
    if (!value) return false;
    ImageWord& w = Word(SlotFieldWord(slot, field));
    SplitWord(*value, w.low, w.high);
    return true;
}

void EncodeFloat(int slot, int32_t value) { Word(SlotFloatWord(slot)).low = value; }

MappingCheck CheckMapping(const std::vector<SlotTexts>& slots) {
    for (const SlotTexts& slot : slots) {
        for (int f = 1; f < kMappingFieldCount; ++f) {
            if (!slot[static_cast<size_t>(f)].empty()) continue;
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
            return "Slot " + std::to_string(slot + 1) + ", " + MappingFieldName(field) +
                   ", holds a number that does not fit the gateway's word. Set Modbus Device Type to "
                   "\"Slave\" and correct it on the Address Mapping page.";
        }
    }
    return std::nullopt;
}

void SetSharedFixedWords() {
    Word(0).low = 4;
    Word(0).high = 153;
    Word(6).low = 2;
    Word(10).low = 8;
    Word(11).low = 8;
    Word(13).low = 1;
}

bool BuildImageText() {
    if (const auto problem = OversizedMappingMessage()) {
        Seam::Message(*problem, Seam::kErrorTitle, Seam::Icon::Critical);
        return false;
    }
    return OpenSave::BuildImageText(FindModelFacts(AppState().ModelName)->imageWords);
}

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

bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) {
    if (!file.ReadText(modelName) || !file.ReadText(typeText)) return false;
    for (int w : BodyWords()) {
        int32_t low = 0;
        int32_t high = 0;
        if (!file.ReadInteger(low)) return false;
        Word(w).low = low;
        if (!file.ReadInteger(high)) return false;
        Word(w).high = high;
    }
    return true;
}

}  // namespace zorvex::TkFamilyMap
