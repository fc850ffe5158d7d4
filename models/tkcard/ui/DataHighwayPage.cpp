/*
 * Lets the user pick the network mode, node and speed, and writes each choice into the parameter
 * image through TkcardMap. The mode decides the captions, list texts, units and codes, so the
 * lists are filled anew when it changes. A user's click reaches ModeAction, which puts in the
 * mode's defaults; ShowImage sends its mode through the same action but sets applyNetworkDefaults_
 * to 0 first, so the values it is about to show are not replaced.
 */
#include "models/tkcard/ui/DataHighwayPage.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

using Screens::Bytes;
using Screens::Text;
using TkcardMap::Mode;

// The option buttons have no text of their own; the labels beside them show the mode texts.
// Whatever depends on the mode is left blank here and comes later from FillLists.
DataHighwayPage::DataHighwayPage() : WizardPage(QStringLiteral("HwyComFrame")) {
    AddTitle(QStringLiteral("HwyComTitleLbl"), QStringLiteral("DH+ Communication Settings"));
    WizardControls::Label(this, QStringLiteral("HwyModeLbl"), Text(TkcardMap::kModeCaption), {240, 960, 2400, 255});
    dhpOpt_ = WizardControls::Option(this, QStringLiteral("DhpOpt"), QString(), {2760, 960, 255, 255});
    WizardControls::Label(this, QStringLiteral("DhpOptLbl"), Text(TkcardMap::ModeTexts()[0]), {3060, 960, 1080, 255});
    dh485Opt_ = WizardControls::Option(this, QStringLiteral("Dh485Opt"), QString(), {4320, 960, 255, 255});
    WizardControls::Label(this, QStringLiteral("DH485OptLbl"), Text(TkcardMap::ModeTexts()[1]), {4620, 960, 1080, 255});
    paramsLbl_ = WizardControls::Heading(this, QStringLiteral("HwyParamsLbl"), QString(), {240, 1560, 6840, 255});
    nodeLst_ =
        WizardControls::ListRow(this, QStringLiteral("HwyNodeLbl"), Text(TkcardMap::kNodeCaption),
                                QStringLiteral("HwyNodeLst"), {}, {240, 2040, 2400, 255}, {2760, 2000, 1200, 315});
    nodeUnitLbl_ = WizardControls::Label(this, QStringLiteral("HwyNodeUnitLbl"), QString(), {4080, 2040, 1200, 255});
    speedLst_ =
        WizardControls::ListRow(this, QStringLiteral("HwySpeedLbl"), Text(TkcardMap::kSpeedCaption),
                                QStringLiteral("HwySpeedLst"), {}, {240, 2520, 2400, 255}, {2760, 2480, 1200, 315});
    speedUnitLbl_ = WizardControls::Label(this, QStringLiteral("HwySpeedUnitLbl"), QString(), {4080, 2520, 1200, 255});

    // A user's choice of the other mode; the option already selected sends
    // no toggle, so clicking it again changes nothing.
    connect(dhpOpt_, &QRadioButton::toggled, this, [this](bool on) {
        // A change of mode toggles both buttons, and only the one going on acts, so ModeAction
        // runs once.
        if (on) ModeAction(Mode::DhPlus);
    });
    connect(dh485Opt_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ModeAction(Mode::Dh485);
    });
    WizardControls::OnChoice(nodeLst_, this, [this](const QString& text) { NodeSelected(text); });
    WizardControls::OnChoice(speedLst_, this, [this](const QString& text) { SpeedSelected(text); });
}

// Only dh485Opt_ is read, so DH+ is also the answer while neither option is marked.
Mode DataHighwayPage::SelectedMode() const { return dh485Opt_->isChecked() ? Mode::Dh485 : Mode::DhPlus; }

void DataHighwayPage::ShowOpeningMode() {
    {
        // Without the blocker the toggle would run ModeAction, which writes the mode into the
        // image.
        const QSignalBlocker blocker(dhpOpt_);
        dhpOpt_->setChecked(true);
    }
    FillLists(Mode::DhPlus);
}

void DataHighwayPage::SelectMode(Mode mode) {
    QRadioButton* option = mode == Mode::Dh485 ? dh485Opt_ : dhpOpt_;
    {
        // The toggle is blocked and ModeAction called directly, so the action runs exactly once
        // whether or not the option was marked before.
        const QSignalBlocker blocker(option);
        option->setChecked(true);
    }
    ModeAction(mode);
}

void DataHighwayPage::ShowImage(const TkcardMap::Settings& settings) {
    applyNetworkDefaults_ = 0;
    SelectMode(settings.mode);
    // ModeAction skipped the lists because the flag was 0, so they are filled here, before an item
    // can be selected in them.
    FillLists(settings.mode);
    WizardControls::SelectShown(nodeLst_, settings.node);
    WizardControls::SelectShown(speedLst_, settings.speed);
}

void DataHighwayPage::ModeAction(Mode mode) {
    if (applyNetworkDefaults_ == -1) {
        FillLists(mode);
        nodeLst_->SelectText(Text(TkcardMap::DefaultNode()));
        speedLst_->SelectText(Text(TkcardMap::DefaultSpeed(mode)));
        TkcardMap::EncodeMode(mode);
    }
    // Reset on both paths, so the 0 set by ShowImage covers a single action.
    applyNetworkDefaults_ = -1;
}

void DataHighwayPage::FillLists(Mode mode) {
    paramsLbl_->setText(Text(TkcardMap::ParametersCaption(mode)));
    WizardControls::FillList(nodeLst_, TkcardMap::NodeTexts(mode));
    nodeUnitLbl_->setText(Text(TkcardMap::NodeUnit(mode)));
    WizardControls::FillList(speedLst_, TkcardMap::SpeedTexts(mode));
    speedUnitLbl_->setText(QStringLiteral("kBaud"));
}

// A list without a selection stores 0.
void DataHighwayPage::NodeSelected(const QString& text) {
    TkcardMap::EncodeNodeCode(TkcardMap::NodeCodes(SelectedMode()).ItemCode(Bytes(text)).value_or(0));
}

void DataHighwayPage::SpeedSelected(const QString& text) {
    const Mode mode = SelectedMode();
    const std::optional<SettingCode> speed = TkcardMap::SpeedCodes(mode).ItemCode(Bytes(text));
    // The unit is looked up before a missing code becomes 0, so SpeedUnit can tell no selection
    // from code 0.
    speedUnitLbl_->setText(Text(TkcardMap::SpeedUnit(mode, speed)));
    TkcardMap::EncodeSpeedCode(speed.value_or(0));
}

}  // namespace zorvex
