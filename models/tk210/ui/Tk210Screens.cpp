#include "models/tk210/ui/Tk210Screens.h"

#include "models/tk210/ui/Configuration_TK210.h"

namespace zorvex::Tk210Screens {

// Its button's face: number 137, a gateway beside the label.
constexpr Faces::FaceLook kFace{Faces::ButtonFace{137}, "TK210", 162, 35, Faces::FacePicture::Gateway};

ModelScreens Screens() { return {"Configuration_TK210", OpenWizard<Configuration_TK210>, {{"TK210Cmd", kFace, 4320}}}; }

}  // namespace zorvex::Tk210Screens
