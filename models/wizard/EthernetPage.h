#pragma once
// EthernetPage: the Ethernet settings page the RM-HUB and RM350 wizards
// share (EthComFrame): DHCP, IP address, subnet mask, default gateway,
// speed and socket timeout. The page builds and lays out the controls; the
// wizard binds the two lists to its own coding (the models store different
// speed codes) and reads the three address texts and the timeout.
//
// With DHCP "Enabled" the three address rows are hidden and the speed and
// socket timeout rows move up into their place (ShowAddressFields). The
// address boxes take no quote, CR or LF, typed or pasted: a .cfg text
// cannot hold them.
#include <QString>

#include "models/wizard/WizardPage.h"

class QLineEdit;

namespace zorvex {

class DropDownList;

// Where the speed row and the socket timeout row sit (their boxes' tops,
// in twips; the labels 40 below), with the address rows shown and hidden.
struct EthernetRowTops {
    int speed = 3480;
    int socket = 3960;
    int speedWithoutAddresses = 2040;
    int socketWithoutAddresses = 2520;
};

class EthernetPage : public WizardPage {
    Q_OBJECT
public:
    explicit EthernetPage(EthernetRowTops tops = EthernetRowTops());

    DropDownList* DhcpList() const { return dhcpLst_; }
    DropDownList* SpeedList() const { return speedLst_; }
    QLineEdit* IpText() const { return ipTxt_; }
    QLineEdit* SubnetText() const { return subTxt_; }
    QLineEdit* GatewayText() const { return gateTxt_; }
    QLineEdit* SocketTimeoutText() const { return socketTimeOutTxt_; }

    // The address rows shown (DHCP anything but "Enabled") or hidden with the
    // rows below moved up.
    void ShowAddressFields(bool shown);

private:
    EthernetRowTops tops_;
    DropDownList* dhcpLst_ = nullptr;
    DropDownList* speedLst_ = nullptr;
    QLineEdit* ipTxt_ = nullptr;
    QLineEdit* subTxt_ = nullptr;
    QLineEdit* gateTxt_ = nullptr;
    QLineEdit* socketTimeOutTxt_ = nullptr;
    QWidget* addressRows_[6] = {};
    QWidget* lowerRows_[4] = {};
};

// Makes `box` refuse a quote, CR and LF, typed or pasted.
void RefuseQuotesAndLineBreaks(QLineEdit* box);

}  // namespace zorvex
