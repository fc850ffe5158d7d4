#pragma once
// Configuration_TKCARD: the TKCARD's configuration wizard, four pages over
// the TKCARD map of the ParameterImage: welcome / open, Data Highway
// settings, DF1 settings, apply. Every choice is written into the image at
// once; an upload or an opened file writes the image and Parameter_Setup_TK
// shows it. The wizard does not clear an image that holds the TKCARD's own
// configuration when it opens: the bytes it never edits go out as an earlier
// upload or file of the TKCARD left them. An image of another model is
// cleared first, so none of its bytes reach the TKCARD.
// No page validates; the image buttons show no pressed faces and the apply
// page's option labels do nothing when clicked.
#include "models/wizard/WizardFrame.h"

namespace zorvex {

class DataHighwayPage;
class Df1Page;

class Configuration_TKCARD : public WizardFrame {
    Q_OBJECT
public:
    explicit Configuration_TKCARD(QWidget* parent = nullptr);

    void Parameter_Setup_TK() override;

    // The flag applyNetworkDefaults of the Data Highway page (-1 editing, 0
    // while the page is being filled from data).
    int16_t ApplyNetworkDefaults() const;

private:
    DataHighwayPage* highwayPage_ = nullptr;
    Df1Page* df1Page_ = nullptr;
};

}  // namespace zorvex
