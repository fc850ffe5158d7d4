#include "maintenance/ui/DeviceInfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/helpers/BusyGuard.h"
#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/AppState.h"
#include "link/RMComSubs.h"
#include "maintenance/DeviceInformation.h"

namespace zorvex {

namespace {

constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 2160;
constexpr int kFieldLeft = 2520;
constexpr int kFieldWidth = 4320;
constexpr int kRowHeight = 315;
constexpr int kRowStep = 420;

QLineEdit* Row(QWidget* screen, const char* label, const char* caption, const char* field, int top) {
    Screens::AddLabel(screen, QLatin1String(label), QLatin1String(caption), kLabelLeft, top + 30, kLabelWidth, 255);
    auto* box = new QLineEdit(screen);
    box->setObjectName(QLatin1String(field));
    box->setReadOnly(true);
    Subs::PlaceTwips(box, kFieldLeft, top, kFieldWidth, kRowHeight);
    return box;
}

QLabel* Heading(QWidget* screen, const char* name, const char* caption, int top) {
    QLabel* label = Screens::AddLabel(screen, QLatin1String(name), QLatin1String(caption), kLabelLeft, top, 6600, 285);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

DeviceInfo* DeviceInfo::Open(QWidget* owner) {
    static QPointer<DeviceInfo> shown;
    if (shown) {
        shown->raise();
        shown->activateWindow();
        return shown;
    }
    auto* screen = new DeviceInfo(owner);
    screen->Load();
    if (AppState().TransferFailed != kFalse) {
        screen->deleteLater();
        return nullptr;
    }
    shown = screen;
    screen->show();
    return screen;
}

DeviceInfo::DeviceInfo(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window);  // a screen of its own above the menu
    setObjectName(QStringLiteral("DeviceInfo"));
    setWindowTitle(QStringLiteral("Device Information"));
    setAttribute(Qt::WA_DeleteOnClose);
    Subs::FixSizeTwips(this, 7200, 6360);
    Screens::CentreOnScreen(this);
    timeOutTmr_ = RMComSubs::MakeTimeOutTimer(this, 2000);

    int top = 240;
    Heading(this, "IdentityLbl", "Device", top);
    top += 360;
    serialTxt_ = Row(this, "SerialLbl", "Serial Number", "SerialTxt", top);
    hardwareTxt_ = Row(this, "HardwareLbl", "Hardware Model", "HardwareTxt", top += kRowStep);
    distributorTxt_ = Row(this, "DistributorLbl", "Distributor", "DistributorTxt", top += kRowStep);
    top += kRowStep + 120;
    Heading(this, "EthernetLbl", "Ethernet", top);
    top += 360;
    emacTxt_ = Row(this, "EMACLbl", "EMAC Address", "EMACTxt", top);
    ipAddrTxt_ = Row(this, "IPAddrLbl", "IP Address", "IPAddrTxt", top += kRowStep);
    subnetTxt_ = Row(this, "SubnetLbl", "Subnet Mask", "SubnetTxt", top += kRowStep);
    gatewayTxt_ = Row(this, "GatewayLbl", "Default Gateway", "GatewayTxt", top += kRowStep);
    top += kRowStep + 120;
    Heading(this, "FirmwareLbl", "Firmware", top);
    top += 360;
    productModelTxt_ = Row(this, "ProductModelLbl", "Product Model", "ProductModelTxt", top);
    productFirmwareVerTxt_ = Row(this, "ProductFirmwareVerLbl", "Version", "ProductFirmwareVerTxt", top += kRowStep);
    productFirmwareDateTxt_ = Row(this, "ProductFirmwareDateLbl", "Date", "ProductFirmwareDateTxt", top += kRowStep);

    auto* closeCmd = Screens::AddImageButton(this, QStringLiteral("CloseCmd"), Faces::CloseFace, 5520, 5760, 1425, 450);
    connect(closeCmd, &ImageButton::clicked, this, &QWidget::close);
    auto* guard = new BusyGuard(this);
    guard->Guard(closeCmd);
}

void DeviceInfo::Load() {
    DeviceInformation::Records records;
    if (!DeviceInformation::Exchange(*this, records)) return;
    const DeviceInformation::Fields f = DeviceInformation::Decode(records);
    const std::pair<QLineEdit*, const std::string*> shown[] = {
        {serialTxt_, &f.serial},
        {hardwareTxt_, &f.hardware},
        {distributorTxt_, &f.distributor},
        {emacTxt_, &f.emac},
        {ipAddrTxt_, &f.ipAddress},
        {subnetTxt_, &f.subnetMask},
        {gatewayTxt_, &f.gateway},
        {productModelTxt_, &f.productModel},
        {productFirmwareVerTxt_, &f.firmwareVersion},
        {productFirmwareDateTxt_, &f.firmwareDate},
    };
    for (const auto& [box, text] : shown) {
        box->setText(Screens::Text(*text));
        box->setCursorPosition(0);
    }
}

}  // namespace zorvex
