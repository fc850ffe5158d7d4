#pragma once
// Configuration_RM350: the RM350's configuration wizard, four pages on the
// wizard frame: welcome / open, Data Highway settings (image bytes),
// Ethernet settings (Rm350Settings, block 3), apply. List choices are stored
// at once; the Ethernet page's text boxes reach Rm350Settings only just
// before the build on Finish.
//
// The wizard keeps the image when it opens (ClaimImage: an image of another
// model is cleared first); TimeOutTmr (3000 ms) runs only during waits.
//
// Upload: block upload, 0x73 whatever its outcome, a 500 ms pause, image
// upload. Finish, "Download Configuration": block download (a failure stops
// it: no 0x73, no image), 0x73, the pause, image download; "Download and
// Save Configuration": the same after the save, without the pause. Each of
// these is one transfer for the busy rule, the pause included: no control of
// any screen acts between its halves.
#include "models/rm350/Rm350Map.h"
#include "models/wizard/WizardFrame.h"

namespace zorvex {

class EthernetPage;
class Rm350DataHighwayPage;

class Configuration_RM350 : public WizardFrame {
    Q_OBJECT
public:
    explicit Configuration_RM350(QWidget* parent = nullptr);

    void Parameter_Setup_TK() override;
    void Parameter_Setup_RM() override;

private:
    void DhcpChosen(const QString& text);
    // The Ethernet page's boxes show Rm350Settings' texts.
    void ShowEthernetTexts();

    Rm350DataHighwayPage* highwayPage_ = nullptr;
    EthernetPage* ethernetPage_ = nullptr;
};

}  // namespace zorvex
