// The RM-HUB wizard's table pages with their dialogs: the Route dialog
// offers "Channel B" as EnableCHBLst shows it, the tables scroll past five
// rows, the buttons' messages come from the wizard's pages, Clear empties
// without a question, and an opened wizard's mapping page starts empty.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QScrollBar>

#include "app/helpers/Subs.h"
#include "tests/rmhubwizard/RmHubFixture.h"
#include "tests/support/DialogControls.h"

using namespace zorvex;
using zorvex::testing::ChooseIn;
using zorvex::testing::Press;
using zorvex::testing::TypeIn;

namespace {

// Both helpers act on dialogs that the wizard itself opens, so a test's rows come through the
// Route dialog instead of being written into the record.
class RmHubTablesTest : public zorvex::testing::RmHubFixture {
protected:
    // Reads the items in the order the user sees them. A list that is not found gives an empty
    // result, so the caller's comparison fails instead of crashing here.
    QStringList Offered(QDialog* dialog, const char* list) {
        QStringList items;
        auto* l = dialog->findChild<DropDownList*>(QString::fromLatin1(list));
        for (int i = 0; l && i < l->count(); ++i) items << l->itemText(i);
        return items;
    }
    // The one argument fills both ends of the address range, so AddRoute("6") makes a route for
    // 6-6. An ASSERT that fails here leaves only this helper, and the calling test runs on.
    void AddRoute(const char* low) {
        Press(wizard, "AddRouteCmd");
        QDialog* route = Dialog("Route");
        ASSERT_NE(route, nullptr);
        ChooseIn(route, "SourceLst", "Channel A");
        TypeIn(route, "RemDstLowTxt", low);
        TypeIn(route, "RemDstHighTxt", low);
        ChooseIn(route, "DestinationLst", "Ethernet");
        TypeIn(route, "IPAddressTxt", "10.0.0.1");
        Press(route, "PerformRouteCmd");
        // The dialog hides once it has taken the route. If it stayed open, the row would be
        // missing and every later row count would be off.
        ASSERT_FALSE(route->isVisible());
    }
};

TEST_F(RmHubTablesTest, RouteDialogOffersChannelBOnlyWhileItIsEnabled) {
    OpenVariant(kRmHubAsciiVariant, "None");
    Press(wizard, "AddRouteCmd");
    QDialog* route = Dialog("Route");
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(Offered(route, "SourceLst"), QStringList({"Channel A", "Ethernet"}));
    Press(route, "CancelCmd");
    // The dialog is opened again after this choice, because the lists under test are those of a
    // newly shown dialog.
    Choose("EnableCHBLst", "True");
    Press(wizard, "AddRouteCmd");
    route = Dialog("Route");
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(Offered(route, "DestinationLst"), QStringList({"Channel A", "Channel B", "Ethernet"}));
    Press(route, "CancelCmd");
}

TEST_F(RmHubTablesTest, RoutingTableScrollsPastFiveRowsAndClearsWithoutAQuestion) {
    OpenVariant(kRmHubAsciiVariant, "None");
    // Drops anything said during the opening, so that messages 0 and 1 below belong to Edit and
    // Delete.
    seam.messages.clear();
    Press(wizard, "EditRouteCmd");
    Press(wizard, "DelRouteCmd");
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[0].text, "There is no entries in the Routing Table to edit.");
    EXPECT_EQ(seam.messages[1].text, "There is no entries in the Routing Table to delete.");
    auto* scroll = Find<QScrollBar>("RouteVScroll");
    for (const char* low : {"1", "2", "3", "4", "5"}) AddRoute(low);
    EXPECT_EQ(scroll->maximum(), 0);
    // The sixth row is the first that does not fit: the range becomes (6 - 5) * 480 = 480, while a
    // page stays 5 * 480 = 2400.
    AddRoute("6");
    EXPECT_EQ(scroll->maximum(), 480);
    EXPECT_EQ(scroll->singleStep(), 480);
    EXPECT_EQ(scroll->pageStep(), 2400);
    // Scrolling down moves the whole frame up by the same distance, hence the negative y.
    scroll->setValue(480);
    EXPECT_EQ(Find<QFrame>("RoutesFrame")->y(), -Subs::TwipsToPixels(480));
    EXPECT_EQ(Label("RouteSlotLbl(6)"), "6");

    Press(wizard, "ClrTableCmd");
    EXPECT_EQ(Label("RouteSlotLbl(1)"), "");
    EXPECT_EQ(Label("RouteSrcPortLbl(6)"), "");
    EXPECT_EQ(scroll->maximum(), 0);
    // Still the two messages from the empty table, so Clear asked nothing.
    EXPECT_EQ(seam.messages.size(), 2u);
    // The rows collected on Next are the table's: none now.
    RmHubConfig().routeCount = 6;
    // With DHCP disabled, page 2 lets Next through only with valid addresses.
    SetAddresses();
    NextUntil(7);
    EXPECT_EQ(RmHubConfig().routeCount, 0);
}

TEST_F(RmHubTablesTest, MappingPageStartsEmptyAndItsButtonsSpeakForTheTable) {
    RmHubConfig() = NewRmHubConfig(kRmHubModbusVariant);
    // Slot 1 holds an address before the wizard opens, so an opening that took over old mappings
    // would show it in the first row.
    RmHubConfig().map[1].lowAddress = 9;
    OpenVariant(kRmHubModbusVariant, "None");
    EXPECT_EQ(RmHubConfig().mapCount, 0);
    EXPECT_EQ(Label("AbModMapAddrLbl(1)"), "");
    seam.messages.clear();
    Press(wizard, "EditMapCmd");
    Press(wizard, "DelMapCmd");
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[0].text, "There is no entries in the Mapping Table to edit.");
    EXPECT_EQ(seam.messages[1].text, "There is no entries in the Mapping Table to delete.");
    EXPECT_EQ(seam.messages[1].title, Seam::kApplicationName);
    Press(wizard, "AddMapCmd");
    QDialog* map = Dialog("ABModMapping");
    ASSERT_NE(map, nullptr);
    // The lists are filled by typing too. Function and data type are left as the dialog offers
    // them.
    for (const auto& [field, text] : std::vector<std::pair<const char*, const char*>>{{"LowAddrLst", "1"},
                                                                                      {"HighAddrLst", "2"},
                                                                                      {"ModRefLst", "4X"},
                                                                                      {"ModStartTxt", "1"},
                                                                                      {"ABFileTxt", "7"},
                                                                                      {"ABWordTxt", "0"},
                                                                                      {"DataPointsTxt", "4"}})
        TypeIn(map, field, text);
    Press(map, "MapCmd");
    // Reference 4X with start 1 shows as 4 * 10000 + 1 = 40001.
    EXPECT_EQ(Label("AbModMapModStartLbl(1)"), "40001");
    EXPECT_EQ(RmHubConfig().mapCount, 1);
    Press(wizard, "ClrMapTableCmd");
    EXPECT_EQ(Label("AbModMapAddrLbl(1)"), "");
    // Clearing the maps empties the record at once, unlike the node IP rows, whose count waits for
    // the next collection.
    EXPECT_EQ(RmHubConfig().mapCount, 0);
    EXPECT_EQ(RmHubConfig().map[1].lowAddress, 0);
}

TEST_F(RmHubTablesTest, NodeIpRowsShowOverTypedOnesClearOnTheScreenAndEndAtTheFirstEmptyRow) {
    OpenVariant(kRmHubModbusVariant, "None");
    // Five rows are typed but the record gets only three, so the setup must both overwrite rows 1
    // to 3 and blank rows 4 and 5.
    for (int r = 1; r <= 5; ++r) {
        Box(Indexed("NodeIpNodeTxt", r))->setText(QString::number(r + 10));
        Box(Indexed("NodeIpIpAddrTxt", r))->setText(QStringLiteral("10.0.1.%1").arg(r));
    }
    RmHubConfigRecord& r = RmHubConfig();
    r.nodeIpCount = 3;
    // Rows count from 1 in the record as they do in the control names.
    for (int k = 1; k <= 3; ++k) r.nodeIp[static_cast<size_t>(k)] = {k, "10.0.0." + std::to_string(k)};
    wizard->Parameter_Setup_RM();
    EXPECT_EQ(Box("NodeIpIpAddrTxt(3)")->text(), "10.0.0.3");
    EXPECT_EQ(Box("NodeIpNodeTxt(4)")->text(), "");
    EXPECT_EQ(Box("NodeIpIpAddrTxt(5)")->text(), "");

    Press(wizard, "NodeIpClrTablCmd");
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(Box(Indexed("NodeIpNodeTxt", k))->text(), "") << k;
        EXPECT_EQ(Box(Indexed("NodeIpIpAddrTxt", k))->text(), "") << k;
    }
    EXPECT_EQ(r.nodeIpCount, 3);  // until the next collection

    Box("NodeIpNodeTxt(1)")->setText("1");
    Box("NodeIpIpAddrTxt(1)")->setText("10.0.0.1");
    // A fraction is not refused: "1.5" is collected as slave 1.
    Box("NodeIpNodeTxt(2)")->setText("1.5");
    Box("NodeIpIpAddrTxt(2)")->setText("10.0.0.2");
    // Row 3 stays empty, so collecting ends after row 2 and the count is 2. This row is left out
    // of the record, but its text stays in the boxes.
    Box("NodeIpNodeTxt(4)")->setText("4");
    Box("NodeIpIpAddrTxt(4)")->setText("10.0.0.4");
    SetAddresses();
    NextUntil(7);
    EXPECT_EQ(r.nodeIpCount, 2);
    EXPECT_EQ(r.peerCount, 2);
    EXPECT_EQ(r.nodeIp[2].slaveId, 1);
    EXPECT_EQ(Box("NodeIpNodeTxt(4)")->text(), "4");
}

}  // namespace
