#pragma once
// The RM350's configuration: its Data Highway settings live in bytes of the
// ParameterImage (words 0-19 travel), its Ethernet settings in the record
// Rm350Settings, which travels as block 3. Plain code: the codings of the
// wizard's lists as a settings table, the build before a download or save,
// the decoding of an uploaded block 3 and the .cfg body.
//
// Image bytes:
//   word 0       04 99 (the build)
//   word 6 high  network type: 0 DH+, 1 DH-485
//   word 7 low   node: DH+ 0-63 shown in octal ("0"-"77"), DH-485 0-31
//   word 8 low   speed code: DH+ 8/9/10 "57.6"/"115.2"/"230.4" kBaud,
//                DH-485 7/8/9 "4800"/"9600"/"19200" Baud
//   word 9 low   11, word 10 low 8 (the build)
// Every other byte of words 0-19 goes out as the image holds it.
//
// Block 3, 21 bytes, each address last number first:
//   d0-d3 IP address, d4-d7 subnet mask (both 0.0.0.0 with DHCP enabled),
//   d8-d11 gateway (0.0.0.0 when its text is empty), d12 Ethernet speed
//   (4 auto, 1 10 Mbps, 3 100 Mbps), d13 DHCP, d14 socket time-out,
//   d15-d19 0, d20 4.
// An address number is its piece read as a decimal number, rounded half to
// even; the fourth piece takes the rest of the text ("1.2.3.4.5" gives 4).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/SettingsTable.h"

namespace zorvex {

class CfgReader;
class CfgWriter;

// The wizard's Ethernet settings, process-wide; they keep their values
// after the wizard closes.
struct Rm350SettingsRecord {
    std::string ipAddress;
    std::string subnetMask;
    std::string gateway;
    int32_t ethernetSpeed = 4;
    int32_t dhcp = 0;
    int32_t socketTimeout = 30;
    // -1 while the user edits: a network type choice resets node and speed
    // to that type's defaults; 0 while the page is filled from data.
    int16_t applyNetworkDefaults = -1;
};

Rm350SettingsRecord& Rm350Settings();

namespace Rm350Map {

constexpr int kNetworkTypeWord = 6;  // high byte
constexpr int kNodeWord = 7;         // low byte
constexpr int kSpeedWord = 8;        // low byte
constexpr int kImageWords = 20;
constexpr int kEthernetBlock = 3;
constexpr size_t kEthernetBlockBytes = 21;

// The wizard's pages (0 is the welcome page).
constexpr int kDataHighwayPage = 1;
constexpr int kEthernetPage = 2;
constexpr int kApplyPage = 3;

constexpr int32_t kDhPlus = 0;
constexpr int32_t kDh485 = 1;

// The lists' codes (config/SettingsTable.h) with their texts: the network
// type kDhPlus "DH+", kDh485 "DH-485"; the node number (DH+ 0-63 as octal
// texts, DH-485 0-31 as decimal texts) and the speed code of the chosen
// type (DH+ 8 "57.6", 9 "115.2", 10 "230.4"; DH-485 7 "4800", 8 "9600", 9
// "19200"; none for a type that is neither); DHCP kDhcpEnabled "Enabled",
// kDhcpDisabled "Disabled" (a text neither shows: disabled); the Ethernet
// speed 4 "Auto Detect", 1 "10 Mbps", 3 "100 Mbps".
constexpr SettingCode kDhcpEnabled = 1;
constexpr SettingCode kDhcpDisabled = 0;
const SettingCodes& NetworkTypeCodes();
const SettingCodes& NodeCodes(int32_t type);
const SettingCodes& SpeedCodes(int32_t type);
const SettingCodes& DhcpCodes();
const SettingCodes& EthernetSpeedCodes();

// The items of the lists (the texts of the codes above). The node and
// speed lists hold the items of the chosen network type (none for a type
// that is neither).
const std::vector<std::string>& NetworkTypeTexts();  // "DH+", "DH-485"
const std::vector<std::string>& NodeTexts(int32_t type);
const std::vector<std::string>& SpeedTexts(int32_t type);
std::string NodeUnits(int32_t type);                   // "Octal", "Decimal"
std::string SpeedUnits(int32_t type);                  // "kBaud", "Baud"
const std::vector<std::string>& DhcpTexts();           // "Enabled", "Disabled"
const std::vector<std::string>& EthernetSpeedTexts();  // "Auto Detect", "10 Mbps", "100 Mbps"

// The node's text for a stored value (DH+ octal, DH-485 decimal) and the
// value a chosen text stores (DH+: tens x 8 + units, "17" stores 15).
std::string NodeText(int32_t type, int32_t value);
int32_t NodeValue(int32_t type, const std::string& text);
// The speed text of a code and the code of a text under a type; empty /
// nothing when the type has no such.
std::string SpeedText(int32_t type, int32_t code);
std::optional<int32_t> SpeedCode(int32_t type, const std::string& text);

// The network type the image holds (word 6 high).
int32_t NetworkType();

// A choice of the network type: when Rm350Settings' applyNetworkDefaults
// is -1 the type goes into word 6 high and node 1 and the type's default
// speed ("57.6" or "19200") into words 7 and 8; then applyNetworkDefaults
// becomes -1. true when the defaults were applied. A text that is no type
// changes nothing.
bool ChooseNetworkType(SettingCode type);
bool ChooseNetworkType(const std::string& text);

// The lists as data: DhNetworkLst, DhNodeLst, DhSpeedLst (page 1,
// DhComFrame), EthDHCPLst, EthSpeedLst (page 2, EthComFrame). The node and
// speed rows decode and encode codes; their texts are those of the network
// type the image holds (their items and codes are the DH+ ones; under
// another type NodeCodes / SpeedCodes give them). A stored value that no
// item shows is given as a text no item holds (the list shows no selection
// and the value is kept): a network type other than 0 and 1 (its node and
// speed then show an empty text too), a node above the type's range, a
// speed code of another type, an Ethernet speed other than 4, 1 and 3 (an
// empty text for each code without a text).
const SettingsTable& Table();

// The opening defaults, in the order the wizard selects them (codes, given
// as the texts the lists select): network type "DH+" (its node and speed
// defaults with it), DHCP "Disabled", Ethernet speed "Auto Detect". The text boxes show Rm350Settings at its defaults.
const SettingDefaults& Defaults();

// The socket time-out text's value: its leading number rounded half to
// even; nothing when it is outside 0-255 (or fits no 16 bits).
std::optional<int32_t> SocketTimeoutValue(const std::string& text);
// The message refusing the text, nothing when SocketTimeoutValue has a value.
std::optional<std::string> SocketTimeoutCheck(const std::string& text);

// The Ethernet page's texts as typed.
struct EthernetTexts {
    std::string ipAddress;
    std::string subnetMask;
    std::string gateway;
    std::string socketTimeout;
};

// Takes the texts into Rm350Settings after checking what block 3 must
// hold: the socket time-out (0-255), the Ethernet speed and DHCP values
// (one byte each), the addresses the block uses (with DHCP disabled all
// three must be dotted addresses; with DHCP enabled a non-empty gateway).
// Returns the first refusal's message; nothing is stored then.
std::optional<std::string> ReadEthernetTexts(const EthernetTexts& texts);

// The build after ReadEthernetTexts: words 0, 9 and 10 fixed, BlockStore(3)
// the 21 bytes of block 3. (ImageText is OpenSave::BuildImageText's.)
void SetFixedWords();
std::string EthernetBlock();
void BuildBlock();

// An uploaded block: for block 3 (data byte dk at reply[k + 1], a byte
// beyond the reply reads 0) the addresses, speed, DHCP and socket time-out
// go into Rm350Settings; other blocks are ignored.
void RemoveData(int blockNumber, const std::string& reply);

// The .cfg body: the program's version, the header, then network type,
// node, speed code, the three address texts, Ethernet speed, DHCP and
// socket time-out, one a record. OpenFile reads them straight into the
// image bytes and Rm350Settings; false when one is missing or unreadable
// (the values read before stay).
[[nodiscard]] bool SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file);
[[nodiscard]] bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file);

}  // namespace Rm350Map
}  // namespace zorvex
