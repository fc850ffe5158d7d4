#pragma once
// The RM-HUB wizard's lists and text fields as data: each list's items, the
// code a choice stores into RmHubConfig and the item a stored code shows;
// each text field's reading and range, and ReadFieldValues, which takes the
// text fields into the record. Plain code; the wizard binds its controls to
// it and holds no second copy.
#include <optional>
#include <string>
#include <vector>

#include "config/SettingsTable.h"

namespace zorvex::RmHubSettings {

// The lists. Those of a serial channel or a conversion half take an index
// (0 Channel A, 1 Channel B).
enum class Setting {
    BaudRate,            // SerBaudLst(i): the number
    DataBits,            // SerDataLst(i): the number
    StopBits,            // SerStopLst(i): the number
    Parity,              // SerParityLst(i): "Even" 0, "Odd" 1, "None" 2
    Handshake,           // SerHandLst (Channel A): "No" 0, "Yes" 1
    ChannelBEnabled,     // EnableCHBLst: "False" 0, "True" 1
    Dhcp,                // EthDHCPLst: "Enabled" 1, "Disabled" 0
    EthernetSpeed,       // EthSpeedLst: 0, 10, 100
    EthernetProtocol,    // EthProtoLst: "AB Ethernet" 4
    SerialProtocol,      // SerProtoLst(i): "DF1" 0, "ASCII" 3, "Modbus" 1
    Df1Mode,             // Df1ModeLst(i): "Full Duplex" clears bit value 1
    Df1Error,            // Df1ErrorLst(i): "BCC" clears bit value 2, "CRC" sets it
    ModbusProtocol,      // ModbusProtocolLst(i): "RTU" 1, any other 2
    ModbusMode,          // ModbusModeLst(i): "Master" 0, any other 1
    ConversionType,      // ASCIIPcccTypeLst(i): "Integer" 0, "String" 3
    ConversionFunction,  // ASCIIPcccFncLst(i): "Typed Write" 0, "Protected Typed Logical Write" 1
};

struct ListSetting {
    Setting setting;
    const char* listName;  // the control's name without its index
    bool indexed;          // a control array: SerBaudLst(0), SerBaudLst(1)
};
// Every list, in the order above.
const std::vector<ListSetting>& Lists();

// The items of a list, in order (SerialProtocol's depend on the variant:
// "DF1", "ASCII" or the single "Modbus").
std::vector<std::string> Items(Setting setting, const std::string& variant);

// Stores a choice into RmHubConfig (index: the channel or conversion half).
void Store(Setting setting, int index, const std::string& choice);

// The item that shows the stored code; nothing when no item shows it (the
// list then shows no selection and the record keeps the code). The number
// lists give the number's decimal text, which may match no item.
std::optional<std::string> Shown(Setting setting, int index);

// The wizard's lists of `variant` as a settings table: one row a control
// (SerBaudLst(0) and SerBaudLst(1) are two rows), labelled by the control's
// name with "Lbl" for "Lst" (SerBaudLbl(0)), with the page and frame it is
// on and its coding (Items, Shown, Store). The Modbus variant has no
// conversion rows.
SettingsTable Table(const std::string& variant);
// The setting and index of a row's control ("SerParityLst(1)"); nothing
// for a name that is none of the lists.
std::optional<std::pair<Setting, int>> SettingOf(const std::string& control);

// The text fields that ReadFieldValues takes in.
enum class TextField {
    MessageTimeout,     // MsgTimeOutTxt, number, 0-32767
    SocketTimeout,      // SocketTimeOutTxt, number, 0-255
    ControllerSlot,     // EIPClientSlotTxt(i), integer, 0-255
    ConversionFile,     // ASCIIPcccFileTxt(i), number, 0-32767
    ConversionElement,  // ASCIIPcccWordTxt(i), number, 0-32767
    ModbusTimeout,      // ModbusTimeoutTxt(0), integer, 0-32767
};

// A text field's name as its messages give it: "Message Timeout", "Channel B
// File Number", "Controller Slot Number of Ethernet/IP client 2".
std::string FieldName(TextField field, int index = 0);

// The value of a text field's text: a "number" field reads the leading
// number ("abc" is 0, "12ms" 12), an "integer" field the whole text as a
// whole number; nothing when the text has no such value or it lies outside
// the field's range.
std::optional<int32_t> FieldValue(TextField field, const std::string& text);
// The message that refuses a text (its field and range named); nothing when
// FieldValue has a value.
std::optional<std::string> FieldCheck(TextField field, int index, const std::string& text);

// The texts of the fields as the wizard shows them.
struct FieldTexts {
    std::string messageTimeout;
    std::string socketTimeout;
    std::string ipAddress, subnetMask, gateway;
    std::string eipClientIpAddress[2];
    std::string controllerSlot[2];
    std::string conversionFile[2];
    std::string conversionElement[2];
    std::string modbusTimeout;
};

// Checks every field `variant` sends (the message timeout, the EtherNet/IP
// rows and the conversion halves for "AB Ethernet, ASCII, DF1", the Modbus
// timeout for "AB Ethernet, Modbus", the socket timeout for both) and,
// when all pass, stores them and the three address texts as typed into
// RmHubConfig. Returns the first refusal's message (nothing is stored then).
// A field the blocks do not carry is not checked (an EtherNet/IP row
// without a client, a conversion half not needed: RmHubConfig's flags as
// collected); it is stored when it has a value. A field that is sent while
// its box is hidden (the controller slot without "Routing Required", the
// request timeout in Slave mode) is refused with where it shows
// (RmHubBlocks::ShownWhen).
std::optional<std::string> ReadFieldValues(const FieldTexts& texts, const std::string& variant);

// The refusal of a default gateway that is not a dotted address (an empty
// one is none), with where its box shows when DHCP is enabled and hides it:
// the gateway is sent all the same.
std::optional<std::string> GatewayRefusal(const std::string& gateway);

// The end of Finish's build: ReadFieldValues, then the refusal of a value
// the blocks cannot hold (RmHubBlocks::OutOfRangeMessage), then the blocks
// built into BlockStore. Returns the first refusal's message (no block is
// built then).
std::optional<std::string> StoreFieldsAndBuildBlocks(const FieldTexts& texts, const std::string& variant);

}  // namespace zorvex::RmHubSettings
