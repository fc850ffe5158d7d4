#include "models/tkcard/ui/TkcardScreens.h"

#include "models/tkcard/ui/Configuration_TKCARD.h"

namespace zorvex::TkcardScreens {

// Its button's face: number 135, a card beside the label.
constexpr Faces::FaceLook kFace{Faces::ButtonFace{135}, "TKCARD", 162, 35, Faces::FacePicture::Card};

ModelScreens Screens() {
    return {"Configuration_TKCARD", OpenWizard<Configuration_TKCARD>, {{"TKCARDCmd", kFace, 4920}}};
}

}  // namespace zorvex::TkcardScreens
