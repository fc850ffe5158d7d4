/*
 * Builds the Ethernet page's rows and closes the gap when the address rows are hidden. The
 * constructor creates the controls and files them in two arrays, addressRows_ to be hidden and
 * lowerRows_ to be moved, which ShowAddressFields then works through. The DHCP list is not
 * connected to ShowAddressFields here, so the page's user has to call it when the choice changes.
 */
#include "models/wizard/EthernetPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "config/SubsText.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

namespace {

constexpr int kDhcpTop = 1560;
constexpr int kIpTop = 2040;
// The address rows stand at 2040, 2520 and 3000, so the next step, 3480, is the default top of the
// speed row.
constexpr int kRowStep = 480;

// Returns the box and hands the label back through `labelOut`, so that the caller can hide both
// together.
QLineEdit* AddressRow(QWidget* page, const QString& label, const QString& caption, const QString& box, int top,
                      QWidget*& labelOut) {
    labelOut = WizardControls::Label(page, label, caption, WizardControls::ColumnLabel(top));
    QLineEdit* text = WizardControls::CentredText(page, box, WizardControls::ColumnControl(top));
    RefuseQuotesAndLineBreaks(text);
    return text;
}

}  // namespace

void RefuseQuotesAndLineBreaks(QLineEdit* box) {
    // The validator must match the whole text, so one refused character anywhere rejects the
    // input, while an empty box is accepted. The box is the validator's parent and deletes it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"\\r\\n]*")), box));
}

EthernetPage::EthernetPage(EthernetRowTops tops) : WizardPage(QStringLiteral("EthComFrame")), tops_(tops) {
    AddTitle(QStringLiteral("EthComTitleLbl"), QStringLiteral("Ethernet Communication Settings"));
    WizardControls::Label(this, QStringLiteral("EthDHCPLbl"), QStringLiteral("DHCP"),
                          WizardControls::ColumnLabel(kDhcpTop));
    dhcpLst_ = WizardControls::List(this, QStringLiteral("EthDHCPLst"), {"Enabled", "Disabled"},
                                    WizardControls::ColumnControl(kDhcpTop));
    ipTxt_ = AddressRow(this, QStringLiteral("EthIPLbl"), Screens::Text(Subs::kIpAddressBox.caption),
                        QLatin1String(Subs::kIpAddressBox.box), kIpTop, addressRows_[0]);
    subTxt_ = AddressRow(this, QStringLiteral("EthSubLbl"), Screens::Text(Subs::kSubnetMaskBox.caption),
                         QLatin1String(Subs::kSubnetMaskBox.box), kIpTop + kRowStep, addressRows_[1]);
    gateTxt_ = AddressRow(this, QStringLiteral("EthGateLbl"), Screens::Text(Subs::kGatewayBox.caption),
                          QLatin1String(Subs::kGatewayBox.box), kIpTop + 2 * kRowStep, addressRows_[2]);
    // The labels already fill entries 0-2 through AddressRow; with the boxes in 3-5 the array is
    // complete, and ShowAddressFields calls through every entry.
    addressRows_[3] = ipTxt_;
    addressRows_[4] = subTxt_;
    addressRows_[5] = gateTxt_;
    QLabel* speedLbl = WizardControls::Label(this, QStringLiteral("EthSpeedLbl"), QStringLiteral("Speed"),
                                             WizardControls::ColumnLabel(tops_.speed));
    speedLst_ = WizardControls::List(this, QStringLiteral("EthSpeedLst"), {"Auto Detect", "10 Mbps", "100 Mbps"},
                                     WizardControls::ColumnControl(tops_.speed));
    QLabel* socketLbl =
        WizardControls::Label(this, QStringLiteral("SocketTimeOutLbl"), Screens::Text(Subs::kSocketTimeoutBox.caption),
                              WizardControls::ColumnLabel(tops_.socket));
    const WizardControls::Place socketBox = WizardControls::ColumnControl(tops_.socket, 960);
    socketTimeOutTxt_ = WizardControls::CentredText(this, QLatin1String(Subs::kSocketTimeoutBox.box), socketBox);
    // Starts 120 to the right of the 960 wide box and sits 40 below its top, level with the row's
    // label.
    QLabel* units = WizardControls::Label(this, QStringLiteral("SocketUnitsLbl"), QStringLiteral("s"),
                                          {socketBox.left + socketBox.width + 120, tops_.socket + 40, 360, 255});
    // ShowAddressFields uses these by position: the labels at 0 and 2 go 40 lower than the
    // controls at 1 and 3.
    lowerRows_[0] = speedLbl;
    lowerRows_[1] = speedLst_;
    lowerRows_[2] = socketLbl;
    lowerRows_[3] = socketTimeOutTxt_;
    (void)units;
}

// With the default tops, hiding the addresses moves the speed list from 3480 to 2040, where the IP
// address row stood, its label to 2080 and the socket timeout box from 3960 to 2520. Showing them
// again restores the first tops, so repeated calls do not add up.
void EthernetPage::ShowAddressFields(bool shown) {
    for (QWidget* w : addressRows_) w->setVisible(shown);
    const int speedTop = shown ? tops_.speed : tops_.speedWithoutAddresses;
    const int socketTop = shown ? tops_.socket : tops_.socketWithoutAddresses;
    // Tops are in twips but move() takes pixels; the x position is kept.
    auto moveTo = [](QWidget* w, int top) { w->move(w->x(), Subs::TwipsToPixels(top)); };
    moveTo(lowerRows_[0], speedTop + 40);
    moveTo(lowerRows_[1], speedTop);
    moveTo(lowerRows_[2], socketTop + 40);
    moveTo(lowerRows_[3], socketTop);
    // No member holds the units label, so it is found by its object name, which must match the one
    // given in the constructor.
    if (QWidget* units = findChild<QWidget*>(QStringLiteral("SocketUnitsLbl"))) moveTo(units, socketTop + 40);
}

}  // namespace zorvex
