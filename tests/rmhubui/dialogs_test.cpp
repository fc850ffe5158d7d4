// The routing and mapping dialogs as real widgets over a page's rows: the
// buttons' messages on an empty and a full table, the dialogs' captions,
// lists and boxes by mode, silent refusals that keep the dialog open, edit
// copying the row, delete locked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "app/helpers/Controls.h"
#include "models/rmhub/RmHubConfig.h"
#include "models/rmhub/ui/ABModMapping.h"
#include "models/rmhub/ui/Route.h"
#include "tests/support/DialogControls.h"
#include "tests/support/ScriptedSeam.h"

namespace zorvex {
namespace {

using testing::ChooseIn;
using testing::Press;
using testing::TypeIn;

using RmHubTables::RouteRow;

// A page's rows, counting each time the dialogs ask to show them again.
struct Page : RouteTableHost, MapTableHost {
    RmHubTableEdit::RouteTable routes;
    RmHubTableEdit::MapTable maps;
    // While this is false, the source and destination lists offer Channel A and Ethernet but not
    // Channel B. It has to be set before the dialog is opened for the lists to show it.
    bool channelB = true;
    // Both tables' change callbacks add to this one counter. A refused press leaves it alone, and
    // one accepted insert or one clear of a table adds 1.
    int shown = 0;
    RmHubTableEdit::RouteTable& RouteRows() override { return routes; }
    bool ChannelBEnabled() const override { return channelB; }
    void RouteRowsChanged() override { ++shown; }
    RmHubTableEdit::MapTable& MapRows() override { return maps; }
    void MapRowsChanged() override { ++shown; }
};

// Looks a control up by type and object name together, so a control of the right name but an
// unrelated type counts as missing. The expectation records the name before the pointer goes back,
// so the log tells which control was wanted even when the caller gets null.
template <typename T>
T* Child(QWidget* dialog, const char* name) {
    T* w = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}
// Keeps the items in display order, so comparing the result with a QStringList checks order and
// count as well as the texts.
QStringList Items(QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}
// The dialog is deleted once it has closed.
bool Closed(const QPointer<QWidget>& dialog) {
    // Deletion by deleteLater waits for an event loop, and the tests run none between their steps,
    // so the deferred events are delivered by hand. The QPointer then turns null; a dialog that is
    // hidden but not yet deleted counts as closed too.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull() || !dialog->isVisible();
}

// Members are destroyed in reverse order, so owner goes before the page and the seam. Keep that
// order: the dialogs are given both page and owner, and the page should outlast them.
class RmHubDialogsTest : public ::testing::Test {
protected:
    // RmHubConfig() hands out one shared record that outlives a test, so it is replaced here.
    // Otherwise maps added by one test would still be counted in the next.
    void SetUp() override { RmHubConfig() = NewRmHubConfig(kRmHubAsciiVariant); }
    void FillRoutes(int n) {
        // The low address repeats the slot number, so a row can be recognised after an insert has
        // moved it: the row first put in slot 1 keeps low "1" wherever it ends up.
        for (int s = 1; s <= n; ++s) page.routes.Put(s, {"Channel A", std::to_string(s), "9", "Channel B", ""});
    }
    void FillMaps(int n) {
        // Records are filled from index 1, matching the slot numbers. ShowMaps builds the rows
        // from the records, so the records and mapCount must be in place before it is called.
        for (int s = 1; s <= n; ++s) {
            RmHubConfig().map[s] = {s, 9, 4, s - 1, 7, 0, 1, 10, 0};
            RmHubConfig().mapCount = s;
        }
        page.maps.ShowMaps();
    }
    testing::ScriptedSeam seam;
    Page page;
    QWidget owner;
};

// A null return means that no dialog was opened. Edit and delete are tried while both tables are
// empty, add once both are full, and the messages pile up in the seam to be checked together at
// the end.
TEST_F(RmHubDialogsTest, TableButtonsRefuseWithTheirMessagesOnAnEmptyAndAFullTable) {
    EXPECT_EQ(RoutingCommands::EditRoute(page, &owner), nullptr);
    EXPECT_EQ(RoutingCommands::DeleteRoute(page, &owner), nullptr);
    EXPECT_EQ(ABModMapping::ProcessEditMapCmd(page, &owner), nullptr);
    EXPECT_EQ(ABModMapping::ProcessDelMapCmd(page, &owner), nullptr);
    // Twenty rows fill either table: with slots 1 to 20 taken, an add has no slot left to offer.
    FillRoutes(20);
    FillMaps(20);
    EXPECT_EQ(RoutingCommands::AddRoute(page, &owner), nullptr);
    EXPECT_EQ(ABModMapping::ProcessAddMapCmd(page, &owner), nullptr);
    // The texts stand in the order of the six calls above. They are compared letter for letter, so
    // the wording, down to "slot" in one and "slots" in the other, is part of what is expected.
    const std::vector<std::string> texts = {"There is no entries in the Routing Table to edit.",
                                            "There is no entries in the Routing Table to delete.",
                                            "There is no entries in the Mapping Table to edit.",
                                            "There is no entries in the Mapping Table to delete.",
                                            "There is no more slot available in the Routing Table.",
                                            "There is no more slots available in the Mapping Table."};
    // The loop below indexes messages by the positions of texts, so a different count has to end
    // the test here.
    ASSERT_EQ(seam.messages.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(seam.messages[i].text, texts[i]);
        EXPECT_EQ(seam.messages[i].title, Seam::kApplicationName);
        EXPECT_EQ(seam.messages[i].icon, Seam::Icon::Critical);
    }
}

// Takes a single dialog through its opening state, several refusals and one accepted insert. The
// row count and the shown counter tell a refusal from an acceptance.
TEST_F(RmHubDialogsTest, AddRouteInsertsAtTheChosenSlotOnceTheEntryIsComplete) {
    FillRoutes(2);
    page.channelB = false;
    // The dialog comes back open instead of running to its end, which lets the test work its
    // controls. The QPointer turns null once the dialog is deleted, so Closed can be asked about
    // it afterwards.
    QPointer<QWidget> dialog = RoutingCommands::AddRoute(page, &owner);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->objectName(), "Route");
    EXPECT_EQ(dialog->windowTitle(), "Add New Route");
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(Child<QLabel>(dialog, "RouteTitleLbl")->text(), "Enter New Route");
    EXPECT_EQ(Child<QPushButton>(dialog, "PerformRouteCmd")->text(), "Add Route");
    auto* slot = Child<DropDownList>(dialog, "SlotLst");
    // Adding offers one slot more than there are rows: with two rows, 1 and 2 insert before an
    // existing row and 3 appends. The dialog opens on the appending slot.
    EXPECT_EQ(Items(slot), QStringList({"1", "2", "3"}));
    EXPECT_EQ(slot->Text(), "3");
    EXPECT_EQ(Items(Child<DropDownList>(dialog, "SourceLst")), QStringList({"Channel A", "Ethernet"}));
    EXPECT_EQ(Items(Child<DropDownList>(dialog, "DestinationLst")), QStringList({"Channel A", "Ethernet"}));

    auto* ip = Child<QLineEdit>(dialog, "IPAddressTxt");
    // An address belongs to an Ethernet destination alone, so until that is chosen the box and its
    // label are disabled and the box is grey. Choosing Ethernet below enables the box and turns it
    // white.
    EXPECT_FALSE(ip->isEnabled());
    EXPECT_FALSE(Child<QLabel>(dialog, "IPAddressLbl")->isEnabled());
    EXPECT_EQ(ip->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    // Slot 1 is taken, so accepting the entry must push the existing rows down rather than append.
    ChooseIn(dialog, "SlotLst", "1");
    ChooseIn(dialog, "SourceLst", "Channel A");
    TypeIn(dialog, "RemDstLowTxt", "4");
    TypeIn(dialog, "RemDstHighTxt", "5");
    ChooseIn(dialog, "DestinationLst", "Ethernet");
    EXPECT_TRUE(ip->isEnabled());
    EXPECT_EQ(ip->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xFF));
    // No address, then one out of range, then a low out of range: refused
    // silently, the dialog open.
    for (const auto& [box, text] : std::vector<std::pair<const char*, const char*>>{
             {"IPAddressTxt", ""}, {"IPAddressTxt", "10.0.0.256"}, {"RemDstLowTxt", "256"}}) {
        // A refusal has three signs: the dialog is still open, the row count stays 2 and, as
        // checked at the end, no message was shown. The octet 256 and the low address 256 are each
        // one past the largest byte, 255.
        TypeIn(dialog, box, text);
        Press(dialog, "PerformRouteCmd");
        EXPECT_FALSE(Closed(dialog)) << box << " " << text;
        EXPECT_EQ(page.routes.Count(), 2);
        // Puts a valid low address back, so that the last case does not spoil the accepted press
        // further down.
        TypeIn(dialog, "RemDstLowTxt", "4");
    }
    // A quote cannot be typed into an address box.
    ip->setText(QString());
    // insert() goes through the box's validation as typing does, whereas setText() does not, so
    // the quote has to be tried this way. The whole insertion is refused, not just the quote, and
    // the box stays empty.
    ip->insert(QStringLiteral("10.0.\"0.9"));
    EXPECT_EQ(ip->text(), "");
    TypeIn(dialog, "IPAddressTxt", "10.0.0.9");
    Press(dialog, "PerformRouteCmd");
    EXPECT_TRUE(Closed(dialog));
    ASSERT_EQ(page.routes.Count(), 3);
    // The new row, low 4, takes slot 1, the old first row, low 1, moves to slot 2, and the slot
    // texts run on to 3.
    EXPECT_EQ(page.routes.Row(1).ipAddress, "10.0.0.9");
    EXPECT_EQ(page.routes.Row(1).low, "4");
    EXPECT_EQ(page.routes.Row(2).low, "1");
    EXPECT_EQ(page.routes.SlotText(3), "3");
    // Three presses were refused and one accepted, so the page was asked to show its rows just
    // once.
    EXPECT_EQ(page.shown, 1);
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(RmHubDialogsTest, EditRouteCopiesEachSelectedRowAndKeepsNoAddressOffEthernet) {
    FillRoutes(2);
    // Put on a taken slot replaces the row, so the table still has two rows and the slot list
    // below ends at 2.
    page.routes.Put(2, {"Channel B", "3", "4", "Ethernet", "10.0.0.5"});
    QPointer<QWidget> dialog = RoutingCommands::EditRoute(page, &owner);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Child<QLabel>(dialog, "RouteTitleLbl")->text(), "Edit Existing Route");
    EXPECT_EQ(Child<QPushButton>(dialog, "PerformRouteCmd")->text(), "Edit Route");
    EXPECT_EQ(Items(Child<DropDownList>(dialog, "SlotLst")), QStringList({"1", "2"}));
    // Editing offers the existing slots and no extra one. It opens on slot 1 with that row already
    // copied into the controls, before anything is chosen.
    EXPECT_EQ(Child<DropDownList>(dialog, "SlotLst")->Text(), "1");
    EXPECT_EQ(Child<QLineEdit>(dialog, "RemDstLowTxt")->text(), "1");
    EXPECT_EQ(Child<DropDownList>(dialog, "DestinationLst")->Text(), "Channel B");
    ChooseIn(dialog, "SlotLst", "2");
    EXPECT_EQ(Child<DropDownList>(dialog, "SourceLst")->Text(), "Channel B");
    EXPECT_EQ(Child<QLineEdit>(dialog, "RemDstHighTxt")->text(), "4");
    EXPECT_EQ(Child<QLineEdit>(dialog, "IPAddressTxt")->text(), "10.0.0.5");
    EXPECT_TRUE(Child<QLineEdit>(dialog, "IPAddressTxt")->isEnabled());
    ChooseIn(dialog, "DestinationLst", "Channel A");
    EXPECT_EQ(Child<QLineEdit>(dialog, "IPAddressTxt")->text(), "10.0.0.5");
    Press(dialog, "PerformRouteCmd");
    EXPECT_TRUE(Closed(dialog));
    EXPECT_EQ(page.routes.Count(), 2);
    EXPECT_EQ(page.routes.Row(2).destination, "Channel A");
    EXPECT_EQ(page.routes.Row(2).ipAddress, "");
}

TEST_F(RmHubDialogsTest, DelRouteShowsTheSelectedRowAndDeletesOnlyWithASelection) {
    FillRoutes(3);
    page.routes.Put(2, {"Channel B", "3", "4", "Ethernet", "10.0.0.5"});
    QPointer<QWidget> dialog = RoutingCommands::DeleteRoute(page, &owner);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->objectName(), "DelRoute");
    EXPECT_EQ(dialog->windowTitle(), "Delete Route");
    EXPECT_EQ(Child<QLabel>(dialog, "RouteTitleLbl")->text(), "Delete Route ");
    EXPECT_EQ(Child<QLabel>(dialog, "Label1")->text(), "Select the slot for the route that is to be deleted");
    auto* slot = Child<DropDownList>(dialog, "SlotLst");
    EXPECT_EQ(Items(slot), QStringList({"1", "2", "3"}));
    // Unlike the edit dialog, this one opens with no slot chosen, so a press on Delete cannot
    // remove a row the user has not picked.
    EXPECT_EQ(slot->currentIndex(), -1);
    Press(dialog, "DeleteRouteCmd");
    EXPECT_FALSE(Closed(dialog));
    EXPECT_EQ(page.routes.Count(), 3);
    ChooseIn(dialog, "SlotLst", "2");
    // The row is shown in labels here, not in edit boxes, although some names match those of the
    // route dialog; hence the lookups by QLabel.
    EXPECT_EQ(Child<QLabel>(dialog, "SourcePortTxt")->text(), "Channel B");
    EXPECT_EQ(Child<QLabel>(dialog, "RemDstLowTxt")->text(), "3");
    EXPECT_EQ(Child<QLabel>(dialog, "RemDstHighTxt")->text(), "4");
    EXPECT_EQ(Child<QLabel>(dialog, "DestinationPortTxt")->text(), "Ethernet");
    EXPECT_EQ(Child<QLabel>(dialog, "IPAddressTxt")->text(), "10.0.0.5");
    Press(dialog, "DeleteRouteCmd");
    EXPECT_TRUE(Closed(dialog));
    ASSERT_EQ(page.routes.Count(), 2);
    EXPECT_EQ(page.routes.Row(2).low, "3");
    // Cancel changes nothing; Clear empties the table without a question.
    dialog = RoutingCommands::DeleteRoute(page, &owner);
    ChooseIn(dialog, "SlotLst", "1");
    Press(dialog, "CancelCmd");
    EXPECT_TRUE(Closed(dialog));
    EXPECT_EQ(page.routes.Count(), 2);
    RoutingCommands::ClearRoutes(page);
    EXPECT_EQ(page.routes.Count(), 0);
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(RmHubDialogsTest, MappingDialogAddsEditsAndDeletesRowsWithTheirRecords) {
    // SetUp left an ASCII record, so a Modbus one takes its place. The test then carries one row
    // through add, edit and delete, each stage starting from what the one before it stored.
    RmHubConfig() = NewRmHubConfig(kRmHubModbusVariant);
    QPointer<QWidget> dialog = ABModMapping::ProcessAddMapCmd(page, &owner);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->objectName(), "ABModMapping");
    EXPECT_EQ(dialog->windowTitle(), "Add New Mapping");
    EXPECT_EQ(Child<QLabel>(dialog, "MappingTitleLbl")->text(), "Enter New Allen-Bradley/Modbus Map");
    EXPECT_EQ(Child<QPushButton>(dialog, "MapCmd")->text(), "Add Map");
    EXPECT_EQ(Child<QLabel>(dialog, "ModRefLbl")->text(), "Modbus Register/Coil Refrence");
    EXPECT_EQ(Items(Child<DropDownList>(dialog, "SlotLst")), QStringList({"1"}));
    EXPECT_EQ(Items(Child<QComboBox>(dialog, "ModRefLst")), QStringList({"0X", "1X", "3X", "4X"}));
    EXPECT_EQ(Items(Child<QComboBox>(dialog, "ABFncLst")),
              QStringList({"Typed R/W", "Prot Typed R/W", "Word Range R/W"}));
    EXPECT_EQ(Items(Child<QComboBox>(dialog, "DataTypeLst")), QStringList({"Integer", "Binary", "Floating Pt"}));
    // The list can be typed into, so its text need not be one of its items.
    EXPECT_TRUE(Child<QComboBox>(dialog, "ModRefLst")->isEditable());
    TypeIn(dialog, "LowAddrLst", "1");
    TypeIn(dialog, "HighAddrLst", "5");
    TypeIn(dialog, "ModRefLst", "4X");
    TypeIn(dialog, "ModStartTxt", "1");
    TypeIn(dialog, "ABFileTxt", "7");
    TypeIn(dialog, "ABWordTxt", "0");
    TypeIn(dialog, "ABFncLst", "Typed R/W");
    TypeIn(dialog, "DataTypeLst", "Integer");
    // An empty data points field, then 32768 of them: refused silently.
    for (const char* points : {"", "32768"}) {
        // 32768 is one past the largest signed 16-bit value, 32767. The other fields are already
        // valid, so the data points alone cause the refusal, and mapCount shows that no record was
        // written.
        TypeIn(dialog, "DataPointsTxt", points);
        Press(dialog, "MapCmd");
        EXPECT_FALSE(Closed(dialog)) << points;
        EXPECT_EQ(RmHubConfig().mapCount, 0);
    }
    TypeIn(dialog, "DataPointsTxt", "10");
    Press(dialog, "MapCmd");
    EXPECT_TRUE(Closed(dialog));
    EXPECT_EQ(RmHubConfig().mapCount, 1);
    // The record holds the start counted from 0 while the dialog counts from 1: start 1 is stored
    // as 0, and the row shows it under 4X as 40001.
    EXPECT_EQ(RmHubConfig().map[1].modbusStart, 0);
    EXPECT_EQ(page.maps.Row(1).modbusStart, "40001");
    EXPECT_EQ(page.maps.Row(1).function, "TypedRW");

    dialog = ABModMapping::ProcessEditMapCmd(page, &owner);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Child<QLabel>(dialog, "MappingTitleLbl")->text(), "Edit an Allen-Bradley/Modbus Map");
    EXPECT_EQ(Child<QPushButton>(dialog, "MapCmd")->text(), "Edit Map");
    // The edit dialog turns the stored values back into what was typed: the stored start 0 appears
    // as 1 again, beside 4X.
    EXPECT_EQ(Child<QComboBox>(dialog, "ModRefLst")->currentText(), "4X");
    EXPECT_EQ(Child<QLineEdit>(dialog, "ModStartTxt")->text(), "1");
    EXPECT_EQ(Child<QLineEdit>(dialog, "HighAddrLst")->text(), "5");
    EXPECT_EQ(Child<QComboBox>(dialog, "DataTypeLst")->currentText(), "Integer");
    // Start 10000 under 4X is shown as 40000 + 10000 = 50000, so the leading digit of the row no
    // longer tells the reference.
    TypeIn(dialog, "ModStartTxt", "10000");
    // "Real" is not among the list's items. The press is still accepted, and the row then shows an
    // empty data type.
    TypeIn(dialog, "DataTypeLst", "Real");
    Press(dialog, "MapCmd");
    EXPECT_TRUE(Closed(dialog));
    EXPECT_EQ(page.maps.Row(1).modbusStart, "50000");
    EXPECT_EQ(page.maps.Row(1).dataType, "");
    EXPECT_EQ(RmHubConfig().mapCount, 1);

    // Delete reuses the mapping dialog and opens with the row already shown, so the press below
    // needs no slot chosen first, unlike the route table's delete.
    dialog = ABModMapping::ProcessDelMapCmd(page, &owner);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Child<QLabel>(dialog, "MappingTitleLbl")->text(), "Delete an Allen-Bradley/Modbus Map");
    EXPECT_EQ(Child<QPushButton>(dialog, "MapCmd")->text(), "Delete Map");
    // The edit kept 4X and showed start 10000 again (from the record).
    EXPECT_EQ(Child<QComboBox>(dialog, "ModRefLst")->currentText(), "4X");
    EXPECT_EQ(Child<QLineEdit>(dialog, "ModStartTxt")->text(), "10000");
    // The text boxes are made read-only and the lists disabled, so what is shown cannot drift from
    // the row about to be deleted.
    for (const char* box : {"LowAddrLst", "HighAddrLst", "ModStartTxt", "ABFileTxt", "ABWordTxt", "DataPointsTxt"})
        EXPECT_TRUE(Child<QLineEdit>(dialog, box)->isReadOnly()) << box;
    for (const char* list : {"ModRefLst", "ABFncLst", "DataTypeLst"})
        EXPECT_FALSE(Child<QComboBox>(dialog, list)->isEnabled()) << list;
    Press(dialog, "MapCmd");
    EXPECT_TRUE(Closed(dialog));
    EXPECT_EQ(RmHubConfig().mapCount, 0);
    EXPECT_EQ(page.maps.Count(), 0);
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(RmHubDialogsTest, ClearMappingTableEmptiesRowsAndRecords) {
    FillMaps(3);
    ABModMapping::ProcessClrMapTableCmd(page);
    EXPECT_EQ(page.maps.Count(), 0);
    EXPECT_EQ(RmHubConfig().mapCount, 0);
    // The old record is zeroed as well; lowering mapCount alone would leave its values behind.
    EXPECT_EQ(RmHubConfig().map[2].lowAddress, 0);
    // Clearing three rows asks the page to show them once, not once per row.
    EXPECT_EQ(page.shown, 1);
}

}  // namespace
}  // namespace zorvex
