/*
 * Assembles the TKCARD wizard from its Data Highway and DF1 pages and connects them to TkcardMap,
 * which owns the byte layout. On opening, the image is claimed for the model, the pages select
 * their defaults and the opening bytes are stored, in that order. After an upload or an opened
 * file, Parameter_Setup_TK runs the other way, from image to pages.
 */
#include "models/tkcard/ui/Configuration_TKCARD.h"

#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "config/OpenSave.h"
#include "config/ParameterImage.h"
#include "models/tkcard/TkcardMap.h"
#include "models/tkcard/ui/DataHighwayPage.h"
#include "models/tkcard/ui/Df1Page.h"

namespace zorvex {

namespace {

WizardDesign TkcardDesign() {
    WizardDesign design;
    design.screenName = QStringLiteral("Configuration_TKCARD");
    design.timeOutMs = 15000;
    design.labelsSelect = {};
    design.buttonsShowPressed = false;
    // The page numbers here have to agree with kHighwayPage, kDf1Page and kApplyPage in
    // TkcardMap.h.
    design.menu = {
        {QStringLiteral("WelcomeLbl"), QStringLiteral("Welcome Screen"), {}},
        {QStringLiteral("OpenConfigLbl"), QStringLiteral("Welcome / Open Configuration"), {0}},
        {QStringLiteral("CommParamsLbl"), QStringLiteral("Communication Parameters"), {}},
        {QStringLiteral("HwyComSetLbl"), QStringLiteral("Data Highway Settings"), {1}},
        {QStringLiteral("Df1ComSetLbl"), QStringLiteral("DF1 Settings"), {2}},
        {QStringLiteral("FinalizeSetLbl"), QStringLiteral("Finalize Settings"), {}},
        {QStringLiteral("ApplySetLbl"), QStringLiteral("Apply Settings"), {3}},
    };
    return design;
}

}  // namespace

Configuration_TKCARD::Configuration_TKCARD(QWidget* parent) : WizardFrame(TkcardDesign(), parent) {
    highwayPage_ = new DataHighwayPage;
    AddPage(highwayPage_);
    df1Page_ = new Df1Page;
    AddPage(df1Page_);
    StartWizard();
    // Bytes the wizard never edits go out as the image holds them: they may
    // be the TKCARD's own (an earlier upload or file), never another model's.
    ClaimImage(AppState().ModelName);
    highwayPage_->LoadDefaults();
    df1Page_->SelectDefaults();
    // Comes last because the pages do not settle every byte: LoadDefaults selects DH+ with signals
    // blocked, so a mode byte of 1 from an earlier DH485 configuration would otherwise remain.
    TkcardMap::StoreOpeningBytes();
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

bool Configuration_TKCARD::SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) {
    return TkcardMap::SaveFile(modelName, typeText, file);
}

bool Configuration_TKCARD::OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) {
    return TkcardMap::OpenFile(modelName, typeText, file);
}

bool Configuration_TKCARD::BuildConfiguration() {
    // The fixed bytes have to be in the image before its text is built.
    TkcardMap::SetFixedWords();
    return OpenSave::BuildImageText(FindModelFacts(AppState().ModelName)->imageWords);
}

}  // namespace zorvex
