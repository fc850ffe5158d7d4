#pragma once
// The screens of each model in the GUI program: the configuration wizard
// (by its screen name, the model facts' wizardScreen) and the buttons that
// choose the model on the product menu, with their faces and places. Each
// model's ui/ folder gives its own (<Model>Screens::Screens()); the GUI
// program's start enters every model's once (RegisterWizards,
// models/registry/ui), beside its driver; nothing enters itself.
#include <string>
#include <vector>

#include "models/wizard/OneInstance.h"
#include "resources/Faces.h"

class QWidget;

namespace zorvex {

class WizardFrame;

// Opens the wizard on top of the device main menu (once: an open one is
// raised) and returns it.
using WizardOpener = WizardFrame* (*)(QWidget* productMenu);

// The opener of a wizard class.
template <typename Screen>
WizardFrame* OpenWizard(QWidget* productMenu) {
    return ShowOneInstance<Screen>(productMenu);
}

// A button of the product menu: the catalogue's button (its objectName),
// its face (its number, label, size and picture) and its place from the top
// (twips: the products stand 600 apart from 2520, the RM-HUB's variants in
// their own view).
struct ProductButtonLook {
    std::string button;
    Faces::FaceLook face;
    int topTwips;
};

struct ModelScreens {
    std::string wizardScreen;
    WizardOpener open;
    // The model's own button, then those of its variants (their models view).
    std::vector<ProductButtonLook> buttons;
};

// Enters a model's screens and its buttons' faces (Faces::RegisterFace);
// those already entered under the same wizard screen name are replaced.
void RegisterModelScreens(ModelScreens screens);
// The opener of the wizard named `screenName`; nullptr when none is entered.
WizardOpener FindWizardOpener(const std::string& screenName);
// The product menu's buttons of every entered model, in the order the models
// were entered.
std::vector<ProductButtonLook> ProductButtonLooks();

}  // namespace zorvex
