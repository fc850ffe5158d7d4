#include "app/state/ProductCatalogue.h"

#include "Version.h"
#include "app/state/AppState.h"

namespace zorvex {

namespace {
const std::vector<std::string> kTkLeds = {"     CHA:  Red", "     CHB:  Green", "     CHC:  Red", "     Power:  Green"};
}

const std::vector<CatalogueEntry>& ProductCatalogue() {
    static const std::vector<CatalogueEntry> entries = {
        {"TK210Cmd", "TK210", "", "9600", kTkLeds, {}, true},
        {"TK230Cmd", "TK230", "", "19200", kTkLeds, {}, true},
        {"TKCARDCmd",
         "TKCARD",
         "",
         "19200",
         {"     Status:  Red", "     Net:      Off", "     Bus:      Green"},
         {},
         true},
        {"RM350Cmd",
         "RM350",
         "",
         "19200",
         {"     Net Status:  Off", "     DH Network:  Off", "     Mod Status:  Flashing Green"},
         {1, 3},
         true},
        {"RMHUBCmd",
         "RM-HUB",
         "",
         "19200",
         {"     CHA:  Off", "     CHB:  Off", "     Diagnostic:  Flashing Green", "     Power:  Green"},
         {},
         false},
        {"ABEthAsciiDf1ModelCmd",
         "",
         "AB Ethernet, ASCII, DF1",
         "",
         {},
         {12, 1, 2, 3, 4, 5, 10, 50, 51, 100, 101, 102, 103},
         true},
        {"ABEthModbusModelCmd",
         "",
         "AB Ethernet, Modbus",
         "",
         {},
         {25, 1, 2, 3, 4, 20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43},
         true},
    };
    return entries;
}

const CatalogueEntry* FindCatalogueEntry(const std::string& button) {
    for (const auto& entry : ProductCatalogue())
        if (entry.button == button) return &entry;
    return nullptr;
}

std::string JoinLedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\r\n";
        text += lines[i];
    }
    return text;
}

void ApplyCatalogueEntry(const CatalogueEntry& entry) {
    auto& s = AppState();
    if (!entry.modelName.empty()) s.ModelName = entry.modelName;
    if (!entry.subModelName.empty()) s.SubModelName = entry.subModelName;
    if (!entry.linkSpeedText.empty()) s.LinkSpeedText = entry.linkSpeedText;
    if (!entry.ledLines.empty()) s.LedPatternText = JoinLedLines(entry.ledLines);
    if (!entry.blockList.empty()) s.BlockList = entry.blockList;
}

std::string VersionNumberText() {
    return std::to_string(ZORVEX_VERSION_MAJOR) + "." + std::to_string(ZORVEX_VERSION_MINOR) + "." +
           std::to_string(ZORVEX_VERSION_PATCH);
}

std::string VersionText() { return "Version  " + VersionNumberText(); }

}  // namespace zorvex
