#pragma once
// Configuration_TK230: the TK230's configuration wizard, four pages over the
// TK230 map of the ParameterImage: welcome / open, Modbus settings, address
// mapping (40 slots on three sub-pages), apply. It is the TK210's wizard
// without the serial and DF1 settings: the image is cleared when it opens,
// every control change is written into the image at once, an upload or an
// opened file writes the image and Parameter_Setup_TK shows every setting
// whatever the device type. With device type "Master" Next and Back pass over
// the mapping page; Next from the mapping page runs its check whatever the
// device type. Fixed size, without minimise and maximise boxes.
#include "models/tkfamily/ui/TkFamilyWizard.h"

namespace zorvex {

class Tk230ModbusPage;

class Configuration_TK230 : public TkFamilyWizard {
    Q_OBJECT
public:
    explicit Configuration_TK230(QWidget* parent = nullptr);

private:
    Tk230ModbusPage* modbusPage_ = nullptr;
};

}  // namespace zorvex
