#include "models/rmhub/ui/RmHubScreens.h"

#include "models/rmhub/ui/Configuration_RMHUB.h"

namespace zorvex::RmHubScreens {

// The buttons' faces: the product's (number 107, a gateway beside the
// label), its variants' (139 and 141, the label alone).
constexpr Faces::FaceLook kFace{Faces::ButtonFace{107}, "RM-HUB", 162, 35, Faces::FacePicture::Gateway};
constexpr Faces::FaceLook kAsciiDf1Face{Faces::ButtonFace{139}, "AB Ethernet, ASCII, DF1", 162, 35,
                                        Faces::FacePicture::None};
constexpr Faces::FaceLook kModbusFace{Faces::ButtonFace{141}, "AB Ethernet, Modbus", 162, 35, Faces::FacePicture::None};

ModelScreens Screens() {
    return {"Configuration_RMHUB",
            OpenWizard<Configuration_RMHUB>,
            {{"RMHUBCmd", kFace, 3120},
             {"ABEthAsciiDf1ModelCmd", kAsciiDf1Face, 2520},
             {"ABEthModbusModelCmd", kModbusFace, 3120}}};
}

}  // namespace zorvex::RmHubScreens
