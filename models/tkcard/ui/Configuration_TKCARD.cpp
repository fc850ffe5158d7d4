#include "models/tkcard/ui/Configuration_TKCARD.h"

#include "models/tkcard/TkcardDriver.h"
#include "models/tkcard/TkcardMap.h"
#include "models/tkcard/ui/DataHighwayPage.h"
#include "models/tkcard/ui/Df1Page.h"

namespace zorvex {

namespace {

WizardDesign TkcardDesign() {
    WizardDesign design;
    design.timeOutMs = 15000;
    design.labelsSelect = {};
    design.buttonsShowPressed = false;
    design.driver = TkcardDriver::Driver;
    design.menu = WizardDesign::Menu(
        {
            {QStringLiteral("CommParamsLbl"), QStringLiteral("Communication Parameters"), {}},
            {QStringLiteral("HwyComSetLbl"), QStringLiteral("Data Highway Settings"), {1}},
            {QStringLiteral("Df1ComSetLbl"), QStringLiteral("DF1 Settings"), {2}},
        },
        3);
    return design;
}

}  // namespace

Configuration_TKCARD::Configuration_TKCARD(QWidget* parent) : WizardFrame(TkcardDesign(), parent) {
    highwayPage_ = new DataHighwayPage;
    AddPage(highwayPage_);
    df1Page_ = new Df1Page;
    AddPage(df1Page_);
    StartWizard();
    highwayPage_->ShowOpeningMode();
    LoadDefaults();
}

int16_t Configuration_TKCARD::ApplyNetworkDefaults() const { return highwayPage_->ApplyNetworkDefaults(); }

void Configuration_TKCARD::Parameter_Setup_TK() {
    // A copy is taken before the controls change, as list selections can write to the image.
    const TkcardMap::Settings settings = TkcardMap::Decode();
    highwayPage_->ShowImage(settings);
    // Can read the image itself at this late point, since the Data Highway page writes only words
    // 6 to 8.
    df1Page_->ShowImage();
}

}  // namespace zorvex
