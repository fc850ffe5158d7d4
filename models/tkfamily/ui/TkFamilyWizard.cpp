/*
 * Ties the settings rows and the mapping page together for the TK wizards. AddMappingPage has to
 * run before SetTabOrder and Parameter_Setup_TK, which use mappingPage_ without a null check.
 */
#include "models/tkfamily/ui/TkFamilyWizard.h"

#include "models/tkfamily/TkFamilyMap.h"
#include "models/tkfamily/ui/MappingPage.h"

namespace zorvex {

TkFamilyWizard::TkFamilyWizard(const WizardDesign& design, const SettingsTable& table, int16_t mappingPage,
                               QWidget* parent)
    : WizardFrame(design, parent), bindings_(table), mappingPageNumber_(mappingPage) {}

void TkFamilyWizard::AddMappingPage(std::function<bool()> isMaster, std::function<bool()> mayLeave) {
    mappingPage_ = new MappingPage(kPageWidth, kPageHeight);
    // The predicate is negated because the frame asks whether to use the page, not whether to pass
    // over it.
    AddPage(mappingPage_, {[isMaster = std::move(isMaster)] { return !isMaster(); }, std::move(mayLeave), nullptr});
}

void TkFamilyWizard::SetTabOrder(std::vector<QWidget*> pageControls) {
    mappingPage_->AppendTabOrder(pageControls);
    SetPagesTabOrder(pageControls);
}

void TkFamilyWizard::Parameter_Setup_TK() {
    // Decoded first, as bindings_.Show() can change words the mapping shares.
    const TkFamilyMap::MappingDisplay mapping = TkFamilyMap::DecodeMapping();
    bindings_.Show();
    mappingPage_->ShowImage(mapping);
}

void TkFamilyWizard::PageShown(int16_t page) {
    if (page == mappingPageNumber_) mappingPage_->ShowFrame(0);
}

}  // namespace zorvex
