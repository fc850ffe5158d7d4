#pragma once
// The TKCARD's screens as the GUI program enters them
// (models/wizard/ModelScreens.h, RegisterWizards): its wizard, and its button
// on the product menu with their faces.
#include "models/wizard/ModelScreens.h"

namespace zorvex::TkcardScreens {

ModelScreens Screens();

}  // namespace zorvex::TkcardScreens
