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

struct SpeedEntry {
    const char* text;
    int32_t code;
};
const std::array<SpeedEntry, 3>& SpeedTable(Mode mode) {
    static const std::array<SpeedEntry, 3> dhPlus = {{{"57.6", 8}, {"115.2", 9}, {"230.4", 10}}};
    static const std::array<SpeedEntry, 3> dh485 = {{{"4800", 7}, {"9600", 8}, {"19.2", 9}}};
    return mode == Mode::Dh485 ? dh485 : dhPlus;
}

int32_t& ProtocolFlags() { return Word(kProtocolWord).high; }

// The file body: the six bytes in the order of their records.
std::array<int32_t*, 6> BodyBytes() {
    return {&Word(kModeWord).high, &Word(kNodeWord).low, &Word(kSpeedWord).low,
            &Word(kDf1Word).low,   &Word(kDf1Word).high, &Word(kProtocolWord).high};
}

SerialChannel::SerialChannelSettings Df1Channel() {
    const ImageWord& w = Word(kDf1Word);
    return SerialChannel::Decode(w.low, w.high);
}
// The DF1 speed text of word 9 low 3-12; another code shows no item.
std::string Df1SpeedShown() {
    const int32_t code = Word(kDf1Word).low;
    return code >= 3 && code <= 12 ? SerialChannel::SpeedText(code).value_or(std::string()) : std::string();
}
std::string ErrorCheckShown() { return (ProtocolFlags() & kCrcBit) ? "CRC" : "BCC"; }
std::string DuplicatesShown() { return (ProtocolFlags() & kAcceptDuplicatesBit) ? "Accept" : "Ignore"; }
std::string EmbeddedShown() { return (ProtocolFlags() & kExecuteEmbeddedBit) ? "Execute" : "None"; }

SettingCoding Df1Coding(const std::vector<std::string>& items, SerialChannel::Field field,
                        std::function<std::string()> shown) {
    return {SettingKind::List, items, [shown]() -> std::optional<std::string> { return shown(); },
            [field](const std::string& choice) { EncodeDf1(field, choice); }};
}

SettingCoding ProtocolCoding(const std::vector<std::string>& items, Protocol setting, std::string (*shown)()) {
    return {SettingKind::List, items, [shown]() -> std::optional<std::string> { return shown(); },
            [setting](const std::string& choice) { EncodeProtocol(setting, choice); }};
}

SettingsTable BuildTable() {
    using SerialChannel::Field;
    SettingsTable table;
    auto& rows = table.rows;
    const char* const frame = "Df1ComFrame";
    rows.push_back(MakeSettingRow({"Df1SpeedLst"}, "Df1SpeedLbl", "Serial Speed", kDf1Page, frame,
                                  Df1Coding(Df1SpeedTexts(), Field::Speed, Df1SpeedShown)));
    rows.back().unitsLabel = "Df1SpeedUnitLbl";
    rows.back().units = "Baud";
    rows.push_back(MakeSettingRow({"Df1ParityLst"}, "Df1ParityLbl", "Parity", kDf1Page, frame,
                                  Df1Coding(Df1ParityTexts(), Field::Parity, [] { return Df1Channel().parity; })));
    rows.push_back(MakeSettingRow(
        {"Df1StopBitsLst"}, "Df1StopBitsLbl", "Stop Bits", kDf1Page, frame,
        Df1Coding(SerialChannel::StopBitsTexts(), Field::StopBits, [] { return Df1Channel().stopBits; })));
    rows.push_back(MakeSettingRow(
        {"Df1DataBitsLst"}, "Df1DataBitsLbl", "Data Bits", kDf1Page, frame,
        Df1Coding(SerialChannel::DataBitsTexts(), Field::DataBits, [] { return Df1Channel().dataBits; })));
    rows.push_back(MakeSettingRow({"Df1ErrorChkLst"}, "Df1ErrorChkLbl", "Error Checking", kDf1Page, frame,
                                  ProtocolCoding(ErrorCheckTexts(), Protocol::ErrorCheck, ErrorCheckShown)));
    rows.push_back(MakeSettingRow({"Df1DupMsgLst"}, "Df1DupMsgLbl", "Duplicate Messages", kDf1Page, frame,
                                  ProtocolCoding(DuplicatesTexts(), Protocol::Duplicates, DuplicatesShown)));
    rows.push_back(MakeSettingRow({"Df1EmbeddedRespLst"}, "Df1EmbeddedRespLbl", "Embedded Responses", kDf1Page, frame,
                                  ProtocolCoding(EmbeddedTexts(), Protocol::Embedded, EmbeddedShown)));
    return table;
}

}  // namespace

const SettingsTable& Table() {
    static const SettingsTable table = BuildTable();
    return table;
}

Mode StoredMode() { return Word(kModeWord).high == 1 ? Mode::Dh485 : Mode::DhPlus; }
void EncodeMode(Mode mode) { Word(kModeWord).high = static_cast<int32_t>(mode); }

const std::vector<std::string>& ModeTexts() {
    static const std::vector<std::string> texts = {"DH+", "DH485"};
    return texts;
}

const std::vector<std::string>& NodeTexts(Mode mode) {
    return mode == Mode::Dh485 ? DataHighway::DecimalNodeTexts() : DataHighway::OctalNodeTexts();
}

const std::vector<std::string>& SpeedTexts(Mode mode) {
    static const std::vector<std::string> dhPlus = {"57.6", "115.2", "230.4"};
    static const std::vector<std::string> dh485 = {"4800", "9600", "19.2"};
    return mode == Mode::Dh485 ? dh485 : dhPlus;
}

std::string NodeUnit(Mode mode) { return mode == Mode::Dh485 ? "Decimal" : "Octal"; }
std::string SpeedUnit(const std::string& speedText) {
    return (speedText == "4800" || speedText == "9600") ? "Baud" : "kBaud";
}
std::string ParametersCaption(Mode mode) { return mode == Mode::Dh485 ? "DH485 Parameters" : "DH+ Parameters"; }
std::string DefaultNode() { return "1"; }
std::string DefaultSpeed(Mode mode) { return mode == Mode::Dh485 ? "19.2" : "57.6"; }

void EncodeNode(Mode mode, const std::string& text) {
    Word(kNodeWord).low = DataHighway::NodeValue(mode != Mode::Dh485, text);
}

void EncodeSpeed(Mode mode, const std::string& text) {
    int32_t code = 0;
    for (const SpeedEntry& entry : SpeedTable(mode))
        if (text == entry.text) code = entry.code;
    Word(kSpeedWord).low = code;
}

const std::vector<std::string>& Df1SpeedTexts() {
    static const std::vector<std::string> texts(SerialChannel::SpeedTexts().begin(),
                                                SerialChannel::SpeedTexts().end() - 1);  // without "230400"
    return texts;
}
const std::vector<std::string>& Df1ParityTexts() {
    static const std::vector<std::string> texts = {"None", "Even", "Odd"};
    return texts;
}
const std::vector<std::string>& ErrorCheckTexts() {
    static const std::vector<std::string> texts = {"BCC", "CRC"};
    return texts;
}
const std::vector<std::string>& DuplicatesTexts() {
    static const std::vector<std::string> texts = {"Ignore", "Accept"};
    return texts;
}
const std::vector<std::string>& EmbeddedTexts() {
    static const std::vector<std::string> texts = {"None", "Execute"};
    return texts;
}

void EncodeDf1(SerialChannel::Field field, const std::string& choice) {
    if (field == SerialChannel::Field::Speed) {
        const auto& speeds = Df1SpeedTexts();
        if (std::find(speeds.begin(), speeds.end(), choice) == speeds.end()) return;
    }
    ImageWord& w = Word(kDf1Word);
    SerialChannel::Apply(w.low, w.high, field, choice);
}

void EncodeProtocol(Protocol setting, const std::string& choice) {
    switch (setting) {
        case Protocol::ErrorCheck:
            SetOrClear(ProtocolFlags(), kCrcBit, choice != "BCC");
            break;
        case Protocol::Duplicates:
            SetOrClear(ProtocolFlags(), kAcceptDuplicatesBit, choice != "Ignore");
            break;
        case Protocol::Embedded:
            SetOrClear(ProtocolFlags(), kExecuteEmbeddedBit, choice != "None");
            break;
    }
}

Settings Decode() {
    Settings s;
    s.mode = StoredMode();
    const int32_t node = Word(kNodeWord).low;
    s.node = DataHighway::NodeText(s.mode != Mode::Dh485, node);
    for (const SpeedEntry& entry : SpeedTable(s.mode))
        if (Word(kSpeedWord).low == entry.code) s.speed = entry.text;
    const std::string df1Speed = Df1SpeedShown();
    if (!df1Speed.empty()) s.df1Speed = df1Speed;
    const SerialChannel::SerialChannelSettings channel = Df1Channel();
    s.parity = channel.parity;
    s.dataBits = channel.dataBits;
    s.stopBits = channel.stopBits;
    s.errorCheck = ErrorCheckShown();
    s.duplicates = DuplicatesShown();
    s.embedded = EmbeddedShown();
    return s;
}

void StoreOpeningBytes() {
    Word(kModeWord).high = 0;
    Word(kNodeWord).low = 1;
    Word(kSpeedWord).low = 8;
    Word(kDf1Word).low = 8;
    Word(kDf1Word).high = 0;
    Word(kProtocolWord).high = 0;
}

const SettingDefaults& Defaults() {
    static const SettingDefaults defaults = {
        {"HwyNodeLst", DefaultNode()},  {"HwySpeedLst", DefaultSpeed(Mode::DhPlus)},
        {"Df1SpeedLst", "9600"},        {"Df1ParityLst", "None"},
        {"Df1StopBitsLst", "1"},        {"Df1DataBitsLst", "8"},
        {"Df1ErrorChkLst", "BCC"},      {"Df1DupMsgLst", "Ignore"},
        {"Df1EmbeddedRespLst", "None"},
    };
    return defaults;
}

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
    if (!file.ReadText(modelName) || !file.ReadText(typeText)) return false;
    for (int32_t* byte : BodyBytes())
        if (!file.ReadInteger(*byte)) return false;
    return true;
}

}  // namespace zorvex::TkcardMap
