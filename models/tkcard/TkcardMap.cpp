#include "models/tkcard/TkcardMap.h"

#include <algorithm>
#include <array>
#include <functional>

#include "config/CfgFile.h"
#include "config/DataHighway.h"
#include "config/NumberConversion.h"
#include "config/ParameterImage.h"
#include "models/tkfamily/TkFamilyMap.h"

namespace zorvex::TkcardMap {

namespace {

using TkFamilyMap::SetOrClear;

// Returns a reference into the image, so SetOrClear on it changes the stored byte itself.
int32_t& ProtocolFlags() { return Word(kProtocolWord).high; }

// The file body: the six bytes in the order of their records.
std::array<int32_t*, 6> BodyBytes() {
    // Saving and opening both walk this list, which keeps their record order the same. Reordering
    // it would make existing .cfg files load into the wrong bytes.
    return {&Word(kModeWord).high, &Word(kNodeWord).low, &Word(kSpeedWord).low,
            &Word(kDf1Word).low,   &Word(kDf1Word).high, &Word(kProtocolWord).high};
}

// The DF1 speeds: the serial channel's codes 3-12 (without "230400").
const SettingCodes& Df1SpeedCodes() {
    static const SettingCodes codes = [] {
        std::vector<SettingItem> items = SerialChannel::FieldCodes(SerialChannel::Field::Speed).items;
        items.pop_back();
        return SettingCodes::Listed(std::move(items));
    }();
    return codes;
}

const SettingCodes& Df1ParityCodes() {
    using namespace SerialChannel;
    static const SettingCodes codes =
        SettingCodes::Listed({{kNoParity, "None"}, {kEvenParity, "Even"}, {kOddParity, "Odd"}});
    return codes;
}

SettingCoding Df1Coding(const SettingCodes& codes, SerialChannel::Field field) {
    return Coded(
        SettingKind::List, codes,
        [field, &codes]() -> std::optional<SettingCode> {
            const ImageWord& w = Word(kDf1Word);
            const std::optional<SettingCode> code = SerialChannel::FieldCode(w.low, w.high, field);
            if (code && !codes.Offers(*code)) return std::nullopt;  // a speed code outside 3-12
            return code;
        },
        [field](SettingCode code) {
            ImageWord& w = Word(kDf1Word);
            SerialChannel::ApplyCode(w.low, w.high, field, code);
        });
}

// A protocol bit of word 12 high: code 1 sets it, 0 clears it.
SettingCoding ProtocolCoding(const char* clearText, const char* setText, int32_t bit) {
    return Coded(
        SettingKind::List, SettingCodes::Listed({{0, clearText}, {1, setText}}, 1),
        [bit]() -> std::optional<SettingCode> { return (ProtocolFlags() & bit) ? 1 : 0; },
        [bit](SettingCode code) { SetOrClear(ProtocolFlags(), bit, code == 1); });
}

SettingsTable BuildTable() {
    using SerialChannel::Field;
    SettingsTable table;
    auto& rows = table.rows;
    const char* const frame = "Df1ComFrame";
    rows.push_back(MakeSettingRow({"Df1SpeedLst"}, "Df1SpeedLbl", "Serial Speed", kDf1Page, frame,
                                  Df1Coding(Df1SpeedCodes(), Field::Speed)));
    rows.back().unitsLabel = "Df1SpeedUnitLbl";
    rows.back().units = "Baud";
    rows.push_back(MakeSettingRow({"Df1ParityLst"}, "Df1ParityLbl", "Parity", kDf1Page, frame,
                                  Df1Coding(Df1ParityCodes(), Field::Parity)));
    rows.push_back(MakeSettingRow({"Df1StopBitsLst"}, "Df1StopBitsLbl", "Stop Bits", kDf1Page, frame,
                                  Df1Coding(SerialChannel::FieldCodes(Field::StopBits), Field::StopBits)));
    rows.push_back(MakeSettingRow({"Df1DataBitsLst"}, "Df1DataBitsLbl", "Data Bits", kDf1Page, frame,
                                  Df1Coding(SerialChannel::FieldCodes(Field::DataBits), Field::DataBits)));
    rows.push_back(MakeSettingRow({"Df1ErrorChkLst"}, "Df1ErrorChkLbl", "Error Checking", kDf1Page, frame,
                                  ProtocolCoding("BCC", "CRC", kCrcBit)));
    rows.push_back(MakeSettingRow({"Df1DupMsgLst"}, "Df1DupMsgLbl", "Duplicate Messages", kDf1Page, frame,
                                  ProtocolCoding("Ignore", "Accept", kAcceptDuplicatesBit)));
    rows.push_back(MakeSettingRow({"Df1EmbeddedRespLst"}, "Df1EmbeddedRespLbl", "Embedded Responses", kDf1Page, frame,
                                  ProtocolCoding("None", "Execute", kExecuteEmbeddedBit)));
    return table;
}

}  // namespace

const SettingsTable& Table() {
    // Built once, on the first call. It cannot go stale, since its rows hold functions that read
    // the image rather than values taken from it.
    static const SettingsTable table = BuildTable();
    return table;
}

Mode StoredMode() { return Word(kModeWord).high == 1 ? Mode::Dh485 : Mode::DhPlus; }
// The enumerator's number is what gets stored, so renumbering Mode would change the image and the
// files.
void EncodeMode(Mode mode) { Word(kModeWord).high = static_cast<int32_t>(mode); }

const std::vector<std::string>& ModeTexts() {
    static const std::vector<std::string> texts = {"DH+", "DH485"};
    return texts;
}

const SettingCodes& NodeCodes(Mode mode) { return DataHighway::NodeCodes(mode != Mode::Dh485); }

const SettingCodes& SpeedCodes(Mode mode) {
    static const SettingCodes dhPlus = SettingCodes::Listed({{8, "57.6"}, {9, "115.2"}, {10, "230.4"}});
    static const SettingCodes dh485 = SettingCodes::Listed({{7, "4800"}, {8, "9600"}, {9, "19.2"}});
    return mode == Mode::Dh485 ? dh485 : dhPlus;
}

const std::vector<std::string>& NodeTexts(Mode mode) {
    return mode == Mode::Dh485 ? DataHighway::DecimalNodeTexts() : DataHighway::OctalNodeTexts();
}

const std::vector<std::string>& SpeedTexts(Mode mode) {
    static const std::vector<std::string> dhPlus = SpeedCodes(Mode::DhPlus).ShownTexts();
    static const std::vector<std::string> dh485 = SpeedCodes(Mode::Dh485).ShownTexts();
    return mode == Mode::Dh485 ? dh485 : dhPlus;
}

std::string NodeUnit(Mode mode) { return mode == Mode::Dh485 ? "Decimal" : "Octal"; }
std::string SpeedUnit(Mode mode, std::optional<SettingCode> speed) {
    return (mode == Mode::Dh485 && (speed == 7 || speed == 8)) ? "Baud" : "kBaud";
}
std::string SpeedUnit(const std::string& speedText) {
    return SpeedUnit(Mode::Dh485, SpeedCodes(Mode::Dh485).ItemCode(speedText));
}
std::string ParametersCaption(Mode mode) { return mode == Mode::Dh485 ? "DH485 Parameters" : "DH+ Parameters"; }
std::string DefaultNode() { return *NodeCodes(Mode::DhPlus).Text(1); }
std::string DefaultSpeed(Mode mode) { return *SpeedCodes(mode).Text(mode == Mode::Dh485 ? 9 : 8); }

void EncodeNodeCode(SettingCode node) { Word(kNodeWord).low = node; }
void EncodeSpeedCode(SettingCode speed) { Word(kSpeedWord).low = speed; }

void EncodeNode(Mode mode, const std::string& text) {
    EncodeNodeCode(DataHighway::NodeValue(mode != Mode::Dh485, text));
}

void EncodeSpeed(Mode mode, const std::string& text) { EncodeSpeedCode(SpeedCodes(mode).ItemCode(text).value_or(0)); }

void EncodeDf1(SerialChannel::Field field, const std::string& choice) {
    static const char* const lists[] = {"Df1SpeedLst", "Df1ParityLst", "Df1DataBitsLst", "Df1StopBitsLst"};
    const auto list = static_cast<size_t>(field);
    if (list < std::size(lists)) {
        Table().Find(lists[list])->coding.write(choice);
    } else {
        ImageWord& w = Word(kDf1Word);
        SerialChannel::Apply(w.low, w.high, field, choice);
    }
}

void EncodeProtocol(Protocol setting, const std::string& choice) {
    static const char* const lists[] = {"Df1ErrorChkLst", "Df1DupMsgLst", "Df1EmbeddedRespLst"};
    Table().Find(lists[static_cast<int>(setting)])->coding.write(choice);
}

Settings Decode() {
    auto shown = [](const char* list) { return Table().Find(list)->coding.shown(); };
    Settings s;
    s.mode = StoredMode();
    s.node = DataHighway::NodeText(s.mode != Mode::Dh485, Word(kNodeWord).low);
    s.speed = SpeedCodes(s.mode).Text(Word(kSpeedWord).low);
    s.df1Speed = shown("Df1SpeedLst");
    s.parity = *shown("Df1ParityLst");
    s.dataBits = *shown("Df1DataBitsLst");
    s.stopBits = *shown("Df1StopBitsLst");
    s.errorCheck = *shown("Df1ErrorChkLst");
    s.duplicates = *shown("Df1DupMsgLst");
    s.embedded = *shown("Df1EmbeddedRespLst");
    return s;
}

void StoreOpeningBytes() {
    Word(kModeWord).high = 0;
    Word(kNodeWord).low = 1;
    Word(kSpeedWord).low = 8;
    Word(kDf1Word).low = SerialChannel::kSpeed9600;
    Word(kDf1Word).high = 0;
    Word(kProtocolWord).high = 0;
}

const SettingDefaults& Defaults() {
    static const SettingDefaults defaults = [] {
        using namespace SerialChannel;
        SettingDefaults d = {{"HwyNodeLst", DefaultNode()}, {"HwySpeedLst", DefaultSpeed(Mode::DhPlus)}};
        const SettingDefaults df1 = Table().ShownDefaults({{"Df1SpeedLst", kSpeed9600},
                                                           {"Df1ParityLst", kNoParity},
                                                           {"Df1StopBitsLst", 1},
                                                           {"Df1DataBitsLst", 8},
                                                           {"Df1ErrorChkLst", kBcc},
                                                           {"Df1DupMsgLst", kIgnoreDuplicates},
                                                           {"Df1EmbeddedRespLst", kNoEmbedded}});
        d.insert(d.end(), df1.begin(), df1.end());
        return d;
    }();
    return defaults;
}

// Writes just these bytes; the high bytes of words 10, 11 and 13 keep what the image holds.
void SetFixedWords() {
    Word(0).low = 4;
    Word(0).high = 0x99;
    Word(10).low = 8;
    Word(11).low = 8;
    Word(13).low = 1;
}

bool SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) {
    file.WriteText(modelName);
    file.WriteText(typeText);
    for (const int32_t* byte : BodyBytes()) file.WriteNumber(*byte);
    return true;
}

bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) {
    // The two header texts come first, as SaveFile writes them; if the model name cannot be read,
    // the type text is not tried.
    if (!file.ReadText(modelName) || !file.ReadText(typeText)) return false;
    for (int32_t* byte : BodyBytes())
        if (!file.ReadInteger(*byte)) return false;
    return true;
}

}  // namespace zorvex::TkcardMap
