#pragma once
// The TKCARD's DF1 page, Df1ComFrame, built from the rows of its map's
// settings table: the DF1 channel's speed, parity, data bits and stop bits
// (word 9, a serial channel word) and its protocol lists error checking,
// duplicate messages and embedded responses (word 12 high). Each choice goes
// into the image at once by its row's coding.
#include "models/wizard/SettingBindings.h"
#include "models/wizard/WizardPage.h"

namespace zorvex {

class Df1Page : public WizardPage {
    Q_OBJECT
public:
    Df1Page();

    // Shows the image's DF1 settings; a speed code outside 3-12 shows no
    // selection and stays in the image until the user chooses a speed.
    void ShowImage();

private:
    SettingBindings bindings_;
};

}  // namespace zorvex
