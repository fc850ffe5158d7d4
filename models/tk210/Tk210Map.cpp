#include "models/tk210/Tk210Map.h"

#include "config/NumberConversion.h"
#include "config/ParameterImage.h"

namespace zorvex::Tk210Map {

namespace {

using TkFamilyMap::SetOrClear;

std::vector<std::string> NumberTexts(int first, int last) {
    std::vector<std::string> texts;
    for (int n = first; n <= last; ++n) texts.push_back(std::to_string(n));
    return texts;
}

std::string Decimal(int32_t value) { return std::to_string(value); }

// Word 20's high byte holds the Modbus flags.
int32_t& ModbusFlags() { return Word(kModbusWord).high; }

// The TK210's own settings as the controls show them.
std::string StationAddressShown() { return Decimal(Word(kStationAddressWord).low); }
std::string ErrorModeShown() { return (Word(kErrorModeWord).high & 1) ? "CRC" : "BCC"; }
std::string ModbusProtocolShown() { return (ModbusFlags() & kAsciiProtocolBit) ? "ASCII" : "RTU"; }
bool RespondToSpecificAddressShown() { return (ModbusFlags() & kSpecificAddressBit) != 0; }
std::string SpecificAddressShown() {
    const int32_t specific = Word(kModbusWord).low;
    return (specific == 0 || specific == 1) ? "1" : Decimal(specific);
}

SettingRow Row(std::vector<std::string> controls, const char* label, const char* caption, int page, const char* frame,
               SettingCoding coding) {
    return MakeSettingRow(std::move(controls), label, caption, page, frame, std::move(coding));
}

// A list of one of the TK210's own settings, which always shows a value.
SettingCoding OwnList(const std::vector<std::string>& items, std::string (*shown)(), Setting setting) {
    return {SettingKind::List, items, [shown]() -> std::optional<std::string> { return shown(); },
            [setting](const std::string& choice) { Encode(setting, choice); }};
}

SettingsTable BuildTable() {
    SettingsTable table;
    auto& rows = table.rows;

    // The serial lists of channel A (word 8), then of channel B (word 9).
    const SerialChannel::Field fields[6] = {SerialChannel::Field::Speed,       SerialChannel::Field::Parity,
                                            SerialChannel::Field::DataBits,    SerialChannel::Field::StopBits,
                                            SerialChannel::Field::Handshaking, SerialChannel::Field::Connection};
    const char* const captions[6] = {"Speed", "Parity", "Data Bits", "Stop Bits", "Handshaking", "Connection"};
    const char* const names[2][6][2] = {
        {{"ChaSpeedLst", "ChaSpeedLbl"},
         {"ChaParityLst", "ChaParityLbl"},
         {"ChaDataBitsLst", "ChaDataBitsLbl"},
         {"ChaStopBitsLst", "ChaStopBitsLbl"},
         {"ChaHandshakingLst", "ChaHandshakingLbl"},
         {"ChaConnectionLst", "ChaConnectionLbl"}},
        {{"ChbSpeedLst", "ChbSpeedLbl"},
         {"ChbParityLst", "ChbParityLbl"},
         {"ChbDataBitsLst", "ChbDataBitsLbl"},
         {"ChbStopBitsLst", "ChbStopBitsLbl"},
         {"ChbHandshakingLst", "ChbHandshakingLbl"},
         {"ChbConnectionLst", "ChbConnectionLbl"}},
    };
    for (int channel = 0; channel < 2; ++channel)
        for (int f = 0; f < 6; ++f)
            rows.push_back(Row({names[channel][f][0]}, names[channel][f][1], captions[f], kSerialPage,
                               "SerialSettingsFrame",
                               SerialChannel::FieldCoding(channel == 0 ? kChannelAWord : kChannelBWord, fields[f])));

    const char* const protocol = "ProtocolSettingsFrame";
    rows.push_back(Row({"ChaDf1StationAddrLst"}, "ChaDf1StationAddrLbl", "Station Address", kProtocolPage, protocol,
                       OwnList(StationAddressTexts(), StationAddressShown, Setting::StationAddress)));
    rows.push_back(Row({"ChaDf1ErrorModeLst"}, "ChaDf1ErrorModeLbl", "Error Checking", kProtocolPage, protocol,
                       OwnList(ErrorModeTexts(), ErrorModeShown, Setting::ErrorMode)));
    rows.push_back(Row({"ChbModDeviceTypeLst"}, "ChbModDeviceTypeLbl", "Modbus Device Type", kProtocolPage, protocol,
                       TkFamilyMap::DeviceTypeCoding()));
    rows.push_back(Row({"ChbModProtocolLst"}, "ChbModProtocolLbl", "Modbus Protocol", kProtocolPage, protocol,
                       OwnList(ModbusProtocolTexts(), ModbusProtocolShown, Setting::ModbusProtocol)));

    const char* const slave = "ModSlaveFrame";
    rows.push_back(Row({"ChbModSlavePlcTypeLst"}, "ChbModSlavePlcTypeLbl", "Allen Bradley PLC Type", kProtocolPage,
                       slave, TkFamilyMap::PlcTypeCoding()));
    rows.push_back(Row({"ChbModSlaveBroadcastEnableLst"}, "ChbModSlaveBroadcastEnableLbl", "Broadcast Messages",
                       kProtocolPage, slave, TkFamilyMap::BroadcastCoding()));
    rows.push_back(Row({"ChbModSlaveBroadcastStartLst"}, "ChbModSlaveBroadcastStartLbl", "Start Address", kProtocolPage,
                       slave, TkFamilyMap::BroadcastStartCoding()));
    rows.back().unitsLabel = "ChbModSlaveBroadcastStartUnitsLbl";
    rows.back().units = "Octal";
    rows.push_back(Row({"ChbModSlaveBroadcastEndLst"}, "ChbModSlaveBroadcastEndLbl", "End Address", kProtocolPage,
                       slave, TkFamilyMap::BroadcastEndCoding()));
    rows.back().unitsLabel = "ChbModSlaveBroadcastEndUnitsLbl";
    rows.back().units = "Octal";
    rows.push_back(
        Row({"ChbModSlaveSpecificAddrChk"}, "", "Respond to Specific Address", kProtocolPage, slave,
            {SettingKind::Check,
             {},
             []() -> std::optional<std::string> { return RespondToSpecificAddressShown() ? kChecked : kUnchecked; },
             [](const std::string& value) { EncodeRespondToSpecificAddress(value == kChecked); }}));
    rows.push_back(Row({"ChbModSlaveSpecificAddrLst"}, "", "", kProtocolPage, slave,
                       OwnList(SpecificAddressTexts(), SpecificAddressShown, Setting::SpecificAddress)));

    rows.push_back(Row({"ChbModMasterNXYYZOpt", "ChbModMasterNXYZZOpt", "ChbModMasterNYXZZOpt"}, "ChbModMasterDDTALbl",
                       "Destination Data Table Address Decoding", kProtocolPage, "ModMasterFrame",
                       TkFamilyMap::DecodingOptionCoding()));
    return table;
}

}  // namespace

const SettingsTable& Table() {
    static const SettingsTable table = BuildTable();
    return table;
}

const std::vector<std::string>& StationAddressTexts() {
    static const std::vector<std::string> texts = NumberTexts(0, 255);
    return texts;
}
const std::vector<std::string>& ErrorModeTexts() {
    static const std::vector<std::string> texts = {"BCC", "CRC"};
    return texts;
}
const std::vector<std::string>& ModbusProtocolTexts() {
    static const std::vector<std::string> texts = {"RTU", "ASCII"};
    return texts;
}
const std::vector<std::string>& SpecificAddressTexts() {
    static const std::vector<std::string> texts = NumberTexts(1, 247);
    return texts;
}

void Encode(Setting setting, const std::string& choice) {
    switch (setting) {
        case Setting::StationAddress:
            Word(kStationAddressWord).low = NumberConversion::ToInt32(choice).value_or(0);
            break;
        case Setting::ErrorMode:
            SetOrClear(Word(kErrorModeWord).high, 1, choice != "BCC");
            break;
        case Setting::ModbusProtocol:
            SetOrClear(ModbusFlags(), kAsciiProtocolBit, choice != "RTU");
            break;
        case Setting::DeviceType:
            TkFamilyMap::EncodeDeviceType(choice);
            break;
        case Setting::Broadcast:
            TkFamilyMap::EncodeBroadcast(choice);
            break;
        case Setting::BroadcastStart:
            TkFamilyMap::EncodeBroadcastStart(choice);
            break;
        case Setting::BroadcastEnd:
            TkFamilyMap::EncodeBroadcastEnd(choice);
            break;
        case Setting::SpecificAddress:
            Word(kModbusWord).low = NumberConversion::ToInt32(choice).value_or(0);
            break;
        case Setting::PlcType:
            TkFamilyMap::EncodePlcType(choice);
            break;
    }
}

void EncodeRespondToSpecificAddress(bool checked) { SetOrClear(ModbusFlags(), kSpecificAddressBit, checked); }

void SetFixedWords() { TkFamilyMap::SetSharedFixedWords(); }

const SettingDefaults& Defaults() {
    static const SettingDefaults defaults = [] {
        SettingDefaults d = {{"ChaSpeedLst", "9600"}, {"ChbSpeedLst", "9600"}};
        for (const char* channel : {"Cha", "Chb"}) {
            const std::string c = channel;
            d.insert(d.end(), {{c + "ParityLst", "None"},
                               {c + "DataBitsLst", "8"},
                               {c + "StopBitsLst", "1"},
                               {c + "HandshakingLst", "None"},
                               {c + "ConnectionLst", "RS-232"}});
        }
        d.insert(d.end(), {{"ChaDf1StationAddrLst", "1"},
                           {"ChaDf1ErrorModeLst", "BCC"},
                           {"ChbModDeviceTypeLst", "Slave"},
                           {"ChbModProtocolLst", "RTU"}});
        const SettingDefaults slave =
            TkFamilyMap::SlavePanelDefaults({"ChbModSlavePlcTypeLst", "ChbModSlaveBroadcastEnableLst",
                                             "ChbModSlaveBroadcastStartLst", "ChbModSlaveBroadcastEndLst"});
        d.insert(d.end(), slave.begin(), slave.end());
        d.push_back({"ChbModSlaveSpecificAddrLst", "1"});
        return d;
    }();
    return defaults;
}

void LoadDefaultImage() {
    ClearImage();
    Table().WriteDefaults(Defaults());
}

}  // namespace zorvex::Tk210Map
