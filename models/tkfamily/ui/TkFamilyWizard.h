#pragma once
// TkFamilyWizard: what the TK210's and TK230's wizards share on the wizard
// frame: the bindings over the model's settings table and the address
// mapping page (40 slots on three sub-pages), added after the model's own
// pages: Next and Back pass over it when the gateway is a master, its
// check before Next leaves it is the model's, and its first sub-page shows
// whenever the page is shown.
// Parameter_Setup_TK decodes every setting before any control is set (the
// handlers write the shown values back into shared words), then shows the
// rows and the mapping slots.
#include <functional>
#include <vector>

#include "models/wizard/SettingBindings.h"
#include "models/wizard/WizardFrame.h"

namespace zorvex {

class MappingPage;

class TkFamilyWizard : public WizardFrame {
    Q_OBJECT
public:
    void Parameter_Setup_TK() override;

protected:
    TkFamilyWizard(const WizardDesign& design, const SettingsTable& table, int16_t mappingPage,
                   QWidget* parent = nullptr);

    // Adds the mapping page: `isMaster` passes over it, `mayLeave` is its
    // check before Next leaves it.
    void AddMappingPage(std::function<bool()> isMaster, std::function<bool()> mayLeave);
    // The tab order: the open-file check box, `pageControls`, the mapping
    // page's, the apply options.
    void SetTabOrder(std::vector<QWidget*> pageControls);
    void PageShown(int16_t page) override;

    SettingBindings bindings_;
    MappingPage* mappingPage_ = nullptr;

private:
    int16_t mappingPageNumber_;
};

}  // namespace zorvex
