#include "models/tk230/ui/Configuration_TK230.h"

#include <QCheckBox>
#include <QRadioButton>

#include "models/tk230/Tk230Driver.h"
#include "models/tk230/Tk230Map.h"
#include "models/tk230/ui/Tk230ModbusPage.h"
#include "models/tkfamily/TkFamilyMap.h"
#include "models/tkfamily/ui/MappingPage.h"

namespace zorvex {

namespace {

using Tk230Map::kApplyPage;
using Tk230Map::kMappingPage;
using Tk230Map::kModbusPage;

WizardDesign Tk230Design() {
    WizardDesign design;
    design.screenName = QStringLiteral("Configuration_TK230");
    design.timeOutMs = 15000;
    design.minimizeBox = false;
    design.driver = Tk230Driver::Driver;
    design.menu = {
        {QStringLiteral("WelcomeLbl"), QStringLiteral("Welcome Screen"), {}},
        {QStringLiteral("OpenConfigLbl"), QStringLiteral("Welcome / Open Configuration"), {0}},
        {QStringLiteral("ModbusParamsLbl"), QStringLiteral("Modbus Parameters"), {}},
        {QStringLiteral("ModProtoSetLbl"), QStringLiteral("Protocol Settings"), {kModbusPage}},
        {QStringLiteral("ModAddrMapLbl"), QStringLiteral("Address Mapping"), {kMappingPage}},
        {QStringLiteral("FinalizeSetLbl"), QStringLiteral("Finalize Settings"), {}},
        {QStringLiteral("ApplySetLbl"), QStringLiteral("Apply Settings"), {kApplyPage}},
    };
    return design;
}

}  // namespace

Configuration_TK230::Configuration_TK230(QWidget* parent)
    : WizardFrame(Tk230Design(), parent), bindings_(Tk230Map::Table()) {
    modbusPage_ = new Tk230ModbusPage(bindings_, [this](bool show) { mappingPage_->ShowFloatColumn(show); });
    AddPage(modbusPage_);
    mappingPage_ = new MappingPage(kPageWidth, kPageHeight);
    // A master has no mapping: Next and Back pass over the page. Whatever
    // the device type, the driver checks the entries when Next leaves it.
    AddPage(mappingPage_,
            {[this] { return !modbusPage_->IsMaster(); }, [this] { return DriverPassesPage(kMappingPage); }, nullptr});
    StartWizard();
    LoadDefaults();
    SetTabOrder();
    mappingPage_->ShowFloatColumn(true);
}

void Configuration_TK230::SetTabOrder() {
    std::vector<QWidget*> order;
    modbusPage_->AppendTabOrder(order);
    mappingPage_->AppendTabOrder(order);
    SetPagesTabOrder(order);
}

void Configuration_TK230::Parameter_Setup_TK() {
    // Every setting is decoded before any control is set.
    const TkFamilyMap::MappingDisplay mapping = TkFamilyMap::DecodeMapping();
    bindings_.Show();
    mappingPage_->ShowImage(mapping);
}

void Configuration_TK230::PageShown(int16_t page) {
    if (page == kMappingPage) mappingPage_->ShowFrame(0);
}

}  // namespace zorvex
