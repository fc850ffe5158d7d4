/*
 * Builds the mapping dialog for adding, editing or deleting and turns its fields into a change of
 * the mapping table. The static functions look at the host's row count and either create the
 * dialog or have a message shown. When editing or deleting, choosing a slot loads its stored entry
 * into the fields. The action button passes all fields as text to RmHubTableEdit::PerformMap, and
 * after an accepted change the host is told and the dialog closes. The dialog holds the host by
 * reference, so the host has to outlive it.
 */
#include "models/rmhub/ui/ABModMapping.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "models/rmhub/ui/TableDialog.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

using RmHubTableEdit::MapMode;
using WizardControls::Place;

namespace {

QString Q(const std::string& text) { return Screens::Text(text); }
std::string B(const QString& text) { return Screens::Bytes(text); }

// A list that also takes typed text; no item shown at first.
QComboBox* TypedList(QWidget* parent, const QString& name, const std::vector<std::string>& items, Place place) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(true);
    // By default an editable QComboBox adds typed text to its items when Enter is pressed; this
    // keeps the list to the offered texts.
    list->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : items) list->addItem(Q(item));
    // The first item added to an empty combo box becomes the current one, so the choice is cleared
    // after the items are in, not before.
    list->setCurrentIndex(-1);
    list->setEditText(QString());
    Subs::PlaceTwips(list, place.left, place.top, place.width, place.height);
    return list;
}

void ShowListText(QComboBox* list, const std::string& text) {
    // findText gives -1 for a text that is not an item, which clears the choice. The edit text is
    // set afterwards, because changing the index overwrites it; this way a text outside the list
    // is still shown.
    list->setCurrentIndex(list->findText(Q(text), Qt::MatchExactly | Qt::MatchCaseSensitive));
    list->setEditText(Q(text));
}

// Positions are in twips, as PlaceTwips takes them. The labels end at 240 + 3000 = 3240, which
// leaves a gap of 120 before the controls at 3360.
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 3000;
constexpr int kControlLeft = 3360;
Place LabelAt(int top) { return {kLabelLeft, top, kLabelWidth, 300}; }
Place ControlAt(int top, int width = 2100) { return {kControlLeft, top, width, 300}; }

}  // namespace

// Creates the controls, locks them when deleting, and fills the slot list last. SlotChosen writes
// to all the other fields, so they have to exist before its handler is connected and a slot is
// selected.
ABModMapping::ABModMapping(MapTableHost& host, MapMode mode, QWidget* parent)
    : QDialog(parent), host_(host), mode_(mode) {
    // The window title is the same in all modes; the heading and the action button take their
    // texts from the mode's captions.
    TableDialog::SetUp(this, QStringLiteral("ABModMapping"), QStringLiteral("Add New Mapping"), 6000, 5700);
    const RmHubTableEdit::MapDialogTexts captions = RmHubTableEdit::MapDialogCaptions(mode);
    WizardControls::Heading(this, QStringLiteral("MappingTitleLbl"), QString::fromLatin1(captions.title),
                            {240, 120, 5520, 360});
    // The list starts without items, because the slots on offer depend on the mode and the current
    // rows. They are added at the end of the constructor.
    slotLst_ = WizardControls::ListRow(this, QStringLiteral("SlotLbl"), QStringLiteral("Slot"),
                                       QStringLiteral("SlotLst"), {}, LabelAt(600), ControlAt(600, 900));
    WizardControls::Label(this, QStringLiteral("LowAddrLbl"), QStringLiteral("Low Address"), LabelAt(1020));
    lowAddrLst_ = TableDialog::TextBox(this, QStringLiteral("LowAddrLst"), ControlAt(1020, 900));
    WizardControls::Label(this, QStringLiteral("HighAddrLbl"), QStringLiteral("High Address"), LabelAt(1440));
    highAddrLst_ = TableDialog::TextBox(this, QStringLiteral("HighAddrLst"), ControlAt(1440, 900));
    WizardControls::Label(this, QStringLiteral("ModRefLbl"), QStringLiteral("Modbus Register/Coil Refrence"),
                          LabelAt(1860));
    modRefLst_ =
        TypedList(this, QStringLiteral("ModRefLst"), RmHubTableEdit::ModbusReferenceItems(), ControlAt(1860, 1200));
    WizardControls::Label(this, QStringLiteral("ModStartLbl"), QStringLiteral("Modbus Start Address"), LabelAt(2280));
    modStartTxt_ = TableDialog::TextBox(this, QStringLiteral("ModStartTxt"), ControlAt(2280, 900));
    WizardControls::Label(this, QStringLiteral("ABDataFileLbl"), QStringLiteral("Allen-Bradley Datafile"),
                          LabelAt(2760));
    // These two captions stand above their boxes: 2640 + 240 = 2880, where the boxes begin. The
    // Word column is shifted by 1020, the 900 of the File box plus a gap of 120.
    WizardControls::Label(this, QStringLiteral("ABFileLbl"), QStringLiteral("File"), {kControlLeft, 2640, 900, 240});
    WizardControls::Label(this, QStringLiteral("ABWordLbl"), QStringLiteral("Word"),
                          {kControlLeft + 1020, 2640, 900, 240});
    abFileTxt_ = TableDialog::TextBox(this, QStringLiteral("ABFileTxt"), ControlAt(2880, 900));
    abWordTxt_ = TableDialog::TextBox(this, QStringLiteral("ABWordTxt"), {kControlLeft + 1020, 2880, 900, 300});
    WizardControls::Label(this, QStringLiteral("DataPointsLbl"), QStringLiteral("Number of Data Points"),
                          LabelAt(3360));
    dataPointsTxt_ = TableDialog::TextBox(this, QStringLiteral("DataPointsTxt"), ControlAt(3360, 900));
    WizardControls::Label(this, QStringLiteral("ABFncLbl"), QStringLiteral("Allen-Bradley Function"), LabelAt(3780));
    abFncLst_ = TypedList(this, QStringLiteral("ABFncLst"), RmHubTableEdit::AbFunctionItems(), ControlAt(3780));
    WizardControls::Label(this, QStringLiteral("DataTypeLbl"), QStringLiteral("Data Type"), LabelAt(4200));
    dataTypeLst_ = TypedList(this, QStringLiteral("DataTypeLst"), RmHubTableEdit::DataTypeItems(), ControlAt(4200));
    QPushButton* perform = TableDialog::Command(this, QStringLiteral("MapCmd"), QString::fromLatin1(captions.button),
                                                {1140, 4860, 1500, 420});
    QPushButton* cancel =
        TableDialog::Command(this, QStringLiteral("CancelCmd"), QStringLiteral("Cancel"), {2940, 4860, 1500, 420});
    connect(perform, &QPushButton::clicked, this, &ABModMapping::Perform);
    // Cancel goes straight to close() and does not pass through PerformMap, so rows and record
    // stay as they are.
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    if (mode == MapMode::Delete) {
        // The entry shown is the one deleted: nothing in it can be changed.
        for (QLineEdit* box : {lowAddrLst_, highAddrLst_, modStartTxt_, abFileTxt_, abWordTxt_, dataPointsTxt_}) {
            // setReadOnly does not touch the palette, so the locked look is set by hand. Changing
            // one role in a copy of the palette keeps the box's other colours.
            box->setReadOnly(true);
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, TableDialog::kLockedBox);
            box->setPalette(palette);
        }
        // QComboBox has no read-only state, so these lists are disabled as a whole. The slot list
        // is left out, as the user still has to pick the entry to delete.
        for (QComboBox* list : {modRefLst_, abFncLst_, dataTypeLst_}) list->setEnabled(false);
    }
    // Both the slots on offer and the one selected at first depend on the mode and on the host's
    // rows.
    const RmHubTableEdit::SlotItems offered = RmHubTableEdit::MapSlots(host.MapRows(), mode);
    for (const std::string& item : offered.items) slotLst_->addItem(Q(item));
    // When adding there is no handler, so picking another slot leaves the typed fields alone.
    // Otherwise it has to be connected before SelectIndex below, to be in place for the first
    // selection.
    if (mode != MapMode::Add) WizardControls::OnChoice(slotLst_, this, [this](const QString&) { SlotChosen(); });
    slotLst_->SelectIndex(offered.selected);
}

// Overwrites the fields, so edits made for the previous slot and not yet performed are lost on a
// change of slot. A slot text that is not a number reaches MapFields as 0.
void ABModMapping::SlotChosen() {
    // The fields show the slot's stored entry, so that an edit changes only
    // what the user changes.
    const RmHubTableEdit::MapInput fields = RmHubTableEdit::MapFields(slotLst_->Text().toInt());
    lowAddrLst_->setText(Q(fields.lowAddress));
    highAddrLst_->setText(Q(fields.highAddress));
    // ShowListText sets the list's index along with its text; setting the text alone would leave
    // the index on the previous slot's item.
    ShowListText(modRefLst_, fields.modbusReference);
    modStartTxt_->setText(Q(fields.modbusStart));
    abFileTxt_->setText(Q(fields.abFile));
    abWordTxt_->setText(Q(fields.abWord));
    dataPointsTxt_->setText(Q(fields.dataPoints));
    ShowListText(abFncLst_, fields.abFunction);
    ShowListText(dataTypeLst_, fields.dataType);
}

// Does no checking of its own. When PerformMap refuses, the dialog stays open with its texts, so
// the user can correct them and press the button again.
void ABModMapping::Perform() {
    // The values match the members of MapInput by position and all of them are texts, so a swapped
    // pair would still compile and end up in the wrong field. For the typed lists currentText()
    // gives what stands in the edit field, whether picked or typed.
    const RmHubTableEdit::MapInput input{B(slotLst_->Text()),         B(lowAddrLst_->text()),
                                         B(highAddrLst_->text()),     B(modRefLst_->currentText()),
                                         B(modStartTxt_->text()),     B(abFileTxt_->text()),
                                         B(abWordTxt_->text()),       B(dataPointsTxt_->text()),
                                         B(abFncLst_->currentText()), B(dataTypeLst_->currentText())};
    // Invalid numbers are refused silently, before anything changes.
    if (!RmHubTableEdit::PerformMap(host_.MapRows(), mode_, input)) return;
    // Reached only after an accepted change, so refused input does not make the host update
    // anything.
    host_.MapRowsChanged();
    close();
}

// The table is full at kMaxMaps rows. Passing a lambda puts off the `new`, so no dialog is built
// when the message is shown instead.
ABModMapping* ABModMapping::ProcessAddMapCmd(MapTableHost& host, QWidget* parent) {
    return TableDialog::OpenUnless(host.MapRows().Count() >= RmHub::kMaxMaps, RmHubTableEdit::kNoMapSlotMessage,
                                   [&] { return new ABModMapping(host, MapMode::Add, parent); });
}

// Editing needs at least one row to offer. The count comes from the host's rows, not from the
// record.
ABModMapping* ABModMapping::ProcessEditMapCmd(MapTableHost& host, QWidget* parent) {
    return TableDialog::OpenUnless(host.MapRows().Count() == 0, RmHubTableEdit::kNoMapToEditMessage,
                                   [&] { return new ABModMapping(host, MapMode::Edit, parent); });
}

ABModMapping* ABModMapping::ProcessDelMapCmd(MapTableHost& host, QWidget* parent) {
    return TableDialog::OpenUnless(host.MapRows().Count() == 0, RmHubTableEdit::kNoMapToDeleteMessage,
                                   [&] { return new ABModMapping(host, MapMode::Delete, parent); });
}

// Works without a dialog. The rows are emptied before the host is told, so that it finds the table
// already empty.
void ABModMapping::ProcessClrMapTableCmd(MapTableHost& host) {
    host.MapRows().Clear();
    host.MapRowsChanged();
}

}  // namespace zorvex
