// The routing and mapping tables' row operations, scroll ranges and what
// the Route and ABModMapping dialogs accept, store and show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/rmhub/RmHubConfig.h"
#include "models/rmhub/RmHubTableEdit.h"

namespace zorvex {
namespace {

using namespace RmHubTableEdit;
using RmHubTables::RouteRow;

// Low and high hold the same text, which then identifies the row after it has moved. A Channel B
// destination needs no address.
RouteRow Routed(const std::string& low) { return {"Channel A", low, low, "Channel B", ""}; }

// The low texts of the rows in use, and the slot labels of all 20 rows that
// show a number.
std::vector<std::string> Lows(const RouteTable& t) {
    std::vector<std::string> lows;
    for (const RouteRow& row : t.RowsInUse()) lows.push_back(row.low);
    return lows;
}

TEST(RouteTableEdit, AdjustRouteTableOpensAndClosesGaps) {
    struct Case {
        const char* what;
        // 1 opens a gap at the slot by moving the later rows down; 0 removes the slot's row and
        // moves the later ones up.
        int cmd;
        int slot;
        std::vector<std::string> lows;  // after the operation (and, for a gap, the new route "9" written)
    };
    // Slots count from 1, so 4 is the first slot after three rows and an insert there moves
    // nothing. For slot 2 the rows 1, 2, 3 become 1, gap, 2, 3, and the "9" then fills the gap.
    const std::vector<Case> cases = {
        {"insert at 2 of 3", 1, 2, {"1", "9", "2", "3"}},
        {"insert at the end", 1, 4, {"1", "2", "3", "9"}},
        {"delete 1 of 3", 0, 1, {"2", "3"}},
        {"delete the last", 0, 3, {"1", "2"}},
    };
    for (const Case& c : cases) {
        RouteTable t;
        for (int s = 1; s <= 3; ++s) t.Put(s, Routed(std::to_string(s)));
        t.AdjustRouteTable(c.cmd, c.slot);
        // Opening the gap only makes room. The new route has to be written into it as a separate
        // step.
        if (c.cmd == 1) t.Put(c.slot, Routed("9"));
        EXPECT_EQ(Lows(t), c.lows) << c.what;
        const int n = static_cast<int>(c.lows.size());
        EXPECT_EQ(t.Count(), n) << c.what;
        // All slots are checked, not just those in use: the labels must stop at the count, and the
        // rows beyond it must be empty so that a delete leaves no second copy of the last row.
        for (int s = 1; s <= RmHub::kMaxRoutes; ++s) {
            EXPECT_EQ(t.SlotText(s), s <= n ? std::to_string(s) : "") << c.what << " slot " << s;
            if (s > n) {
                EXPECT_EQ(t.Row(s).source, "") << c.what << " slot " << s;
            }
        }
    }
}

TEST(TableScroll, MaximumIsTheRowsBeyondFive) {
    // A row is 480 high and five are visible. Six rows leave 1 * 480 = 480 to scroll, eight leave
    // 3 * 480 = 1440 and twenty leave 15 * 480 = 7200. Up to five rows need no scrolling.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {5, 0}, {6, 480}, {8, 1440}, {20, 7200}};
    for (const auto& [rows, maximum] : cases) {
        const ScrollRange range = TableScrollRange(rows);
        EXPECT_EQ(range.maximum, maximum) << rows;
        EXPECT_EQ(range.smallChange, 480);
        // A large step moves by the five visible rows: 5 * 480 = 2400.
        EXPECT_EQ(range.largeChange, 2400);
    }
}

// The selected value is an index into the items, which counts from 0, while the slots themselves
// count from 1.
TEST(RouteDialog, OffersSlotsAndPortsByModeAndChannelB) {
    RouteTable t;
    SlotItems add = RouteSlots(t, RouteMode::Add);
    EXPECT_EQ(add.items, std::vector<std::string>{"1"});
    EXPECT_EQ(add.selected, 0);
    for (int s = 1; s <= 3; ++s) t.Put(s, Routed(std::to_string(s)));
    // Adding offers the existing slots, for an insert, and one more, for an append. That last one
    // is preselected: index 3 is slot 4.
    add = RouteSlots(t, RouteMode::Add);
    EXPECT_EQ(add.items, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(add.selected, 3);
    // Editing offers only the slots that hold a route and starts on the first.
    const SlotItems edit = RouteSlots(t, RouteMode::Edit);
    EXPECT_EQ(edit.items, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(edit.selected, 0);
    // Deleting starts with nothing selected, so a route has to be picked first.
    EXPECT_EQ(DeleteRouteSlots(t).selected, -1);
    EXPECT_EQ(PortItems(false), (std::vector<std::string>{"Channel A", "Ethernet"}));
    EXPECT_EQ(PortItems(true), (std::vector<std::string>{"Channel A", "Channel B", "Ethernet"}));
}

TEST(RouteDialog, RefusesIncompleteAndOutOfRangeEntriesAndStoresTheAddressOnlyForEthernet) {
    // The fields are slot, source, low, high, destination and IP address. The bounds 0 and 255 are
    // themselves valid.
    const RouteInput good{"1", "Channel A", "0", "255", "Ethernet", "10.0.0.9"};
    struct Case {
        const char* what;
        RouteInput input;
        bool accepted;
    };
    // Copies the good entry and changes the copy, so each case differs from an accepted one only
    // in what its lambda sets.
    auto with = [&](auto change) {
        RouteInput i = good;
        change(i);
        return i;
    };
    // The dialog is stricter than the collecting of the rows: "5x" is refused here, while the
    // table reading takes the leading number. Low may be above high, as the two are not compared.
    // The address counts only when the destination is Ethernet.
    const std::vector<Case> cases = {
        {"complete", good, true},
        {"no slot", with([](RouteInput& i) { i.slot.clear(); }), false},
        {"no source", with([](RouteInput& i) { i.source.clear(); }), false},
        {"no low", with([](RouteInput& i) { i.low.clear(); }), false},
        {"no high", with([](RouteInput& i) { i.high.clear(); }), false},
        {"no destination", with([](RouteInput& i) { i.destination.clear(); }), false},
        {"no address to Ethernet", with([](RouteInput& i) { i.ipAddress.clear(); }), false},
        {"low 256", with([](RouteInput& i) { i.low = "256"; }), false},
        {"high -1", with([](RouteInput& i) { i.high = "-1"; }), false},
        {"low 1.5", with([](RouteInput& i) { i.low = "1.5"; }), false},
        {"low 5x", with([](RouteInput& i) { i.low = "5x"; }), false},
        {"low above high", with([](RouteInput& i) { i.low = "9", i.high = "3"; }), true},
        {"address 10.0.0.256", with([](RouteInput& i) { i.ipAddress = "10.0.0.256"; }), false},
        {"address 10.0.0", with([](RouteInput& i) { i.ipAddress = "10.0.0"; }), false},
        {"slot not offered", with([](RouteInput& i) { i.slot = "3"; }), false},
        {"bad address kept out of a Channel B route",
         with([](RouteInput& i) { i.destination = "Channel B", i.ipAddress = "x"; }), true},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty table, which offers slot 1 only. That is why slot 3 is
        // refused.
        RouteTable t;
        EXPECT_EQ(PerformRoute(t, RouteMode::Add, c.input), c.accepted) << c.what;
        EXPECT_EQ(t.Count(), c.accepted ? 1 : 0) << c.what;
        if (c.accepted) {
            // For any other destination the address is dropped, so the "x" of the last case is
            // accepted but not stored.
            EXPECT_EQ(t.Row(1).ipAddress, c.input.destination == "Ethernet" ? c.input.ipAddress : "") << c.what;
        }
    }
}

TEST(RouteDialog, AddInsertsAtALowerSlotAndEditReplaces) {
    RouteTable t;
    for (int s = 1; s <= 3; ++s) t.Put(s, Routed(std::to_string(s)));
    // Slot 1 is taken, so the three routes move down by one before the new one is written.
    ASSERT_TRUE(PerformRoute(t, RouteMode::Add, {"1", "Channel B", "7", "8", "Ethernet", "10.0.0.9"}));
    EXPECT_EQ(Lows(t), (std::vector<std::string>{"7", "1", "2", "3"}));
    // An edit overwrites the row in place: "1" in slot 2 becomes "4" and the other rows stay where
    // they are.
    ASSERT_TRUE(PerformRoute(t, RouteMode::Edit, {"2", "Ethernet", "4", "4", "Channel A", "10.0.0.9"}));
    EXPECT_EQ(Lows(t), (std::vector<std::string>{"7", "4", "2", "3"}));
    EXPECT_EQ(t.Row(2).source, "Ethernet");
    // Ethernet is the source here and not the destination, so the address that was entered is not
    // kept.
    EXPECT_EQ(t.Row(2).ipAddress, "");
    // Four routes exist, so there is no slot 5 to edit.
    EXPECT_FALSE(PerformRoute(t, RouteMode::Edit, {"5", "Channel A", "4", "4", "Channel A", ""}));
    // Fills the table up to its twentieth and last row.
    for (int s = 5; s <= 20; ++s) t.Put(s, Routed("0"));
    // Slot 20 exists, but inserting there would push the last route out of the table, so a full
    // table refuses the add.
    EXPECT_FALSE(PerformRoute(t, RouteMode::Add, {"20", "Channel A", "4", "4", "Channel A", ""}));
}

TEST(RouteTableEdit, ShowingUploadedRoutesOverALongerTableLeavesExactlyThose) {
    RouteTable t;
    // Five older rows, two more than the record will hold, so rows 4 and 5 have to disappear.
    for (int s = 1; s <= 5; ++s) t.Put(s, Routed("0"));
    auto& r = RmHubConfig();
    r = NewRmHubConfig(kRmHubAsciiVariant);
    r.routeCount = 3;
    r.route[1] = {3, 255, 1, 2, 5, 0, "10.0.0.9"};
    // The record has an address here although the destination port is 255, Channel A. The row must
    // show none.
    r.route[2] = {0, 254, 3, 4, 0, 255, "10.0.0.8"};
    r.route[3] = {4, 0, 5, 6, 0, 254, ""};
    t.ShowRoutes();
    EXPECT_EQ(t.Count(), 3);
    EXPECT_EQ(t.Row(1).source, "Channel A");
    EXPECT_EQ(t.Row(1).ipAddress, "10.0.0.9");
    EXPECT_EQ(t.Row(2).destination, "Channel A");
    EXPECT_EQ(t.Row(2).ipAddress, "");
    EXPECT_EQ(t.Row(3).source, "Ethernet");
}

// Mapping table.

class MapTableEditTest : public ::testing::Test {
protected:
    // The record is shared by all tests, so each one starts from a new one. The loops below also
    // call this by hand, together with a new table, because rows and records have to be reset as a
    // pair.
    void SetUp() override { RmHubConfig() = NewRmHubConfig(kRmHubModbusVariant); }
    // Adds a row whose low address is `low` at `slot`.
    bool Add(int slot, int low) {
        // The order is slot, low, high, reference, start, file, word, data points, function and
        // data type. Only the slot and the low address vary, so the low address identifies the
        // entry.
        MapInput in{std::to_string(slot), std::to_string(low), "9", "4X", "1", "7", "0", "10", "Typed R/W", "Integer"};
        return PerformMap(table, MapMode::Add, in);
    }
    // The low addresses of the records 1 to mapCount and of the rows in use.
    std::vector<int32_t> RecordLows() const {
        std::vector<int32_t> lows;
        for (int s = 1; s <= RmHubConfig().mapCount; ++s) lows.push_back(RmHubConfig().map[s].lowAddress);
        return lows;
    }
    std::vector<int32_t> RowLows() const {
        std::vector<int32_t> lows;
        for (int s = 1; s <= table.Count(); ++s) {
            // The range reads like "2 - 9", and stoi stops at the first character that is not part
            // of the number, which leaves the low address.
            lows.push_back(std::stoi(table.Row(s).addressRange));
            EXPECT_EQ(table.Row(s).slot, std::to_string(s));
        }
        return lows;
    }
    // Holds only the rows shown. The entries themselves are in the shared record, and each
    // operation has to change both in the same way.
    MapTable table;
};

TEST_F(MapTableEditTest, RowsAndRecordsMoveTogether) {
    struct Case {
        const char* what;
        MapMode mode;
        int slot;
        std::vector<int32_t> lows;
    };
    // The same moves as for the routes, but checked in the rows and in the record, since a shift
    // in only one of them would make a row show another entry's data.
    const std::vector<Case> cases = {
        {"insert at 2 of 3", MapMode::Add, 2, {1, 9, 2, 3}},
        {"insert at the end", MapMode::Add, 4, {1, 2, 3, 9}},
        {"delete 1 of 3", MapMode::Delete, 1, {2, 3}},
        {"delete the last", MapMode::Delete, 3, {1, 2}},
    };
    for (const Case& c : cases) {
        SetUp();
        table = MapTable();
        for (int s = 1; s <= 3; ++s) ASSERT_TRUE(Add(s, s));
        if (c.mode == MapMode::Add) {
            ASSERT_TRUE(Add(c.slot, 9)) << c.what;
        } else {
            // A delete reads only the slot; the other fields may stay empty.
            MapInput del;
            del.slot = std::to_string(c.slot);
            ASSERT_TRUE(PerformMap(table, MapMode::Delete, del)) << c.what;
            // After one of three entries is deleted, the third slot is beyond the count and must
            // not keep a copy of the entry that moved up.
            EXPECT_EQ(RmHubConfig().map[3].lowAddress, 0) << c.what << ": the last record cleared";
            EXPECT_EQ(table.Row(3).addressRange, "") << c.what;
        }
        EXPECT_EQ(RecordLows(), c.lows) << c.what;
        EXPECT_EQ(RowLows(), c.lows) << c.what;
        EXPECT_EQ(RmHubConfig().mapCount, static_cast<int32_t>(c.lows.size())) << c.what;
    }
}

TEST_F(MapTableEditTest, ListTextsStoreTheirCodesAndRowsShowThem) {
    struct Case {
        const char* reference;
        const char* function;
        const char* dataType;
        int32_t referenceCode, functionCode, typeCode;
        const char* start;  // the row's start with start 100
        const char* functionText;
        const char* typeText;
    };
    // The start is entered as 100, so reference 1X shows 10000 + 100 = 10100. The last case uses
    // texts that are in none of the lists: the entry is accepted and stores 0 for each. Its
    // function and type cells stay empty, though a 0 chosen from the list shows "ProtTypedRW" and
    // "Int".
    const std::vector<Case> cases = {
        {"0X", "Prot Typed R/W", "Integer", 0, 0, 0, "100", "ProtTypedRW", "Int"},
        {"1X", "Typed R/W", "Binary", 1, 1, 1, "10100", "TypedRW", "Bin"},
        {"3X", "Word Range R/W", "Floating Pt", 3, 2, 3, "30100", "WordRangeRW", "Float"},
        {"4X", "Typed R/W", "Integer", 4, 1, 0, "40100", "TypedRW", "Int"},
        {"5X", "typed r/w", "Real", 0, 0, 0, "100", "", ""},
    };
    for (const Case& c : cases) {
        SetUp();
        table = MapTable();
        ASSERT_TRUE(PerformMap(table, MapMode::Add,
                               {"1", "1", "5", c.reference, "100", "7", "0", "10", c.function, c.dataType}));
        const MapEntry& m = RmHubConfig().map[1];
        EXPECT_EQ(m.modbusReference, c.referenceCode) << c.reference;
        // The dialog counts the start from 1 and the record from 0, so 100 is stored as 99.
        EXPECT_EQ(m.modbusStart, 99) << c.reference;
        EXPECT_EQ(m.abFunction, c.functionCode) << c.function;
        EXPECT_EQ(m.dataType, c.typeCode) << c.dataType;
        const auto& row = table.Row(1);
        EXPECT_EQ(row.slot, "1");
        EXPECT_EQ(row.addressRange, "1 - 5");
        EXPECT_EQ(row.modbusStart, c.start) << c.reference;
        EXPECT_EQ(row.dataFile, "7:0");
        EXPECT_EQ(row.dataPoints, "10");
        EXPECT_EQ(row.function, c.functionText) << c.function;
        EXPECT_EQ(row.dataType, c.typeText) << c.dataType;
    }
}

TEST_F(MapTableEditTest, InvalidNumbersRefuseTheWholeEntry) {
    // Each number is at an end of its range, so this entry also proves that the limits themselves
    // are accepted.
    const MapInput good{"1", "0", "255", "4X", "1", "32767", "0", "32767", "Typed R/W", "Integer"};
    ASSERT_TRUE(PerformMap(table, MapMode::Add, good));
    EXPECT_EQ(table.Row(1).modbusStart, "40001");
    EXPECT_EQ(RmHubConfig().map[1].modbusStart, 0);
    // The list is built by a lambda that is called at once, which lets it be const.
    const std::vector<std::pair<const char*, MapInput>> refused = [&] {
        std::vector<std::pair<const char*, MapInput>> cases;
        auto add = [&](const char* what, auto change) {
            MapInput in = good;
            // Slot 1 is taken by the good entry and 2 is the next one offered, so a refusal comes
            // from the changed field and not from the slot.
            in.slot = "2";
            change(in);
            cases.emplace_back(what, in);
        };
        add("empty data points", [](MapInput& i) { i.dataPoints.clear(); });
        add("low 256", [](MapInput& i) { i.lowAddress = "256"; });
        add("high -1", [](MapInput& i) { i.highAddress = "-1"; });
        add("low not a number", [](MapInput& i) { i.lowAddress = "1a"; });
        // The start runs from 1 to 32768, one higher than the other fields at both ends, because 1
        // is taken off before it is stored.
        add("start 0", [](MapInput& i) { i.modbusStart = "0"; });
        add("start 32769", [](MapInput& i) { i.modbusStart = "32769"; });
        add("start empty", [](MapInput& i) { i.modbusStart.clear(); });
        add("file -1", [](MapInput& i) { i.abFile = "-1"; });
        add("word 32768", [](MapInput& i) { i.abWord = "32768"; });
        add("data points -5", [](MapInput& i) { i.dataPoints = "-5"; });
        add("slot not offered", [](MapInput& i) { i.slot = "3"; });
        return cases;
    }();
    // Kept to show that a refused entry also leaves the existing one alone.
    const MapEntry before = RmHubConfig().map[1];
    for (const auto& [what, input] : refused) {
        EXPECT_FALSE(PerformMap(table, MapMode::Add, input)) << what;
        // No refused entry may change the count. It also keeps slot 2 on offer for the next case.
        EXPECT_EQ(RmHubConfig().mapCount, 1) << what;
        EXPECT_EQ(table.Count(), 1) << what;
        EXPECT_EQ(RmHubConfig().map[1].abFile, before.abFile) << what;
        EXPECT_EQ(RmHubConfig().map[2].lowAddress, 0) << what;
    }
    MapInput highest = good;
    highest.slot = "2";
    highest.modbusStart = "32768";
    EXPECT_TRUE(PerformMap(table, MapMode::Add, highest));
    // 32768 - 1 = 32767, the highest value the record takes for a start.
    EXPECT_EQ(RmHubConfig().map[2].modbusStart, 32767);
}

TEST_F(MapTableEditTest, EditRefillsFromTheStoredEntrySoAHighStartSurvives) {
    ASSERT_TRUE(PerformMap(table, MapMode::Add, {"1", "2", "3", "4X", "10000", "7", "1", "5", "Typed R/W", "Binary"}));
    // 40000 + 10000 = 50000, which looks like a 5X reference. The reference and the start can no
    // longer be told apart from the row's text.
    EXPECT_EQ(table.Row(1).modbusStart, "50000");
    // The dialog is therefore filled from the record, where reference 4 and start 9999 are
    // separate, and adds the 1 back to give 10000.
    const MapInput fields = MapFields(1);
    EXPECT_EQ(fields.modbusReference, "4X");
    EXPECT_EQ(fields.modbusStart, "10000");
    EXPECT_EQ(fields.lowAddress, "2");
    EXPECT_EQ(fields.highAddress, "3");
    EXPECT_EQ(fields.abFile, "7");
    EXPECT_EQ(fields.abWord, "1");
    EXPECT_EQ(fields.dataPoints, "5");
    EXPECT_EQ(fields.abFunction, "Typed R/W");
    EXPECT_EQ(fields.dataType, "Binary");
    MapInput edited = fields;
    edited.dataPoints = "6";
    ASSERT_TRUE(PerformMap(table, MapMode::Edit, edited));
    EXPECT_EQ(RmHubConfig().map[1].modbusReference, 4);
    // The start went out as 10000 and came back as 9999, so opening and saving an entry does not
    // move it.
    EXPECT_EQ(RmHubConfig().map[1].modbusStart, 9999);
    EXPECT_EQ(RmHubConfig().map[1].dataPoints, 6);
    EXPECT_EQ(RmHubConfig().mapCount, 1);
    // A stored code no item shows gives no list text; the row shows offset 0.
    RmHubConfig().map[1].modbusReference = 2;
    RmHubConfig().map[1].abFunction = 7;
    // The record was changed directly, which does not touch the rows, so they have to be made
    // again from it.
    table.ShowMaps();
    // No reference item has code 2, so nothing is added for it and only 9999 + 1 remains.
    EXPECT_EQ(table.Row(1).modbusStart, "10000");
    EXPECT_EQ(table.Row(1).function, "");
    EXPECT_EQ(MapFields(1).modbusReference, "");
    EXPECT_EQ(MapFields(1).abFunction, "");
}

TEST_F(MapTableEditTest, ClearEmptiesRowsAndRecordsAndSlotsFollowTheCount) {
    for (int s = 1; s <= 3; ++s) ASSERT_TRUE(Add(s, s));
    EXPECT_EQ(MapSlots(table, MapMode::Add).items.size(), 4u);
    EXPECT_EQ(MapSlots(table, MapMode::Add).selected, 3);
    // Unlike the route dialog, the mapping dialog starts a delete with the first slot selected.
    EXPECT_EQ(MapSlots(table, MapMode::Delete).selected, 0);
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(RmHubConfig().mapCount, 0);
    // With the count at 0 these entries are out of use, yet they must be cleared too and not just
    // hidden by the count.
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(RmHubConfig().map[s].lowAddress, 0);
    EXPECT_EQ(MapSlots(table, MapMode::Add).items, std::vector<std::string>{"1"});
    // The captions are C strings, so STREQ is needed to compare their text and not their
    // addresses.
    EXPECT_STREQ(MapDialogCaptions(MapMode::Add).title, "Enter New Allen-Bradley/Modbus Map");
    EXPECT_STREQ(MapDialogCaptions(MapMode::Edit).button, "Edit Map");
    EXPECT_STREQ(MapDialogCaptions(MapMode::Delete).title, "Delete an Allen-Bradley/Modbus Map");
}

}  // namespace
}  // namespace zorvex
