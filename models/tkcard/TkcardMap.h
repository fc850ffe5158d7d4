#pragma once
// The TKCARD's map of the ParameterImage: a DF1 serial channel joined to a
// Data Highway network (DH+ or DH485), held in a few bytes of words 0-19.
// Plain code: it works on the one ParameterImage of the process and knows
// nothing of screens.
//
//   word 6 high   network mode: 1 = DH485, any other value DH+ (0 stored)
//   word 7 low    node address: DH+ 0-63 shown in octal, DH485 0-31 decimal
//   word 8 low    network speed code (the mode's table below)
//   word 9        the DF1 channel as a serial channel word: speed codes 3-12,
//                 parity, data bits and stop bits; its other bits are kept
//   word 12 high  DF1 protocol: bit 1 "CRC", bit 2 "Accept", bit 4 "Execute";
//                 its other bits are kept
//   fixed         word 0 = 4, 0x99; words 10 and 11 low 8; word 13 low 1
// Every other byte of words 0-19 goes out as the image holds it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/SerialChannel.h"
#include "config/SettingsTable.h"

namespace zorvex {
class CfgReader;
class CfgWriter;

namespace TkcardMap {

constexpr int kModeWord = 6;       // high byte
constexpr int kNodeWord = 7;       // low byte
constexpr int kSpeedWord = 8;      // low byte
constexpr int kDf1Word = 9;        // serial channel word
constexpr int kProtocolWord = 12;  // high byte

constexpr int32_t kCrcBit = 1;
constexpr int32_t kAcceptDuplicatesBit = 2;
constexpr int32_t kExecuteEmbeddedBit = 4;

// The wizard's pages (0 is the welcome page).
constexpr int kHighwayPage = 1;
constexpr int kDf1Page = 2;
constexpr int kApplyPage = 3;

enum class Mode { DhPlus = 0, Dh485 = 1 };

// The mode the image holds: DH485 when word 6 high is 1, DH+ otherwise.
Mode StoredMode();
// Word 6 high := the mode's value (0 DH+, 1 DH485).
void EncodeMode(Mode mode);

// The Data Highway page's captions: the mode's heading and its two options
// ("Network Mode", "DH+", "DH485"), the node and speed lists' labels.
inline const char* const kModeCaption = "Network Mode";
const std::vector<std::string>& ModeTexts();  // "DH+", "DH485" (Mode's order)

// The Data Highway codes (config/SettingsTable.h) with the texts the lists
// show: the node number (DataHighway::NodeCodes: DH+ octal, DH485 decimal)
// and the network speed code of word 8 low (DH+ 8 "57.6", 9 "115.2", 10
// "230.4"; DH485 7 "4800", 8 "9600", 9 "19.2").
const SettingCodes& NodeCodes(Mode mode);
const SettingCodes& SpeedCodes(Mode mode);
// The unit beside a network speed: "Baud" beside DH485's 7 and 8, "kBaud"
// beside any other (and beside no speed).
std::string SpeedUnit(Mode mode, std::optional<SettingCode> speed);
// Word 7 low := a node number; word 8 low := a speed code.
void EncodeNodeCode(SettingCode node);
void EncodeSpeedCode(SettingCode speed);
inline const char* const kNodeCaption = "Node Address";
inline const char* const kSpeedCaption = "Network Speed";

// The Data Highway lists of a mode.
const std::vector<std::string>& NodeTexts(Mode mode);   // DH+ "0".."77" (octal), DH485 "0".."31"
const std::vector<std::string>& SpeedTexts(Mode mode);  // DH+ "57.6", "115.2", "230.4"; DH485 "4800", "9600", "19.2"
std::string NodeUnit(Mode mode);                        // "Octal", "Decimal"
// The unit beside a network speed text: "Baud" beside "4800" and "9600"
// (DH485's codes 7 and 8), "kBaud" otherwise.
std::string SpeedUnit(const std::string& speedText);
// "DH+ Parameters", "DH485 Parameters".
std::string ParametersCaption(Mode mode);
// What a mode switch selects: node "1"; speed "57.6" (DH+) or "19.2" (DH485).
std::string DefaultNode();
std::string DefaultSpeed(Mode mode);

// Word 7 low := the node text read in the mode (DH+ octal: "17" stores 15;
// DH485 decimal).
void EncodeNode(Mode mode, const std::string& text);
// Word 8 low := the code of the text in the mode's table; a text outside the
// mode's three stores 0.
void EncodeSpeed(Mode mode, const std::string& text);

// The DF1 lists' codes: the serial channel's (config/SerialChannel.h) for
// speed (codes 3-12, "300" .. "115200"), parity (listed "None", "Even",
// "Odd"), data and stop bits; the protocol bits' codes below, a text
// neither item shows reading as the second ("BCC" kBcc, "CRC" kCrc;
// "Ignore" kIgnoreDuplicates, "Accept" kAcceptDuplicates; "None"
// kNoEmbedded, "Execute" kExecuteEmbedded).
enum ErrorCheck : SettingCode { kBcc = 0, kCrc = 1 };
enum Duplicates : SettingCode { kIgnoreDuplicates = 0, kAcceptDuplicates = 1 };
enum Embedded : SettingCode { kNoEmbedded = 0, kExecuteEmbedded = 1 };

// A DF1 serial choice (its text) into word 9 (speed, parity, data bits,
// stop bits), as its row writes it; a speed outside the DF1 list changes
// nothing.
void EncodeDf1(SerialChannel::Field field, const std::string& choice);
// The DF1 protocol lists (their texts) into word 12 high, as their rows
// write them: "BCC" / "Ignore" / "None" clear their bit, any other text
// sets it.
enum class Protocol { ErrorCheck, Duplicates, Embedded };
void EncodeProtocol(Protocol setting, const std::string& choice);

// The DF1 settings as data (config/SettingsTable.h), all on page 2,
// Df1ComFrame, in the order in which the wizard sets them when it shows an
// image: serial speed (a code outside 3-12 shows no selection), parity, stop
// bits, data bits; error checking, duplicate messages, embedded responses.
// The Data Highway settings are not rows: their lists change with the mode
// and the mode options' action resets them (the wizard's Data Highway page,
// over the functions above).
const SettingsTable& Table();

// The image as the pages show it. A text that no list item holds (a node or
// a code outside the lists) makes its list show no selection; the byte stays
// in the image until the user chooses.
struct Settings {
    Mode mode = Mode::DhPlus;
    std::string node;                     // octal (DH+) or decimal (DH485) text of word 7 low
    std::optional<std::string> speed;     // the mode's text of word 8 low; nothing for another code
    std::optional<std::string> df1Speed;  // word 9 low 3-12; nothing otherwise
    std::string parity;                   // "None", "Even", "Odd"
    std::string dataBits;                 // "7", "8"
    std::string stopBits;                 // "1", "2"
    std::string errorCheck;               // "BCC", "CRC"
    std::string duplicates;               // "Ignore", "Accept"
    std::string embedded;                 // "None", "Execute"
};
Settings Decode();

// The bytes the wizard stores when it opens: word 6 high 0, word 7 low 1,
// word 8 low 8, word 9 low 8, word 9 high 0, word 12 high 0.
void StoreOpeningBytes();
// The opening defaults, in the order the wizard selects them (each writes
// what the opening bytes hold): node DefaultNode() and speed
// DefaultSpeed(DH+) (HwyNodeLst, HwySpeedLst, which are not rows), then
// the DF1 rows' codes, given as their texts: "9600", "None", "1", "8",
// "BCC", "Ignore", "None".
const SettingDefaults& Defaults();

// The build before every download and save: word 0 = 4, 0x99; words 10 and
// 11 low 8; word 13 low 1.
void SetFixedWords();

// The .cfg records: the header (model name, type text), then one number per
// record: word 6 high, 7 low, 8 low, 9 low, 9 high, 12 high.
[[nodiscard]] bool SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file);
// Reads the header into the outputs and the body straight into the image
// bytes; false when a record is missing or unreadable (the bytes read
// before stay in the image). A number outside 0-255 is kept and refused
// when the image is built.
[[nodiscard]] bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file);

}  // namespace TkcardMap
}  // namespace zorvex
