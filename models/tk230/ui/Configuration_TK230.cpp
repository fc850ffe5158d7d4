#include "models/tk230/ui/Configuration_TK230.h"

#include "models/tk230/Tk230Driver.h"
#include "models/tk230/Tk230Map.h"
#include "models/tk230/ui/Tk230ModbusPage.h"
#include "models/tkfamily/ui/MappingPage.h"

namespace zorvex {

namespace {

using Tk230Map::kApplyPage;
using Tk230Map::kMappingPage;
using Tk230Map::kModbusPage;

WizardDesign Tk230Design() {
    WizardDesign design;
    design.timeOutMs = 15000;
    design.minimizeBox = false;
    design.driver = Tk230Driver::Driver;
    design.menu = WizardDesign::Menu(
        {
            {QStringLiteral("ModbusParamsLbl"), QStringLiteral("Modbus Parameters"), {}},
            {QStringLiteral("ModProtoSetLbl"), QStringLiteral("Protocol Settings"), {kModbusPage}},
            {QStringLiteral("ModAddrMapLbl"), QStringLiteral("Address Mapping"), {kMappingPage}},
        },
        kApplyPage);
    return design;
}

}  // namespace

Configuration_TK230::Configuration_TK230(QWidget* parent)
    : TkFamilyWizard(Tk230Design(), Tk230Map::Table(), kMappingPage, parent) {
    modbusPage_ = new Tk230ModbusPage(bindings_, [this](bool show) { mappingPage_->ShowFloatColumn(show); });
    AddPage(modbusPage_);
    // Whatever the device type, the driver checks the entries when Next
    // leaves the mapping page.
    AddMappingPage([this] { return modbusPage_->IsMaster(); }, [this] { return DriverPassesPage(kMappingPage); });
    StartWizard();
    LoadDefaults();
    std::vector<QWidget*> order;
    modbusPage_->AppendTabOrder(order);
    SetTabOrder(order);
    mappingPage_->ShowFloatColumn(true);
}

}  // namespace zorvex
