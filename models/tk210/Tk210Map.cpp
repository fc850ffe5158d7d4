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

}  // namespace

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

Settings Decode() {
    Settings s;
    s.channelA = SerialChannel::Decode(Word(kChannelAWord).low, Word(kChannelAWord).high);
    s.channelB = SerialChannel::Decode(Word(kChannelBWord).low, Word(kChannelBWord).high);
    s.stationAddress = Decimal(Word(kStationAddressWord).low);
    s.errorMode = (Word(kErrorModeWord).high & 1) ? "CRC" : "BCC";
    const int32_t flags = ModbusFlags();
    s.deviceType = TkFamilyMap::DecodeDeviceType();
    s.modbusProtocol = (flags & kAsciiProtocolBit) ? "ASCII" : "RTU";
    s.plcType = TkFamilyMap::DecodePlcType();
    s.broadcast = TkFamilyMap::DecodeBroadcast();
    s.broadcastStart = TkFamilyMap::DecodeBroadcastStart();
    s.broadcastEnd = TkFamilyMap::DecodeBroadcastEnd();
    s.respondToSpecificAddress = (flags & kSpecificAddressBit) != 0;
    const int32_t specific = Word(kModbusWord).low;
    s.specificAddress = (specific == 0 || specific == 1) ? "1" : Decimal(specific);
    s.decodingOption = TkFamilyMap::DecodeDecodingOption();
    s.mapping = TkFamilyMap::DecodeMapping();
    return s;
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

void EncodeSerial(int channel, SerialChannel::Field field, const std::string& choice) {
    ImageWord& w = Word(channel == 0 ? kChannelAWord : kChannelBWord);
    SerialChannel::Apply(w.low, w.high, field, choice);
}

void EncodeRespondToSpecificAddress(bool checked) { SetOrClear(ModbusFlags(), kSpecificAddressBit, checked); }

void SetFixedWords() { TkFamilyMap::SetSharedFixedWords(); }

void LoadDefaultImage() {
    ClearImage();
    Word(kStationAddressWord).low = 1;
    Word(kChannelAWord).low = 8;
    Word(kChannelBWord).low = 8;
    Word(kModbusWord).low = 1;
}

}  // namespace zorvex::Tk210Map
