#pragma once
// Configuration_TK210: the TK210's configuration wizard, five pages over the
// TK210 map of the ParameterImage: welcome / open, serial settings, protocol
// settings, address mapping (40 slots on three sub-pages), apply. Every
// control change is written into the image at once; an upload or an opened
// file writes the image and Parameter_Setup_TK shows it on the controls.
// The serial and protocol controls are built from and bound to the rows of
// the TK210 map's settings table.
#include "models/tkfamily/ui/TkFamilyWizard.h"

namespace zorvex {

class Tk210ProtocolPage;
class Tk210SerialPage;

class Configuration_TK210 : public TkFamilyWizard {
    Q_OBJECT
public:
    explicit Configuration_TK210(QWidget* parent = nullptr);

private:
    Tk210SerialPage* serialPage_ = nullptr;
    Tk210ProtocolPage* protocolPage_ = nullptr;
};

}  // namespace zorvex
