#pragma once
// The TK210's screens as the GUI program enters them
// (models/wizard/ModelScreens.h, RegisterWizards): its wizard, and its button
// on the product menu with their faces.
#include "models/wizard/ModelScreens.h"

namespace zorvex::Tk210Screens {

ModelScreens Screens();

}  // namespace zorvex::Tk210Screens
