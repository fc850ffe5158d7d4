/*
 * Turns the TK210's settings into rows of control names, captions and codings that read and write
 * words of the shared ParameterImage. The wizard's pages build their controls from these rows, and
 * Encode and the defaults write through the same rows, so a setting has one encoding whichever way
 * it is changed. Small decode and encode functions cover the TK210's own words, while serial
 * channel fields and the family's Modbus settings bring their coding from elsewhere. The table and
 * the defaults are built once, on first use, the defaults from the table.
 */
#include "models/tk210/Tk210Map.h"

#include "config/ParameterImage.h"

namespace zorvex::Tk210Map {

namespace {

using TkFamilyMap::SetOrClear;

// Word 20's high byte holds the Modbus flags.
int32_t& ModbusFlags() { return Word(kModbusWord).high; }

// The TK210's own settings' codes as the data holds them.
SettingCode StationAddressCode() { return Word(kStationAddressWord).low; }
// Only the lowest bit counts: a high byte of 5 reads as kCrc, 4 as kBcc.
SettingCode ErrorModeCode() { return (Word(kErrorModeWord).high & 1) ? kCrc : kBcc; }
SettingCode ModbusProtocolCode() { return (ModbusFlags() & kAsciiProtocolBit) ? kAscii : kRtu; }
SettingCode RespondToSpecificAddressCode() {
    return (ModbusFlags() & kSpecificAddressBit) != 0 ? kCheckedCode : kUncheckedCode;
}
// A specific address of 0 is shown as 1.
SettingCode SpecificAddressCode() {
    // Reading does not repair the image: a stored 0 stays 0 until a choice is written. The list
    // starts at 1, so a plain 0 would match none of its items.
    const int32_t specific = Word(kModbusWord).low;
    return specific == 0 ? 1 : specific;
}

// Replaces the low byte only; the high byte of the word is left alone.
void EncodeStationAddress(SettingCode code) { Word(kStationAddressWord).low = code; }
void EncodeErrorMode(SettingCode code) { SetOrClear(Word(kErrorModeWord).high, 1, code == kCrc); }
// The byte is shared with the family's flags, so one bit is changed and the byte is never assigned
// whole. With flags at 36 (32 + 4), choosing ASCII gives 37 and choosing RTU gives 36 again.
void EncodeModbusProtocol(SettingCode code) { SetOrClear(ModbusFlags(), kAsciiProtocolBit, code == kAscii); }
void EncodeSpecificAddress(SettingCode code) { Word(kModbusWord).low = code; }

SettingRow Row(std::vector<std::string> controls, const char* label, const char* caption, int page, const char* frame,
               SettingCoding coding) {
    return MakeSettingRow(std::move(controls), label, caption, page, frame, std::move(coding));
}

// A list or check box of one of the TK210's own settings, whose data always
// holds a code.
SettingCoding OwnCoding(SettingKind kind, SettingCodes codes, SettingCode (*decode)(), void (*encode)(SettingCode)) {
    // Wraps the plain decoder in a lambda whose optional is always filled, so a row made here
    // never reports that it has no code.
    return Coded(
        kind, std::move(codes), [decode]() -> std::optional<SettingCode> { return decode(); }, encode);
}

// Row order matters beyond the wizard's order of setting controls: Tk210SerialPage takes the
// serial rows by position, six to a channel. A serial row added, dropped or moved here shifts the
// lists on that page.
SettingsTable BuildTable() {
    SettingsTable table;
    auto& rows = table.rows;

    // The serial lists of channel A (word 8), then of channel B (word 9).
    const SerialChannel::Field fields[6] = {SerialChannel::Field::Speed,       SerialChannel::Field::Parity,
                                            SerialChannel::Field::DataBits,    SerialChannel::Field::StopBits,
                                            SerialChannel::Field::Handshaking, SerialChannel::Field::Connection};
    // Captions, fields and the middle index of names run in parallel; reorder one and the others
    // must follow, or a list would write a different field from the one its caption shows.
    const char* const captions[6] = {"Speed", "Parity", "Data Bits", "Stop Bits", "Handshaking", "Connection"};
    // Indexed by channel, setting, then list or label: names[1][1] holds "ChbParityLst" and
    // "ChbParityLbl".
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
    // Channel is the outer loop, so channel A's six rows come first: channel B's parity is row 1 *
    // 6 + 1 = 7.
    for (int channel = 0; channel < 2; ++channel)
        for (int f = 0; f < 6; ++f)
            rows.push_back(Row({names[channel][f][0]}, names[channel][f][1], captions[f], kSerialPage,
                               "SerialSettingsFrame",
                               SerialChannel::FieldCoding(channel == 0 ? kChannelAWord : kChannelBWord, fields[f])));

    const char* const protocol = "ProtocolSettingsFrame";
    rows.push_back(
        Row({"ChaDf1StationAddrLst"}, "ChaDf1StationAddrLbl", "Station Address", kProtocolPage, protocol,
            OwnCoding(SettingKind::List, SettingCodes::Decimal(0, 255), StationAddressCode, EncodeStationAddress)));
    // The last argument of Listed is the code for a text that neither item shows, here kCrc; the
    // Modbus protocol row falls back to kAscii in the same way.
    rows.push_back(Row({"ChaDf1ErrorModeLst"}, "ChaDf1ErrorModeLbl", "Error Checking", kProtocolPage, protocol,
                       OwnCoding(SettingKind::List, SettingCodes::Listed({{kBcc, "BCC"}, {kCrc, "CRC"}}, kCrc),
                                 ErrorModeCode, EncodeErrorMode)));
    rows.push_back(Row({"ChbModDeviceTypeLst"}, "ChbModDeviceTypeLbl", "Modbus Device Type", kProtocolPage, protocol,
                       TkFamilyMap::DeviceTypeCoding()));
    rows.push_back(Row({"ChbModProtocolLst"}, "ChbModProtocolLbl", "Modbus Protocol", kProtocolPage, protocol,
                       OwnCoding(SettingKind::List, SettingCodes::Listed({{kRtu, "RTU"}, {kAscii, "ASCII"}}, kAscii),
                                 ModbusProtocolCode, EncodeModbusProtocol)));

    const char* const slave = "ModSlaveFrame";
    rows.push_back(Row({"ChbModSlavePlcTypeLst"}, "ChbModSlavePlcTypeLbl", "Allen Bradley PLC Type", kProtocolPage,
                       slave, TkFamilyMap::PlcTypeCoding()));
    rows.push_back(Row({"ChbModSlaveBroadcastEnableLst"}, "ChbModSlaveBroadcastEnableLbl", "Broadcast Messages",
                       kProtocolPage, slave, TkFamilyMap::BroadcastCoding()));
    rows.push_back(Row({"ChbModSlaveBroadcastStartLst"}, "ChbModSlaveBroadcastStartLbl", "Start Address", kProtocolPage,
                       slave, TkFamilyMap::BroadcastStartCoding()));
    // Units go to the row just added, so these two lines must directly follow its push_back.
    rows.back().unitsLabel = "ChbModSlaveBroadcastStartUnitsLbl";
    rows.back().units = "Octal";
    rows.push_back(Row({"ChbModSlaveBroadcastEndLst"}, "ChbModSlaveBroadcastEndLbl", "End Address", kProtocolPage,
                       slave, TkFamilyMap::BroadcastEndCoding()));
    rows.back().unitsLabel = "ChbModSlaveBroadcastEndUnitsLbl";
    rows.back().units = "Octal";
    // The coding hands over a code and the public function takes a bool; the lambda joins them, so
    // the check box and direct callers set the bit through the same code.
    rows.push_back(Row({"ChbModSlaveSpecificAddrChk"}, "", "Respond to Specific Address", kProtocolPage, slave,
                       OwnCoding(SettingKind::Check, SettingCodes::Check(), RespondToSpecificAddressCode,
                                 [](SettingCode code) { EncodeRespondToSpecificAddress(code == kCheckedCode); })));
    // Shares word 20 with the flags but uses the low byte, so choosing an address does not touch
    // the check box's bit. Unchecking the box likewise keeps the address.
    rows.push_back(
        Row({"ChbModSlaveSpecificAddrLst"}, "", "", kProtocolPage, slave,
            OwnCoding(SettingKind::List, SettingCodes::Decimal(1, 247), SpecificAddressCode, EncodeSpecificAddress)));

    // Three option buttons make one row because they are alternatives of a single setting.
    rows.push_back(Row({"ChbModMasterNXYYZOpt", "ChbModMasterNXYZZOpt", "ChbModMasterNYXZZOpt"}, "ChbModMasterDDTALbl",
                       "Destination Data Table Address Decoding", kProtocolPage, "ModMasterFrame",
                       TkFamilyMap::DecodingOptionCoding()));
    return table;
}

}  // namespace

const SettingsTable& Table() {
    // Built on the first call and never changed after, so pointers to its rows stay valid until
    // the program ends; Tk210SerialPage collects such pointers.
    static const SettingsTable table = BuildTable();
    return table;
}

void Encode(Setting setting, const std::string& choice) {
    // Must stay in the order of enum Setting, whose value is the index: Setting::DeviceType is 3
    // and picks "ChbModDeviceTypeLst". A new enum value needs its control at the same position.
    static const char* const controls[] = {"ChaDf1StationAddrLst",
                                           "ChaDf1ErrorModeLst",
                                           "ChbModProtocolLst",
                                           "ChbModDeviceTypeLst",
                                           "ChbModSlaveBroadcastEnableLst",
                                           "ChbModSlaveBroadcastStartLst",
                                           "ChbModSlaveBroadcastEndLst",
                                           "ChbModSlaveSpecificAddrLst",
                                           "ChbModSlavePlcTypeLst"};
    // The result of Find is used at once, so each name above must be a control of a row in
    // BuildTable.
    Table().Find(controls[static_cast<int>(setting)])->coding.write(choice);
}

void EncodeRespondToSpecificAddress(bool checked) { SetOrClear(ModbusFlags(), kSpecificAddressBit, checked); }

// The TK210 adds no fixed words of its own to the family's.
void SetFixedWords() { TkFamilyMap::SetSharedFixedWords(); }

const SettingDefaults& Defaults() {
    // The lambda runs once. It collects pairs of control name and code in the order they are to be
    // applied, then has the table turn them into the texts the lists select.
    static const SettingDefaults defaults = [] {
        using namespace SerialChannel;
        std::vector<SettingDefaultCode> d = {{"ChaSpeedLst", kSpeed9600}, {"ChbSpeedLst", kSpeed9600}};
        // Adds the channel's prefix to the shared endings, "Cha" + "ParityLst" giving
        // "ChaParityLst"; the results must match the names in BuildTable.
        for (const char* channel : {"Cha", "Chb"}) {
            const std::string c = channel;
            d.insert(d.end(), {{c + "ParityLst", kNoParity},
                               {c + "DataBitsLst", 8},
                               {c + "StopBitsLst", 1},
                               {c + "HandshakingLst", kNoHandshaking},
                               {c + "ConnectionLst", kRs232Connection}});
        }
        d.insert(d.end(), {{"ChaDf1StationAddrLst", 1},
                           {"ChaDf1ErrorModeLst", kBcc},
                           {"ChbModDeviceTypeLst", TkFamilyMap::kSlave},
                           {"ChbModProtocolLst", kRtu}});
        // The family chooses the values and this map supplies the control names: PLC type,
        // broadcast enable, start, end.
        const std::vector<SettingDefaultCode> slave =
            TkFamilyMap::SlavePanelDefaults({"ChbModSlavePlcTypeLst", "ChbModSlaveBroadcastEnableLst",
                                             "ChbModSlaveBroadcastStartLst", "ChbModSlaveBroadcastEndLst"});
        d.insert(d.end(), slave.begin(), slave.end());
        // The check box that reveals this address has no entry here, so its bit stays as the
        // cleared image leaves it.
        d.push_back({"ChbModSlaveSpecificAddrLst", 1});
        return Table().ShownDefaults(d);
    }();
    return defaults;
}

void LoadDefaultImage() {
    // Clearing comes first because the encoders change only their own bits or bytes; anything else
    // from an earlier image would survive the defaults.
    ClearImage();
    Table().WriteDefaults(Defaults());
}

}  // namespace zorvex::Tk210Map
