#pragma once
// The product catalogue: for each product button of the product menu, the
// values a choice writes into the application state. The values themselves
// are the model's facts (app/state/ModelFacts.h), and the buttons follow
// from the registered models: a model's button is its name without the
// dash and "Cmd" ("TK210Cmd", "RMHUBCmd"), a variant's is its facts'.
#include <deque>
#include <string>
#include <vector>

namespace zorvex {

struct CatalogueEntry {
    std::string button;     // objectName of the product button
    std::string modelName;  // the model whose facts the button applies
    // Empty for a product button, which writes ModelName, LinkSpeedText,
    // LedPatternText and the model's BlockList (when it has one). A sub-model
    // button writes only SubModelName and the variant's BlockList: ModelName
    // is left as it was.
    std::string variant;
    bool opensProductMenu = true;  // RMHUBCmd switches the menu to its models view instead
};

// The buttons of every registered model, in the order the models were
// registered: the model's own, then its variants'. An entry stays where it
// is for as long as the program runs.
const std::deque<CatalogueEntry>& ProductCatalogue();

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
