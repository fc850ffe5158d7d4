#include "models/wizard/WizardFrame.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include "app/helpers/BusyGuard.h"
#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "app/state/UiSeam.h"
#include "config/OpenSave.h"
#include "link/ConfigMod.h"
#include "link/RMComSubs.h"
#include "models/wizard/WizardControls.h"
#include "resources/Faces.h"
#include "resources/Palette.h"

namespace zorvex {

using WizardControls::Place;

namespace {
constexpr int kScreenWidth = 10800;
constexpr int kScreenHeight = 6960;
constexpr int kMenuWidth = 3000;
constexpr int kPageLeft = 3360;
constexpr int kPageTop = 120;
constexpr int kButtonTop = 6120;

}  // namespace

// Marks the Upload, open and Finish sequences (prompts, dialogs and
// transfers): the buttons' handlers do nothing and the window refuses to
// close meanwhile. The transfers themselves are also covered by the
// BusyGuard, which greys the buttons while the port is in use.
class WizardFrame::SequenceScope {
public:
    explicit SequenceScope(WizardFrame& frame) : frame_(frame) { ++frame_.sequenceDepth_; }
    ~SequenceScope() { --frame_.sequenceDepth_; }
    SequenceScope(const SequenceScope&) = delete;
    SequenceScope& operator=(const SequenceScope&) = delete;

private:
    WizardFrame& frame_;
};

WizardFrame::WizardFrame(const WizardDesign& design, QWidget* parent)
    : QWidget(parent), timerRunsFromStart_(design.timerRunsFromStart) {
    setObjectName(design.screenName);
    setWindowTitle(QStringLiteral("Configure Online Parameters"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    Subs::FixSizeTwips(this, kScreenWidth, kScreenHeight);
    Screens::CentreOnScreen(this);

    pageArea_ = new QWidget(this);
    Subs::PlaceTwips(pageArea_, kPageLeft, kPageTop, kPageWidth, kPageHeight);

    BuildMenu(design);
    BuildWelcomePage();
    BuildButtons();
    applyFrame_ = nullptr;
    BuildApplyPage(design);  // added to the pages by StartWizard, after the wizard's own

    timeOutTmr_ = RMComSubs::MakeTimeOutTimer(this, design.timeOutMs);
    auto* guard = new BusyGuard(this);
    guard->Guard({uploadCmd_, backCmd_, nextCmd_, cancelCmd_});
    Screens::SetBackground(this);
}

WizardFrame::~WizardFrame() = default;

void WizardFrame::BuildMenu(const WizardDesign& design) {
    deviceLbl_ = WizardControls::Heading(this, QStringLiteral("DeviceLbl"), QString(), {120, 120, kMenuWidth, 360});
    Screens::SetLargeFont(deviceLbl_);
    int top = 660;
    for (const WizardMenuEntry& entry : design.menu) {
        const bool heading = entry.pages.empty();
        if (heading && top > 660) top += 120;
        QLabel* label = heading
                            ? WizardControls::Heading(this, entry.name, entry.caption, {120, top, kMenuWidth, 255})
                            : WizardControls::Label(this, entry.name, entry.caption, {360, top, kMenuWidth - 240, 255});
        if (!heading) {
            Screens::SetTextColour(label, Palette::kLabel);
            pageLabels_.emplace_back(label, entry.pages);
        }
        top += 300;
    }
}

void WizardFrame::BuildWelcomePage() {
    QFrame* frame = WizardControls::Frame(pageArea_, QStringLiteral("ConfigFrame"), {0, 0, kPageWidth, kPageHeight});
    WizardControls::Heading(frame, QStringLiteral("ConfigTitleLbl"),
                            QStringLiteral("Welcome to the Varnholt Gateway Configuration Screen"),
                            {240, 240, 6840, 480});
    WizardControls::Text(
        frame, QStringLiteral("ConfigTitleLbl1"),
        QStringLiteral("To begin configuring your Varnholt Gateway device, click NEXT or choose one of the "
                       "options from the menu on the left.  You can upload the current configuration from "
                       "your Gateway device by clicking the UPLOAD CONFIGURATION button.  To open a "
                       "previously saved configuration file, click on the OPEN CONFIGURATION button."),
        {240, 840, 6840, 1440});
    WizardControls::Text(frame, QStringLiteral("Label2"),
                         QStringLiteral("To open a previously saved configuration file, put a checkmark in the "
                                        "Open a Saved Configuration File option below and click NEXT."),
                         {240, 2520, 6840, 720});
    openConfigChk_ = WizardControls::Check(frame, QStringLiteral("OpenConfigChk"), QString(), {480, 3480, 255, 255});
    ClickLabel* chkLabel =
        WizardControls::Clickable(frame, QStringLiteral("OpenConfigChkLbl"),
                                  QStringLiteral("Open a Saved Configuration File"), {780, 3480, 4200, 255});
    connect(chkLabel, &ClickLabel::clicked, this, [this] { openConfigChk_->toggle(); });
    pages_.push_back(frame);
}

void WizardFrame::BuildApplyPage(const WizardDesign& design) {
    QFrame* frame = WizardControls::Frame(pageArea_, QStringLiteral("ApplyFrame"), {0, 0, kPageWidth, kPageHeight});
    WizardControls::Heading(frame, QStringLiteral("ApplyTitleLbl"), QStringLiteral("Apply Configuration Settings"),
                            {240, 240, 6840, 480});
    WizardControls::Text(frame, QStringLiteral("ApplyLbl"),
                         QStringLiteral("To download the configuration settings to the gateway device, select the "
                                        "Download Configuration option and click the FINISH button.  You may also "
                                        "save your configuration settings by selecting one of the other options "
                                        "available."),
                         {240, 840, 6840, 1200});
    int top = 2280;
    for (WizardDesign::Option option : design.optionOrder) {
        QString name;
        QString caption;
        switch (option) {
            case WizardDesign::Option::Download:
                name = QStringLiteral("DownOpt");
                caption = QStringLiteral("Download Configuration");
                break;
            case WizardDesign::Option::DownloadAndSave:
                name = QStringLiteral("DownSaveOpt");
                caption = QStringLiteral("Download and Save Configuration");
                break;
            case WizardDesign::Option::Save:
                name = QStringLiteral("SaveOpt");
                caption = QStringLiteral("Save Configuration");
                break;
        }
        QRadioButton* button = WizardControls::Option(frame, name, QString(), {480, top, 255, 255});
        ClickLabel* label =
            WizardControls::Clickable(frame, name + QStringLiteral("Lbl"), caption, {780, top, 4200, 255});
        if (design.optionLabelsSelect)
            connect(label, &ClickLabel::clicked, button, [button] {
                if (button->isEnabled()) button->setChecked(true);
            });
        switch (option) {
            case WizardDesign::Option::Download:
                downOpt_ = button;
                downOptLbl_ = label;
                break;
            case WizardDesign::Option::DownloadAndSave:
                downSaveOpt_ = button;
                downSaveOptLbl_ = label;
                break;
            case WizardDesign::Option::Save:
                saveOpt_ = button;
                break;
        }
        top += 480;
    }
    downOpt_->setChecked(true);
    applyFrame_ = frame;
}

void WizardFrame::BuildButtons() {
    uploadCmd_ = new ImageButton(this, QStringLiteral("UploadCmd"), Faces::UploadFace);
    Subs::PlaceTwips(uploadCmd_, kPageLeft, kButtonTop, 2055, 390);
    backCmd_ = new ImageButton(this, QStringLiteral("BackCmd"), Faces::BackFace);
    const int cancelLeft = kPageLeft + kPageWidth - 1140;
    Subs::PlaceTwips(backCmd_, cancelLeft - 2340, kButtonTop, 1050, 390);
    nextCmd_ = new ImageButton(this, QStringLiteral("NextCmd"), Faces::NextFace);
    Subs::PlaceTwips(nextCmd_, cancelLeft - 1200, kButtonTop, 1050, 390);
    cancelCmd_ = new ImageButton(this, QStringLiteral("CancelCmd"), Faces::CancelFace);
    Subs::PlaceTwips(cancelCmd_, cancelLeft, kButtonTop, 1140, 390);
    connect(uploadCmd_, &ImageButton::clicked, this, &WizardFrame::Upload);
    connect(backCmd_, &ImageButton::clicked, this, &WizardFrame::Back);
    connect(nextCmd_, &ImageButton::clicked, this, &WizardFrame::Next);
    connect(cancelCmd_, &ImageButton::clicked, this, &WizardFrame::Cancel);
}

void WizardFrame::AddPage(QWidget* frame) {
    frame->setParent(pageArea_);
    Subs::PlaceTwips(frame, 0, 0, kPageWidth, kPageHeight);
    pages_.push_back(frame);
}

void WizardFrame::StartWizard() {
    pages_.push_back(applyFrame_);
    lastPage_ = static_cast<int16_t>(pages_.size() - 1);
    ShowPage(0);
    deviceLbl_->setText(QString::fromStdString(AppState().ModelName));
    const std::string& port = AppState().ComPortSelection;
    const bool havePort = !(port == "None" || port.empty());
    for (QWidget* w : std::initializer_list<QWidget*>{downOpt_, downSaveOpt_, downOptLbl_, downSaveOptLbl_})
        w->setEnabled(havePort);
    uploadCmd_->setVisible(havePort);
    if (timerRunsFromStart_) timeOutTmr_->start();
}

void WizardFrame::ShowPage(int16_t page) {
    page_ = page;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (static_cast<int>(i) != page) pages_[i]->hide();
    if (page >= 0 && static_cast<size_t>(page) < pages_.size()) pages_[static_cast<size_t>(page)]->show();
    for (auto& [label, labelPages] : pageLabels_) {
        const bool lit = std::find(labelPages.begin(), labelPages.end(), page) != labelPages.end();
        Screens::SetTextColour(label, lit ? Palette::kCurrentPage : Palette::kLabel);
    }
    Subs::SetWizardButtons(this, page_, lastPage_);
    PageShown(page);
}

bool WizardFrame::Blocked() const { return SequenceRunning() || BusyGuard::Blocked(); }

void WizardFrame::Next() {
    if (Blocked()) return;
    if (page_ == 0 && openConfigChk_->isChecked()) {
        SequenceScope scope(*this);
        if (OpenSave::OpenConfigFile(*this, AppState().ModelName, CurrentTypeText()) != -1) return;
    }
    if (!MayLeavePage(page_)) return;
    if (page_ < lastPage_) {
        ShowPage(PageAfter(page_));
        return;
    }
    Finish();
}

void WizardFrame::Back() {
    if (Blocked()) return;
    if (page_ > 0) {
        ShowPage(PageBefore(page_));
        return;
    }
    Subs::SetWizardButtons(this, page_, lastPage_);
}

void WizardFrame::Upload() {
    if (Blocked()) return;
    SequenceScope scope(*this);
    Subs::ShowConfigurePrompt();
    UploadConfiguration();
}

void WizardFrame::Cancel() {
    if (Blocked()) return;
    CloseScreen();
}

void WizardFrame::Finish() {
    bool close = false;
    {
        SequenceScope scope(*this);
        close = RunFinish();
    }
    if (close) CloseScreen();
}

bool WizardFrame::RunFinish() {
    if (!BuildConfiguration()) return false;
    const std::string& model = AppState().ModelName;
    if (downOpt_->isChecked()) {
        Subs::ShowConfigurePrompt();
    } else if (downSaveOpt_->isChecked()) {
        Subs::ShowConfigurePrompt();
        if (OpenSave::SaveConfigFile(*this, model, CurrentTypeText()) != -1) return false;
    } else {
        // Saved, or no option selected: close without a message.
        return !saveOpt_->isChecked() || OpenSave::SaveConfigFile(*this, model, CurrentTypeText()) == -1;
    }
    if (!DownloadConfiguration()) return false;
    Seam::Message("Configuration has been downloaded to the " + model, "Success!", Seam::Icon::Information);
    return true;
}

bool WizardFrame::DownloadConfiguration() { return ConfigMod::DownloadImage(*this) == -1; }

void WizardFrame::UploadConfiguration() { ConfigMod::UploadImage(*this); }

void WizardFrame::CloseScreen() {
    if (timeOutTmr_) timeOutTmr_->stop();
    // With WA_DeleteOnClose the screen is deleted later from the event loop,
    // never inside the handler that closes it.
    close();
}

void WizardFrame::closeEvent(QCloseEvent* event) {
    if (Blocked()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace zorvex
