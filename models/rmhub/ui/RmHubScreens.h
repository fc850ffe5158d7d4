#pragma once
// The RM-HUB's screens as the GUI program enters them
// (models/wizard/ModelScreens.h, RegisterWizards): its wizard, and its button
// on the product menu and those of its two variants (the menu's models view)
// with their faces.
#include "models/wizard/ModelScreens.h"

namespace zorvex::RmHubScreens {

ModelScreens Screens();

}  // namespace zorvex::RmHubScreens
