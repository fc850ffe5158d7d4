#pragma once
// The TKCARD's DF1 page, Df1ComFrame, built from the rows of its map's
// settings table: the DF1 channel's speed, parity, data bits and stop bits
// (word 9, a serial channel word) and its protocol lists error checking,
// duplicate messages and embedded responses (word 12 high). Each choice goes
// into the image at once by its row's coding.
#include <vector>

#include "models/wizard/SettingBindings.h"
#include "models/wizard/WizardPage.h"

namespace zorvex {

class DropDownList;

class Df1Page : public WizardPage {
    Q_OBJECT
public:
    Df1Page();

    // Opening: "9600", "None", "8", "1", "BCC", "Ignore", "None".
    void SelectDefaults();
    // Shows the image's DF1 settings; a speed code outside 3-12 shows no
    // selection and stays in the image until the user chooses a speed.
    void ShowImage();

private:
    SettingBindings bindings_;
    std::vector<DropDownList*> lists_;  // in the order of the table's rows
};

}  // namespace zorvex
