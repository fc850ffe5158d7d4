/*
 * Maps a product button to the state values its choice sets. The button's name finds an entry in a
 * fixed table, the entry names a model and perhaps a variant, and their facts are copied into
 * AppState. The RM-HUB's values are split over two entries, one for the model and one for the
 * variant.
 */
#include "app/state/ProductCatalogue.h"

#include "Version.h"
#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"

namespace zorvex {

const std::vector<CatalogueEntry>& ProductCatalogue() {
    static const std::vector<CatalogueEntry> entries = {
        {"TK210Cmd", "TK210", "", true},
        {"TK230Cmd", "TK230", "", true},
        {"TKCARDCmd", "TKCARD", "", true},
        {"RM350Cmd", "RM350", "", true},
        {"RMHUBCmd", "RM-HUB", "", false},
        {"ABEthAsciiDf1ModelCmd", "RM-HUB", "AB Ethernet, ASCII, DF1", true},
        {"ABEthModbusModelCmd", "RM-HUB", "AB Ethernet, Modbus", true},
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
        // The break goes before each line but the first, so an empty list gives an empty text.
        if (i) text += "\r\n";
        text += lines[i];
    }
    return text;
}

void ApplyCatalogueEntry(const CatalogueEntry& entry) {
    const ModelFacts* facts = FindModelFacts(entry.modelName);
    if (!facts) return;
    auto& s = AppState();
    if (!entry.variant.empty()) {
        const VariantFacts* variant = FindVariant(*facts, entry.variant);
        // Like the unknown model above, an unknown variant returns before the first write, so
        // AppState stays unchanged.
        if (!variant) return;
        s.SubModelName = variant->name;
        s.BlockList = variant->blockList;
        return;
    }
    s.ModelName = facts->modelName;
    s.LinkSpeedText = facts->linkSpeedText;
    s.LedPatternText = JoinLedLines(facts->ledLines);
    // Only the RM350 has a list of its own; for the others the earlier BlockList stays, and the
    // RM-HUB's comes from its variant entry.
    if (!facts->blockList.empty()) s.BlockList = facts->blockList;
}

std::string VersionNumberText() {
    return std::to_string(ZORVEX_VERSION_MAJOR) + "." + std::to_string(ZORVEX_VERSION_MINOR) + "." +
           std::to_string(ZORVEX_VERSION_PATCH);
}

std::string VersionText() { return "Version  " + VersionNumberText(); }

}  // namespace zorvex
