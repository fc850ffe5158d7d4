/*
 * Inserts, replaces and removes numbered rows in the routing and mapping tables, and turns the
 * texts of a dialog into rows. PerformRoute and PerformMap finish their checks before they change
 * anything, so a refused entry leaves no half-made edit. An insertion takes two steps: the adjust
 * call opens a gap, then Put overwrites the slot, which until then still holds its old row. Routes
 * stay as texts in RouteTable, while a map edit changes both MapTable and the record behind
 * RmHubConfig, shifting the two alike and adjusting mapCount last.
 */
#include "models/rmhub/RmHubTableEdit.h"

#include <algorithm>
#include <utility>

#include "config/NumberConversion.h"
#include "config/SubsText.h"

namespace zorvex::RmHubTableEdit {

using RmHubTables::MapRow;
using RmHubTables::RouteRow;

const char* const kNoRouteSlotMessage = "There is no more slot available in the Routing Table.";
const char* const kNoRouteToEditMessage = "There is no entries in the Routing Table to edit.";
const char* const kNoRouteToDeleteMessage = "There is no entries in the Routing Table to delete.";
const char* const kNoMapSlotMessage = "There is no more slots available in the Mapping Table.";
const char* const kNoMapToEditMessage = "There is no entries in the Mapping Table to edit.";
const char* const kNoMapToDeleteMessage = "There is no entries in the Mapping Table to delete.";

namespace {

const char* const kEthernet = "Ethernet";

constexpr int kRowTwips = 480;
constexpr int kShownRows = 5;

// Slots count from 1 and index the arrays directly, so element 0 is never a row and the arrays
// hold one element more than the table has slots.
size_t At(int slot) { return static_cast<size_t>(slot); }

bool IsSlot(int slot, int maxSlot) { return slot >= 1 && slot <= maxSlot; }

// A whole number within [low, high].
std::optional<int32_t> WholeIn(const std::string& text, int32_t low, int32_t high) {
    const auto value = NumberConversion::WholeNumber(text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

// The slot a dialog's slot text names, when the offered items hold it.
std::optional<int> OfferedSlot(const SlotItems& offered, const std::string& text) {
    // Only the exact text of an item passes, so "01" or "2 " is refused, and std::stoi then sees
    // nothing but digits that std::to_string wrote.
    if (std::find(offered.items.begin(), offered.items.end(), text) == offered.items.end()) return std::nullopt;
    return std::stoi(text);
}

// A `to` below `from` gives an empty list, which is how an empty table offers no slot; `selected`
// is an index, one less than the slot it points at.
SlotItems Numbered(int from, int to, int selected) {
    SlotItems slots;
    for (int s = from; s <= to; ++s) slots.items.push_back(std::to_string(s));
    slots.selected = selected;
    return slots;
}

// A list's items with the codes they store.
using Coding = std::vector<std::pair<std::string, int32_t>>;

const Coding& ReferenceCoding() {
    static const Coding coding = {{"0X", 0}, {"1X", 1}, {"3X", 3}, {"4X", 4}};
    return coding;
}
// The codes don't follow the list order: the first item, "Typed R/W", stores 1. An item's index
// must therefore not be stored as its code.
const Coding& FunctionCoding() {
    static const Coding coding = {{"Typed R/W", 1}, {"Prot Typed R/W", 0}, {"Word Range R/W", 2}};
    return coding;
}
const Coding& DataTypeCoding() {
    static const Coding coding = {{"Integer", 0}, {"Binary", 1}, {"Floating Pt", 3}};
    return coding;
}

// The code of a list text: its item's, 0 for a text that is no item.
std::optional<int32_t> CodeOf(const Coding& coding, const std::string& text) {
    for (const auto& [item, code] : coding)
        if (item == text) return code;
    // Nothing rather than 0, because 0 is a real item's code in each of the three lists;
    // PerformMap needs the difference to decide whether the row shows a text.
    return std::nullopt;
}
std::string ItemOf(const Coding& coding, int32_t code) {
    for (const auto& [item, c] : coding)
        if (c == code) return item;
    return std::string();
}
std::vector<std::string> Items(const Coding& coding) {
    std::vector<std::string> items;
    for (const auto& entry : coding) items.push_back(entry.first);
    return items;
}

}  // namespace

ScrollRange TableScrollRange(int rowsInUse) {
    ScrollRange range;
    // Eight rows give 8 x 480 - 5 x 480 = 1440, the distance that brings the last row to the
    // bottom of the viewport.
    range.maximum = rowsInUse > kShownRows ? rowsInUse * kRowTwips - kShownRows * kRowTwips : 0;
    return range;
}

// Routing table.

const RouteRow& RouteTable::Row(int slot) const { return rows_[At(slot)]; }
bool RouteTable::InUse(int slot) const { return IsSlot(slot, RmHub::kMaxRoutes) && inUse_[At(slot)]; }
std::string RouteTable::SlotText(int slot) const { return InUse(slot) ? std::to_string(slot) : std::string(); }

int RouteTable::Count() const { return static_cast<int>(std::count(inUse_.begin() + 1, inUse_.end(), true)); }

int RouteTable::Last() const {
    for (int s = RmHub::kMaxRoutes; s >= 1; --s)
        if (inUse_[At(s)]) return s;
    return 0;
}

std::vector<RouteRow> RouteTable::RowsInUse() const {
    std::vector<RouteRow> rows;
    // Stops at the first free slot, so it returns the whole table only while the rows in use have
    // no gap.
    for (int s = 1; s <= RmHub::kMaxRoutes && inUse_[At(s)]; ++s) rows.push_back(rows_[At(s)]);
    return rows;
}

void RouteTable::AdjustRouteTable(int cmd, int slot) {
    if (!IsSlot(slot, RmHub::kMaxRoutes)) return;
    const int last = Last();
    if (cmd == 1) {
        // Runs from the bottom up so that each row is copied before it is overwritten. With three
        // rows and slot 2, row 3 goes to 4, then 2 to 3. For slot n + 1 the loop does not run, and
        // the new row is simply appended. The start is capped so that r + 1 stays inside the
        // array.
        for (int r = std::min(last, RmHub::kMaxRoutes - 1); r >= slot; --r) {
            rows_[At(r + 1)] = rows_[At(r)];
            inUse_[At(r + 1)] = true;
        }
        return;
    }
    if (last == 0) return;
    // Runs from the top down, the reverse of the insertion, and leaves the last row twice; the
    // lines after the loop empty that second copy.
    for (int r = slot; r < last; ++r) rows_[At(r)] = rows_[At(r + 1)];
    rows_[At(last)] = RouteRow();
    inUse_[At(last)] = false;
}

void RouteTable::Put(int slot, const RouteRow& row) {
    if (!IsSlot(slot, RmHub::kMaxRoutes)) return;
    rows_[At(slot)] = row;
    inUse_[At(slot)] = true;
}

void RouteTable::Clear() {
    rows_.fill(RouteRow());
    inUse_.fill(false);
}

void RouteTable::ShowRoutes() {
    Clear();
    const std::vector<RouteRow> rows = RmHubTables::RouteRows();
    for (size_t i = 0; i < rows.size(); ++i) Put(static_cast<int>(i) + 1, rows[i]);
}

std::vector<std::string> PortItems(bool channelBEnabled) {
    std::vector<std::string> items = {"Channel A"};
    if (channelBEnabled) items.emplace_back("Channel B");
    items.emplace_back(kEthernet);
    return items;
}

SlotItems RouteSlots(const RouteTable& table, RouteMode mode) {
    const int n = table.Count();
    // With three routes the items are "1" to "4" and index 3 selects "4". A full table still
    // offers "1" to "20" with index 19, so PerformRoute has to test for a full table itself.
    if (mode == RouteMode::Add) return Numbered(1, std::min(n + 1, RmHub::kMaxRoutes), std::min(n, 19));
    return Numbered(1, n, n > 0 ? 0 : -1);
}

SlotItems DeleteRouteSlots(const RouteTable& table) { return Numbered(1, table.Count(), -1); }

bool TakesIpAddress(const std::string& destination) { return destination == kEthernet; }

bool PerformRoute(RouteTable& table, RouteMode mode, const RouteInput& input) {
    const bool takesIp = TakesIpAddress(input.destination);
    if (input.slot.empty() || input.source.empty() || input.low.empty() || input.high.empty() ||
        input.destination.empty() || (takesIp && input.ipAddress.empty()))
        return false;
    if (!WholeIn(input.low, 0, 255) || !WholeIn(input.high, 0, 255)) return false;
    if (takesIp && Subs::IsBadDottedQuad(input.ipAddress) != 0) return false;
    const auto slot = OfferedSlot(RouteSlots(table, mode), input.slot);
    // The slot list alone does not stop an addition to a full table, where opening the gap would
    // overwrite the last route.
    if (!slot || (mode == RouteMode::Add && table.Count() >= RmHub::kMaxRoutes)) return false;
    if (mode == RouteMode::Add) table.AdjustRouteTable(1, *slot);
    // An address typed for another destination is dropped here, so it never reaches the row.
    table.Put(*slot,
              {input.source, input.low, input.high, input.destination, takesIp ? input.ipAddress : std::string()});
    return true;
}

// Mapping table.

const MapRow& MapTable::Row(int slot) const { return rows_[At(slot)]; }

int MapTable::Count() const {
    // The address range text serves as the in-use mark, so a row put with an empty one is not
    // counted.
    return static_cast<int>(
        std::count_if(rows_.begin() + 1, rows_.end(), [](const MapRow& row) { return !row.addressRange.empty(); }));
}

int MapTable::Last() const {
    for (int s = RmHub::kMaxMaps; s >= 1; --s)
        if (!rows_[At(s)].addressRange.empty()) return s;
    return 0;
}

void MapTable::AdjustAbModMappingTable(int cmd, int slot) {
    if (!IsSlot(slot, RmHub::kMaxMaps)) return;
    const int last = Last();
    if (cmd == 1) {
        for (int r = std::min(last, RmHub::kMaxMaps - 1); r >= slot; --r) {
            rows_[At(r + 1)] = rows_[At(r)];
            // The slot number is part of the row's texts and was copied along with them, so it has
            // to be rewritten for the new position.
            rows_[At(r + 1)].slot = std::to_string(r + 1);
        }
        return;
    }
    if (last == 0) return;
    for (int r = slot; r < last; ++r) {
        rows_[At(r)] = rows_[At(r + 1)];
        rows_[At(r)].slot = std::to_string(r);
    }
    rows_[At(last)] = MapRow();
}

void MapTable::Put(int slot, const MapRow& row) {
    if (IsSlot(slot, RmHub::kMaxMaps)) rows_[At(slot)] = row;
}

void MapTable::ShowMaps() {
    rows_.fill(MapRow());
    const std::vector<MapRow> rows = RmHubTables::MapRows();
    for (size_t i = 0; i < rows.size(); ++i) rows_[i + 1] = rows[i];
}

void MapTable::Clear() {
    rows_.fill(MapRow());
    // Clears the records of all slots, not just the first mapCount, so no old entry lies beyond
    // the count.
    for (int s = 1; s <= RmHub::kMaxMaps; ++s) ClearMapEntry(s);
    RmHubConfig().mapCount = 0;
}

void ShiftMapEntries(int cmd, int slot) {
    RmHubConfigRecord& r = RmHubConfig();
    // The clamp keeps the loops within the array whatever count the record holds; mapCount itself
    // is left as it is. Callers change it after the shift, since m must be the count before the
    // edit.
    const int m = std::clamp(r.mapCount, 0, RmHub::kMaxMaps);
    if (!IsSlot(slot, RmHub::kMaxMaps)) return;
    if (cmd == 1) {
        if (m < slot) return;
        // With m = 3 and slot 2, map[4] takes map[3], then map[3] takes map[2]; map[2] keeps its
        // old values until the caller writes the new entry.
        for (int e = std::min(m + 1, RmHub::kMaxMaps); e >= slot + 1; --e) r.map[At(e)] = r.map[At(e - 1)];
        return;
    }
    if (m == 0) return;
    for (int i = slot; i < m; ++i) r.map[At(i)] = r.map[At(i + 1)];
    ClearMapEntry(m);
}

void ClearMapEntry(int slot) {
    if (IsSlot(slot, RmHub::kMaxMaps)) RmHubConfig().map[At(slot)] = MapEntry{};
}

MapDialogTexts MapDialogCaptions(MapMode mode) {
    switch (mode) {
        case MapMode::Add:
            return {"Enter New Allen-Bradley/Modbus Map", "Add Map"};
        case MapMode::Edit:
            return {"Edit an Allen-Bradley/Modbus Map", "Edit Map"};
        default:
            return {"Delete an Allen-Bradley/Modbus Map", "Delete Map"};
    }
}

SlotItems MapSlots(const MapTable& table, MapMode mode) {
    const int n = table.Count();
    if (mode == MapMode::Add) return Numbered(1, std::min(n + 1, RmHub::kMaxMaps), std::min(n, 19));
    return Numbered(1, n, n > 0 ? 0 : -1);
}

const std::vector<std::string>& ModbusReferenceItems() {
    static const std::vector<std::string> items = Items(ReferenceCoding());
    return items;
}
const std::vector<std::string>& AbFunctionItems() {
    static const std::vector<std::string> items = Items(FunctionCoding());
    return items;
}
const std::vector<std::string>& DataTypeItems() {
    static const std::vector<std::string> items = Items(DataTypeCoding());
    return items;
}

MapInput MapFields(int slot) {
    if (!IsSlot(slot, RmHub::kMaxMaps)) return MapInput();
    const MapEntry& m = RmHubConfig().map[At(slot)];
    return {std::to_string(slot),
            std::to_string(m.lowAddress),
            std::to_string(m.highAddress),
            ItemOf(ReferenceCoding(), m.modbusReference),
            std::to_string(m.modbusStart + 1),
            std::to_string(m.abFile),
            std::to_string(m.abWord),
            std::to_string(m.dataPoints),
            ItemOf(FunctionCoding(), m.abFunction),
            ItemOf(DataTypeCoding(), m.dataType)};
}

bool PerformMap(MapTable& table, MapMode mode, const MapInput& input) {
    const auto slot = OfferedSlot(MapSlots(table, mode), input.slot);
    if (!slot) return false;
    RmHubConfigRecord& r = RmHubConfig();
    // A deletion reads only the slot, so the other fields may be empty or invalid.
    if (mode == MapMode::Delete) {
        table.AdjustAbModMappingTable(0, *slot);
        ShiftMapEntries(0, *slot);
        r.mapCount = std::max(r.mapCount - 1, 0);
        return true;
    }
    const auto low = WholeIn(input.lowAddress, 0, 255);
    const auto high = WholeIn(input.highAddress, 0, 255);
    const auto file = WholeIn(input.abFile, 0, 32767);
    const auto word = WholeIn(input.abWord, 0, 32767);
    const auto points = WholeIn(input.dataPoints, 0, 32767);
    const auto start = NumberConversion::ToInt32(input.modbusStart);
    // The upper limit is 32768 because 1 is subtracted before storing, which leaves 0 to 32767.
    if (!low || !high || !file || !word || !points || !start || *start < 1 || *start > 32768) return false;
    if (mode == MapMode::Add && table.Count() >= RmHub::kMaxMaps) return false;

    if (mode == MapMode::Add) {
        table.AdjustAbModMappingTable(1, *slot);
        // Must run while mapCount still has its old value; counting the new entry first would
        // shift one record too many.
        ShiftMapEntries(1, *slot);
    }
    const auto function = CodeOf(FunctionCoding(), input.abFunction);
    const auto dataType = CodeOf(DataTypeCoding(), input.dataType);
    MapEntry& entry = r.map[At(*slot)];
    entry = {*low,
             *high,
             CodeOf(ReferenceCoding(), input.modbusReference).value_or(0),
             *start - 1,
             *file,
             *word,
             function.value_or(0),
             *points,
             dataType.value_or(0)};
    // The row is built from the record just stored, so it shows what was saved and not the raw
    // input.
    MapRow row = RmHubTables::MapRowOf(*slot, entry);
    row.slot = input.slot;
    // An unknown text is stored as 0, which would otherwise show as "Prot Typed R/W", or as
    // "Integer" for the data type, though the user chose neither.
    if (!function) row.function.clear();
    if (!dataType) row.dataType.clear();
    table.Put(*slot, row);
    if (mode == MapMode::Add) ++r.mapCount;
    return true;
}

}  // namespace zorvex::RmHubTableEdit
