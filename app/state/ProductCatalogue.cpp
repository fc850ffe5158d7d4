/*
 * Derives the product menu's buttons from the registered model facts and writes a chosen button's
 * values into AppState. ApplyCatalogueEntry looks the facts up again by name, so it writes their
 * current values. A variant's entry leaves ModelName alone, so the entry of its model has to be
 * applied first.
 */
#include "app/state/ProductCatalogue.h"

#include "Version.h"
#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"

namespace zorvex {

namespace {

std::string ProductButton(const std::string& modelName) {
    std::string button;
    for (char c : modelName)
        if (c != '-') button += c;
    return button + "Cmd";
}

}  // namespace

// The entries of the models registered since the last call are added at the
// end; the entries already made stay where they are.
const std::deque<CatalogueEntry>& ProductCatalogue() {
    static std::deque<CatalogueEntry> entries;
    // Counts the models already turned into entries: after a call with 2 models, a third one adds
    // only its own. The deque may only grow at its end, because FindCatalogueEntry hands out
    // pointers into it.
    static size_t models = 0;
    const std::deque<ModelFacts>& table = ModelFactsTable();
    for (; models < table.size(); ++models) {
        const ModelFacts& facts = table[models];
        // A model with variants opens its models view, not the device menu.
        entries.push_back({ProductButton(facts.modelName), facts.modelName, "", facts.variants.empty()});
        for (const VariantFacts& variant : facts.variants)
            entries.push_back({variant.button, facts.modelName, variant.name, true});
    }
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
    const ModelFacts* facts = FindModelFacts(entry.modelName);
    // Each lookup comes before its branch's first write, so an entry without matching facts leaves
    // AppState unchanged.
    if (!facts) return;
    auto& s = AppState();
    if (!entry.variant.empty()) {
        const VariantFacts* variant = FindVariant(*facts, entry.variant);
        if (!variant) return;
        s.SubModelName = variant->name;
        s.BlockList = variant->blockList;
        return;
    }
    s.ModelName = facts->modelName;
    s.LinkSpeedText = facts->linkSpeedText;
    s.LedPatternText = JoinLedLines(facts->ledLines);
    // A model without a list of its own leaves the previous BlockList in place until a variant's
    // entry replaces it.
    if (!facts->blockList.empty()) s.BlockList = facts->blockList;
}

std::string VersionNumberText() {
    return std::to_string(ZORVEX_VERSION_MAJOR) + "." + std::to_string(ZORVEX_VERSION_MINOR) + "." +
           std::to_string(ZORVEX_VERSION_PATCH);
}

std::string VersionText() { return "Version  " + VersionNumberText(); }

}  // namespace zorvex
