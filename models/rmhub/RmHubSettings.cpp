#include "models/rmhub/RmHubSettings.h"

#include "config/NumberConversion.h"
#include "config/SubsText.h"
#include "models/rmhub/RmHubBlocks.h"
#include "models/rmhub/RmHubConfig.h"

namespace zorvex::RmHubSettings {

namespace {

using namespace RmHub;

// A list whose items stand for codes.
struct Coded {
    std::string item;
    int32_t code;
};

const std::vector<Coded>& Codes(Setting setting) {
    static const std::vector<Coded> none;
    static const std::vector<Coded> parity = {{"None", 2}, {"Even", 0}, {"Odd", 1}};
    static const std::vector<Coded> speed = {{"Auto Detect", 0}, {"10 Mbps", 10}, {"100 Mbps", 100}};
    static const std::vector<Coded> ethernetProtocol = {{"AB Ethernet", kProtocolAbEthernet}};
    static const std::vector<Coded> serialProtocol = {
        {"DF1", kProtocolDf1}, {"ASCII", kProtocolAscii}, {"Modbus", kProtocolModbus}};
    static const std::vector<Coded> conversionType = {{"Integer", 0}, {"String", 3}};
    static const std::vector<Coded> conversionFunction = {{"Typed Write", 0}, {"Protected Typed Logical Write", 1}};
    switch (setting) {
        case Setting::Parity:
            return parity;
        case Setting::EthernetSpeed:
            return speed;
        case Setting::EthernetProtocol:
            return ethernetProtocol;
        case Setting::SerialProtocol:
            return serialProtocol;
        case Setting::ConversionType:
            return conversionType;
        case Setting::ConversionFunction:
            return conversionFunction;
        default:
            return none;
    }
}

std::optional<std::string> ItemOf(Setting setting, int32_t code) {
    for (const Coded& c : Codes(setting))
        if (c.code == code) return c.item;
    return std::nullopt;
}
std::optional<int32_t> CodeOf(Setting setting, const std::string& item) {
    for (const Coded& c : Codes(setting))
        if (c.item == item) return c.code;
    return std::nullopt;
}

void SetOrClear(int32_t& value, int32_t bit, bool set) { value = set ? (value | bit) : (value & ~bit); }

size_t Half(int index) { return index == 1 ? 1 : 0; }

int32_t* CodedField(Setting setting, int index) {
    RmHubConfigRecord& r = RmHubConfig();
    switch (setting) {
        case Setting::Parity:
            return &r.channel[Half(index)].parityCode;
        case Setting::EthernetSpeed:
            return &r.ethernetSpeed;
        case Setting::EthernetProtocol:
            return &r.ethernetProtocol;
        case Setting::SerialProtocol:
            return &r.protocol[Half(index)];
        case Setting::ConversionType:
            return &r.conversion[Half(index)].fileType;
        case Setting::ConversionFunction:
            return &r.conversion[Half(index)].function;
        default:
            return nullptr;
    }
}

int32_t* NumberField(Setting setting, int index) {
    RmHubChannel& ch = RmHubConfig().channel[Half(index)];
    switch (setting) {
        case Setting::BaudRate:
            return &ch.baudRate;
        case Setting::DataBits:
            return &ch.dataBits;
        case Setting::StopBits:
            return &ch.stopBits;
        default:
            return nullptr;
    }
}

struct FieldInfo {
    const char* caption;
    bool integer;  // the whole text as a whole number; else the leading number
    int32_t max;
};

FieldInfo Info(TextField field) {
    switch (field) {
        case TextField::MessageTimeout:
            return {"Message Timeout", false, 32767};
        case TextField::SocketTimeout:
            return {"Socket Timeout", false, 255};
        case TextField::ControllerSlot:
            return {"Controller Slot Number", true, 255};
        case TextField::ConversionFile:
            return {"File Number", false, 32767};
        case TextField::ConversionElement:
            return {"Element Number", false, 32767};
        case TextField::ModbusTimeout:
            return {"Request Timeout", true, 32767};
    }
    return {"", false, 0};
}

struct Placement {
    const char* caption;
    int page;           // of index 0; index 1 is on page 4 for the protocol lists
    const char* frame;  // "(i)" is replaced by the index
};

Placement PlacementOf(Setting setting) {
    switch (setting) {
        case Setting::BaudRate:
            return {"Baud Rate", 1, "SerComFrame"};
        case Setting::DataBits:
            return {"Data Bits", 1, "SerComFrame"};
        case Setting::StopBits:
            return {"Stop Bits", 1, "SerComFrame"};
        case Setting::Parity:
            return {"Parity", 1, "SerComFrame"};
        case Setting::Handshake:
            return {"Handshaking", 1, "SerComFrame"};
        case Setting::ChannelBEnabled:
            return {"Enabled", 1, "SerComFrame"};
        case Setting::Dhcp:
            return {"DHCP", 2, "EthComFrame"};
        case Setting::EthernetSpeed:
            return {"Speed", 2, "EthComFrame"};
        case Setting::EthernetProtocol:
            return {"Protocol", 5, "EthProtoFrame"};
        case Setting::SerialProtocol:
            return {"Protocol", 3, "SerProtoFrame(i)"};
        case Setting::Df1Mode:
            return {"Communication Mode", 3, "Df1ParamFrame(i)"};
        case Setting::Df1Error:
            return {"Error Checking", 3, "Df1ParamFrame(i)"};
        case Setting::ModbusProtocol:
            return {"Modbus Protocol", 3, "ModbusParamFrame(i)"};
        case Setting::ModbusMode:
            return {"Modbus Mode", 3, "ModbusParamFrame(i)"};
        case Setting::ConversionType:
            return {"File Type", 8, "ASCIIPcccConvFrame(i)"};
        case Setting::ConversionFunction:
            return {"DF1 Msg Function", 8, "ASCIIPcccConvFrame(i)"};
    }
    return {"", 0, ""};
}

std::string Indexed(const std::string& name, int index) { return name + "(" + std::to_string(index) + ")"; }

}  // namespace

std::string FieldName(TextField field, int index) {
    const std::string caption = Info(field).caption;
    switch (field) {
        case TextField::ControllerSlot:
            return caption + " of Ethernet/IP client " + std::to_string(index + 1);
        case TextField::ConversionFile:
        case TextField::ConversionElement:
            return std::string(index == 1 ? "Channel B " : "Channel A ") + caption;
        default:
            return caption;
    }
}

SettingsTable Table(const std::string& variant) {
    SettingsTable table;
    for (const ListSetting& list : Lists()) {
        const Placement place = PlacementOf(list.setting);
        const bool conversion = list.setting == Setting::ConversionType || list.setting == Setting::ConversionFunction;
        if (conversion && IsModbusVariant(variant)) continue;
        for (int index = 0; index < (list.indexed ? 2 : 1); ++index) {
            const std::string name = list.listName;
            const std::string label = name.substr(0, name.size() - 3) + "Lbl";
            SettingRow row;
            row.controls = {list.indexed ? Indexed(name, index) : name};
            row.label = list.indexed ? Indexed(label, index) : label;
            row.caption = place.caption;
            const bool channelBPage = index == 1 && place.page == 3;
            row.page = channelBPage ? 4 : place.page;
            std::string frame = place.frame;
            const size_t at = frame.find("(i)");
            if (at != std::string::npos) frame.replace(at, 3, "(" + std::to_string(index) + ")");
            row.frame = frame;
            const Setting setting = list.setting;
            row.coding = {SettingKind::List, Items(setting, variant),
                          [setting, index] { return Shown(setting, index); },
                          [setting, index](const std::string& choice) { Store(setting, index, choice); }};
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

std::optional<std::pair<Setting, int>> SettingOf(const std::string& control) {
    for (const ListSetting& list : Lists()) {
        for (int index = 0; index < (list.indexed ? 2 : 1); ++index)
            if (control == (list.indexed ? Indexed(list.listName, index) : std::string(list.listName)))
                return std::make_pair(list.setting, index);
    }
    return std::nullopt;
}

const std::vector<ListSetting>& Lists() {
    static const std::vector<ListSetting> lists = {
        {Setting::BaudRate, "SerBaudLst", true},
        {Setting::DataBits, "SerDataLst", true},
        {Setting::StopBits, "SerStopLst", true},
        {Setting::Parity, "SerParityLst", true},
        {Setting::Handshake, "SerHandLst", false},
        {Setting::ChannelBEnabled, "EnableCHBLst", false},
        {Setting::Dhcp, "EthDHCPLst", false},
        {Setting::EthernetSpeed, "EthSpeedLst", false},
        {Setting::EthernetProtocol, "EthProtoLst", false},
        {Setting::SerialProtocol, "SerProtoLst", true},
        {Setting::Df1Mode, "Df1ModeLst", true},
        {Setting::Df1Error, "Df1ErrorLst", true},
        {Setting::ModbusProtocol, "ModbusProtocolLst", true},
        {Setting::ModbusMode, "ModbusModeLst", true},
        {Setting::ConversionType, "ASCIIPcccTypeLst", true},
        {Setting::ConversionFunction, "ASCIIPcccFncLst", true},
    };
    return lists;
}

std::vector<std::string> Items(Setting setting, const std::string& variant) {
    switch (setting) {
        case Setting::BaudRate:
            return {"2400", "9600", "19200", "38400", "57600", "115200"};
        case Setting::DataBits:
            return {"7", "8"};
        case Setting::StopBits:
            return {"1", "2"};
        case Setting::Handshake:
            return {"Yes", "No"};
        case Setting::ChannelBEnabled:
            return {"False", "True"};
        case Setting::Dhcp:
            return {"Enabled", "Disabled"};
        case Setting::SerialProtocol:
            if (IsModbusVariant(variant)) return {"Modbus"};
            return {"DF1", "ASCII"};
        case Setting::Df1Mode:
            return {"Full Duplex"};
        case Setting::Df1Error:
            return {"BCC", "CRC"};
        case Setting::ModbusProtocol:
            return {"RTU", "ASCII"};
        case Setting::ModbusMode:
            return {"Slave", "Master"};
        default: {
            std::vector<std::string> items;
            for (const Coded& c : Codes(setting)) items.push_back(c.item);
            return items;
        }
    }
}

void Store(Setting setting, int index, const std::string& choice) {
    RmHubConfigRecord& r = RmHubConfig();
    if (int32_t* field = NumberField(setting, index)) {
        *field = NumberConversion::ToInt32(choice).value_or(0);
        return;
    }
    if (int32_t* field = CodedField(setting, index)) {
        if (auto code = CodeOf(setting, choice)) *field = *code;
        return;
    }
    switch (setting) {
        case Setting::Handshake:
            r.channel[0].handshake = choice == "No" ? 0 : 1;
            break;
        case Setting::ChannelBEnabled:
            r.channelBEnabled = choice == "True" ? 1 : 0;
            break;
        case Setting::Dhcp:
            r.dhcp = choice == "Enabled" ? 1 : 0;
            break;
        case Setting::Df1Mode:
            if (choice == "Full Duplex") SetOrClear(r.df1Flags[Half(index)], kDf1HalfDuplexBit, false);
            break;
        case Setting::Df1Error:
            SetOrClear(r.df1Flags[Half(index)], kDf1CrcBit, choice == "CRC");
            break;
        case Setting::ModbusProtocol:
            r.modbusProtocol = choice == "RTU" ? 1 : 2;
            break;
        case Setting::ModbusMode:
            r.modbusMode = choice == "Master" ? 0 : 1;
            break;
        default:
            break;
    }
}

std::optional<std::string> Shown(Setting setting, int index) {
    const RmHubConfigRecord& r = RmHubConfig();
    if (const int32_t* field = NumberField(setting, index)) return std::to_string(*field);
    if (const int32_t* field = CodedField(setting, index)) return ItemOf(setting, *field);
    switch (setting) {
        case Setting::Handshake:
            return r.channel[0].handshake == 0 ? "No" : "Yes";
        case Setting::ChannelBEnabled:
            return r.channelBEnabled == 1 ? "True" : "False";
        case Setting::Dhcp:
            return r.dhcp == 0 ? "Disabled" : "Enabled";
        case Setting::Df1Mode:
            if (r.df1Flags[Half(index)] & kDf1HalfDuplexBit) return std::nullopt;
            return "Full Duplex";
        case Setting::Df1Error:
            return (r.df1Flags[Half(index)] & kDf1CrcBit) ? "CRC" : "BCC";
        case Setting::ModbusProtocol:
            return r.modbusProtocol == 1 ? "RTU" : "ASCII";
        case Setting::ModbusMode:
            return r.modbusMode == 0 ? "Master" : "Slave";
        default:
            return std::nullopt;
    }
}

std::optional<int32_t> FieldValue(TextField field, const std::string& text) {
    const FieldInfo info = Info(field);
    std::optional<int32_t> value;
    if (info.integer) {
        value = NumberConversion::WholeNumber(text);
    } else {
        value = NumberConversion::ToInt16(text);
    }
    if (!value || *value < 0 || *value > info.max) return std::nullopt;
    return value;
}

std::optional<std::string> FieldCheck(TextField field, int index, const std::string& text) {
    if (FieldValue(field, text)) return std::nullopt;
    const FieldInfo info = Info(field);
    return FieldName(field, index) + " must be " + (info.integer ? "a whole number" : "a number") + " from 0 to " +
           std::to_string(info.max) + ".";
}

std::optional<std::string> ReadFieldValues(const FieldTexts& texts, const std::string& variant) {
    struct Entry {
        TextField field;
        int index;
        const std::string* text;
        int32_t* into;
        bool sent;          // the blocks carry it: checked
        std::string where;  // its box is hidden: where it shows
    };
    RmHubConfigRecord& r = RmHubConfig();
    std::vector<Entry> entries;
    if (IsAsciiVariant(variant))
        entries.push_back({TextField::MessageTimeout, 0, &texts.messageTimeout, &r.messageTimeout, true, {}});
    entries.push_back({TextField::SocketTimeout, 0, &texts.socketTimeout, &r.socketTimeout, true, {}});
    if (IsAsciiVariant(variant)) {
        const int32_t conversion[2] = {r.conversionA, r.conversionB};
        for (int i = 0; i < 2; ++i) {
            const size_t h = static_cast<size_t>(i);
            const std::string& client = texts.eipClientIpAddress[h];
            const bool row = !client.empty() && client != "0.0.0.0";
            entries.push_back(
                {TextField::ControllerSlot, i, &texts.controllerSlot[h], &r.eipClient[h].controllerSlot, row,
                 r.eipClient[h].routingRequired == 1
                     ? std::string()
                     : RmHubBlocks::ShownWhen("Ethernet/IP Client Setup", "Routing Required is checked")});
            const bool needed = conversion[h] == 1;
            entries.push_back(
                {TextField::ConversionFile, i, &texts.conversionFile[h], &r.conversion[h].file, needed, {}});
            entries.push_back(
                {TextField::ConversionElement, i, &texts.conversionElement[h], &r.conversion[h].element, needed, {}});
        }
    }
    if (IsModbusVariant(variant))
        entries.push_back({TextField::ModbusTimeout, 0, &texts.modbusTimeout, &r.modbusTimeout, true,
                           r.modbusMode == 0
                               ? std::string()
                               : RmHubBlocks::ShownWhen("Serial Protocol Settings", "Modbus Mode is Master")});
    for (const Entry& e : entries)
        if (e.sent)
            if (auto message = FieldCheck(e.field, e.index, *e.text)) return *message + e.where;
    for (const Entry& e : entries)
        if (const auto value = FieldValue(e.field, *e.text)) *e.into = *value;
    r.ipAddress = texts.ipAddress;
    r.subnetMask = texts.subnetMask;
    r.gateway = texts.gateway;
    if (IsAsciiVariant(variant))
        for (size_t i = 0; i < 2; ++i) r.eipClient[i].ipAddress = texts.eipClientIpAddress[i];
    return std::nullopt;
}

std::optional<std::string> GatewayRefusal(const std::string& gateway) {
    if (gateway.empty() || !Subs::IsBadDottedQuad(gateway)) return std::nullopt;
    return std::string(Subs::kBadGatewayMessage) +
           (RmHubConfig().dhcp == 1 ? RmHubBlocks::ShownWhen("Ethernet Settings", "DHCP is Disabled") : std::string());
}

std::optional<std::string> StoreFieldsAndBuildBlocks(const FieldTexts& texts, const std::string& variant) {
    if (auto message = ReadFieldValues(texts, variant)) return message;
    if (auto message = RmHubBlocks::OutOfRangeMessage(variant)) return message;
    RmHubBlocks::BuildBlocks(variant);
    return std::nullopt;
}

}  // namespace zorvex::RmHubSettings
