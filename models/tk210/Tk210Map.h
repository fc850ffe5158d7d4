#pragma once
// The TK210's map of the ParameterImage: which words and bits hold its own
// settings, how the image is decoded for the wizard's controls and a
// control's choice encoded, and the words forced before every download and
// save. Plain code: it works on the one ParameterImage of the process and
// knows nothing of screens.
//
// Channel A (DF1) lives in word 8 and channel B (Modbus) in word 9 as serial
// channel words. The Modbus slave and master settings of words 20-22, the
// mapping table of words 24-223 and the .cfg body are the TK family's
// (models/tkfamily/TkFamilyMap.h), shared with the TK230.
#include <optional>
#include <string>
#include <vector>

#include "config/SerialChannel.h"
#include "config/SettingsTable.h"
#include "models/tkfamily/TkFamilyMap.h"

namespace zorvex::Tk210Map {

constexpr int kStationAddressWord = 7;  // low byte
constexpr int kChannelAWord = 8;
constexpr int kChannelBWord = 9;
constexpr int kErrorModeWord = 12;  // high byte, bit value 1
// Word 20: low the specific address; high the Modbus flags (the family's
// bits 2 and 4 and the TK210's own below).
constexpr int kModbusWord = TkFamilyMap::kModbusWord;

// The wizard's pages (0 is the welcome page).
constexpr int kSerialPage = 1;
constexpr int kProtocolPage = 2;
constexpr int kMappingPage = 3;
constexpr int kApplyPage = 4;

// The TK210's own bits of word 20's high byte.
constexpr int32_t kAsciiProtocolBit = 1;
constexpr int32_t kSpecificAddressBit = 32;

// The codes of the TK210's own settings that are not serial channel fields
// (config/SettingsTable.h): the station address 0..255 and the specific
// address 1..247 are their numbers, shown as decimal texts; error checking
// kBcc "BCC", kCrc "CRC"; the Modbus protocol kRtu "RTU", kAscii "ASCII". A
// text neither item of a two-valued list shows reads as its second code.
enum ErrorMode : SettingCode { kBcc = 0, kCrc = 1 };
enum ModbusProtocol : SettingCode { kRtu = 0, kAscii = 1 };

// The TK210's settings as data (config/SettingsTable.h), in the order in
// which the wizard sets its controls when it shows an image: the six serial
// lists of channel A (speed, parity, data bits, stop bits, handshaking,
// connection; page 1, SerialSettingsFrame), the same six of channel B, then
// on page 2 the station address, error checking, device type and Modbus
// protocol (ProtocolSettingsFrame); the PLC type, broadcast messages, start
// and end address, the "Respond to Specific Address" box and the specific
// address (ModSlaveFrame); the decoding option (ModMasterFrame, three option
// buttons). The mapping slots are not rows: they are the family's
// (TkFamilyMap, MappingPage). For example:
//   Find("ChaDf1StationAddrLst"): label "ChaDf1StationAddrLbl", caption
//     "Station Address", items "0".."255", shown the decimal text of word 7 low;
//   Find("ChbModSlaveSpecificAddrChk"): a Check, caption "Respond to Specific
//     Address", word 20 high bit 32.
const SettingsTable& Table();

// The settings a list choice writes, by the text chosen (the write of
// Table()'s rows). Every other bit keeps its value.
enum class Setting {
    StationAddress,   // word 7 low
    ErrorMode,        // word 12 high bit 1: "BCC" clears, any other text sets
    ModbusProtocol,   // word 20 high bit 1: "RTU" clears, any other sets
    DeviceType,       // word 20 high bit 2: "Slave" clears, any other sets
    Broadcast,        // word 20 high bit 4: "Yes" sets, any other clears
    BroadcastStart,   // word 21 low, octal
    BroadcastEnd,     // word 21 high, octal
    SpecificAddress,  // word 20 low
    PlcType,          // word 22 low: 0, 1, 2 (a text outside the list changes nothing)
};
void Encode(Setting setting, const std::string& choice);
// The "Respond to Specific Address" box (word 20 high bit 32).
void EncodeRespondToSpecificAddress(bool checked);

// The fixed words, written before every download and every save.
void SetFixedWords();

// The opening defaults, in the order the wizard selects them (written as
// codes, given as the texts the lists select): both channels' speed "9600",
// then each channel's parity "None", data bits "8", stop bits "1",
// handshaking "None", connection "RS-232"; station address "1", error
// checking "BCC", device type "Slave", protocol "RTU", the slave panel's
// (TkFamilyMap::SlavePanelDefaults), specific address "1".
const SettingDefaults& Defaults();

// A cleared image with every default applied (what the wizard holds after
// opening, before the fixed words join it).
void LoadDefaultImage();

}  // namespace zorvex::Tk210Map
