/*
 * Builds the dialogs that add, edit and delete rows of the routing table, and the button commands
 * that open them. A dialog holds no route of its own: it reads the host's working copy into its
 * controls when a slot is chosen, and changes that copy only when its command button is clicked.
 * After a change it calls RouteRowsChanged so that the page shows the new rows, then closes, which
 * also deletes it. The commands check the row count before a dialog is built, so the dialogs open
 * only when there is a free slot to fill or a route to work on. The host is held by reference and
 * must outlive the dialog.
 */
#include "models/rmhub/ui/Route.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "models/rmhub/ui/TableDialog.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

using RmHubTableEdit::RouteMode;
using WizardControls::Place;

namespace {

QString Q(const std::string& text) { return Screens::Text(text); }
std::string B(const QString& text) { return Screens::Bytes(text); }

// Ends with nothing selected, whatever the list picked while items were added. Route then selects
// the offered slot itself, while DelRoute waits for the user to choose.
void Fill(DropDownList* list, const RmHubTableEdit::SlotItems& offered) {
    for (const std::string& item : offered.items) list->addItem(Q(item));
    list->setCurrentIndex(-1);
}

// The dialogs' shared column of the route's fields: labels at the left,
// controls at 2040 twips.
constexpr int kControlLeft = 2040;
// The Low and High boxes share this width: 1140 each with a gap of 120 makes 2400, so High starts
// 1260 after Low and ends at 4440 like the other controls.
constexpr int kControlWidth = 2400;
Place LabelAt(int top) { return {240, top, 1740, 300}; }
Place ControlAt(int top) { return {kControlLeft, top, kControlWidth, 300}; }

}  // namespace

// The slot list is created empty and filled last, because choosing a slot in Edit mode writes to
// the other controls, which must exist by then.
Route::Route(RouteTableHost& host, RouteMode mode, QWidget* parent) : QDialog(parent), host_(host), mode_(mode) {
    TableDialog::SetUp(this, QStringLiteral("Route"), QStringLiteral("Add New Route"), 4800, 4200);
    const bool add = mode == RouteMode::Add;
    WizardControls::Heading(this, QStringLiteral("RouteTitleLbl"),
                            add ? QStringLiteral("Enter New Route") : QStringLiteral("Edit Existing Route"),
                            {240, 120, 4320, 360});
    // Asked once while building, so the source and destination lists offer the same ports for as
    // long as the dialog is open.
    const std::vector<std::string> ports = RmHubTableEdit::PortItems(host.ChannelBEnabled());
    slotLst_ = WizardControls::ListRow(this, QStringLiteral("SlotLbl"), QStringLiteral("Slot"),
                                       QStringLiteral("SlotLst"), {}, LabelAt(600), ControlAt(600));
    sourceLst_ = WizardControls::ListRow(this, QStringLiteral("SourceLbl"), QStringLiteral("Source Port"),
                                         QStringLiteral("SourceLst"), ports, LabelAt(1020), ControlAt(1020));
    WizardControls::Label(this, QStringLiteral("DstRangeLbl"), QStringLiteral("Destination Range"), LabelAt(1560));
    WizardControls::Label(this, QStringLiteral("DstLowLbl"), QStringLiteral("Low"), {kControlLeft, 1440, 1140, 240});
    WizardControls::Label(this, QStringLiteral("DstHighLbl"), QStringLiteral("High"),
                          {kControlLeft + 1260, 1440, 1140, 240});
    lowTxt_ = TableDialog::TextBox(this, QStringLiteral("RemDstLowTxt"), {kControlLeft, 1680, 1140, 300});
    highTxt_ = TableDialog::TextBox(this, QStringLiteral("RemDstHighTxt"), {kControlLeft + 1260, 1680, 1140, 300});
    destinationLst_ =
        WizardControls::ListRow(this, QStringLiteral("DestinationLbl"), QStringLiteral("Destination Port"),
                                QStringLiteral("DestinationLst"), ports, LabelAt(2160), ControlAt(2160));
    ipAddressLbl_ =
        WizardControls::Label(this, QStringLiteral("IPAddressLbl"), QStringLiteral("IP Address"), LabelAt(2580));
    ipAddressTxt_ = TableDialog::TextBox(this, QStringLiteral("IPAddressTxt"), ControlAt(2580));
    QPushButton* perform =
        TableDialog::Command(this, QStringLiteral("PerformRouteCmd"),
                             add ? QStringLiteral("Add Route") : QStringLiteral("Edit Route"), {840, 3360, 1500, 420});
    QPushButton* cancel =
        TableDialog::Command(this, QStringLiteral("CancelCmd"), QStringLiteral("Cancel"), {2520, 3360, 1500, 420});

    connect(perform, &QPushButton::clicked, this, &Route::Perform);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    WizardControls::OnChoice(destinationLst_, this, [this](const QString&) { DestinationChosen(); });
    // No destination is chosen yet, so the address box is put into its matching state by hand.
    DestinationChosen();

    // The order matters in Edit mode: filling comes before the handler is connected, so it cannot
    // reach SlotChosen, and the selection comes after it. In Add mode there is no handler, so
    // changing the slot keeps what the user has already typed.
    const RmHubTableEdit::SlotItems offered = RmHubTableEdit::RouteSlots(host.RouteRows(), mode);
    Fill(slotLst_, offered);
    if (!add) WizardControls::OnChoice(slotLst_, this, [this](const QString&) { SlotChosen(); });
    slotLst_->SelectIndex(offered.selected);
}

// Copies the slot's row into the controls and leaves the table as it is; edits reach it only
// through Perform.
void Route::SlotChosen() {
    const int slot = slotLst_->Text().toInt();
    const RmHubTables::RouteRow& row = host_.RouteRows().Row(slot);
    sourceLst_->SelectText(Q(row.source));
    lowTxt_->setText(Q(row.low));
    highTxt_->setText(Q(row.high));
    destinationLst_->SelectText(Q(row.destination));
    ipAddressTxt_->setText(Q(row.ipAddress));
}

void Route::DestinationChosen() {
    // The address stays in its box whatever the destination; it is stored
    // only for "Ethernet".
    const bool takesIp = RmHubTableEdit::TakesIpAddress(B(destinationLst_->Text()));
    // Label and box are switched together, and the box's base colour follows, so a locked address
    // also looks locked.
    ipAddressLbl_->setEnabled(takesIp);
    ipAddressTxt_->setEnabled(takesIp);
    QPalette palette = ipAddressTxt_->palette();
    palette.setColor(QPalette::Base, takesIp ? TableDialog::kOpenBox : TableDialog::kLockedBox);
    ipAddressTxt_->setPalette(palette);
}

// Hands over all six fields as text, even an address whose box is disabled. PerformRoute both
// checks them and changes the table, so a false result needs no redraw.
void Route::Perform() {
    const RmHubTableEdit::RouteInput input{B(slotLst_->Text()), B(sourceLst_->Text()),      B(lowTxt_->text()),
                                           B(highTxt_->text()), B(destinationLst_->Text()), B(ipAddressTxt_->text())};
    // Incomplete or invalid input is refused silently, the dialog open.
    if (!RmHubTableEdit::PerformRoute(host_.RouteRows(), mode_, input)) return;
    host_.RouteRowsChanged();
    close();
}

DelRoute::DelRoute(RouteTableHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    TableDialog::SetUp(this, QStringLiteral("DelRoute"), QStringLiteral("Delete Route"), 4800, 4200);
    WizardControls::Heading(this, QStringLiteral("RouteTitleLbl"), QStringLiteral("Delete Route "),
                            {240, 120, 4320, 360});
    WizardControls::Text(this, QStringLiteral("Label1"),
                         QStringLiteral("Select the slot for the route that is to be deleted"), {240, 480, 4320, 480});
    slotLst_ = WizardControls::ListRow(this, QStringLiteral("SlotLbl"), QStringLiteral("Slot"),
                                       QStringLiteral("SlotLst"), {}, LabelAt(1020), ControlAt(1020));
    struct Shown {
        const char* name;
        const char* caption;
        Place label;
        Place box;
    };
    // The order is fixed: shown_ is filled by this index, and SlotChosen writes source, low, high,
    // destination and address by the same one. A row moved here must be moved there too.
    const Shown shown[5] = {
        {"SourcePortTxt", "Source Port", LabelAt(1440), ControlAt(1440)},
        {"RemDstLowTxt", "Low", {kControlLeft, 1860, 1140, 240}, {kControlLeft, 2100, 1140, 300}},
        {"RemDstHighTxt", "High", {kControlLeft + 1260, 1860, 1140, 240}, {kControlLeft + 1260, 2100, 1140, 300}},
        {"DestinationPortTxt", "Destination Port", LabelAt(2520), ControlAt(2520)},
        {"IPAddressTxt", "IP Address", LabelAt(2940), ControlAt(2940)},
    };
    WizardControls::Label(this, QStringLiteral("DstRangeLbl"), QStringLiteral("Destination Range"), LabelAt(2100));
    for (int i = 0; i < 5; ++i) {
        const QString name = QString::fromLatin1(shown[i].name);
        // The label's name comes from the box's: "SourcePortTxt" loses its last three characters
        // and becomes "SourcePortLbl".
        WizardControls::Label(this, name.left(name.size() - 3) + QStringLiteral("Lbl"),
                              QString::fromLatin1(shown[i].caption), shown[i].label);
        QLabel* value = WizardControls::Label(this, name, QString(), shown[i].box);
        // A label does not paint its own background by default; without this the grey set below
        // would not show. With the sunken panel the label looks like a locked text box.
        value->setAutoFillBackground(true);
        QPalette palette = value->palette();
        palette.setColor(QPalette::Window, TableDialog::kLockedBox);
        palette.setColor(QPalette::WindowText, Qt::black);
        value->setPalette(palette);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        shown_[i] = value;
    }
    QPushButton* remove = TableDialog::Command(this, QStringLiteral("DeleteRouteCmd"), QStringLiteral("Delete Route"),
                                               {840, 3540, 1500, 420});
    QPushButton* cancel =
        TableDialog::Command(this, QStringLiteral("CancelCmd"), QStringLiteral("Cancel"), {2520, 3540, 1500, 420});
    connect(remove, &QPushButton::clicked, this, &DelRoute::Delete);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    // Filled before the handler is connected and left without a selection, so the five boxes stay
    // empty until the user picks a slot.
    Fill(slotLst_, RmHubTableEdit::DeleteRouteSlots(host.RouteRows()));
    WizardControls::OnChoice(slotLst_, this, [this](const QString&) { SlotChosen(); });
}

void DelRoute::SlotChosen() {
    const RmHubTables::RouteRow& row = host_.RouteRows().Row(slotLst_->Text().toInt());
    const std::string texts[5] = {row.source, row.low, row.high, row.destination, row.ipAddress};
    for (int i = 0; i < 5; ++i) shown_[i]->setText(Q(texts[i]));
}

void DelRoute::Delete() {
    // toInt gives 0 for an empty text, so a click without a choice asks about slot 0 and leaves
    // the dialog open.
    const int slot = slotLst_->Text().toInt();
    if (!host_.RouteRows().InUse(slot)) return;  // no slot selected
    host_.RouteRows().AdjustRouteTable(0, slot);
    host_.RouteRowsChanged();
    close();
}

namespace RoutingCommands {

// The dialog is built only if the table has room. The returned pointer is null on refusal, and
// otherwise valid only until the dialog closes, since it deletes itself.
Route* AddRoute(RouteTableHost& host, QWidget* parent) {
    return TableDialog::OpenUnless(host.RouteRows().Count() >= RmHub::kMaxRoutes, RmHubTableEdit::kNoRouteSlotMessage,
                                   [&] { return new Route(host, RouteMode::Add, parent); });
}

Route* EditRoute(RouteTableHost& host, QWidget* parent) {
    return TableDialog::OpenUnless(host.RouteRows().Count() == 0, RmHubTableEdit::kNoRouteToEditMessage,
                                   [&] { return new Route(host, RouteMode::Edit, parent); });
}

DelRoute* DeleteRoute(RouteTableHost& host, QWidget* parent) {
    return TableDialog::OpenUnless(host.RouteRows().Count() == 0, RmHubTableEdit::kNoRouteToDeleteMessage,
                                   [&] { return new DelRoute(host, parent); });
}

// Clears the working copy first, then has the page redraw from it; no dialog is involved.
void ClearRoutes(RouteTableHost& host) {
    host.RouteRows().Clear();
    host.RouteRowsChanged();
}

}  // namespace RoutingCommands

}  // namespace zorvex
