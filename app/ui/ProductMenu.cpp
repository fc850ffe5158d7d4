#include "app/ui/ProductMenu.h"

#include <QBrush>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <algorithm>
#include <utility>

#include "app/helpers/BusyGuard.h"
#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "app/state/UiSeam.h"
#include "app/ui/MainMenu.h"
#include "app/ui/Openers.h"
#include "link/ConfigMod.h"
#include "link/PortDevices.h"
#include "link/modCOMM.h"
#include "maintenance/ui/TrafficWindow.h"
#include "resources/Faces.h"
#include "resources/Palette.h"

namespace zorvex {

namespace {
constexpr int kButtonLeft = 360;
constexpr int kComPorts = 32;

// Moves the control vertically only; x is already in pixels and is passed back unconverted.
void SetTopTwips(QWidget* control, int top) { control->move(control->x(), Subs::TwipsToPixels(top)); }
}  // namespace

ProductMenu::ProductMenu() : QWidget(nullptr, Screens::FixedWindowFlags()) {
    setObjectName(QStringLiteral("ProductMenu"));
    setAttribute(Qt::WA_DeleteOnClose);
    Subs::FixSizeTwips(this, 9855, 6585);
    Screens::SetBackground(this);
    const QString model = Screens::Text(AppState().ModelName);

    // The decorative panel lies behind the COM port label and list.
    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("ComPortPicture"));
    Subs::PlaceTwips(panel, 5280, 2160, 4410, 570);
    panel->setPixmap(Faces::PortPanel(panel->size()));

    auto* deviceLbl = Screens::AddLabel(this, QStringLiteral("DeviceLbl"), QString(), 360, 2160, 4215, 495);
    Screens::SetUnderlined(deviceLbl);
    Screens::SetLargeFont(deviceLbl);
    auto* comPortLbl = Screens::AddLabel(this, QStringLiteral("ComPortLbl"), QStringLiteral("COM Port Selection"), 5520,
                                         2280, 2415, 375, Qt::AlignRight | Qt::AlignVCenter);
    comCbo_ = new DropDownList(this, QStringLiteral("COMCbo"));
    comCbo_->addItem(QStringLiteral("None"));
    for (int n = 1; n <= kComPorts; ++n) {
        const std::string name = modCOMM::PortName(n);
        comCbo_->addItem(Screens::Text(name));
        // Which device each name opens on this machine (COM17 is the first
        // USB adapter), worked out now. A port whose device is absent is
        // greyed, and stays a choice like any other.
        const PortDevices::PortDevice port = PortDevices::Describe(name);
        if (!port.device.empty()) comCbo_->setItemData(n, Screens::Text(PortDevices::ToolTip(port)), Qt::ToolTipRole);
        if (!port.present) comCbo_->setItemData(n, QBrush(Palette::kDimText), Qt::ForegroundRole);
    }
    // A screen reader names the list by its label.
    comPortLbl->setBuddy(comCbo_);
    comCbo_->setAccessibleName(comPortLbl->text());
    // The list keeps its narrow width; a smaller face lets "COM27" show whole
    // beside the arrow.
    QFont comFont = comCbo_->font();
    comFont.setPointSizeF(comFont.pointSizeF() * 0.85);
    comCbo_->setFont(comFont);
    comCbo_->setGeometry(Subs::TwipsToPixels(8400), Subs::TwipsToPixels(2280), Subs::TwipsToPixels(975),
                         comCbo_->sizeHint().height());
    comCbo_->setCurrentIndex(-1);
    connect(comCbo_, &DropDownList::selected, this, &ProductMenu::OnComChoice);
    auto* descLbl = Screens::AddLabel(this, QStringLiteral("DescLbl"), QString(), 5400, 3600, 4095, 1215);
    // Below the description: the file that Configure will open, when the
    // program was started with one.
    openFileLbl_ = Screens::AddLabel(this, QStringLiteral("OpenFileLbl"), QString(), 5400, 4920, 4095, 855);
    openFileLbl_->setWordWrap(true);
    openFileLbl_->hide();

    configureCmd_ = Screens::AddImageButton(this, QStringLiteral("ConfigureCmd"), Faces::ConfigureFace, kButtonLeft,
                                            3000, 2325, 450);
    upgradeCmd_ = Screens::AddImageButton(this, QStringLiteral("UpgradeCmd"), Faces::UpgradeFirmwareFace, kButtonLeft,
                                          3600, 2325, 450);
    deviceInfoCmd_ = Screens::AddImageButton(this, QStringLiteral("DeviceInfoCmd"), Faces::DeviceInformationFace,
                                             kButtonLeft, 4200, 2325, 450);
    offlineCmd_ = Screens::AddImageButton(this, QStringLiteral("OfflineCmd"), Faces::OfflineManagerFace, kButtonLeft,
                                          4800, 2325, 450);
    auto* returnCmd =
        Screens::AddImageButton(this, QStringLiteral("ReturnCmd"), Faces::ReturnToProductsFace, 4440, 6000, 3480, 450);
    auto* exitCmd = Screens::AddImageButton(this, QStringLiteral("ExitCmd"), Faces::ExitFace, 8280, 6000, 1425, 450);
    // The Traffic window, also on F12 from every screen; it may open during
    // an exchange, so the busy guard leaves it alone.
    auto* trafficCmd =
        Screens::AddImageButton(this, QStringLiteral("TrafficCmd"), Faces::TrafficFace, 360, 6000, 1425, 450);
    connect(trafficCmd, &ImageButton::clicked, this, [] { ShowTrafficWindow(); });
    connect(configureCmd_, &ImageButton::clicked, this, [this] {
        openFileLbl_->hide();
        OpenConfigurationWizard(this, std::exchange(fileToOpen_, std::string()));
    });
    connect(upgradeCmd_, &ImageButton::clicked, this, [this] { OpenFirmwareUpgrade(this); });
    connect(deviceInfoCmd_, &ImageButton::clicked, this, [this] { OpenDeviceInformation(this); });
    connect(offlineCmd_, &ImageButton::clicked, this, [this] { OpenOfflineManager(this); });
    connect(returnCmd, &ImageButton::clicked, this, &ProductMenu::ReturnToProducts);
    connect(exitCmd, &ImageButton::clicked, this, [] { Screens::EndProgram(); });

    auto* guard = new BusyGuard(this);
    guard->Guard({comCbo_, configureCmd_, upgradeCmd_, deviceInfoCmd_, offlineCmd_, returnCmd, exitCmd});

    // Load, in its order.
    deviceLbl->setText(model + QStringLiteral(" Main Menu"));
    setWindowTitle(deviceLbl->text());
    descLbl->setText(QStringLiteral("Select the COM Port that will be used to communicate with the ") + model +
                     QStringLiteral("."));
    SetTopTwips(configureCmd_, 3000);
    SetTopTwips(upgradeCmd_, 3600);
    SetTopTwips(deviceInfoCmd_, 4200);
    SetTopTwips(offlineCmd_, 4800);
    // Showing the saved selection counts as choosing it: a saved port is
    // proved again.
    comCbo_->SelectText(Screens::Text(AppState().ComPortSelection));
    ArrangeButtons();
    Screens::CentreOnScreen(this);
}

void ProductMenu::ConfigureWithFile(const std::string& path) {
    fileToOpen_ = path;
    const QFileInfo file(Screens::Text(path));
    openFileLbl_->setText(QStringLiteral("Configure opens this configuration file:\n") + file.fileName());
    openFileLbl_->setToolTip(file.absoluteFilePath());
    openFileLbl_->setVisible(!path.empty());
}

void ProductMenu::ArrangeButtons() {
    // The model's buttons are shown at their places; the others are hidden
    // where the load put them.
    const ModelFacts* facts = CurrentModelFacts();
    // Without facts for the model, the three buttons stay visible at their load positions.
    if (!facts) return;
    for (ImageButton* button : {upgradeCmd_, deviceInfoCmd_, offlineCmd_}) {
        // The object name is the key matched against the model's list, so renaming a button here
        // without the facts would hide it.
        const std::string name = Screens::Bytes(button->objectName());
        const auto& shown = facts->mainMenuButtons;
        const auto place = std::find_if(shown.begin(), shown.end(),
                                        [&name](const MainMenuButton& entry) { return entry.button == name; });
        button->setVisible(place != shown.end());
        if (place != shown.end()) SetTopTwips(button, place->topTwips);
    }
}

void ProductMenu::OnComChoice(const QString& text) {
    auto& state = AppState();
    const bool port = text.startsWith(QLatin1String("COM"));
    // "COM17" gives 17, the text after the first three characters. Choosing "None" leaves the
    // previous number in place, so ComPortSelection tells whether a port is chosen.
    if (port) state.ComPortNumber = text.mid(3).toInt();
    // Reads ComPortNumber from the state, so the number is stored first.
    if (port) ProvePort();
    // The list may have fallen back to "None" meanwhile.
    state.ComPortSelection = Screens::Bytes(comCbo_->Text());
}

void ProductMenu::ProvePort() {
    std::string error;
    if (!ConfigMod::ProvePort(error)) {
        Seam::Message(ConfigMod::PortOpenFailureMessage(error), "INVALID COM PORT!!! Please Select Again.",
                      Seam::Icon::Information, Seam::Buttons::Ok);
        comCbo_->SelectText(QStringLiteral("None"));
        AppState().ComPortSelection = "None";
    }
}

void ProductMenu::ReturnToProducts() {
    auto* mainMenu = new MainMenu;
    // Shown before this menu closes, so the program keeps a window throughout. The new menu starts
    // in its products view, while the state keeps the old model until another is chosen.
    mainMenu->show();
    close();
}

}  // namespace zorvex
