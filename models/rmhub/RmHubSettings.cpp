#include "models/rmhub/RmHubSettings.h"

#include <algorithm>

#include "config/NumberConversion.h"
#include "config/SubsText.h"
#include "models/rmhub/RmHubBlocks.h"

namespace zorvex::RmHubSettings {

namespace {

using namespace RmHub;

// The variants a row, an item or a check belongs to.
enum class Only { Both, Ascii, Modbus, Neither };

bool In(Only only, const std::string& variant) {
    switch (only) {
        case Only::Both:
            return true;
        case Only::Ascii:
            return IsAsciiVariant(variant);
        case Only::Modbus:
            return IsModbusVariant(variant);
        case Only::Neither:
            return false;
    }
    return false;
}

// A list item: the text it shows and the code it stores.
struct Item {
    const char* text;
    int32_t code;
    Only only = Only::Both;  // the variants whose list shows it (any may store it)
};

using Field = int32_t& (*)(RmHubConfigRecord&, size_t copy);
using Text = const std::string& (*)(const RmHubSettings::FieldTexts&, size_t copy);

// The caption label of a list ("SerBaudLst": "SerBaudLbl") or a box
// ("MsgTimeOutTxt": "MsgTimeOutLbl").
std::string LabelOf(const std::string& control) { return control.substr(0, control.size() - 3) + "Lbl"; }

// One list, or a check box of a page's row. With two copies it is a control array (its name and label take
// "(0)" and "(1)", a frame written "Name(i)" too); a copy on the Channel A
// protocol page (3) has its copy 1 on Channel B's (4).
struct Setting {
    const char* control;  // without its copy's index
    int copies;
    const char* caption;
    int page;
    const char* frame;
    Field field;
    std::vector<Item> items;
    bool number = false;                              // the items are the numbers' texts
    bool check = false;                               // a check box: its caption is its text, 1 checks it
    bool shownByPage = false;                         // its page shows and sets it with its row
    int32_t mask = -1;                                // the bits the items code
    std::optional<int32_t> otherCode = std::nullopt;  // stored for a choice no item names
    const char* otherItem = nullptr;                  // shown for a code no item has
    int32_t protocol = -1;                            // on the frame of this protocol of its channel
    Only table = Only::Both;                          // the variants whose wizard has it
    int32_t max = 255;                                // the largest number its block bytes carry
    // Its fixed place in a block (block 0: none); copy 1 is in the next
    // block, when `placedCopies` is 2, or `copyBytes` bytes on in the same
    // block when that is not 0. Built only while `builtWhen` holds
    // (nullptr: always).
    int block = 0;
    int offset = 0;
    int bytes = 1;
    int placedCopies = 2;
    int copyBytes = 0;
    bool (*builtWhen)(const RmHubConfigRecord&, size_t copy) = nullptr;

    template <typename T, typename V>
    Setting With(T Setting::*member, V value) const {
        Setting s = *this;
        s.*member = value;
        return s;
    }
    // A number list: it shows the number's decimal text and stores the
    // number a choice reads as.
    Setting Numbers() const { return With(&Setting::number, true); }
    // What a choice no item names stores, and what a code no item has shows.
    Setting Otherwise(std::optional<int32_t> code, const char* item) const {
        return With(&Setting::otherCode, code).With(&Setting::otherItem, item);
    }
    Setting Bits(int32_t bits) const { return With(&Setting::mask, bits); }
    Setting OnFrameOf(int32_t channelProtocol) const { return With(&Setting::protocol, channelProtocol); }
    Setting In(Only variants) const { return With(&Setting::table, variants); }
    // A check box of a page's row, which its page shows and sets.
    Setting PageCheck() const { return With(&Setting::check, true).With(&Setting::shownByPage, true); }
    Setting UpTo(int32_t largest) const { return With(&Setting::max, largest); }
    Setting At(int inBlock, int atByte, int byteCount = 1, int copiesPlaced = 2) const {
        return With(&Setting::block, inBlock)
            .With(&Setting::offset, atByte)
            .With(&Setting::bytes, byteCount)
            .With(&Setting::placedCopies, copiesPlaced);
    }
    // Copy 1 sits `apart` bytes after copy 0 in the same block.
    Setting CopiesApart(int apart) const { return With(&Setting::copyBytes, apart); }
    Setting BuiltWhen(bool (*holds)(const RmHubConfigRecord&, size_t)) const {
        return With(&Setting::builtWhen, holds);
    }
};

// A number box, one row each (a control array's copies are rows of their
// own, in the order Finish checks them).
struct Box {
    const char* control;
    int copy;  // -1: a single control
    const char* caption;
    int page;
    const char* frame;
    Field field;
    Text text;
    bool integer;  // the whole text as a whole number; else the leading number
    int32_t max;
    Only sent;                 // the variants whose blocks carry it
    Only table;                // the variants whose wizard has it
    int32_t protocol = -1;     // on the frame of this protocol of its channel
    bool setByDefault = true;  // a new wizard shows the record's value
    bool shownByRow = true;    // else its page shows it with its row
    // Carried by the blocks only when this holds (else not checked);
    // nullptr: always.
    bool (*carried)(const RmHubConfigRecord&, const FieldTexts&, size_t copy) = nullptr;
    // Where the box shows when it is hidden and still carried; nullptr: it
    // shows whenever it is carried.
    std::string (*where)(const RmHubConfigRecord&, size_t copy) = nullptr;
    // The box as its messages name it; empty: its caption.
    std::string name = {};
    // Its fixed place in a block (block 0: none), built only while
    // `builtWhen` holds and taken only while `takenWhen` holds (nullptr:
    // always).
    int block = 0;
    int offset = 0;
    int bytes = 1;
    bool bigEndian = false;
    bool (*builtWhen)(const RmHubConfigRecord&, size_t copy) = nullptr;
    bool (*takenWhen)(const RmHubConfigRecord&, size_t copy) = nullptr;
};

size_t Half(int copy) { return copy == 1 ? 1 : 0; }

// A channel's conversion half travels while a route from it needs one.
bool NeedsConversion(const RmHubConfigRecord& r, size_t c) { return (c == 1 ? r.conversionB : r.conversionA) == 1; }

constexpr int kConversionBlock = 10;
constexpr int kConversionHalf = kConversionHalfBytes;

const std::vector<Setting>& Settings() {
    using R = RmHubConfigRecord;
    const auto list = [](const char* control, int copies, const char* caption, int page, const char* frame, Field field,
                         std::vector<Item> items) {
        return Setting{control, copies, caption, page, frame, field, std::move(items)};
    };
    static const std::vector<Setting> settings = {
        list("SerBaudLst", 2, "Baud Rate", 1, "SerComFrame",
             [](R& r, size_t c) -> int32_t& { return r.channel[c].baudRate; },
             {{"2400", 2400}, {"9600", 9600}, {"19200", 19200}, {"38400", 38400}, {"57600", 57600}, {"115200", 115200}})
            .Numbers()
            .UpTo(0xFFFFFF)
            .At(1, 1, 3),
        list("SerDataLst", 2, "Data Bits", 1, "SerComFrame",
             [](R& r, size_t c) -> int32_t& { return r.channel[c].dataBits; }, {{"7", 7}, {"8", 8}})
            .Numbers()
            .At(1, 4),
        list("SerStopLst", 2, "Stop Bits", 1, "SerComFrame",
             [](R& r, size_t c) -> int32_t& { return r.channel[c].stopBits; }, {{"1", 1}, {"2", 2}})
            .Numbers()
            .At(1, 5),
        list("SerParityLst", 2, "Parity", 1, "SerComFrame",
             [](R& r, size_t c) -> int32_t& { return r.channel[c].parityCode; }, {{"None", 2}, {"Even", 0}, {"Odd", 1}})
            .At(1, 6),
        // Channel B's handshake has no list: it is carried unchanged.
        list("SerHandLst", 1, "Handshaking", 1, "SerComFrame",
             [](R& r, size_t) -> int32_t& { return r.channel[0].handshake; }, {{"Yes", 1}, {"No", 0}})
            .Otherwise(1, "Yes")
            .At(1, 7),
        list("EnableCHBLst", 1, "Enabled", 1, "SerComFrame", [](R& r, size_t) -> int32_t& { return r.channelBEnabled; },
             {{"False", 0}, {"True", 1}})
            .Otherwise(0, "False")
            .At(2, 0),
        list("EthDHCPLst", 1, "DHCP", 2, "EthComFrame", [](R& r, size_t) -> int32_t& { return r.dhcp; },
             {{"Enabled", 1}, {"Disabled", 0}})
            .Otherwise(0, "Enabled")
            .At(3, 13),
        list("EthSpeedLst", 1, "Speed", 2, "EthComFrame", [](R& r, size_t) -> int32_t& { return r.ethernetSpeed; },
             {{"Auto Detect", 0}, {"10 Mbps", 10}, {"100 Mbps", 100}})
            .At(3, 12),
        list("EthProtoLst", 1, "Protocol", 5, "EthProtoFrame",
             [](R& r, size_t) -> int32_t& { return r.ethernetProtocol; }, {{"AB Ethernet", kProtocolAbEthernet}})
            .At(3, 20),
        list("SerProtoLst", 2, "Protocol", 3, "SerProtoFrame(i)",
             [](R& r, size_t c) -> int32_t& { return r.protocol[c]; },
             {{"DF1", kProtocolDf1, Only::Ascii},
              {"ASCII", kProtocolAscii, Only::Ascii},
              {"Modbus", kProtocolModbus, Only::Modbus}})
            .At(1, 10),
        // "Full Duplex" clears the half-duplex bit; a set bit shows nothing.
        list("Df1ModeLst", 2, "Communication Mode", 3, "Df1ParamFrame(i)",
             [](R& r, size_t c) -> int32_t& { return r.df1Flags[c]; }, {{"Full Duplex", 0}})
            .Bits(kDf1HalfDuplexBit)
            .OnFrameOf(kProtocolDf1)
            .At(4, 0),
        list("Df1ErrorLst", 2, "Error Checking", 3, "Df1ParamFrame(i)",
             [](R& r, size_t c) -> int32_t& { return r.df1Flags[c]; }, {{"BCC", 0}, {"CRC", kDf1CrcBit}})
            .Bits(kDf1CrcBit)
            .Otherwise(0, nullptr)
            .OnFrameOf(kProtocolDf1)
            .At(4, 0),
        // One Modbus framing and mode serve both channels.
        list("ModbusProtocolLst", 2, "Modbus Protocol", 3, "ModbusParamFrame(i)",
             [](R& r, size_t) -> int32_t& { return r.modbusProtocol; }, {{"RTU", 1}, {"ASCII", 2}})
            .Otherwise(2, "ASCII")
            .OnFrameOf(kProtocolModbus)
            .At(4, 0, 1, 1),
        list("ModbusModeLst", 2, "Modbus Mode", 3, "ModbusParamFrame(i)",
             [](R& r, size_t) -> int32_t& { return r.modbusMode; }, {{"Slave", 1}, {"Master", 0}})
            .Otherwise(1, "Slave")
            .OnFrameOf(kProtocolModbus)
            .At(4, 1, 1, 1),
        list("ASCIIPcccTypeLst", 2, "File Type", 8, "ASCIIPcccConvFrame(i)",
             [](R& r, size_t c) -> int32_t& { return r.conversion[c].fileType; }, {{"Integer", 0}, {"String", 3}})
            .In(Only::Ascii)
            .At(kConversionBlock, 5)
            .CopiesApart(kConversionHalf)
            .BuiltWhen(NeedsConversion),
        list("ASCIIPcccFncLst", 2, "DF1 Msg Function", 8, "ASCIIPcccConvFrame(i)",
             [](R& r, size_t c) -> int32_t& { return r.conversion[c].function; },
             {{"Typed Write", 0}, {"Protected Typed Logical Write", 1}})
            .In(Only::Ascii)
            .At(kConversionBlock, 6)
            .CopiesApart(kConversionHalf)
            .BuiltWhen(NeedsConversion),
        // Each EtherNet/IP client's row: after its address, before its slot.
        list("EIPClientRoutingChk", 2, "Routing Required", 7, "EIPClientSetupFrame",
             [](R& r, size_t c) -> int32_t& { return r.eipClient[c].routingRequired; }, {})
            .PageCheck()
            .In(Only::Ascii)
            .At(50, 4),
    };
    return settings;
}

bool HasClient(const FieldTexts& t, size_t c) {
    const std::string& client = t.eipClientIpAddress[c];
    return !client.empty() && client != "0.0.0.0";
}
// An uploaded controller slot counts only when routing is required.
bool RoutingRequired(const RmHubConfigRecord& r, size_t c) { return r.eipClient[c].routingRequired == 1; }
std::string SlotWhere(const RmHubConfigRecord& r, size_t c) {
    return r.eipClient[c].routingRequired == 1
               ? std::string()
               : RmHubBlocks::ShownWhen("Ethernet/IP Client Setup", "Routing Required is checked");
}
bool ConversionNeeded(const RmHubConfigRecord& r, const FieldTexts&, size_t c) { return NeedsConversion(r, c); }
std::string TimeoutWhere(const RmHubConfigRecord& r, size_t) { return ModbusTimeoutWhere(r); }

std::vector<Box> BuildBoxes() {
    using R = RmHubConfigRecord;
    using T = FieldTexts;
    const auto box = [](const char* control, int copy, const char* caption, int page, const char* frame, Field field,
                        Text text, bool integer, int32_t max, Only sent, Only table) {
        return Box{control, copy, caption, page, frame, field, text, integer, max, sent, table};
    };
    std::vector<Box> boxes = {
        box(
            "MsgTimeOutTxt", -1, "Message Timeout", 6, "RoutingFrame",
            [](R& r, size_t) -> int32_t& { return r.messageTimeout; },
            [](const T& t, size_t) -> const std::string& { return t.messageTimeout; }, false, 32767, Only::Ascii,
            Only::Ascii),
        box(
            Subs::kSocketTimeoutBox.box, -1, Subs::kSocketTimeoutBox.caption, 2, "EthComFrame",
            [](R& r, size_t) -> int32_t& { return r.socketTimeout; },
            [](const T& t, size_t) -> const std::string& { return t.socketTimeout; }, false, 255, Only::Both,
            Only::Both),
    };
    boxes.front().block = 100;  // after the number of routes, high byte first
    boxes.front().offset = 1;
    boxes.front().bytes = 2;
    boxes.front().bigEndian = true;
    boxes.back().block = 3;
    boxes.back().offset = 14;
    // Each copy's EtherNet/IP slot, then its conversion half, in the order
    // Finish checks them. A slot is shown by its page with its row; the
    // conversion boxes start empty.
    for (int copy = 0; copy < 2; ++copy) {
        Box slot = box(
            "EIPClientSlotTxt", copy, "Controller Slot Number", 7, "EIPClientSetupFrame",
            [](R& r, size_t c) -> int32_t& { return r.eipClient[c].controllerSlot; },
            [](const T& t, size_t c) -> const std::string& { return t.controllerSlot[c]; }, true, 255, Only::Ascii,
            Only::Ascii);
        slot.setByDefault = slot.shownByRow = false;
        slot.carried = [](const R&, const T& t, size_t c) { return HasClient(t, c); };
        slot.where = SlotWhere;
        slot.name = std::string(slot.caption) + " of Ethernet/IP client " + std::to_string(copy + 1);
        slot.block = 50 + copy;  // after the address and the routing byte
        slot.offset = 5;
        slot.takenWhen = RoutingRequired;
        const std::string channel = copy == 1 ? "Channel B " : "Channel A ";
        Box file = box(
            "ASCIIPcccFileTxt", copy, "File Number", 8, "ASCIIPcccConvFrame(i)",
            [](R& r, size_t c) -> int32_t& { return r.conversion[c].file; },
            [](const T& t, size_t c) -> const std::string& { return t.conversionFile[c]; }, false, 32767, Only::Ascii,
            Only::Ascii);
        file.setByDefault = false;
        file.carried = ConversionNeeded;
        file.name = channel + file.caption;
        file.block = kConversionBlock;  // high byte first
        file.offset = kConversionHalf * copy + 1;
        file.bytes = 2;
        file.bigEndian = true;
        file.builtWhen = NeedsConversion;
        Box element = file;
        element.control = "ASCIIPcccWordTxt";
        element.caption = "Element Number";
        element.field = [](R& r, size_t c) -> int32_t& { return r.conversion[c].element; };
        element.text = [](const T& t, size_t c) -> const std::string& { return t.conversionElement[c]; };
        element.name = channel + element.caption;
        element.offset = kConversionHalf * copy + 3;
        boxes.insert(boxes.end(), {slot, file, element});
    }
    // One Modbus timeout serves both channels; only Channel A's box is sent
    // (Channel B's shows the same number).
    for (int copy = 0; copy < 2; ++copy) {
        Box timeout = box(
            "ModbusTimeoutTxt", copy, "Request Timeout", copy == 1 ? 4 : 3, "ModbusParamFrame(i)",
            [](R& r, size_t) -> int32_t& { return r.modbusTimeout; },
            [](const T& t, size_t) -> const std::string& { return t.modbusTimeout; }, true, 32767,
            copy == 0 ? Only::Modbus : Only::Neither, Only::Both);
        timeout.protocol = kProtocolModbus;
        timeout.where = TimeoutWhere;
        if (copy == 0) {
            timeout.block = 4;
            timeout.offset = 2;
            timeout.bytes = 2;
        }
        boxes.push_back(timeout);
    }
    return boxes;
}

const std::vector<Box>& Boxes() {
    static const std::vector<Box> boxes = BuildBoxes();
    return boxes;
}

std::string Indexed(const std::string& name, int copy) {
    return copy < 0 ? name : name + "(" + std::to_string(copy) + ")";
}

// A frame written "Name(i)" is a control array's: copy 0 is on "Name(0)".
std::string FrameOf(const std::string& frame, int copy) {
    const size_t at = frame.find("(i)");
    if (at == std::string::npos) return frame;
    return frame.substr(0, at) + "(" + std::to_string(std::max(copy, 0)) + ")";
}

std::optional<int32_t> CodeOf(const Setting& s, const std::string& text) {
    for (const Item& item : s.items)
        if (text == item.text) return item.code;
    return s.otherCode;
}

// The code a stored value stands for: a number list's number itself; a
// check box's 1 or 0 (any other number: none); else the code of the item
// its bits name, or of the item a value no item names shows; nothing when
// it shows none.
std::optional<SettingCode> DecodeOf(const Setting& s, int32_t value) {
    if (s.number) return value;
    if (s.check)
        return value == kCheckedCode || value == kUncheckedCode ? std::optional<SettingCode>(value) : std::nullopt;
    for (const Item& item : s.items)
        if ((value & s.mask) == item.code) return item.code;
    if (s.otherItem) return CodeOf(s, s.otherItem);
    return std::nullopt;
}

// A code into its field: a number or a check box's code whole, an item's
// code into its bits.
void EncodeInto(const Setting& s, size_t copy, SettingCode code) {
    int32_t& field = s.field(RmHubConfig(), copy);
    field = s.number || s.check ? code : (field & ~s.mask) | code;
}

// The codes the variant's list offers with their texts (a choice no item
// names stores `otherCode`); a check box's.
SettingCodes StoredCodes(const Setting& s, const std::string& variant) {
    if (s.check) return SettingCodes::Check();
    std::vector<SettingItem> items;
    for (const Item& item : s.items)
        if (In(item.only, variant)) items.push_back({item.code, item.text});
    return SettingCodes::Listed(std::move(items), s.otherCode);
}

// The text of a stored value's code: a number's decimal text, a check box's
// kChecked or kUnchecked, or its item's text (of either variant's list).
std::optional<std::string> ShownOf(const Setting& s, size_t copy, RmHubConfigRecord& record) {
    const std::optional<SettingCode> code = DecodeOf(s, s.field(record, copy));
    if (!code) return std::nullopt;
    if (s.number) return std::to_string(*code);
    if (s.check) return SettingCodes::Check().Text(*code);
    for (const Item& item : s.items)
        if (item.code == *code) return std::string(item.text);
    return std::nullopt;
}

void StoreInto(const Setting& s, size_t copy, const std::string& choice) {
    std::optional<SettingCode> code;
    if (s.check)
        code = SettingCodes::Check().Code(choice);
    else if (s.number)
        code = NumberConversion::ToInt32(choice).value_or(0);
    else
        code = CodeOf(s, choice);
    if (code) EncodeInto(s, copy, *code);
}

// A row of the table with what it was built from.
struct Source {
    const Setting* setting = nullptr;
    const Box* box = nullptr;
    int copy = 0;  // the control's index (0 for a single control)
    int32_t protocol = -1;
    bool channelBPage = false;
};

struct VariantTable {
    SettingsTable table;
    std::vector<Source> sources;  // one a row
};

VariantTable Build(const std::string& variant) {
    VariantTable built;
    for (const Setting& s : Settings()) {
        if (!In(s.table, variant)) continue;
        for (int copy = 0; copy < s.copies; ++copy) {
            const int index = s.copies > 1 ? copy : -1;
            std::vector<std::string> items;
            for (const Item& item : s.items)
                if (In(item.only, variant)) items.push_back(item.text);
            const size_t c = Half(copy);
            const Setting* setting = &s;
            SettingRow row = MakeSettingRow(
                {Indexed(s.control, index)}, s.check ? std::string() : Indexed(LabelOf(s.control), index), s.caption,
                copy == 1 && s.page == 3 ? 4 : s.page, FrameOf(s.frame, copy),
                {s.check ? SettingKind::Check : SettingKind::List, items,
                 [setting, c] { return ShownOf(*setting, c, RmHubConfig()); },
                 [setting, c](const std::string& choice) { StoreInto(*setting, c, choice); }});
            row.coding.storedCodes = StoredCodes(s, variant);
            row.coding.decode = [setting, c] { return DecodeOf(*setting, setting->field(RmHubConfig(), c)); };
            row.coding.encode = [setting, c](SettingCode code) { EncodeInto(*setting, c, code); };
            row.range = SettingRange{0, s.max};
            built.sources.push_back({setting, nullptr, copy, s.protocol, row.page == 4});
            built.table.rows.push_back(std::move(row));
        }
    }
    for (const Box& b : Boxes()) {
        if (!In(b.table, variant)) continue;
        const Box* box = &b;
        SettingRow row = MakeSettingRow({Indexed(b.control, b.copy)}, Indexed(LabelOf(b.control), b.copy), b.caption,
                                        b.page, FrameOf(b.frame, b.copy),
                                        {SettingKind::Text,
                                         {},
                                         [box]() -> std::optional<std::string> {
                                             return std::to_string(box->field(RmHubConfig(), Half(box->copy)));
                                         },
                                         [](const std::string&) {}});
        row.range = SettingRange{0, b.max};
        built.sources.push_back({nullptr, box, std::max(b.copy, 0), b.protocol, b.page == 4});
        built.table.rows.push_back(std::move(row));
    }
    return built;
}

const VariantTable& Built(const std::string& variant) {
    static const VariantTable ascii = Build(kRmHubAsciiVariant);
    static const VariantTable modbus = Build(kRmHubModbusVariant);
    return IsModbusVariant(variant) ? modbus : ascii;
}

const Box* BoxOf(const std::string& control) {
    for (const Box& b : Boxes())
        if (Indexed(b.control, b.copy) == control) return &b;
    return nullptr;
}

// The rows set for `record`: see ShownRows and Defaults.
std::vector<ShownRow> RowsFor(const std::string& variant, RmHubConfigRecord& record, bool channelBShown,
                              bool defaults) {
    const VariantTable& built = Built(variant);
    std::vector<ShownRow> rows;
    for (size_t i = 0; i < built.table.rows.size(); ++i) {
        const Source& s = built.sources[i];
        if (s.channelBPage && !channelBShown) continue;
        if (s.protocol >= 0 && record.protocol[Half(s.copy)] != s.protocol) continue;
        if (s.box && !(defaults ? s.box->setByDefault : s.box->shownByRow)) continue;
        if (s.setting && s.setting->shownByPage) continue;
        const size_t c = Half(s.copy);
        const std::optional<std::string> value =
            s.setting ? ShownOf(*s.setting, c, record) : std::to_string(s.box->field(record, c));
        rows.push_back({&built.table.rows[i], value});
    }
    return rows;
}

}  // namespace

const SettingsTable& Table(const std::string& variant) { return Built(variant).table; }

std::vector<ShownRow> ShownRows(const std::string& variant) {
    RmHubConfigRecord& r = RmHubConfig();
    return RowsFor(variant, r, r.channelBEnabled == 1, false);
}

SettingDefaults Defaults(const std::string& variant) {
    // The values are read from a record of their own; the rows' codings
    // write the live record when the wizard selects them.
    RmHubConfigRecord fresh = NewRmHubConfig(variant);
    SettingDefaults defaults;
    for (const ShownRow& shown : RowsFor(variant, fresh, IsAsciiVariant(variant), true))
        defaults.push_back({shown.row->controls.front(), shown.value.value_or(std::string())});
    return defaults;
}

const std::vector<BlockField>& BlockFields() {
    static const std::vector<BlockField> fields = [] {
        std::vector<BlockField> placed;
        // Two lists may code bits of one number (the DF1 flags): it is placed once.
        const auto place = [&placed](const BlockField& f) {
            for (const BlockField& p : placed)
                if (p.block == f.block && p.offset == f.offset && p.protocol == f.protocol) return;
            placed.push_back(f);
        };
        for (const Setting& s : Settings())
            if (s.block)
                for (int copy = 0; copy < std::min(s.copies, s.placedCopies); ++copy) {
                    const bool apart = s.copyBytes != 0;
                    place({s.block + (apart ? 0 : copy), s.offset + (apart ? s.copyBytes * copy : 0), s.bytes, false,
                           s.protocol, s.field, Half(copy), s.builtWhen});
                }
        for (const Box& b : Boxes())
            if (b.block)
                place({b.block, b.offset, b.bytes, b.bigEndian, b.protocol, b.field, Half(b.copy), b.builtWhen,
                       b.takenWhen});
        return placed;
    }();
    return fields;
}

SettingRange RangeOf(const std::string& control) {
    // The "AB Ethernet, ASCII, DF1" table holds every row.
    const SettingRow* row = Table(kRmHubAsciiVariant).Find(control);
    return row && row->range ? *row->range : SettingRange{};
}

std::string FieldName(const std::string& control) {
    const Box* box = BoxOf(control);
    if (!box) return control;
    return box->name.empty() ? std::string(box->caption) : box->name;
}

std::optional<int32_t> FieldValue(const std::string& control, const std::string& text) {
    const Box* box = BoxOf(control);
    if (!box) return std::nullopt;
    std::optional<int32_t> value;
    if (box->integer) {
        value = NumberConversion::WholeNumber(text);
    } else {
        value = NumberConversion::ToInt16(text);
    }
    if (!value || *value < 0 || *value > box->max) return std::nullopt;
    return value;
}

std::optional<std::string> FieldCheck(const std::string& control, const std::string& text) {
    if (FieldValue(control, text)) return std::nullopt;
    const Box* box = BoxOf(control);
    if (!box) return std::nullopt;
    return FieldName(control) + " must be " + (box->integer ? "a whole number" : "a number") + " from 0 to " +
           std::to_string(box->max) + ".";
}

std::vector<const SettingRow*> BoxesCheckedOn(const std::string& variant, int page) {
    const VariantTable& built = Built(variant);
    std::vector<const SettingRow*> rows;
    for (size_t i = 0; i < built.table.rows.size(); ++i) {
        const Box* box = built.sources[i].box;
        if (box && box->page == page && In(box->sent, variant)) rows.push_back(&built.table.rows[i]);
    }
    return rows;
}

std::optional<std::string> ReadFieldValues(const FieldTexts& texts, const std::string& variant) {
    RmHubConfigRecord& r = RmHubConfig();
    std::vector<const Box*> sent;
    for (const Box& b : Boxes())
        if (In(b.sent, variant)) sent.push_back(&b);
    for (const Box* b : sent) {
        const size_t c = Half(b->copy);
        if (b->carried && !b->carried(r, texts, c)) continue;
        const std::string control = Indexed(b->control, b->copy);
        if (auto message = FieldCheck(control, b->text(texts, c)))
            return *message + (b->where ? b->where(r, c) : std::string());
    }
    for (const Box* b : sent)
        if (const auto value = FieldValue(Indexed(b->control, b->copy), b->text(texts, Half(b->copy))))
            b->field(r, Half(b->copy)) = *value;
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

// The order matters: OutOfRangeMessage() examines the record, so the texts must be stored first,
// and BuildBlocks() cuts values that do not fit, so it may run only after that check. If the
// second check refuses, the texts are already in the record but the blocks have not been rebuilt.
std::optional<std::string> StoreFieldsAndBuildBlocks(const FieldTexts& texts, const std::string& variant) {
    if (auto message = ReadFieldValues(texts, variant)) return message;
    if (auto message = RmHubBlocks::OutOfRangeMessage(variant)) return message;
    RmHubBlocks::BuildBlocks(variant);
    return std::nullopt;
}

std::string ModbusTimeoutWhere(const RmHubConfigRecord& r) {
    return r.modbusMode == 0 ? std::string()
                             : RmHubBlocks::ShownWhen("Serial Protocol Settings", "Modbus Mode is Master");
}

}  // namespace zorvex::RmHubSettings
