/*
 * Keeps the models' screens in one shared registry, keyed by wizardScreen, for finding a wizard's
 * opener and listing the product menu's buttons.
 */
#include "models/wizard/ModelScreens.h"

#include "app/state/Registry.h"

namespace zorvex {

using Registered = Registry<ModelScreens, &ModelScreens::wizardScreen>;

void RegisterModelScreens(ModelScreens screens) {
    // The faces are registered first, because the move below may leave `screens.buttons` empty.
    for (const ProductButtonLook& button : screens.buttons) Faces::RegisterFace(button.face);
    Registered::Instance().Add(std::move(screens));
}

WizardOpener FindWizardOpener(const std::string& screenName) {
    const ModelScreens* screens = Registered::Instance().Find(screenName);
    return screens ? screens->open : nullptr;
}

// Returns copies, so the caller's list does not follow later registrations.
std::vector<ProductButtonLook> ProductButtonLooks() {
    std::vector<ProductButtonLook> looks;
    for (const ModelScreens& screens : Registered::Instance().Entries())
        looks.insert(looks.end(), screens.buttons.begin(), screens.buttons.end());
    return looks;
}

}  // namespace zorvex
