#pragma once
// The RM-HUB wizard's lists and number boxes as data: one settings-table row
// (config/SettingsTable.h) a control, written once in RmHubSettings.cpp. A
// row holds the control's caption, page and frame, the items a list shows
// and the code each stores into RmHubConfig (kept apart from the texts), a
// number box's reading and range, and which variants carry it. The wizard
// builds its lists from the rows, sets its new configuration and shows the
// record through them (Defaults, ShownRows), and checks its boxes by them
// (FieldCheck); the driver reads the same rows. Plain code.
#include <optional>
#include <string>
#include <vector>

#include "config/SettingsTable.h"
#include "models/rmhub/RmHubConfig.h"

namespace zorvex::RmHubSettings {

// The lists and number boxes of `variant`, one row a control, each with its
// range (SerBaudLst(0)
// and SerBaudLst(1) are two rows): the lists first, each list's copies
// together (SerBaudLst(0), SerBaudLst(1), SerDataLst(0) ...), then the
// number boxes (SettingKind::Text). The EtherNet/IP clients' "Routing
// Required" boxes are Check rows (checked for 1, unchecked for 0, nothing
// for any other number), which their page shows and sets with its rows, as
// it does the controller slots. A list's coding stores the chosen item's
// code at once and shows the item of the stored code (nothing when no item
// shows it: the list then shows no selection and the record keeps the
// code; a number list shows the number's decimal text, which may match no
// item). A box's coding shows the number's decimal text; its text is taken
// in on Finish (ReadFieldValues), so its write does nothing. The "AB
// Ethernet, Modbus" variant has no routing, EtherNet/IP or conversion rows.
const SettingsTable& Table(const std::string& variant);

// The rows of `variant` the wizard sets, in table order, with the value each
// shows for `record`: a row on a channel's protocol frame only while the
// channel runs that protocol, a row of Channel B's protocol page only when
// `channelBShown`. ShownRows is what Parameter_Setup_RM shows of the record
// (Channel B's page while it is enabled; the EtherNet/IP boxes are shown by
// their page, with its rows); Defaults is what a new wizard selects (the
// record of NewRmHubConfig(variant), Channel B's page wherever the variant
// has Channel B, the conversion boxes left empty).
struct ShownRow {
    const SettingRow* row;
    std::optional<std::string> value;
};
std::vector<ShownRow> ShownRows(const std::string& variant);
SettingDefaults Defaults(const std::string& variant);

// The numbers the row of `control` carries (a list's codes, a box's
// values), as its block bytes hold them: what Finish refuses outside
// (RmHubBlocks::OutOfRangeMessage).
SettingRange RangeOf(const std::string& control);

// A row's number that travels at a fixed place of a block: `bytes` bytes
// (low byte first unless `bigEndian`) from data byte `offset` of block
// `block` (d0 is the block's first data byte); a number of a protocol's
// frame travels only while its channel runs that protocol (`protocol`, -1
// always). A number with `builtWhen` is built into its block only while
// that holds for the record (a conversion half only while its channel needs
// one) and taken apart
// whenever its block is read; one with `takenWhen` is taken apart only while
// that holds for the record as taken so far, else it is 0 (a controller
// slot only when routing is required).
struct BlockField {
    int block;
    int offset;
    int bytes;
    bool bigEndian;
    int32_t protocol;
    int32_t& (*field)(RmHubConfigRecord&, size_t copy);
    size_t copy;
    bool (*builtWhen)(const RmHubConfigRecord&, size_t copy) = nullptr;
    bool (*takenWhen)(const RmHubConfigRecord&, size_t copy) = nullptr;
};
// The rows' fields at fixed places, in row order: the channels' settings
// (blocks 1 and 2), Channel B's enable (block 2, d0), the Ethernet numbers
// (block 3), the channels' DF1 flags (blocks 4 and 5) or Channel A's Modbus
// settings (block 4), the conversion halves (block 10: channel A's from d0,
// channel B's from d16), the EtherNet/IP clients' routing and slots (blocks
// 50 and 51) and the message timeout (block 100). RmHubBlocks
// builds and takes apart these bytes from it.
const std::vector<BlockField>& BlockFields();

// A number box's name as its messages give it: "Message Timeout", "Channel B
// File Number", "Controller Slot Number of Ethernet/IP client 2".
std::string FieldName(const std::string& box);

// The value of a number box's text: a "number" box reads the leading number
// ("abc" is 0, "12ms" 12), an "integer" box the whole text as a whole
// number; nothing when the text has no such value or it lies outside the
// box's range (its row's range).
std::optional<int32_t> FieldValue(const std::string& box, const std::string& text);
// The message that refuses a text (its box and range named); nothing when
// FieldValue has a value.
std::optional<std::string> FieldCheck(const std::string& box, const std::string& text);

// The boxes of `variant` on wizard page `page` that its blocks carry, in
// table order: what leaving that page checks (of the boxes that show).
std::vector<const SettingRow*> BoxesCheckedOn(const std::string& variant, int page);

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

// Checks every box `variant` sends (the message timeout, the EtherNet/IP
// rows and the conversion halves for "AB Ethernet, ASCII, DF1", the Modbus
// timeout for "AB Ethernet, Modbus", the socket timeout for both) and,
// when all pass, stores them and the three address texts as typed into
// RmHubConfig. Returns the first refusal's message (nothing is stored then).
// A box the blocks do not carry is not checked (an EtherNet/IP row
// without a client, a conversion half not needed: RmHubConfig's flags as
// collected); it is stored when it has a value. A box that is sent while
// it is hidden (the controller slot without "Routing Required", the
// request timeout in Slave mode) is refused with where it shows
// (RmHubBlocks::ShownWhen).
std::optional<std::string> ReadFieldValues(const FieldTexts& texts, const std::string& variant);
// Where the request timeout shows when it is hidden (Modbus Mode is
// Slave); empty while it shows.
std::string ModbusTimeoutWhere(const RmHubConfigRecord& r);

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
