/*
 * Builds the RM-HUB wizard's pages and keeps their widgets in step with the table objects and the
 * record. Settings lists are made through Row, which binds each to its coding; some also get a
 * callback that shows or hides the fields depending on the choice. The routing and mapping pages
 * share one pattern: a dialog or command edits the page's table_, then RouteRowsChanged or
 * MapRowsChanged repaints every label and resizes the scroll range. The client and node IP pages
 * keep their rows in the widgets themselves, and Rows reads them back for collecting. Positions
 * are in twips, and row arrays are used from index 1.
 */
#include "models/rmhub/ui/RmHubPages.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "models/rmhub/RmHubConfig.h"
#include "models/rmhub/ui/ABModMapping.h"
#include "models/rmhub/ui/Route.h"
#include "models/wizard/EthernetPage.h"
#include "models/wizard/SettingBindings.h"

namespace zorvex {

using Screens::Bytes;
using WizardControls::Indexed;
using WizardControls::Place;

namespace {

// Also the scroll bar's first single step, so one click moves the table by one row.
constexpr int kRowHeight = 480;
// The visible part of a table is five rows of 480, or 2400 twips high; further rows are reached by
// scrolling.
constexpr int kVisibleRows = 5;

QString Q(const std::string& text) { return Screens::Text(text); }

QFrame* TitledFrame(QWidget* parent, const QString& name, const QString& titleName, const QString& title, Place place) {
    QFrame* frame = WizardControls::Frame(parent, name, place);
    frame->setFrameShape(QFrame::StyledPanel);
    // The title starts 120 twips in and is 240 narrower than the frame, leaving the same margin on
    // both sides: 6600 wide in a 6840 frame.
    WizardControls::Heading(frame, titleName, title, {120, 60, place.width - 240, 255});
    return frame;
}

// A table page's four buttons in a row (name, caption); the last (the clear
// button) is returned. Add, edit and delete open the table dialogs.
struct TableButton {
    const char* name;
    const char* caption;
    std::function<void()> clicked;
};
void TableButtons(QWidget* page, const std::vector<TableButton>& buttons, int top) {
    for (size_t b = 0; b < buttons.size(); ++b) {
        auto* button = new QPushButton(QString::fromLatin1(buttons[b].caption), page);
        button->setObjectName(QString::fromLatin1(buttons[b].name));
        // Buttons start 1500 twips apart and are 1440 wide, leaving a gap of 60. The last one is
        // 2100 wide for its longer caption: with four buttons it starts at 4740 and ends at 6840.
        Subs::PlaceTwips(button, 240 + 1500 * static_cast<int>(b), top, b + 1 < buttons.size() ? 1440 : 2100, 330);
        // The page is the context object, so the connection ends with the page that the callbacks
        // refer to.
        QObject::connect(button, &QPushButton::clicked, page, buttons[b].clicked);
    }
}

// A table page's cells in its scrolling rows: for rows 1 to `count`, each
// column's label Name(row), one row every kRowHeight twips; `centred`
// centres their texts.
template <size_t N, size_t R>
void TableCells(QWidget* rows, const char* const (&names)[N], const int (&lefts)[N], const int (&widths)[N], int count,
                bool centred, std::array<std::array<QLabel*, N>, R>& cells) {
    // Rows count from 1 to match the slot numbers and leave the name with index 0 free for the
    // column header. Element 0 of cells stays unused, so the array needs count + 1 elements; at()
    // throws if it is shorter. Row 3 has its labels at 2 * 480 + 60 = 1020.
    for (int r = 1; r <= count; ++r)
        for (size_t c = 0; c < N; ++c) {
            QLabel* label = WizardControls::Label(rows, Indexed(names[c], r), QString(),
                                                  {lefts[c], (r - 1) * kRowHeight + 60, widths[c], 255});
            if (centred) label->setAlignment(Qt::AlignCenter);
            cells.at(static_cast<size_t>(r))[c] = label;
        }
}

// The labelled list of the settings row `control`, bound to its coding;
// `then` runs after the coding on every choice.
DropDownList* Row(SettingBindings& lists, QWidget* parent, const QString& control, int labelLeft, int listLeft, int top,
                  int listWidth, std::function<void(const QString&)> then = {}) {
    // The label ends 60 twips before the list and sits 40 lower, to line up with the text in it.
    // With a label at 240 and a list at 1800 the label is 1500 wide.
    return lists.ListRow(parent, Bytes(control), {labelLeft, top + 40, listLeft - labelLeft - 60, 255},
                         {listLeft, top, listWidth, 315}, std::move(then));
}

}  // namespace

// ---- page 1: serial settings -------------------------------------------------

RmHubSerialPage::RmHubSerialPage(SettingBindings& lists, bool channelBOffered)
    : WizardPage(QStringLiteral("SerComFrame")) {
    AddTitle(QStringLiteral("SerComTitleLbl"), QStringLiteral("Serial Communication Settings"));
    WizardControls::Heading(this, QStringLiteral("CHASerSettingsLbl(1)"), QStringLiteral("Channel A"),
                            {240, 840, 3240, 255});
    const char* const channelA[] = {"SerBaudLst(0)", "SerDataLst(0)", "SerStopLst(0)", "SerParityLst(0)", "SerHandLst"};
    // Five rows 480 twips apart, from 1260 down to 3180. SerHandLst has no channel index, because
    // only Channel A's column has a handshake list.
    for (int r = 0; r < 5; ++r) Row(lists, this, QString::fromLatin1(channelA[r]), 240, 1800, 1260 + 480 * r, 1440);

    QLabel* chbLbl = WizardControls::Heading(this, QStringLiteral("CHBSerSettingsLbl"), QStringLiteral("Channel B"),
                                             {3720, 840, 3240, 255});
    // The callback reads enableChbLst_, which is set only when Row returns, so the list must not
    // be given a choice before that.
    enableChbLst_ = Row(lists, this, QStringLiteral("EnableCHBLst"), 3720, 5280, 1260, 1440,
                        [this](const QString&) { ShowChannelBFields(); });
    const char* const channelB[] = {"SerBaudLst(1)", "SerDataLst(1)", "SerStopLst(1)", "SerParityLst(1)"};
    for (int r = 0; r < 4; ++r) {
        const QString name = QString::fromLatin1(channelB[r]);
        // The first of these rows is at 1740, one step below the enable list. Each list is stored
        // together with its label, so that ShowChannelBFields can switch both in one loop.
        channelBFields_.push_back(Row(lists, this, name, 3720, 5280, 1740 + 480 * r, 1440));
        // The label is found by its name, formed from the list's: SerBaudLst(1) becomes
        // SerBaudLbl(1). Renaming one without the other would put a null pointer in
        // channelBFields_, which ShowChannelBFields would then use.
        channelBFields_.push_back(
            findChild<QLabel*>(QString(name).replace(QStringLiteral("Lst("), QStringLiteral("Lbl("))));
    }
    // The enable list is hidden rather than left out, because the wizard looks it up by name in
    // both variants to learn whether Channel B is on. The four rows below it are not hidden here;
    // they follow the list's value through ShowChannelBFields.
    if (!channelBOffered) {
        enableChbLst_->hide();
        findChild<QLabel*>(QStringLiteral("EnableCHBLbl"))->hide();
        chbLbl->hide();
    }
}

// The fields are hidden only when the list shows False, so a list without a selection leaves them
// visible.
void RmHubSerialPage::ShowChannelBFields() {
    const bool shown = enableChbLst_->Text() != QStringLiteral("False");
    for (QWidget* w : channelBFields_) w->setVisible(shown);
}

// ---- pages 3 and 4: a channel's protocol -------------------------------------

RmHubChannelPage::RmHubChannelPage(SettingBindings& lists, const ChannelPageNames& names)
    : WizardPage(Indexed("SerProtoFrame", names.index)) {
    const int i = names.index;
    AddTitle(names.titleLbl, QStringLiteral("Serial Protocol Settings"));
    WizardControls::Heading(this, names.channelLbl, names.channelCaption, {240, 840, 3240, 255});
    // The callback switches the three frames created below, so a protocol may be chosen only once
    // the constructor has finished.
    Row(lists, this, Indexed("SerProtoLst", i), 240, 1800, 1260, 1440,
        [this](const QString& text) { ShowProtocolFrame(text); });

    // All three protocol frames occupy this same place, which works because ShowProtocolFrame
    // makes at most one of them visible.
    const Place framePlace{240, 1860, 6840, 2400};
    df1Frame_ = TitledFrame(this, Indexed("Df1ParamFrame", i), Indexed("Df1ParamTitleLbl", i),
                            QStringLiteral("DF1 Settings"), framePlace);
    Row(lists, df1Frame_, Indexed("Df1ModeLst", i), 240, 2760, 480, 1800);
    Row(lists, df1Frame_, Indexed("Df1ErrorLst", i), 240, 2760, 960, 1800);

    asciiFrame_ = TitledFrame(this, Indexed("ASCIIParamFrame", i), Indexed("ASCIIParamTitleLbl", i),
                              QStringLiteral("ASCII Settings"), framePlace);
    WizardControls::Label(asciiFrame_, Indexed("ASCIIParamLbl", i), QStringLiteral("Currently No Configuration Needed"),
                          {240, 540, 6000, 255});

    modbusFrame_ = TitledFrame(this, Indexed("ModbusParamFrame", i), Indexed("ModbusParamTitleLbl", i),
                               QStringLiteral("Modbus Settings"), framePlace);
    Row(lists, modbusFrame_, Indexed("ModbusProtocolLst", i), 240, 2760, 480, 1800);
    // The timeout row depends on this list alone; a change of protocol hides or shows it along
    // with the whole Modbus frame.
    Row(lists, modbusFrame_, Indexed("ModbusModeLst", i), 240, 2760, 960, 1800,
        [this](const QString& text) { ShowTimeoutRow(text); });
    QLabel* timeoutLbl = WizardControls::Label(modbusFrame_, Indexed("ModbusTimeoutLbl", i),
                                               QStringLiteral("Request Timeout"), {240, 1480, 2400, 255});
    modbusTimeoutTxt_ =
        WizardControls::CentredText(modbusFrame_, Indexed("ModbusTimeoutTxt", i), {2760, 1440, 1200, 315});
    QLabel* units = WizardControls::Label(modbusFrame_, Indexed("ModbusTimeoutUnitsLbl", i), QStringLiteral("ms"),
                                          {4080, 1480, 600, 255});
    // Label, box and unit are kept together so that ShowTimeoutRow never leaves one of them
    // behind.
    timeoutRow_ = {timeoutLbl, modbusTimeoutTxt_, units};
    // Until a protocol is chosen no frame shows, and the empty mode text below hides the timeout
    // row in the same way.
    for (QFrame* f : {df1Frame_, asciiFrame_, modbusFrame_}) f->hide();
    ShowTimeoutRow(QString());
}

// Each frame is compared with the text separately, so a text that names none of the three, such as
// an empty selection, hides them all.
void RmHubChannelPage::ShowProtocolFrame(const QString& protocol) {
    df1Frame_->setVisible(protocol == QStringLiteral("DF1"));
    asciiFrame_->setVisible(protocol == QStringLiteral("ASCII"));
    modbusFrame_->setVisible(protocol == QStringLiteral("Modbus"));
}

// Only a master has a request timeout to set. Hiding the box itself also takes it out of the
// wizard's check on Next, which skips hidden boxes.
void RmHubChannelPage::ShowTimeoutRow(const QString& mode) {
    for (QWidget* w : timeoutRow_) w->setVisible(mode == QStringLiteral("Master"));
}

// ---- page 5: Ethernet protocol ------------------------------------------------

RmHubEthProtoPage::RmHubEthProtoPage(SettingBindings& lists) : WizardPage(QStringLiteral("EthProtoFrame")) {
    AddTitle(QStringLiteral("EthProtoTitleLbl"), QStringLiteral("Ethernet Protocol Settings"));
    QFrame* frame = TitledFrame(this, QStringLiteral("ABEthernetParamFrame"), QStringLiteral("ABEthernetParamTitleLbl"),
                                QStringLiteral("AB Ethernet Settings"), {240, 1860, 6840, 2400});
    WizardControls::Label(frame, QStringLiteral("ABEthernetParamLbl"),
                          QStringLiteral("Currently No Configuration Needed"), {240, 540, 6000, 255});
    frame->hide();
    // The lambda keeps a copy of the pointer, not a reference to the local variable. The frame is
    // a child of this page and so lives on after the constructor returns.
    Row(lists, this, QStringLiteral("EthProtoLst"), 240, 1800, 1260, 1800,
        [frame](const QString& text) { frame->setVisible(text == QStringLiteral("AB Ethernet")); });
}

// ---- scrolling rows --------------------------------------------------------------

ScrollingRows::ScrollingRows(QWidget* page, const QString& viewport, const QString& rows, const QString& scrollBar,
                             int rowCount, Place place) {
    // Only left, top and width of place are used; the height is always that of the visible rows,
    // which is why callers pass 0. This frame is the window, and the taller frame inside it, with
    // room for all rows, is moved behind it and clipped.
    QFrame* inner =
        WizardControls::Frame(page, viewport, {place.left, place.top, place.width, kRowHeight * kVisibleRows});
    rows_ = WizardControls::Frame(inner, rows, {0, 0, place.width, kRowHeight * rowCount});
    scroll_ = new QScrollBar(Qt::Vertical, page);
    scroll_->setObjectName(scrollBar);
    Subs::PlaceTwips(scroll_, place.left + place.width, place.top, 255, kRowHeight * kVisibleRows);
    scroll_->setSingleStep(kRowHeight);
    scroll_->setPageStep(kRowHeight * kVisibleRows);
    // The bar cannot move until AdjustScrollBar gives it a range for the rows in use.
    scroll_->setRange(0, 0);
    // The bar's value is in twips and is converted only for the move. A value of 960 lifts the
    // rows frame by two row heights, bringing row 3 to the top of the window.
    QObject::connect(scroll_, &QScrollBar::valueChanged, rows_,
                     [this](int value) { rows_->move(0, -Subs::TwipsToPixels(value)); });
}

// Lowering the maximum makes the scroll bar pull its value back into range, and valueChanged then
// moves the rows. After a delete or clear the view therefore cannot stay scrolled past the new
// end.
void ScrollingRows::AdjustScrollBar(int rowsInUse) {
    const RmHubTableEdit::ScrollRange range = RmHubTableEdit::TableScrollRange(rowsInUse);
    scroll_->setSingleStep(range.smallChange);
    scroll_->setPageStep(range.largeChange);
    scroll_->setMaximum(range.maximum);
}

// ---- page 6 ("AB Ethernet, ASCII, DF1"): routing table -------------------------

namespace {
// The same column index is used for the names, lefts and widths here and for the texts in
// RouteRowsChanged, so a column has to be moved in all of them together.
const char* const kRouteColumns[6] = {"RouteSlotLbl",    "RouteSrcPortLbl",         "RouteDstLowLbl",
                                      "RouteDstHighLbl", "RouteDestinationPortLbl", "RouteIPAddressLbl"};
// Lefts are relative to the rows frame; the headers add the frame's own left. The last column ends
// at 5220 + 1260 = 6480, exactly the width given to the scrolling rows.
const int kRouteLefts[6] = {0, 540, 1800, 2640, 3540, 5220};
const int kRouteWidths[6] = {480, 1200, 780, 780, 1620, 1260};
}  // namespace

RoutingPage::RoutingPage(std::function<bool()> channelBEnabled)
    : WizardPage(QStringLiteral("RoutingFrame")), channelBEnabled_(std::move(channelBEnabled)) {
    AddTitle(QStringLiteral("RoutingTitleLbl"), QStringLiteral("Routing Table Setup"));
    AddIntro(QStringLiteral("RoutingLbl"),
             QStringLiteral("The routing table is used to define which port incomming message requests will be sent "
                            "to.  When the gateway device is searching the routing table, it will use the first entry "
                            "that matches the defined criteria.  Therefore, the order in which routing information is "
                            "entered is important."),
             1080);
    WizardControls::Heading(this, QStringLiteral("RouteFrameLbl"), QStringLiteral("Routing Table"),
                            {240, 1980, 3000, 255});
    WizardControls::Label(this, QStringLiteral("MsgTimeOutLbl"), QStringLiteral("Message Timeout"),
                          {3480, 1980, 1800, 255});
    msgTimeOutTxt_ = WizardControls::CentredText(this, QStringLiteral("MsgTimeOutTxt"), {5340, 1940, 960, 315});
    WizardControls::Label(this, QStringLiteral("MsgTimeOutUnitsLbl"), QStringLiteral("ms"), {6360, 1980, 480, 255});
    const int left = 240;
    // This caption stands above the Low and High headers, starting at the left edge of the Low
    // column.
    WizardControls::Label(this, QStringLiteral("RouteDstLbl"), QStringLiteral("Destination Range"),
                          {left + kRouteLefts[2], 2280, 1680, 255});
    const char* const headers[5] = {"Slot", "Source Port", "Low", "High", "Destination Port"};
    // Headers take index 0, which TableCells never uses, so their names cannot clash with those of
    // the cells. The loop covers five of the six columns; the IP address column gets no header.
    for (int c = 0; c < 5; ++c)
        WizardControls::Label(this, Indexed(kRouteColumns[c], 0), QString::fromLatin1(headers[c]),
                              {left + kRouteLefts[c], 2520, kRouteWidths[c], 255});
    scrolling_ =
        std::make_unique<ScrollingRows>(this, QStringLiteral("RoutesInnerFrame"), QStringLiteral("RoutesFrame"),
                                        QStringLiteral("RouteVScroll"), RmHub::kMaxRoutes, Place{left, 2790, 6480, 0});
    TableCells(scrolling_->Rows(), kRouteColumns, kRouteLefts, kRouteWidths, RmHub::kMaxRoutes, false, rows_);
    // The commands receive this page as their host and the wizard window as parent. Clearing opens
    // no dialog, so it needs no parent. The buttons stand at 5280, below the window that ends at
    // 2790 + 2400 = 5190.
    TableButtons(this,
                 {{"AddRouteCmd", "Add Route", [this] { RoutingCommands::AddRoute(*this, window()); }},
                  {"EditRouteCmd", "Edit Route", [this] { RoutingCommands::EditRoute(*this, window()); }},
                  {"DelRouteCmd", "Delete Route", [this] { RoutingCommands::DeleteRoute(*this, window()); }},
                  {"ClrTableCmd", "Clear Routing Table", [this] { RoutingCommands::ClearRoutes(*this); }}},
                 5280);
}

RoutingPage::~RoutingPage() = default;

void RoutingPage::RouteRowsChanged() {
    // Every slot is repainted, not just those in use, so that the last label row is refreshed too
    // when a delete moves the later routes up.
    for (int slot = 1; slot <= RmHub::kMaxRoutes; ++slot) {
        auto& labels = rows_[static_cast<size_t>(slot)];
        const RmHubTables::RouteRow& row = table_.Row(slot);
        labels[0]->setText(Q(table_.SlotText(slot)));
        labels[1]->setText(Q(row.source));
        labels[2]->setText(Q(row.low));
        labels[3]->setText(Q(row.high));
        labels[4]->setText(Q(row.destination));
        labels[5]->setText(Q(row.ipAddress));
    }
    // The scroll range follows the number of routes, so it is set again whenever the rows may have
    // changed.
    scrolling_->AdjustScrollBar(table_.Count());
}

// Asks the wizard each time instead of keeping a copy, so the answer follows the current choice.
// Without a callback Channel B counts as disabled.
bool RoutingPage::ChannelBEnabled() const { return channelBEnabled_ && channelBEnabled_(); }

void RoutingPage::ShowRoutes() {
    // The table takes in the record's routes first; RouteRowsChanged then paints the labels from
    // the table and not from the record.
    table_.ShowRoutes();
    RouteRowsChanged();
    msgTimeOutTxt_->setText(QString::number(RmHubConfig().messageTimeout));
}

std::vector<RmHubTables::RouteRow> RoutingPage::RowsInUse() const { return table_.RowsInUse(); }

// Uses the same command as the Clear button, so the wizard's defaults and the user's click clear
// the table in one way.
void RoutingPage::ClearTable() { RoutingCommands::ClearRoutes(*this); }

// ---- page 7 ("AB Ethernet, ASCII, DF1"): EtherNet/IP clients -------------------

EipClientPage::EipClientPage() : WizardPage(QStringLiteral("EIPClientSetupFrame")) {
    AddTitle(QStringLiteral("EIPClientSetupTitleLbl"), QStringLiteral("Ethernet/IP Client Setup"));
    AddIntro(QStringLiteral("EIPClientSetupLbl"),
             QStringLiteral("The options below are for setting up any routing that may be necessary for directing "
                            "Ethernet/IP packets to the Controller.  This is necessary if the device uses a module to "
                            "provide Ethernet functionality.  An example of a setup that would require routing is a "
                            "ControlLogix Processor with a 1756-ENBT module for Ethernet/IP communication."),
             1200);
    // The two client blocks are 1200 twips apart, at 2400 and 3600, and index i matches
    // eipClient[i] in the record.
    for (int i = 0; i < 2; ++i) {
        const size_t k = static_cast<size_t>(i);
        const int top = 2400 + 1200 * i;
        addrLbl_[k] = WizardControls::Label(this, Indexed("EIPClientIpAddrLbl", i),
                                            QStringLiteral("Client IP Address:"), {480, top, 1800, 255});
        addrValLbl_[k] =
            WizardControls::Label(this, Indexed("EIPClientIpAddrValLbl", i), QString(), {2400, top, 2400, 255});
        routingChk_[k] = WizardControls::Check(this, Indexed("EIPClientRoutingChk", i),
                                               QStringLiteral("Routing Required"), {720, top + 420, 2400, 255});
        slotLbl_[k] = WizardControls::Label(this, Indexed("EIPClientSlotLbl", i),
                                            QStringLiteral("Controller Slot Number"), {3360, top + 420, 2160, 255});
        slotTxt_[k] = WizardControls::CentredText(this, Indexed("EIPClientSlotTxt", i), {5640, top + 380, 720, 315});
        slotTxt_[k]->setText(QStringLiteral("0"));
        // clicked is emitted when the user clicks the box but not by setChecked. ShowRows and
        // ShowClients can therefore set it without writing to the record through RoutingClicked.
        connect(routingChk_[k], &QCheckBox::clicked, this, [this, i](bool checked) { RoutingClicked(i, checked); });
        // A block appears only when ShowRows is given an address for it; before that there is no
        // client to set up.
        for (QWidget* w :
             std::initializer_list<QWidget*>{addrLbl_[k], addrValLbl_[k], routingChk_[k], slotLbl_[k], slotTxt_[k]})
            w->hide();
    }
}

void EipClientPage::RoutingClicked(int i, bool checked) {
    const size_t k = static_cast<size_t>(i);
    // The choice is stored at once, while the slot text stays in its box until the rows are
    // collected. Unticking hides the slot without erasing it, so ticking the box again brings the
    // typed number back.
    RmHubConfig().eipClient[k].routingRequired = checked ? 1 : 0;
    slotLbl_[k]->setVisible(checked);
    slotTxt_[k]->setVisible(checked);
}

std::array<RmHubTables::EipRow, 2> EipClientPage::Rows() const {
    // Hidden rows are returned as well, with whatever their widgets hold; an empty address is what
    // marks a row as having no client.
    std::array<RmHubTables::EipRow, 2> rows{};
    for (size_t k = 0; k < 2; ++k)
        rows[k] = {Bytes(addrValLbl_[k]->text()), routingChk_[k]->isChecked(), Bytes(slotTxt_[k]->text())};
    return rows;
}

void EipClientPage::ShowRows(const std::array<RmHubTables::EipRow, 2>& rows) {
    for (size_t k = 0; k < 2; ++k) {
        // The address alone decides whether a row is present. Without one, the box is unticked and
        // the slot goes back to 0, so a client placed here later does not inherit them.
        const bool present = !rows[k].ipAddress.empty();
        addrValLbl_[k]->setText(Q(rows[k].ipAddress));
        routingChk_[k]->setChecked(present && rows[k].routingRequired);
        slotTxt_[k]->setText(present ? Q(rows[k].slotText) : QStringLiteral("0"));
        addrLbl_[k]->setVisible(present);
        addrValLbl_[k]->setVisible(present);
        routingChk_[k]->setVisible(present);
        // The box was set above, so the slot's visibility follows the new state and not the one
        // before this call.
        slotLbl_[k]->setVisible(present && routingChk_[k]->isChecked());
        slotTxt_[k]->setVisible(present && routingChk_[k]->isChecked());
    }
}

void EipClientPage::ShowClients() {
    for (size_t k = 0; k < 2; ++k) {
        const EipClientEntry& e = RmHubConfig().eipClient[k];
        // An entry without a real address is no client, so its row is passed over.
        if (e.ipAddress.empty() || e.ipAddress == "0.0.0.0") continue;
        addrValLbl_[k]->setText(Q(e.ipAddress));
        const bool checked = e.routingRequired == 1;
        routingChk_[k]->setChecked(checked);
        // The stored slot is shown only if routing is required; otherwise the box holds 0,
        // whatever the record contains.
        slotTxt_[k]->setText(checked ? QString::number(e.controllerSlot) : QStringLiteral("0"));
        // The block's own visibility is not changed here. If it is still hidden the slot stays
        // hidden too, and the values wait in the widgets until ShowRows shows the block. Rows
        // returns them meanwhile, which lets CollectEipClients match the address and keep the
        // choice and slot. isHidden looks at the widget's own state, so it does not matter which
        // wizard page is showing.
        slotLbl_[k]->setVisible(checked && !routingChk_[k]->isHidden());
        slotTxt_[k]->setVisible(checked && !routingChk_[k]->isHidden());
    }
}

// ---- page 8 ("AB Ethernet, ASCII, DF1"): conversion ----------------------------

namespace {
// A conversion frame is 2280 high, so one at 840 ends at 3120 and leaves 120 before the lower
// position at 3240.
constexpr int kUpperFrameTop = 840;
constexpr int kLowerFrameTop = 3240;
}  // namespace

ConversionPage::ConversionPage(SettingBindings& lists) : WizardPage(QStringLiteral("ConversionFrame")) {
    AddTitle(QStringLiteral("ConversionTitleLbl"), QStringLiteral("Protocol Conversion Settings"));
    for (int i = 0; i < 2; ++i) {
        const size_t k = static_cast<size_t>(i);
        // Both frames are created in their two-channel positions; ShowFrames later picks which are
        // visible and where Channel B's stands.
        frames_[k] = TitledFrame(this, Indexed("ASCIIPcccConvFrame", i), Indexed("ASCIIPcccTitleLbl", i),
                                 i == 0 ? QStringLiteral("ASCII - PCCC Conversion Settings - Channel A")
                                        : QStringLiteral("ASCII - PCCC Conversion Settings - Channel B"),
                                 {240, i == 0 ? kUpperFrameTop : kLowerFrameTop, 6840, 2280});
        QFrame* f = frames_[k];
        WizardControls::Label(f, Indexed("ASCIIPcccFileLbl", i), QStringLiteral("File Number"), {240, 520, 1560, 255});
        fileTxt_[k] = WizardControls::CentredText(f, Indexed("ASCIIPcccFileTxt", i), {1860, 480, 1080, 315});
        WizardControls::Label(f, Indexed("ASCIIPcccWordLbl", i), QStringLiteral("Element Number"),
                              {3360, 520, 1800, 255});
        wordTxt_[k] = WizardControls::CentredText(f, Indexed("ASCIIPcccWordTxt", i), {5220, 480, 1080, 315});
        Row(lists, f, Indexed("ASCIIPcccTypeLst", i), 240, 2040, 1020, 1440);
        DropDownList* function = Row(lists, f, Indexed("ASCIIPcccFncLst", i), 240, 2040, 1500, 3240);
        function->setToolTip(
            QStringLiteral("Typed Write  -  PLC-5, SLC 5/03 and newer, ControlLogix.  Prototected "
                           "Typed Logical Write  -  MicroLogix, SLC 5/02 and older."));
    }
}

void ConversionPage::ShowFrames(bool channelA, bool channelB) {
    frames_[0]->setVisible(channelA);
    frames_[1]->setVisible(channelB);
    // Channel B's frame takes the upper place when it is alone. The position is set on every call,
    // so the frame also goes back down when Channel A's returns. Only the vertical position
    // changes.
    frames_[1]->move(frames_[1]->x(), Subs::TwipsToPixels(channelA ? kLowerFrameTop : kUpperFrameTop));
}

// ---- page 6 ("AB Ethernet, Modbus"): node IP table -----------------------------

NodeIpPage::NodeIpPage() : WizardPage(QStringLiteral("NodeIpFrame")) {
    AddTitle(QStringLiteral("NodeIpTitleLbl"), QStringLiteral("Slave/IP Address Mapping"));
    AddIntro(QStringLiteral("NodeIpLbl"),
             QStringLiteral("The Slave/IP mapping table is used when the RM-HUB is configured as a Modbus Slave.  Use "
                            "the table below to map slave addresses to an IP address so that messages addressed to "
                            "the specified slave will be forwarded to the device at the that IP address."),
             960);
    WizardControls::Label(this, QStringLiteral("NodeIpSlotLbl(0)"), QStringLiteral("Slot"), {720, 1860, 600, 255});
    WizardControls::Label(this, QStringLiteral("NodeIpNodeLbl"), QStringLiteral("Slave ID"), {1440, 1860, 1200, 255});
    WizardControls::Label(this, QStringLiteral("NodeIpIpAddrLbl"), QStringLiteral("IP Address"),
                          {2760, 1860, 2400, 255});
    // Rows run from 1, so element 0 of nodeTxt_ and ipTxt_ is unused and the slot label with index
    // 0 can be the column heading. Rows are 330 twips apart: row 1 is at 2100 and row 2 at 2430.
    for (int r = 1; r <= RmHub::kMaxNodeIps; ++r) {
        const int top = 2100 + 330 * (r - 1);
        WizardControls::Label(this, Indexed("NodeIpSlotLbl", r), QString::number(r), {480, top + 30, 600, 255});
        nodeTxt_[static_cast<size_t>(r)] =
            WizardControls::CentredText(this, Indexed("NodeIpNodeTxt", r), {1080, top, 1200, 300});
        ipTxt_[static_cast<size_t>(r)] =
            WizardControls::CentredText(this, Indexed("NodeIpIpAddrTxt", r), {2400, top, 2400, 300});
        RefuseQuotesAndLineBreaks(nodeTxt_[static_cast<size_t>(r)]);
        RefuseQuotesAndLineBreaks(ipTxt_[static_cast<size_t>(r)]);
    }
    auto* clear = new QPushButton(QStringLiteral("Clear Mapping Table"), this);
    clear->setObjectName(QStringLiteral("NodeIpClrTablCmd"));
    Subs::PlaceTwips(clear, 5040, 2100, 2040, 330);
    connect(clear, &QPushButton::clicked, this, [this] { ClearTable(); });
}

std::vector<RmHubTables::NodeIpRow> NodeIpPage::Rows() const {
    // All rows are returned, blank ones included, with row 1 at index 0. CollectNodeIpTable stops
    // at the first empty row, so anything typed below a gap is not collected.
    std::vector<RmHubTables::NodeIpRow> rows;
    for (int r = 1; r <= RmHub::kMaxNodeIps; ++r)
        rows.push_back(
            {Bytes(nodeTxt_[static_cast<size_t>(r)]->text()), Bytes(ipTxt_[static_cast<size_t>(r)]->text())});
    return rows;
}

void NodeIpPage::ShowRows() {
    const std::vector<RmHubTables::NodeIpRow> rows = RmHubTables::NodeIpRows();
    for (int r = 1; r <= RmHub::kMaxNodeIps; ++r) {
        // Box rows count from 1 and the vector from 0, hence r against size() and r - 1 as the
        // index. With two stored rows, rows 1 and 2 are filled and row 3 onwards is emptied, so
        // nothing from an earlier configuration remains.
        const bool filled = static_cast<size_t>(r) <= rows.size();
        nodeTxt_[static_cast<size_t>(r)]->setText(filled ? Q(rows[static_cast<size_t>(r - 1)].slaveId) : QString());
        ipTxt_[static_cast<size_t>(r)]->setText(filled ? Q(rows[static_cast<size_t>(r - 1)].ipAddress) : QString());
    }
}

void NodeIpPage::ClearTable() {
    // Only the boxes are emptied. The record keeps its node IPs until the rows are next collected,
    // when the page is left or on Finish.
    for (int r = 1; r <= RmHub::kMaxNodeIps; ++r) {
        nodeTxt_[static_cast<size_t>(r)]->clear();
        ipTxt_[static_cast<size_t>(r)]->clear();
    }
}

// ---- page 7 ("AB Ethernet, Modbus"): mapping table -----------------------------

namespace {
// This is the order on the screen, which is not the member order of MapRow. MapRowsChanged lists
// its texts in this order, and the headers, lefts and widths below share the index as well.
const char* const kMapColumns[7] = {"AbModMapSlotLbl",       "AbModMapAddrLbl",        "AbModMapModStartLbl",
                                    "AbModMapDataPointsLbl", "AbModMapAbDataFiletLbl", "AbModMapAbFncLbl",
                                    "AbModMapDataTypeLbl"};
const char* const kMapHeaders[7] = {"Slot",        "Address Range",          "Modbus Start",
                                    "Data Points", "Allen Bradley Datafile", "Allen Bradley Function",
                                    "Data Type"};
// The lefts count from the rows frame. The last column ends at 5820 + 660 = 6480, inside the 6540
// width of the scrolling rows.
const int kMapLefts[7] = {0, 540, 1560, 2520, 3420, 4560, 5820};
const int kMapWidths[7] = {480, 960, 900, 840, 1080, 1200, 660};
}  // namespace

MappingTablePage::MappingTablePage() : WizardPage(QStringLiteral("AbModMappingFrame")) {
    AddTitle(QStringLiteral("ABModMappingTitleLbl"), QStringLiteral("Allen-Bradley/Modbus Mapping"));
    AddIntro(QStringLiteral("AbModLbl"),
             QStringLiteral("The mapping table is used to map data between Allen-Bradley and Modbus formats."), 480);
    WizardControls::Heading(this, QStringLiteral("AbModMapFrameLbl"), QStringLiteral("Mapping Table"),
                            {240, 1320, 3000, 255});
    const int left = 120;
    for (int c = 0; c < 7; ++c) {
        // The header boxes are 660 high and end at 1560 + 660 = 2220, where the rows begin. With
        // the text aligned to the bottom, short and long captions alike sit directly above their
        // columns.
        QLabel* header = WizardControls::Text(this, Indexed(kMapColumns[c], 0), QString::fromLatin1(kMapHeaders[c]),
                                              {left + kMapLefts[c], 1560, kMapWidths[c], 660});
        header->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }
    scrolling_ =
        std::make_unique<ScrollingRows>(this, QStringLiteral("AbModMapInnerFrame"), QStringLiteral("AbModMapFrame"),
                                        QStringLiteral("AbModMapVScroll"), RmHub::kMaxMaps, Place{left, 2220, 6540, 0});
    // Cell texts are centred here, matching the centred headers; the routing table passes false.
    TableCells(scrolling_->Rows(), kMapColumns, kMapLefts, kMapWidths, RmHub::kMaxMaps, true, rows_);
    // The page is the host that the mapping dialog edits. The buttons at 4800 clear the visible
    // rows, which end at 2220 + 2400 = 4620.
    TableButtons(this,
                 {{"AddMapCmd", "Add Map", [this] { ABModMapping::ProcessAddMapCmd(*this, window()); }},
                  {"EditMapCmd", "Edit Map", [this] { ABModMapping::ProcessEditMapCmd(*this, window()); }},
                  {"DelMapCmd", "Delete Map", [this] { ABModMapping::ProcessDelMapCmd(*this, window()); }},
                  {"ClrMapTableCmd", "Clear Mapping Table", [this] { ABModMapping::ProcessClrMapTableCmd(*this); }}},
                 4800);
}

MappingTablePage::~MappingTablePage() = default;

void MappingTablePage::MapRowsChanged() {
    // All rows are written again, up to the table's limit, so labels past the last mapping are
    // brought up to date after a delete or clear.
    for (int r = 1; r <= RmHub::kMaxMaps; ++r) {
        const RmHubTables::MapRow& m = table_.Row(r);
        // The texts are put in column order, which places dataPoints before dataFile and function
        // before dataType. A change to kMapColumns needs the same change here, or texts land under
        // the wrong header.
        const std::string texts[7] = {m.slot,     m.addressRange, m.modbusStart, m.dataPoints,
                                      m.dataFile, m.function,     m.dataType};
        for (size_t c = 0; c < 7; ++c) rows_[static_cast<size_t>(r)][c]->setText(Q(texts[c]));
    }
    scrolling_->AdjustScrollBar(table_.Count());
}

void MappingTablePage::ShowRows() {
    // Loads the table from the stored mappings before painting, so this is the call to make after
    // the record has been changed from outside the page, as by an upload.
    table_.ShowMaps();
    MapRowsChanged();
}

// Shares the Clear button's command, which empties rows and records together without asking.
void MappingTablePage::ClearTable() { ABModMapping::ProcessClrMapTableCmd(*this); }

}  // namespace zorvex
