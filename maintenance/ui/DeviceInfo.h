#pragma once
// DeviceInfo: the RM350's device information screen ("Device Information").
// Its loading asks the gateway (maintenance/DeviceInformation.h) before the
// screen is shown; after a failed exchange (one error box) it is deleted
// unseen. The values are read-only text boxes, so that a serial number or an
// EMAC address can be selected and copied. CloseCmd (faces 103/104) closes
// it.
#include <QPointer>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "app/state/ScreenInterfaces.h"
#include "maintenance/DeviceInformation.h"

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
    // Each box with the field it shows.
    std::vector<std::pair<QLineEdit*, std::string DeviceInformation::Fields::*>> boxes_;
};

}  // namespace zorvex
