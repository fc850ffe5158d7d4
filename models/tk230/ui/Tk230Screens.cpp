#include "models/tk230/ui/Tk230Screens.h"

#include "models/tk230/ui/Configuration_TK230.h"

namespace zorvex::Tk230Screens {

// Its button's face: number 131, a gateway beside the label.
constexpr Faces::FaceLook kFace{Faces::ButtonFace{131}, "TK230", 162, 35, Faces::FacePicture::Gateway};

ModelScreens Screens() { return {"Configuration_TK230", OpenWizard<Configuration_TK230>, {{"TK230Cmd", kFace, 3720}}}; }

}  // namespace zorvex::Tk230Screens
