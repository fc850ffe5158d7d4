#include "models/rm350/Rm350Map.h"

#include "app/state/AppState.h"
#include "app/state/ProductCatalogue.h"
#include "config/CfgFile.h"
#include "config/DataHighway.h"
#include "config/DottedAddress.h"
#include "config/NumberConversion.h"
#include "config/ParameterImage.h"
#include "config/SubsText.h"

namespace zorvex {

Rm350SettingsRecord& Rm350Settings() {
    static Rm350SettingsRecord record;
    return record;
}

namespace Rm350Map {

namespace {

constexpr SettingCode kDefaultNode = 1;
constexpr SettingCode kDhPlusDefaultSpeed = 8;  // "57.6"
constexpr SettingCode kDh485DefaultSpeed = 9;   // "19200"
constexpr SettingCode kAutoDetect = 4;

bool KnownType(int32_t type) { return type == kDhPlus || type == kDh485; }

const SettingCodes& NoCodes() {
    static const SettingCodes none;
    return none;
}

// A stored code that no item shows is given as an empty text, which no
// item holds (the list shows no selection and the code is kept).
SettingCoding EmptyWhenNoItem(SettingCoding coding) {
    coding.shown = [shown = coding.shown]() -> std::optional<std::string> { return shown().value_or(std::string()); };
    return coding;
}

// A row whose texts are those of the network type the image holds: its
// items and codes are the DH+ ones, what it shows and reads is looked up in
// the type's codes.
SettingCoding TypeCoded(const SettingCodes& (*codesOf)(int32_t), std::function<std::optional<SettingCode>()> decode,
                        std::function<void(SettingCode)> encode) {
    SettingCoding coding = Coded(SettingKind::List, codesOf(kDhPlus), decode, encode);
    coding.shown = [codesOf, decode]() -> std::optional<std::string> {
        const std::optional<SettingCode> code = decode();
        return code ? codesOf(NetworkType()).Text(*code).value_or(std::string()) : std::string();
    };
    coding.write = [codesOf, encode](const std::string& choice) {
        if (const std::optional<SettingCode> code = codesOf(NetworkType()).Code(choice)) encode(*code);
    };
    return coding;
}

// A piece of an address as block 3 holds it: the decimal number rounded
// half to even (ReadEthernetTexts has refused a text that is none).
int32_t AddressNumber(const std::string& piece) {
    const std::optional<double> value = NumberConversion::StrictDecimal(piece);
    if (!value) return 0;
    // A tie goes to the even number, so 2.5 gives 2 and 3.5 gives 4. The mask keeps the low byte:
    // 255 stays 255, while 256 would become 0.
    return static_cast<int32_t>(NumberConversion::RoundHalfEven(*value)) & 255;
}

// Four bytes, fourth number first; 0.0.0.0 for an empty text.
std::string ReversedAddress(const std::string& text) {
    std::string bytes(4, '\0');
    const std::vector<std::string> pieces = DottedAddress::Pieces(text);
    for (size_t i = 0; i < pieces.size() && i < 4; ++i) bytes[3 - i] = static_cast<char>(AddressNumber(pieces[i]));
    return bytes;
}

bool FitsByte(int32_t value) { return value >= 0 && value <= 255; }

SettingsTable BuildTable() {
    SettingsTable table;
    auto& rows = table.rows;
    const char* const dh = "DhComFrame";
    rows.push_back(MakeSettingRow(
        {"DhNetworkLst"}, "DhNetworkLbl", "Network Type", kDataHighwayPage, dh,
        EmptyWhenNoItem(Coded(
            SettingKind::List, NetworkTypeCodes(), []() -> std::optional<SettingCode> { return NetworkType(); },
            [](SettingCode type) { ChooseNetworkType(type); }))));
    rows.push_back(MakeSettingRow({"DhNodeLst"}, "DhNodeLbl", "Node Address", kDataHighwayPage, dh,
                                  TypeCoded(
                                      NodeCodes,
                                      []() -> std::optional<SettingCode> {
                                          if (!KnownType(NetworkType())) return std::nullopt;
                                          return Word(kNodeWord).low;
                                      },
                                      [](SettingCode node) {
                                          if (KnownType(NetworkType())) Word(kNodeWord).low = node;
                                      })));
    rows.back().unitsLabel = "DhNodeUnitLbl";
    rows.back().units = "Octal";
    rows.push_back(MakeSettingRow({"DhSpeedLst"}, "DhSpeedLbl", "Network Speed", kDataHighwayPage, dh,
                                  TypeCoded(
                                      SpeedCodes,
                                      []() -> std::optional<SettingCode> {
                                          const SettingCode code = Word(kSpeedWord).low;
                                          if (!SpeedCodes(NetworkType()).Offers(code)) return std::nullopt;
                                          return code;
                                      },
                                      [](SettingCode code) { Word(kSpeedWord).low = code; })));
    rows.back().unitsLabel = "DhSpeedUnitLbl";
    rows.back().units = "kBaud";

    const char* const eth = "EthComFrame";
    rows.push_back(MakeSettingRow(
        {"EthDHCPLst"}, "EthDHCPLbl", "DHCP", kEthernetPage, eth,
        Coded(
            SettingKind::List, DhcpCodes(),
            []() -> std::optional<SettingCode> { return Rm350Settings().dhcp != 0 ? kDhcpEnabled : kDhcpDisabled; },
            [](SettingCode code) { Rm350Settings().dhcp = code; })));
    rows.push_back(MakeSettingRow({"EthSpeedLst"}, "EthSpeedLbl", "Speed", kEthernetPage, eth,
                                  EmptyWhenNoItem(Coded(
                                      SettingKind::List, EthernetSpeedCodes(),
                                      []() -> std::optional<SettingCode> { return Rm350Settings().ethernetSpeed; },
                                      [](SettingCode code) { Rm350Settings().ethernetSpeed = code; }))));
    return table;
}

}  // namespace

const SettingCodes& NetworkTypeCodes() {
    static const SettingCodes codes = SettingCodes::Listed({{kDhPlus, "DH+"}, {kDh485, "DH-485"}});
    return codes;
}

const SettingCodes& NodeCodes(int32_t type) {
    return KnownType(type) ? DataHighway::NodeCodes(type == kDhPlus) : NoCodes();
}

const SettingCodes& SpeedCodes(int32_t type) {
    static const SettingCodes dhPlus = SettingCodes::Listed({{8, "57.6"}, {9, "115.2"}, {10, "230.4"}});
    static const SettingCodes dh485 = SettingCodes::Listed({{7, "4800"}, {8, "9600"}, {9, "19200"}});
    if (type == kDhPlus) return dhPlus;
    if (type == kDh485) return dh485;
    return NoCodes();
}

const SettingCodes& DhcpCodes() {
    static const SettingCodes codes =
        SettingCodes::Listed({{kDhcpEnabled, "Enabled"}, {kDhcpDisabled, "Disabled"}}, kDhcpDisabled);
    return codes;
}

const SettingCodes& EthernetSpeedCodes() {
    static const SettingCodes codes =
        SettingCodes::Listed({{kAutoDetect, "Auto Detect"}, {1, "10 Mbps"}, {3, "100 Mbps"}});
    return codes;
}

const std::vector<std::string>& NetworkTypeTexts() {
    static const std::vector<std::string> texts = NetworkTypeCodes().ShownTexts();
    return texts;
}

const std::vector<std::string>& NodeTexts(int32_t type) {
    static const std::vector<std::string> none;
    if (type == kDhPlus) return DataHighway::OctalNodeTexts();
    if (type == kDh485) return DataHighway::DecimalNodeTexts();
    return none;
}

const std::vector<std::string>& SpeedTexts(int32_t type) {
    static const std::vector<std::string> none;
    static const std::vector<std::string> dhPlus = SpeedCodes(kDhPlus).ShownTexts();
    static const std::vector<std::string> dh485 = SpeedCodes(kDh485).ShownTexts();
    if (type == kDhPlus) return dhPlus;
    if (type == kDh485) return dh485;
    return none;
}

std::string NodeUnits(int32_t type) { return type == kDhPlus ? "Octal" : type == kDh485 ? "Decimal" : ""; }
std::string SpeedUnits(int32_t type) { return type == kDhPlus ? "kBaud" : type == kDh485 ? "Baud" : ""; }

const std::vector<std::string>& DhcpTexts() {
    static const std::vector<std::string> texts = DhcpCodes().ShownTexts();
    return texts;
}

const std::vector<std::string>& EthernetSpeedTexts() {
    static const std::vector<std::string> texts = EthernetSpeedCodes().ShownTexts();
    return texts;
}

std::string NodeText(int32_t type, int32_t value) {
    return KnownType(type) ? DataHighway::NodeText(type == kDhPlus, value) : std::string();
}

int32_t NodeValue(int32_t type, const std::string& text) { return DataHighway::NodeValue(type == kDhPlus, text); }

std::string SpeedText(int32_t type, int32_t code) { return SpeedCodes(type).Text(code).value_or(std::string()); }

std::optional<int32_t> SpeedCode(int32_t type, const std::string& text) { return SpeedCodes(type).ItemCode(text); }

int32_t NetworkType() { return Word(kNetworkTypeWord).high; }

bool ChooseNetworkType(SettingCode type) {
    if (!KnownType(type)) return false;
    Rm350SettingsRecord& settings = Rm350Settings();
    const bool apply = settings.applyNetworkDefaults == kTrue;
    if (apply) {
        Word(kNetworkTypeWord).high = type;
        Word(kNodeWord).low = kDefaultNode;
        Word(kSpeedWord).low = type == kDhPlus ? kDhPlusDefaultSpeed : kDh485DefaultSpeed;
    }
    settings.applyNetworkDefaults = kTrue;
    return apply;
}

bool ChooseNetworkType(const std::string& text) {
    const std::optional<SettingCode> type = NetworkTypeCodes().ItemCode(text);
    return type && ChooseNetworkType(*type);
}

const SettingsTable& Table() {
    static const SettingsTable table = BuildTable();
    return table;
}

const SettingDefaults& Defaults() {
    static const SettingDefaults defaults =
        Table().ShownDefaults({{"DhNetworkLst", kDhPlus}, {"EthDHCPLst", kDhcpDisabled}, {"EthSpeedLst", kAutoDetect}});
    return defaults;
}

std::optional<int32_t> SocketTimeoutValue(const std::string& text) {
    // The text must convert to a 16-bit number and then fit a byte, so 300 converts but is still
    // refused.
    const std::optional<int16_t> value = NumberConversion::ToInt16(text);
    if (!value || !FitsByte(*value)) return std::nullopt;
    return *value;
}

std::optional<std::string> SocketTimeoutCheck(const std::string& text) {
    if (SocketTimeoutValue(text)) return std::nullopt;
    return "Socket Timeout must be a number from 0 to 255.";
}

std::optional<std::string> ReadEthernetTexts(const EthernetTexts& texts) {
    Rm350SettingsRecord& settings = Rm350Settings();
    if (settings.dhcp == kDhcpDisabled) {
        if (Subs::IsBadDottedQuad(texts.ipAddress)) return "An Invalid IP Address has been Entered.";
        if (Subs::IsBadDottedQuad(texts.subnetMask)) return "An Invalid Subnet Mask has been Entered.";
    }
    if (!texts.gateway.empty() && Subs::IsBadDottedQuad(texts.gateway))
        return "An Invalid Gateway IP Address has been Entered.";
    if (auto refused = SocketTimeoutCheck(texts.socketTimeout)) return refused;
    if (!FitsByte(settings.ethernetSpeed)) return "Ethernet Speed must be a number from 0 to 255.";
    if (!FitsByte(settings.dhcp)) return "DHCP must be a number from 0 to 255.";
    settings.ipAddress = texts.ipAddress;
    settings.subnetMask = texts.subnetMask;
    settings.gateway = texts.gateway;
    settings.socketTimeout = *SocketTimeoutValue(texts.socketTimeout);
    return std::nullopt;
}

void SetFixedWords() {
    Word(0).low = 0x04;
    Word(0).high = 0x99;
    Word(9).low = 11;
    Word(10).low = 8;
}

std::string EthernetBlock() {
    const Rm350SettingsRecord& s = Rm350Settings();
    const std::string none(4, '\0');
    std::string b = s.dhcp == kDhcpEnabled ? none + none : ReversedAddress(s.ipAddress) + ReversedAddress(s.subnetMask);
    b += ReversedAddress(s.gateway);
    for (int32_t value : {s.ethernetSpeed, s.dhcp, s.socketTimeout}) b.push_back(static_cast<char>(value & 255));
    b.append(5, '\0');
    b.push_back('\x04');
    return b;
}

void BuildBlock() { AppState().BlockStore[kEthernetBlock] = EthernetBlock(); }

void RemoveData(int blockNumber, const std::string& reply) {
    if (blockNumber != kEthernetBlock) return;
    // One byte precedes the data in a reply, so offset 0 is reply[1]. An offset past the end of a
    // short reply reads as 0. The unsigned cast keeps 192 from becoming -64 where char is signed.
    auto d = [&reply](size_t k) -> int32_t {
        return k + 1 < reply.size() ? static_cast<unsigned char>(reply[k + 1]) : 0;
    };
    Rm350SettingsRecord& s = Rm350Settings();
    // The block holds the fourth number first, so the bytes 10, 1, 168, 192 are taken back to
    // front and give 192.168.1.10.
    s.ipAddress = DottedAddress::Text(d(3), d(2), d(1), d(0));
    s.subnetMask = DottedAddress::Text(d(7), d(6), d(5), d(4));
    s.gateway = DottedAddress::Text(d(11), d(10), d(9), d(8));
    s.ethernetSpeed = d(12);
    s.dhcp = d(13);
    s.socketTimeout = d(14);
}

bool SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) {
    const Rm350SettingsRecord& s = Rm350Settings();
    file.WriteText(VersionNumberText());
    file.WriteText(modelName);
    file.WriteText(typeText);
    file.WriteNumber(Word(kNetworkTypeWord).high);
    file.WriteNumber(Word(kNodeWord).low);
    file.WriteNumber(Word(kSpeedWord).low);
    file.WriteText(s.ipAddress);
    file.WriteText(s.subnetMask);
    file.WriteText(s.gateway);
    file.WriteNumber(s.ethernetSpeed);
    file.WriteNumber(s.dhcp);
    file.WriteNumber(s.socketTimeout);
    return true;
}

// Reads straight into the words and the record, in the order SaveFile writes. The first item that
// cannot be read ends it with false, and items read before that keep their new values. The version
// is read only to step past it.
bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) {
    Rm350SettingsRecord& s = Rm350Settings();
    std::string version;
    if (!file.ReadText(version) || !file.ReadText(modelName) || !file.ReadText(typeText)) return false;
    for (int32_t* byte : {&Word(kNetworkTypeWord).high, &Word(kNodeWord).low, &Word(kSpeedWord).low})
        if (!file.ReadInteger(*byte)) return false;
    for (std::string* text : {&s.ipAddress, &s.subnetMask, &s.gateway})
        if (!file.ReadText(*text)) return false;
    for (int32_t* value : {&s.ethernetSpeed, &s.dhcp, &s.socketTimeout})
        if (!file.ReadInteger(*value)) return false;
    return true;
}

}  // namespace Rm350Map
}  // namespace zorvex
