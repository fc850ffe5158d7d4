#pragma once
// Editing the RM-HUB's routing and mapping tables: the working copy of each
// table's rows as its page shows them, the row operations the dialogs make
// (opening a gap at a slot, removing a slot), the scroll range of a table's
// five-row viewport, and what the Route and ABModMapping dialogs offer,
// accept and refuse. Plain code; the dialogs and pages draw it.
//
// The routing table's rows are the working copy: they become RouteEntry
// records only when they are collected (RmHubTables::CollectRoutes). The
// mapping table writes its row and its MapEntry record together on every
// edit, so that rows and records never part; mapCount follows add and
// delete.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "models/rmhub/RmHubTables.h"

namespace zorvex::RmHubTableEdit {

// The messages of the tables' buttons (error icon, no title of their own).
extern const char* const kNoRouteSlotMessage;      // Add Route on a full table
extern const char* const kNoRouteToEditMessage;    // Edit Route on an empty one
extern const char* const kNoRouteToDeleteMessage;  // Delete Route on an empty one
extern const char* const kNoMapSlotMessage;
extern const char* const kNoMapToEditMessage;
extern const char* const kNoMapToDeleteMessage;

// A table's vertical scroll bar: rows of 480 twips, five shown.
struct ScrollRange {
    int smallChange = 480;
    int largeChange = 2400;
    int maximum = 0;
};
// n rows in use: maximum n x 480 - 2400 above five rows, else 0.
ScrollRange TableScrollRange(int rowsInUse);

// The routing table's 20 rows (slots 1-20) and their in-use flags. Rows in
// use are slots 1 to n without gaps; a row in use shows its slot number.
class RouteTable {
public:
    const RmHubTables::RouteRow& Row(int slot) const;
    bool InUse(int slot) const;
    // The slot label's text: the slot number while in use, else empty.
    std::string SlotText(int slot) const;
    // n, the rows in use.
    int Count() const;
    // The highest slot in use (0 when none).
    int Last() const;
    std::vector<RmHubTables::RouteRow> RowsInUse() const;

    // AdjustRouteTable: cmd 1 opens a gap at `slot`, moving rows `slot` to
    // the last in use one down (the caller writes the new route into
    // `slot`, and sees to it that the table is not full); any other cmd
    // removes the row at `slot`, moving the rows below it up and emptying
    // the last.
    void AdjustRouteTable(int cmd, int slot);
    // Writes a route into `slot` and marks it in use.
    void Put(int slot, const RmHubTables::RouteRow& row);
    // Empties every row (Clear Routing Table, and the wizard's opening).
    void Clear();
    // Shows route[1..routeCount] of RmHubConfig; the rows below are emptied.
    void ShowRoutes();

private:
    std::array<RmHubTables::RouteRow, RmHub::kMaxRoutes + 1> rows_{};
    std::array<bool, RmHub::kMaxRoutes + 1> inUse_{};
};

// The Route dialog.
enum class RouteMode { Add, Edit };
// The source and destination ports offered: "Channel A", "Channel B" only
// while Channel B is enabled, "Ethernet".
std::vector<std::string> PortItems(bool channelBEnabled);
struct SlotItems {
    std::vector<std::string> items;
    int selected = -1;  // index into items; -1 none
};
// Add: "1" to n + 1, the last selected (a lower slot inserts in front of
// the route there). Edit: the slots in use, the lowest selected.
SlotItems RouteSlots(const RouteTable& table, RouteMode mode);
// The slots in use with none selected (the DelRoute dialog).
SlotItems DeleteRouteSlots(const RouteTable& table);
// Whether the IP box takes an address: only for an "Ethernet" destination.
bool TakesIpAddress(const std::string& destination);

struct RouteInput {
    std::string slot;
    std::string source;
    std::string low;
    std::string high;
    std::string destination;
    std::string ipAddress;  // kept in its box whatever the destination
};
// Performs the dialog's button: refuses (false, the table unchanged) an
// incomplete entry (slot, source, low, high or destination empty, or no
// address for an "Ethernet" destination), a low or high that is not a whole
// number 0-255, or for "Ethernet" an address that is not a valid dotted
// address, and a slot the mode does not offer. Otherwise in add mode opens
// the gap at the slot first, then writes the row (the address only for
// "Ethernet").
[[nodiscard]] bool PerformRoute(RouteTable& table, RouteMode mode, const RouteInput& input);

// The mapping table's 20 rows of seven texts (slots 1-20). A row is in use
// when its address range is not empty.
class MapTable {
public:
    const RmHubTables::MapRow& Row(int slot) const;
    int Count() const;
    int Last() const;
    // AdjustAbModMappingTable: cmd 1 opens a gap at `slot` (rows `slot` to
    // the last move down, their slot texts following); any other cmd removes
    // the row at `slot` (rows below move up; the last is emptied). Row
    // texts only; ShiftMapEntries moves the records the same way.
    void AdjustAbModMappingTable(int cmd, int slot);
    void Put(int slot, const RmHubTables::MapRow& row);
    // UpdateAbModMapTableFromData: rows 1 to mapCount from RmHubConfig, the
    // rows below empty.
    void ShowMaps();
    // Clear Mapping Table: every row and record emptied, mapCount 0.
    void Clear();

private:
    std::array<RmHubTables::MapRow, RmHub::kMaxMaps + 1> rows_{};
};

// ShiftMapEntries on RmHubConfig's records with m = mapCount: cmd 1 moves
// map[slot..m] one down (nothing moves when m < slot: the new row is
// appended); any other cmd moves map[slot + 1..m] one up and clears map[m].
void ShiftMapEntries(int cmd, int slot);
// ClearMapEntry: the nine fields of map[slot] become 0.
void ClearMapEntry(int slot);

// The ABModMapping dialog.
enum class MapMode { Add = 0, Edit = 1, Delete = 2 };
struct MapDialogTexts {
    const char* title;
    const char* button;
};
MapDialogTexts MapDialogCaptions(MapMode mode);
// Add: "1" to the first row not in use, that one selected; edit and
// delete: the slots in use, the lowest selected.
SlotItems MapSlots(const MapTable& table, MapMode mode);

// The dialog's items.
const std::vector<std::string>& ModbusReferenceItems();  // "0X", "1X", "3X", "4X"
const std::vector<std::string>& AbFunctionItems();       // "Typed R/W", "Prot Typed R/W", "Word Range R/W"
const std::vector<std::string>& DataTypeItems();         // "Integer", "Binary", "Floating Pt"

struct MapInput {
    std::string slot;
    std::string lowAddress;
    std::string highAddress;
    std::string modbusReference;  // a list that also takes typed text
    std::string modbusStart;      // one-based within the reference
    std::string abFile;
    std::string abWord;
    std::string dataPoints;
    std::string abFunction;
    std::string dataType;
};
// The fields of a slot's stored entry map[slot] as the dialog shows them
// (edit and delete modes): a code that no item shows gives an empty list
// text, the start is one-based.
MapInput MapFields(int slot);
// Performs the dialog's button. Delete: removes the slot's row and record,
// mapCount - 1. Add and edit: the numbers are read before anything changes
// and an invalid one refuses the whole entry (false, nothing changed): low
// and high a whole number 0-255, file, word and data points a whole number
// 0-32767, the start's leading number 1-32768. Then add opens the gap in
// rows and records at the slot, map[slot] takes the entry (a list text
// that is no item stores 0; a function or type text that is none leaves the
// row's text empty), the row shows it, and add counts it in mapCount.
[[nodiscard]] bool PerformMap(MapTable& table, MapMode mode, const MapInput& input);

}  // namespace zorvex::RmHubTableEdit
