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

struct SpeedItem {
    const char* text;
    int32_t code;
};
const SpeedItem kDhPlusSpeeds[] = {{"57.6", 8}, {"115.2", 9}, {"230.4", 10}};
const SpeedItem kDh485Speeds[] = {{"4800", 7}, {"9600", 8}, {"19200", 9}};
const char* const kDefaultNode = "1";

const SpeedItem kEthernetSpeeds[] = {{"Auto Detect", 4}, {"10 Mbps", 1}, {"100 Mbps", 3}};

bool KnownType(int32_t type) { return type == kDhPlus || type == kDh485; }

template <size_t N>
std::vector<std::string> Texts(const SpeedItem (&items)[N]) {
    std::vector<std::string> texts;
    for (const SpeedItem& item : items) texts.emplace_back(item.text);
    return texts;
}

const SpeedItem* SpeedsOf(int32_t type) {
    if (type == kDhPlus) return kDhPlusSpeeds;
    if (type == kDh485) return kDh485Speeds;
    return nullptr;
}

// A piece of an address as block 3 holds it: the decimal number rounded
// half to even (ReadEthernetTexts has refused a text that is none).
int32_t AddressNumber(const std::string& piece) {
    const std::optional<double> value = NumberConversion::StrictDecimal(piece);
    if (!value) return 0;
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
    rows.push_back(MakeSettingRow({"DhNetworkLst"}, "DhNetworkLbl", "Network Type", kDataHighwayPage, dh,
                                  {SettingKind::List, NetworkTypeTexts(),
                                   []() -> std::optional<std::string> {
                                       const int32_t type = NetworkType();
                                       return KnownType(type) ? NetworkTypeTexts()[static_cast<size_t>(type)]
                                                              : std::string();
                                   },
                                   [](const std::string& choice) { ChooseNetworkType(choice); }}));
    rows.push_back(
        MakeSettingRow({"DhNodeLst"}, "DhNodeLbl", "Node Address", kDataHighwayPage, dh,
                       {SettingKind::List, NodeTexts(kDhPlus),
                        []() -> std::optional<std::string> { return NodeText(NetworkType(), Word(kNodeWord).low); },
                        [](const std::string& choice) {
                            if (KnownType(NetworkType())) Word(kNodeWord).low = NodeValue(NetworkType(), choice);
                        }}));
    rows.back().unitsLabel = "DhNodeUnitLbl";
    rows.back().units = "Octal";
    rows.push_back(
        MakeSettingRow({"DhSpeedLst"}, "DhSpeedLbl", "Network Speed", kDataHighwayPage, dh,
                       {SettingKind::List, SpeedTexts(kDhPlus),
                        []() -> std::optional<std::string> { return SpeedText(NetworkType(), Word(kSpeedWord).low); },
                        [](const std::string& choice) {
                            if (const auto code = SpeedCode(NetworkType(), choice)) Word(kSpeedWord).low = *code;
                        }}));
    rows.back().unitsLabel = "DhSpeedUnitLbl";
    rows.back().units = "kBaud";

    const char* const eth = "EthComFrame";
    rows.push_back(MakeSettingRow(
        {"EthDHCPLst"}, "EthDHCPLbl", "DHCP", kEthernetPage, eth,
        {SettingKind::List, DhcpTexts(),
         []() -> std::optional<std::string> { return std::string(Rm350Settings().dhcp != 0 ? "Enabled" : "Disabled"); },
         [](const std::string& choice) { Rm350Settings().dhcp = choice == "Enabled" ? 1 : 0; }}));
    rows.push_back(MakeSettingRow({"EthSpeedLst"}, "EthSpeedLbl", "Speed", kEthernetPage, eth,
                                  {SettingKind::List, EthernetSpeedTexts(),
                                   []() -> std::optional<std::string> {
                                       for (const SpeedItem& item : kEthernetSpeeds)
                                           if (item.code == Rm350Settings().ethernetSpeed)
                                               return std::string(item.text);
                                       return std::string();
                                   },
                                   [](const std::string& choice) {
                                       for (const SpeedItem& item : kEthernetSpeeds)
                                           if (choice == item.text) Rm350Settings().ethernetSpeed = item.code;
                                   }}));
    return table;
}

}  // namespace

const std::vector<std::string>& NetworkTypeTexts() {
    static const std::vector<std::string> texts = {"DH+", "DH-485"};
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
    static const std::vector<std::string> dhPlus = Texts(kDhPlusSpeeds);
    static const std::vector<std::string> dh485 = Texts(kDh485Speeds);
    if (type == kDhPlus) return dhPlus;
    if (type == kDh485) return dh485;
    return none;
}

std::string NodeUnits(int32_t type) { return type == kDhPlus ? "Octal" : type == kDh485 ? "Decimal" : ""; }
std::string SpeedUnits(int32_t type) { return type == kDhPlus ? "kBaud" : type == kDh485 ? "Baud" : ""; }

const std::vector<std::string>& DhcpTexts() {
    static const std::vector<std::string> texts = {"Enabled", "Disabled"};
    return texts;
}

const std::vector<std::string>& EthernetSpeedTexts() {
    static const std::vector<std::string> texts = {"Auto Detect", "10 Mbps", "100 Mbps"};
    return texts;
}

std::string NodeText(int32_t type, int32_t value) {
    return KnownType(type) ? DataHighway::NodeText(type == kDhPlus, value) : std::string();
}

int32_t NodeValue(int32_t type, const std::string& text) { return DataHighway::NodeValue(type == kDhPlus, text); }

std::string SpeedText(int32_t type, int32_t code) {
    if (const SpeedItem* speeds = SpeedsOf(type))
        for (int i = 0; i < 3; ++i)
            if (speeds[i].code == code) return speeds[i].text;
    return std::string();
}

std::optional<int32_t> SpeedCode(int32_t type, const std::string& text) {
    if (const SpeedItem* speeds = SpeedsOf(type))
        for (int i = 0; i < 3; ++i)
            if (text == speeds[i].text) return speeds[i].code;
    return std::nullopt;
}

int32_t NetworkType() { return Word(kNetworkTypeWord).high; }

bool ChooseNetworkType(const std::string& text) {
    int32_t type = -1;
    for (size_t i = 0; i < NetworkTypeTexts().size(); ++i)
        if (text == NetworkTypeTexts()[i]) type = static_cast<int32_t>(i);
    if (type < 0) return false;
    Rm350SettingsRecord& settings = Rm350Settings();
    const bool apply = settings.applyNetworkDefaults == kTrue;
    if (apply) {
        Word(kNetworkTypeWord).high = type;
        Word(kNodeWord).low = NodeValue(type, kDefaultNode);
        Word(kSpeedWord).low = *SpeedCode(type, type == kDhPlus ? "57.6" : "19200");
    }
    settings.applyNetworkDefaults = kTrue;
    return apply;
}

const SettingsTable& Table() {
    static const SettingsTable table = BuildTable();
    return table;
}

const SettingDefaults& Defaults() {
    static const SettingDefaults defaults = {
        {"DhNetworkLst", "DH+"}, {"EthDHCPLst", "Disabled"}, {"EthSpeedLst", "Auto Detect"}};
    return defaults;
}

std::optional<int32_t> SocketTimeoutValue(const std::string& text) {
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
    if (settings.dhcp == 0) {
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
    std::string b = s.dhcp == 1 ? none + none : ReversedAddress(s.ipAddress) + ReversedAddress(s.subnetMask);
    b += ReversedAddress(s.gateway);
    for (int32_t value : {s.ethernetSpeed, s.dhcp, s.socketTimeout}) b.push_back(static_cast<char>(value & 255));
    b.append(5, '\0');
    b.push_back('\x04');
    return b;
}

void BuildBlock() { AppState().BlockStore[kEthernetBlock] = EthernetBlock(); }

void RemoveData(int blockNumber, const std::string& reply) {
    if (blockNumber != kEthernetBlock) return;
    auto d = [&reply](size_t k) -> int32_t {
        return k + 1 < reply.size() ? static_cast<unsigned char>(reply[k + 1]) : 0;
    };
    Rm350SettingsRecord& s = Rm350Settings();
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
