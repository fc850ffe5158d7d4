#include "maintenance/ui/Firmware.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <utility>

#include "app/helpers/BusyGuard.h"
#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/AppState.h"
#include "app/state/Busy.h"
#include "app/state/UiSeam.h"
#include "config/OpenSave.h"
#include "link/RMComSubs.h"
#include "link/modCOMM.h"

namespace zorvex {

namespace {

constexpr int kMenuLeft = 120;
constexpr int kMenuWidth = 3000;
// TimeOutTmr's interval between the installation's waits, which set their own.
constexpr int kTimeOutMs = 3000;

QLabel* Bold(QLabel* label) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QFrame* PageFrame(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// The path a text box or label shows, as the file system names it.
template <typename Control>
std::string Path(const Control* control) {
    // Browse fills the box with the counterpart, decodeName, so both directions use the same file
    // name encoding.
    return QFile::encodeName(control->text()).toStdString();
}

QLabel* Label(QWidget* parent, const char* name, const char* text, int left, int top, int width, int height) {
    return Screens::AddLabel(parent, QString::fromLatin1(name), QString::fromLatin1(text), left, top, width, height);
}

}  // namespace

Firmware::Firmware(QWidget* parent)
    : PagedScreen(QStringLiteral("Firmware"), RMComSubs::MakeTimeOutTimer(nullptr, kTimeOutMs), parent) {
    setWindowTitle(QStringLiteral("Upgrade Firmware"));

    Bold(Label(this, "FirwareUpgradeLbl", "Upgrade Firmware", kMenuLeft, 120, kMenuWidth, 300));
    deviceLbl_ = Label(this, "DeviceLbl", "", kMenuLeft, 480, kMenuWidth, 480);
    Screens::SetLargeFont(deviceLbl_);
    const char* const stepNames[3] = {"SelectFirmLbl", "ConfirmFirmLbl", "InstallFirmLbl"};
    const char* const stepTexts[3] = {"Select Firmware", "Confirmation", "Installation"};
    // The index of a step label is its page number, which MarkPage relies on.
    for (int i = 0; i < 3; ++i) steps_[i] = Label(this, stepNames[i], stepTexts[i], 360, 1200 + i * 300, 2760, 255);

    BuildPages();

    firmEraseTmr_ = new QTimer(this);
    firmEraseTmr_->setObjectName(QStringLiteral("FirmEraseTmr"));
    firmEraseTmr_->setInterval(FirmwareInstall::kEraseTickMs);
    // A tick adds 67, so 14 ticks reach 938 and the 15th, capped, 1000: the bar fills in about the
    // 15000 ms allowed for the erase.
    connect(firmEraseTmr_, &QTimer::timeout, this, [this] { FirmwareInstall::EraseTick(*this); });

    // Cancel stays live while the installation runs (it asks), and so does
    // the close box, which acts as Cancel.
    Guard()->Release(CancelCmd());
    CloseBoxActsAsCancel();

    // Load.
    deviceLbl_->setText(Screens::Text(AppState().ModelName));
    // Runs last: MarkPage and PageShown use the step labels and file boxes without a null check,
    // so these have to exist first.
    StartPages();
}

Firmware::~Firmware() = default;

void Firmware::BuildPages() {
    QFrame* upgrade = PageFrame(PageArea(), "UpgradeFrame");
    Bold(Label(upgrade, "UpgradeTitleLbl", "Upgrade Firmware", 240, 240, 6840, 360));
    Label(upgrade, "UpgradeLbl",
          "This wizard will help upgrade the firmware in your gateway device.  To begin, select the firmware "
          "file to be burned below.",
          240, 840, 6840, 900);
    Label(upgrade, "FirmFileLbl", "Firmware File:", 240, 2160, 1500, 300);
    firmFileTxt_ = new QLineEdit(upgrade);
    firmFileTxt_->setObjectName(QStringLiteral("FirmFileTxt"));
    Subs::PlaceTwips(firmFileTxt_, 240, 2520, 5520, 330);
    browseCmd_ = new QPushButton(QStringLiteral("Browse"), upgrade);
    browseCmd_->setObjectName(QStringLiteral("BrowseCmd"));
    Subs::PlaceTwips(browseCmd_, 5880, 2505, 1200, 360);
    connect(browseCmd_, &QPushButton::clicked, this, &Firmware::Browse);
    // Nothing of the file check touches the port.
    AddPage(upgrade, {nullptr, [this] { return FileChosenPasses(); }, nullptr});

    QFrame* confirmation = PageFrame(PageArea(), "ConfirmationFrame");
    Bold(Label(confirmation, "ConfirmationTitleLbl", "Confirmation", 240, 240, 6840, 360));
    Label(confirmation, "ConfirmationLbl",
          "Below is firmware file to be installed to the gateway device.  If this is correct, press Next to "
          "continue and install the firmware.  If the file shown is not correct press Back to select a different "
          "file or press Cancel to quit the installation process.",
          240, 840, 6840, 1200);
    Label(confirmation, "Label1", "Selecting Next will erase the current firmware in the gateway device.", 240, 2160,
          6840, 300);
    Label(confirmation, "FirmFileConLbl", "Firmware File:", 240, 2760, 1500, 300);
    firmFileConTxt_ = Label(confirmation, "FirmFileConTxt", "", 240, 3120, 6840, 300);
    Label(confirmation, "Label2", "Before Continuing, press the Configure Button on your gateway device.", 240, 3840,
          6840, 300);
    // Next runs the installation, which shows page 2 itself: the click ends
    // where the installation has left the screen.
    AddPage(confirmation, {nullptr, nullptr, [this] {
                               StartInstallation();
                               return false;
                           }});

    QFrame* install = PageFrame(PageArea(), "InstallFrame");
    Bold(Label(install, "InstallFrm", "Install Firmware", 240, 240, 6840, 360));
    Label(install, "InstallLbl", "Do not disconnect the power or any cables while firmware is being installed. ", 240,
          840, 6840, 600);
    progressInfoLbl_ = Label(install, "ProgressInfoLbl", FirmwareInstall::kInstallingText, 240, 1920, 6840, 300);
    Label(install, "ProgressLbl", "Progress:", 240, 2520, 1200, 300);
    progressBar_ = new QProgressBar(install);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setRange(0, FirmwareInstall::kProgressMax);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    Subs::PlaceTwips(progressBar_, 1440, 2520, 5640, 300);
    AddPage(install);
}

void Firmware::MarkPage(int16_t page) {
    // Every label is coloured again, so the mark on the page just left goes away.
    for (int i = 0; i < 3; ++i) Screens::SetTextColour(steps_[i], i == page ? Palette::kCurrentPage : Palette::kLabel);
}

void Firmware::PageShown(int16_t page) {
    // Copied each time the page appears, so a file changed after Back is picked up.
    // StartInstallation takes the path from this label, hence the file installed is the one the
    // user saw here.
    if (page == 1) firmFileConTxt_->setText(firmFileTxt_->text());
}

void Firmware::Browse() {
    if (Blocked()) return;
    SequenceScope scope(*this);
    // Whatever comes back replaces the text, an empty name included; the check on leaving page 0
    // then catches it.
    firmFileTxt_->setText(QFile::decodeName(OpenSave::ChooseFirmwareFile().c_str()));
}

bool Firmware::FileChosenPasses() {
    std::string contents;
    const FirmwareInstall::FileCheck check = FirmwareInstall::CheckFile(Path(firmFileTxt_), contents);
    FirmwareInstall::ShowFileMessage(check);
    return check == FirmwareInstall::FileCheck::Valid;
}

std::string Firmware::ProbeFailedText() { return FirmwareInstall::ProbeFailedText(); }

std::string Firmware::CancelQuestionText() {
    const std::string& model = AppState().ModelName;
    return "Are you sure you want cancel the firmware upgrade?\r\r\nCancelling will cause the firmware in the " +
           model + " to become corrupt. The\r\nfirmware will need to be resent before the " + model + " will operate.";
}

void Firmware::StartInstallation() {
    // The file as it is now: what is streamed is exactly what passed.
    std::string firmware;
    const FirmwareInstall::FileCheck check = FirmwareInstall::CheckFile(Path(firmFileConTxt_), firmware);
    if (check != FirmwareInstall::FileCheck::Valid) {
        FirmwareInstall::ShowFileMessage(check);
        return;
    }
    FirmwareInstall::Outcome outcome = FirmwareInstall::Outcome::NoEraseAck;
    {
        Busy::TransferScope busy;
        if (FirmwareInstall::Probe(*this)) {
            ShowPage(2);
            NextCmd()->hide();
            BackCmd()->hide();
            installationStarted_ = true;
            installing_ = true;
            cancelAnswer_ = false;
            outcome = FirmwareInstall::Install(firmware, *this);
            installing_ = false;
            // A cancel question still up is taken down after a success (there
            // is nothing left to cancel); after a failure (a line that hung
            // up under it) it stays up and is answered.
            if (question_ != 0 && outcome == FirmwareInstall::Outcome::Installed)
                Seam::Dismiss(std::exchange(question_, 0));
        }
    }
    if (!installationStarted_) {
        // After the busy scope: the message is no part of the exchange.
        Seam::Message(ProbeFailedText(), std::string(), Seam::Icon::Information);
        return;
    }
    ShowResult(outcome == FirmwareInstall::Outcome::Installed);
    // Yes to the cancel question hid the screen; it goes now that the
    // installation has returned.
    if (cancelAnswer_) CloseScreen();
}

// The bar is filled after a failure as well: full means finished, and only the text tells success.
// Back is hidden after SetWizardButtons so that it stays hidden whatever that call does with it.
void Firmware::ShowResult(bool installed) {
    ShowProgressInfo(installed ? FirmwareInstall::kInstalledText : FirmwareInstall::kFailedText);
    progressBar_->setValue(progressBar_->maximum());
    NextCmd()->show();
    Subs::SetWizardButtons(this, Page(), LastPage());
    BackCmd()->hide();
    CancelCmd()->hide();
}

void Firmware::Cancel() {
    if (installing_) {
        if (question_ != 0 || cancelAnswer_) return;
        question_ = Seam::Ask(CancelQuestionText(), std::string(), Seam::Icon::Question, Seam::Buttons::YesNo,
                              [this](Seam::Answer answer) {
                                  question_ = 0;
                                  if (answer != Seam::Answer::Yes) return;  // No: nothing changes
                                  cancelAnswer_ = true;
                                  // While the installation runs the screen
                                  // goes when it returns; once it has ended,
                                  // at once.
                                  if (installing_)
                                      hide();
                                  else
                                      CloseScreen();
                              });
        return;
    }
    if (Blocked()) return;
    CloseScreen();
}

void Firmware::Finish() { CloseScreen(); }

void Firmware::ShowProgressInfo(const std::string& text) { progressInfoLbl_->setText(Screens::Text(text)); }

// QProgressBar ignores a value outside its range, so callers have to stay within 0 to 1000.
void Firmware::ShowProgress(int value) { progressBar_->setValue(value); }

// The bar itself is the counter for the erase animation: a tick reads this value, adds its step
// and writes it back.
int Firmware::Progress() const { return progressBar_->value(); }

}  // namespace zorvex
