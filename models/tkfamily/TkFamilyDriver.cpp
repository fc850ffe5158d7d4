/*
 * Supplies the driver steps that the TK family models have in common, working on the parameter
 * image through TkFamilyMap. Shown turns the image into a list of named settings, the table's
 * first and the mapping slots' after them. Finish decodes the mapping into box texts and checks
 * them, then has Build write the model's fixed words and make the image text; a failed check ends
 * it before the build.
 */
#include "models/tkfamily/TkFamilyDriver.h"

#include "models/driver/DriverParts.h"
#include "models/tkfamily/TkFamilyMap.h"

namespace zorvex::TkFamilyDriver {

namespace {

// Slots count from 0 in the code and from 1 for the user, so slot 0 reads "Slot 1".
std::string SlotName(int slot) { return "Slot " + std::to_string(slot + 1); }

// Adds five settings per slot, four numbers and the floating-point box, which makes 200 for the 40
// slots. A field the decoding leaves without a value is listed with an empty text.
void AddMapping(DriverSettings& settings, int page) {
    using TkFamilyMap::MappingField;
    const TkFamilyMap::MappingDisplay mapping = TkFamilyMap::DecodeMapping();
    for (int slot = 0; slot < TkFamilyMap::kSlotCount; ++slot) {
        const TkFamilyMap::SlotDisplay& shown = mapping[static_cast<size_t>(slot)];
        for (int f = 0; f < TkFamilyMap::kMappingFieldCount; ++f) {
            const std::string caption = TkFamilyMap::MappingFieldName(static_cast<MappingField>(f));
            settings.push_back({page, SlotName(slot) + " " + caption, SlotName(slot) + " " + caption,
                                shown.fields[static_cast<size_t>(f)].value_or(std::string())});
        }
        const std::string floatName = SlotName(slot) + " " + TkFamilyMap::kFloatCaption;
        // Only a stored 1 is listed as checked; a stored 2, for example, is listed as unchecked.
        settings.push_back({page, floatName, floatName, shown.floatValue == 1 ? kChecked : kUnchecked});
    }
}

// The mapping page is passed over (and not checked) for a Master.
bool MappingPageShown() { return TkFamilyMap::DecodeDeviceType() != TkFamilyMap::kMaster; }

}  // namespace

ModelFacts Facts(const std::string& linkSpeed, const std::string& typeText, const std::string& wizardScreen) {
    // Every LED line begins with five spaces, and two follow each colon.
    ModelFacts facts = DriverParts::ImageModelFacts(
        linkSpeed, {"     CHA:  Red", "     CHB:  Green", "     CHC:  Red", "     Power:  Green"}, 224);
    facts.uploadHeaderBytes = 10;
    facts.downloadingDialog = true;
    facts.typeText = typeText;
    facts.wizardScreen = wizardScreen;
    return facts;
}

DriverSettings Shown(const SettingsTable& table, int mappingPage) {
    DriverSettings settings = DriverParts::TableSettings(table);
    AddMapping(settings, mappingPage);
    return settings;
}

bool MappingPasses(const BoxTexts& texts) {
    using TkFamilyMap::MappingField;
    std::vector<TkFamilyMap::SlotTexts> slots(TkFamilyMap::kSlotCount);
    for (int slot = 0; slot < TkFamilyMap::kSlotCount; ++slot)
        for (int f = 0; f < TkFamilyMap::kMappingFieldCount; ++f) {
            const auto box = texts.find(TkFamilyMap::MappingBoxName(slot, static_cast<MappingField>(f)));
            // A box absent from the texts leaves its field empty, and the check then treats it as
            // an empty box.
            if (box != texts.end()) slots[static_cast<size_t>(slot)][static_cast<size_t>(f)] = box->second;
        }
    const TkFamilyMap::MappingCheck result = TkFamilyMap::CheckMapping(slots);
    if (result == TkFamilyMap::MappingCheck::Passed) return true;
    DriverParts::Refuse(TkFamilyMap::MappingCheckMessage(result));
    return false;
}

BoxTexts MappingTexts() {
    using TkFamilyMap::MappingField;
    const TkFamilyMap::MappingDisplay mapping = TkFamilyMap::DecodeMapping();
    BoxTexts texts;
    for (int slot = 0; slot < TkFamilyMap::kSlotCount; ++slot)
        for (int f = 0; f < TkFamilyMap::kMappingFieldCount; ++f)
            texts[TkFamilyMap::MappingBoxName(slot, static_cast<MappingField>(f))] =
                mapping[static_cast<size_t>(slot)].fields[static_cast<size_t>(f)].value_or(std::string());
    return texts;
}

bool Build(void (*setFixedWords)()) {
    // The fixed words must be in the image before its text is made from it.
    setFixedWords();
    return TkFamilyMap::BuildImageText();
}

bool Finish(void (*setFixedWords)()) {
    // A Master skips the page check, but Build still refuses a mapping number that does not fit
    // its word.
    if (MappingPageShown() && !MappingPasses(MappingTexts())) return false;
    return Build(setFixedWords);
}

}  // namespace zorvex::TkFamilyDriver
