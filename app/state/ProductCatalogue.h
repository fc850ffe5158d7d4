#pragma once
// The product catalogue: for each product button of the product menu, the
// values a choice writes into the application state.
#include <string>
#include <vector>

namespace zorvex {

struct CatalogueEntry {
    std::string button;                 // objectName of the product button
    std::string modelName;              // empty: left as it was (sub-model buttons)
    std::string subModelName;           // empty: left as it was
    std::string linkSpeedText;          // empty: left as it was
    std::vector<std::string> ledLines;  // empty: left as it was
    std::vector<int16_t> blockList;     // empty: left as it was; else [count, blocks...]
    bool opensProductMenu = true;       // RMHUBCmd switches the menu to its models view instead
};

// All seven buttons, in the order of the table.
const std::vector<CatalogueEntry>& ProductCatalogue();

// The entry of a button by objectName; nullptr when there is none.
const CatalogueEntry* FindCatalogueEntry(const std::string& button);

// Writes an entry's values into AppState (what a product button does).
void ApplyCatalogueEntry(const CatalogueEntry& entry);

// LED lines joined with CR LF, no line break after the last.
std::string JoinLedLines(const std::vector<std::string>& lines);

// "Version  1.8.11": the version text of the splash, menu and About screens.
std::string VersionText();
// "1.8.11"
std::string VersionNumberText();

}  // namespace zorvex
