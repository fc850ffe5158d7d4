#include "models/wizard/ModelScreens.h"

#include "app/state/Registry.h"

namespace zorvex {

namespace {
Registry<ModelScreens, &ModelScreens::wizardScreen>& Registered() {
    static Registry<ModelScreens, &ModelScreens::wizardScreen> screens;
    return screens;
}
}  // namespace

void RegisterModelScreens(ModelScreens screens) { Registered().Add(std::move(screens)); }

WizardOpener FindWizardOpener(const std::string& screenName) {
    const ModelScreens* screens = Registered().Find(screenName);
    return screens ? screens->open : nullptr;
}

std::vector<ProductButtonLook> ProductButtonLooks() {
    std::vector<ProductButtonLook> looks;
    for (const ModelScreens& screens : Registered().Entries())
        looks.insert(looks.end(), screens.buttons.begin(), screens.buttons.end());
    return looks;
}

}  // namespace zorvex
