#pragma once
// The TKCARD's Data Highway page, HwyComFrame: the network mode options
// DhpOpt / Dh485Opt, the node list HwyNodeLst and the speed list
// HwySpeedLst with their unit labels. Each choice goes into the image at once
// (models/tkcard/TkcardMap.h).
//
// A mode option's action fills the mode's lists, selects node "1" and the
// mode's default speed and stores the mode, but only while
// applyNetworkDefaults is -1 (the user is editing); it then sets the flag
// back to -1. While the page shows an image the flag is 0, so selecting the
// image's mode keeps the node and speed read from the gateway or the file.
// A user's click on the mode already selected changes nothing.
#include <cstdint>

#include "models/tkcard/TkcardMap.h"
#include "models/wizard/WizardPage.h"

class QLabel;
class QRadioButton;

namespace zorvex {

class DropDownList;

class DataHighwayPage : public WizardPage {
    Q_OBJECT
public:
    DataHighwayPage();

    // Opening, before the defaults are selected (TkcardMap::Defaults): DH+
    // marked as the mode without running its action, the DH+ lists filled.
    void ShowOpeningMode();
    // Shows the image's Data Highway settings (applyNetworkDefaults 0 while
    // the mode option is selected and its action runs).
    void ShowImage(const TkcardMap::Settings& settings);
    // Selects a mode option as a program does: its action runs even when the
    // option was already selected.
    void SelectMode(TkcardMap::Mode mode);

    TkcardMap::Mode SelectedMode() const;
    int16_t ApplyNetworkDefaults() const { return applyNetworkDefaults_; }

private:
    void ModeAction(TkcardMap::Mode mode);
    void FillLists(TkcardMap::Mode mode);
    void NodeSelected(const QString& text);
    void SpeedSelected(const QString& text);

    int16_t applyNetworkDefaults_ = -1;
    QRadioButton* dhpOpt_ = nullptr;
    QRadioButton* dh485Opt_ = nullptr;
    QLabel* paramsLbl_ = nullptr;
    DropDownList* nodeLst_ = nullptr;
    QLabel* nodeUnitLbl_ = nullptr;
    DropDownList* speedLst_ = nullptr;
    QLabel* speedUnitLbl_ = nullptr;
};

}  // namespace zorvex
