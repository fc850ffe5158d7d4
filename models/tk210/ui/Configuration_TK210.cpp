/*
 * Assembles the TK210 wizard from its design, its two own pages and the family's mapping page. The
 * protocol page drives the mapping page's floating-point column through a callback, and the
 * mapping page asks the protocol page for the device type. Leaving the mapping page runs the
 * driver's check for a slave and passes at once otherwise.
 */
#include "models/tk210/ui/Configuration_TK210.h"

#include "models/tk210/Tk210Driver.h"
#include "models/tk210/Tk210Map.h"
#include "models/tk210/ui/Tk210Pages.h"
#include "models/tkfamily/ui/MappingPage.h"

namespace zorvex {

namespace {

using Tk210Map::kApplyPage;
using Tk210Map::kMappingPage;
using Tk210Map::kProtocolPage;
using Tk210Map::kSerialPage;

WizardDesign Tk210Design() {
    WizardDesign design;
    design.timeOutMs = 15000;
    design.driver = Tk210Driver::Driver;
    // The first entry lists no page; the others name the page they stand for.
    design.menu = WizardDesign::Menu(
        {
            {QStringLiteral("ModelParamsLbl"), QStringLiteral("Configurable Parameters"), {}},
            {QStringLiteral("SerialSetLbl"), QStringLiteral("Serial Settings"), {kSerialPage}},
            {QStringLiteral("ProtoSetLbl"), QStringLiteral("Protocol Settings"), {kProtocolPage}},
            {QStringLiteral("ModAddrMapLbl"), QStringLiteral("Address Mapping"), {kMappingPage}},
        },
        kApplyPage);
    return design;
}

}  // namespace

Configuration_TK210::Configuration_TK210(QWidget* parent)
    : TkFamilyWizard(Tk210Design(), Tk210Map::Table(), kMappingPage, parent) {
    // Pages are added in the order of their numbers: serial 1, protocol 2, mapping 3.
    serialPage_ = new Tk210SerialPage(bindings_);
    AddPage(serialPage_);
    // mappingPage_ is looked up when the callback runs, not when it is made.
    protocolPage_ = new Tk210ProtocolPage(bindings_, [this](bool show) { mappingPage_->ShowFloatColumn(show); });
    AddPage(protocolPage_);
    // A slave's entries are checked (the driver's check) when Next leaves
    // the mapping page.
    AddMappingPage([this] { return protocolPage_->IsMaster(); },
                   [this] { return !protocolPage_->IsSlave() || DriverPassesPage(kMappingPage); });
    StartWizard();
    LoadDefaults();
    // Comes after LoadDefaults, so the list starts hidden whatever loading did.
    protocolPage_->HideSpecificAddress();
    std::vector<QWidget*> order;
    serialPage_->AppendTabOrder(order);
    protocolPage_->AppendTabOrder(order);
    SetTabOrder(order);
    mappingPage_->ShowFloatColumn(true);
}

}  // namespace zorvex
