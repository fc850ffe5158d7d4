#include "models/wizard/WizardFrame.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "app/helpers/BusyGuard.h"
#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "app/state/UiSeam.h"
#include "config/ConfigurationCopy.h"
#include "config/OpenSave.h"
#include "link/ConfigMod.h"
#include "link/RMComSubs.h"
#include "models/wizard/WizardControls.h"
#include "models/wizard/WizardPage.h"
#include "resources/Faces.h"
#include "resources/Palette.h"

namespace zorvex {

using WizardControls::Place;

namespace {
constexpr int kMenuWidth = 3000;

QString ScreenName(const WizardDesign& design) {
    if (!design.screenName.isEmpty() || !design.driver) return design.screenName;
    return QString::fromStdString(design.driver().facts.wizardScreen);
}
}  // namespace

std::vector<WizardMenuEntry> WizardDesign::Menu(std::vector<WizardMenuEntry> modelLabels, int applyPage) {
    std::vector<WizardMenuEntry> menu = {
        {QStringLiteral("WelcomeLbl"), QStringLiteral("Welcome Screen"), {}},
        {QStringLiteral("OpenConfigLbl"), QStringLiteral("Welcome / Open Configuration"), {0}},
    };
    menu.insert(menu.end(), std::make_move_iterator(modelLabels.begin()), std::make_move_iterator(modelLabels.end()));
    menu.push_back({QStringLiteral("FinalizeSetLbl"), QStringLiteral("Finalize Settings"), {}});
    menu.push_back({QStringLiteral("ApplySetLbl"), QStringLiteral("Apply Settings"), {applyPage}});
    return menu;
}

WizardFrame::WizardFrame(const WizardDesign& design, QWidget* parent)
    : PagedScreen(ScreenName(design), RMComSubs::MakeTimeOutTimer(nullptr, design.timeOutMs), parent),
      driver_(design.driver ? design.driver() : ModelDriver{}),
      timerRunsFromStart_(design.timerRunsFromStart),
      noPortSelectsSave_(design.noPortSelectsSave) {
    setWindowTitle(QStringLiteral("Configure Online Parameters"));
    BuildMenu(design);
    BuildWelcomePage();
    uploadCmd_ = new ImageButton(this, QStringLiteral("UploadCmd"), Faces::UploadFace);
    Subs::PlaceTwips(uploadCmd_, kPageLeft, kButtonTop, 2055, 390);
    connect(uploadCmd_, &ImageButton::clicked, this, &WizardFrame::Upload);
    Guard()->Guard(uploadCmd_);
    for (ImageButton* button : {uploadCmd_, BackCmd(), NextCmd(), CancelCmd()})
        button->SetShowsPressed(design.buttonsShowPressed);
    BuildApplyPage(design);  // added to the pages by StartWizard, after the wizard's own
    // In the tab order the buttons follow the welcome page, Upload first.
    setTabOrder(uploadCmd_, BackCmd());
    setTabOrder(BackCmd(), NextCmd());
    setTabOrder(NextCmd(), CancelCmd());
    if (!design.minimizeBox) setWindowFlag(Qt::WindowMinimizeButtonHint, false);
}

WizardFrame::~WizardFrame() = default;

// An entry without pages is a heading; the others are indented and remembered with their pages for
// MarkPage. Rows are 300 twips apart, with 120 more before each heading but one at the very top. A
// heading, two entries and another heading land at 660, 960, 1260 and 1680.
void WizardFrame::BuildMenu(const WizardDesign& design) {
    deviceLbl_ = WizardControls::Heading(this, QStringLiteral("DeviceLbl"), QString(), {120, 120, kMenuWidth, 360});
    Screens::SetLargeFont(deviceLbl_);
    int top = 660;
    for (const WizardMenuEntry& entry : design.menu) {
        const bool heading = entry.pages.empty();
        if (heading && top > 660) top += 120;
        // Entries start 240 twips further right and are 240 narrower, so both kinds end at 3120.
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

std::any WizardFrame::CopyData() const { return driver_.copyData ? driver_.copyData() : CopyConfiguration(); }

void WizardFrame::RestoreData(const std::any& copy) {
    if (driver_.restoreData)
        driver_.restoreData(copy);
    else if (const auto* configuration = std::any_cast<ConfigurationCopy>(&copy))
        RestoreConfiguration(*configuration);
}

void WizardFrame::BuildWelcomePage() {
    auto* frame = new WizardPage(QStringLiteral("ConfigFrame"), PageArea());
    frame->AddTitle(QStringLiteral("ConfigTitleLbl"),
                    QStringLiteral("Welcome to the Varnholt Gateway Configuration Screen"));
    frame->AddIntro(QStringLiteral("ConfigTitleLbl1"),
                    QStringLiteral("To begin configuring your Varnholt Gateway device, click NEXT or choose one of the "
                                   "options from the menu on the left.  You can upload the current configuration from "
                                   "your Gateway device by clicking the UPLOAD CONFIGURATION button.  To open a "
                                   "previously saved configuration file, click on the OPEN CONFIGURATION button."),
                    1440);
    WizardControls::Text(frame, QStringLiteral("Label2"),
                         QStringLiteral("To open a previously saved configuration file, put a checkmark in the "
                                        "Open a Saved Configuration File option below and click NEXT."),
                         {240, 2520, 6840, 720});
    openConfigChk_ = WizardControls::Check(frame, QStringLiteral("OpenConfigChk"), QString(), {480, 3480, 255, 255});
    ClickLabel* chkLabel =
        WizardControls::Clickable(frame, QStringLiteral("OpenConfigChkLbl"),
                                  QStringLiteral("Open a Saved Configuration File"), {780, 3480, 4200, 255});
    connect(chkLabel, &ClickLabel::clicked, this, [this] { openConfigChk_->toggle(); });
    PagedScreen::AddPage(frame, {nullptr, [this] { return OpenOnLeavingWelcome(); }, nullptr});
}

void WizardFrame::BuildApplyPage(const WizardDesign& design) {
    auto* frame = new WizardPage(QStringLiteral("ApplyFrame"), PageArea());
    frame->AddTitle(QStringLiteral("ApplyTitleLbl"), QStringLiteral("Apply Configuration Settings"));
    frame->AddIntro(QStringLiteral("ApplyLbl"),
                    QStringLiteral("To download the configuration settings to the gateway device, select the "
                                   "Download Configuration option and click the FINISH button.  You may also "
                                   "save your configuration settings by selecting one of the other options "
                                   "available."),
                    1200);
    int top = 2280;
    // The design sets the order of the options, but it has to list all three: the pointers filled
    // in this loop are used later without a null check.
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
        // For an option outside labelsSelect the label is plain text and a click on it selects
        // nothing.
        if (design.labelsSelect.count(option) > 0)
            connect(label, &ClickLabel::clicked, button, [button] {
                // The button is tested because StartWizard disables the download options when
                // there is no port; setChecked itself would select a disabled button.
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
    // The buttons share one parent and so exclude each other. This is the starting choice;
    // StartWizard may move it to Save.
    downOpt_->setChecked(true);
    applyFrame_ = frame;
}

// To be called once, after the wizard has added its own pages, since the apply page must come
// last.
void WizardFrame::StartWizard() {
    AddPage(applyFrame_);
    StartPages();
    deviceLbl_->setText(QString::fromStdString(AppState().ModelName));
    const std::string& port = AppState().ComPortSelection;
    // Both "None" and an empty selection count as no port. Upload is then hidden and the download
    // options are disabled, while Save stays available.
    const bool havePort = !(port == "None" || port.empty());
    for (QWidget* w : std::initializer_list<QWidget*>{downOpt_, downSaveOpt_, downOptLbl_, downSaveOptLbl_})
        w->setEnabled(havePort);
    uploadCmd_->setVisible(havePort);
    if (!havePort && noPortSelectsSave_) saveOpt_->setChecked(true);
    if (timerRunsFromStart_) TimeOutTmr()->start();
}

void WizardFrame::LoadDefaults() {
    const std::string& variant = AppState().SubModelName;
    driver_.open(variant);
    for (const SettingDefault& setting : driver_.defaults(variant))
        if (auto* list = findChild<DropDownList*>(QString::fromStdString(setting.control)))
            list->SelectText(Screens::Text(setting.value));
}

BoxTexts WizardFrame::ShownBoxTexts() const {
    BoxTexts texts;
    for (const QLineEdit* box : findChildren<QLineEdit*>())
        if (!box->objectName().isEmpty()) texts[Screens::Bytes(box->objectName())] = Screens::Bytes(box->text());
    return texts;
}

void WizardFrame::SetPagesTabOrder(const std::vector<QWidget*>& pageControls) {
    std::vector<QWidget*> order = {openConfigChk_};
    order.insert(order.end(), pageControls.begin(), pageControls.end());
    order.insert(order.end(), {downOpt_, downSaveOpt_, saveOpt_});
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

bool WizardFrame::DriverPassesPage(int16_t page) const {
    return !driver_.leavePage || driver_.leavePage(AppState().SubModelName, page, ShownBoxTexts());
}

void WizardFrame::AddPage(WizardPage* page, PageRules rules) {
    rules.check = [page, check = std::move(rules.check)] { return page->Check() && (!check || check()); };
    PagedScreen::AddPage(page, std::move(rules));
}

void WizardFrame::MarkPage(int16_t page) {
    for (auto& [label, labelPages] : pageLabels_) {
        // One menu entry can cover several pages: with the pages 2, 3 and 4 it stays lit through
        // all of them. The other entries go back to the normal colour in the same pass.
        const bool lit = std::find(labelPages.begin(), labelPages.end(), page) != labelPages.end();
        Screens::SetTextColour(label, lit ? Palette::kCurrentPage : Palette::kLabel);
    }
}

bool WizardFrame::OpenOnLeavingWelcome() {
    if (!openConfigChk_->isChecked()) return true;
    SequenceScope scope(*this);
    const std::string chosen = std::exchange(chosenFile_, std::string());
    if (!chosen.empty()) return OpenSave::OpenChosenConfigFile(*this, chosen, AppState().ModelName, CurrentTypeText());
    return IsTrue(OpenSave::OpenConfigFile(*this, AppState().ModelName, CurrentTypeText()));
}

void WizardFrame::OpenChosenFile(const std::string& path) {
    if (Page() != 0 || Blocked() || path.empty()) return;
    // The ticked box and the stored path together steer BeforeLeavingPage to this file, so a
    // chosen file takes the same way as a press of Next.
    openConfigChk_->setChecked(true);
    chosenFile_ = path;
    Next();
    // Clears the path in case the page change stopped before BeforeLeavingPage took it; a later
    // Next would otherwise open this file.
    chosenFile_.clear();
}

void WizardFrame::Upload() {
    if (Blocked()) return;
    SequenceScope scope(*this);
    Subs::ShowConfigurePrompt();
    UploadConfiguration();
}

void WizardFrame::Finish() {
    bool close = false;
    {
        // The inner block ends the scope before CloseScreen runs, so the sequence is over while
        // the screen still exists. The result is carried out in `close`.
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
        if (!IsTrue(OpenSave::SaveConfigFile(*this, model, CurrentTypeText()))) return false;
    } else {
        // Saved, or no option selected: close without a message.
        return !saveOpt_->isChecked() || IsTrue(OpenSave::SaveConfigFile(*this, model, CurrentTypeText()));
    }
    if (!DownloadConfiguration()) return false;
    Seam::Message("Configuration has been downloaded to the " + model, "Success!", Seam::Icon::Information);
    return true;
}

bool WizardFrame::SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) {
    return driver_.saveFile(modelName, typeText, file);
}

bool WizardFrame::OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) {
    return driver_.openFile(modelName, typeText, file);
}

void WizardFrame::RemoveData(std::string& reply) {
    if (driver_.removeData) driver_.removeData(AppState().BlockNumber, reply);
}

bool WizardFrame::BuildConfiguration() { return driver_.build(AppState().SubModelName, ShownBoxTexts()); }

bool WizardFrame::DownloadConfiguration() {
    return driver_.download(*this, downOpt_->isChecked() ? DownloadOption::Download : DownloadOption::DownloadAndSave);
}

void WizardFrame::UploadConfiguration() { driver_.upload(*this); }

}  // namespace zorvex
