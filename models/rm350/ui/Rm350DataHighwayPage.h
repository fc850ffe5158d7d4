#pragma once
// The RM350's Data Highway page, DhComFrame: the network type list
// DhNetworkLst, the node list DhNodeLst and the speed list DhSpeedLst with
// their unit labels, over the RM350 map (models/rm350/Rm350Map.h). Every
// choice goes into the image at once.
//
// A network type choice (the user's or one made in code, even of the type
// already shown) refills the node and speed lists with the type's items and
// units; while Rm350Settings' applyNetworkDefaults is -1 it also stores the
// type with node "1" and the type's default speed, and shows them.
#include <vector>

#include "models/wizard/WizardPage.h"

class QLabel;

namespace zorvex {

class DropDownList;

class Rm350DataHighwayPage : public WizardPage {
    Q_OBJECT
public:
    Rm350DataHighwayPage();

    DropDownList* NetworkLst() const { return networkLst_; }
    // Shows the image's Data Highway bytes (Parameter_Setup_TK): the
    // network type, then node and speed, with applyNetworkDefaults 0 while
    // the type is selected, and -1 afterwards whatever the image holds. A
    // type other than DH+ and DH-485 shows no type and empty node and speed
    // lists; a stored node or speed no item shows, no selection.
    void ShowImage();
    void AppendTabOrder(std::vector<QWidget*>& order) const;

private:
    void NetworkChosen(const QString& text);
    void FillLists(int32_t type);

    DropDownList* networkLst_ = nullptr;
    DropDownList* nodeLst_ = nullptr;
    DropDownList* speedLst_ = nullptr;
    QLabel* nodeUnitLbl_ = nullptr;
    QLabel* speedUnitLbl_ = nullptr;
};

}  // namespace zorvex
