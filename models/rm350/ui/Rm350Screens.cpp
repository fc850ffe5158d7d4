#include "models/rm350/ui/Rm350Screens.h"

#include "models/rm350/ui/Configuration_RM350.h"

namespace zorvex::Rm350Screens {

// Its button's face: number 133, a gateway beside the label.
constexpr Faces::FaceLook kFace{Faces::ButtonFace{133}, "RM350", 162, 35, Faces::FacePicture::Gateway};

ModelScreens Screens() { return {"Configuration_RM350", OpenWizard<Configuration_RM350>, {{"RM350Cmd", kFace, 2520}}}; }

}  // namespace zorvex::Rm350Screens
