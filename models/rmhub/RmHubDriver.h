#pragma once
// The RM-HUB driver (models/driver/ModelDriver.h): its opening defaults,
// its settings as the pages show them, its .cfg body, its Finish checks and
// its transfers, over its map. Plain code. The wizard's Finish calls
// BuildFromPages with what its pages hold; the driver's own finish calls it
// with the record as the pages would show it.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/driver/ModelDriver.h"
#include "models/rmhub/RmHubSettings.h"
#include "models/rmhub/RmHubTables.h"

namespace zorvex::RmHubDriver {

ModelDriver Driver();

// The opening defaults: the item each list selects and the text each box
// shows in a new wizard, in the order it sets them (RmHubSettings::Defaults).
const SettingDefaults& Defaults(const std::string& variant);

// What Finish takes from the pages.
struct PageInputs {
    // "AB Ethernet, ASCII, DF1": the routing rows in use and the EtherNet/IP
    // rows as the pages hold them; `showClients` (when set) shows the
    // EtherNet/IP rows as collected.
    std::vector<RmHubTables::RouteRow> routes;
    std::array<RmHubTables::EipRow, 2> clients{};
    std::function<void(const std::array<RmHubTables::EipRow, 2>&)> showClients;
    // "AB Ethernet, Modbus": the node IP rows to check and collect, where
    // they are not collected when their page is left.
    std::optional<std::vector<RmHubTables::NodeIpRow>> nodeIps;
    // The boxes' texts, read once the tables are collected.
    std::function<RmHubSettings::FieldTexts()> texts;
};

// Finish's refusals and build: the default gateway, the node IP rows (when
// given), the routes and EtherNet/IP rows collected and the conversion
// flags they give, then the boxes stored and the blocks built. False after
// telling the user (through the message seam), with no block built.
bool BuildFromPages(const std::string& variant, const PageInputs& pages);

}  // namespace zorvex::RmHubDriver
