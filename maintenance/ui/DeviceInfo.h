#pragma once
// DeviceInfo: the RM350's device information screen ("Device Information").
// Its loading asks the gateway (maintenance/DeviceInformation.h) before the
// screen is shown; after a failed exchange (one error box) it is deleted
// unseen. The values are read-only text boxes, so that a serial number or an
// EMAC address can be selected and copied. CloseCmd (faces 103/104) closes
// it.
#include <QPointer>
#include <QWidget>

#include "app/state/ScreenInterfaces.h"

class QLineEdit;

namespace zorvex {

class DeviceInfo : public QWidget, public TimedScreen {
    Q_OBJECT
public:
    // DeviceInfoCmd: the screen shown while it is open is raised (no new
    // exchange); otherwise a new one loads, and is shown when TransferFailed
    // is clear afterwards. Returns the shown screen, or nullptr.
    static DeviceInfo* Open(QWidget* owner);

    explicit DeviceInfo(QWidget* parent = nullptr);
    QTimer* TimeOutTmr() override { return timeOutTmr_; }

    // The exchange and the fields (the screen's load).
    void Load();

private:
    QTimer* timeOutTmr_ = nullptr;
    QLineEdit* serialTxt_ = nullptr;
    QLineEdit* hardwareTxt_ = nullptr;
    QLineEdit* distributorTxt_ = nullptr;
    QLineEdit* emacTxt_ = nullptr;
    QLineEdit* ipAddrTxt_ = nullptr;
    QLineEdit* subnetTxt_ = nullptr;
    QLineEdit* gatewayTxt_ = nullptr;
    QLineEdit* productModelTxt_ = nullptr;
    QLineEdit* productFirmwareVerTxt_ = nullptr;
    QLineEdit* productFirmwareDateTxt_ = nullptr;
};

}  // namespace zorvex
