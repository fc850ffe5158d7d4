// The RM-HUB wizard's tables edited as the user edits them, against
// zorvex-gwsim over a pseudo-terminal: routes inserted and deleted through
// the Route and DelRoute dialogs, node IP rows typed, maps added and deleted
// through the ABModMapping dialog; Finish writes exactly the predicted
// blocks and leaves every other block as it was. An invalid node IP row
// keeps the wizard where it is, also when Master mode passes over its page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>

#include "app/state/AppState.h"
#include "tests/rmhubwizard/RmHubFixture.h"
#include "tests/support/DialogControls.h"

using namespace zorvex;
using zorvex::testing::ChooseIn;
using zorvex::testing::Press;
using zorvex::testing::SimProcess;
using zorvex::testing::TypeIn;

namespace {

class RmHubTablesEndToEndTest : public zorvex::testing::RmHubFixture {};

TEST_F(RmHubTablesEndToEndTest, AsciiRouteInsertedAtSlotOneAndAnotherDeletedGoOutAsPredicted) {
    SimProcess sim({"--model", "RM-HUB", "--variant", kRmHubAsciiVariant}, Com());
    ASSERT_TRUE(sim.Start());
    OpenVariant(kRmHubAsciiVariant);
    const auto starting = HeldBlocks(sim);
    Click("UploadCmd");
    NextUntil(6);

    // Routes: 1 DF1 A 1-10 -> Ethernet .70; 2 ASCII B 5-5 -> A; 3 ASCII B 20-20 -> Ethernet .60.
    Press(wizard, "AddRouteCmd");
    QDialog* route = Dialog("Route");
    ASSERT_NE(route, nullptr);
    ChooseIn(route, "SlotLst", "1");
    ChooseIn(route, "SourceLst", "Channel B");
    TypeIn(route, "RemDstLowTxt", "7");
    TypeIn(route, "RemDstHighTxt", "8");
    ChooseIn(route, "DestinationLst", "Ethernet");
    TypeIn(route, "IPAddressTxt", "10.0.0.9");
    Press(route, "PerformRouteCmd");
    Press(wizard, "DelRouteCmd");
    QDialog* del = Dialog("DelRoute");
    ASSERT_NE(del, nullptr);
    ChooseIn(del, "SlotLst", "3");
    Press(del, "DeleteRouteCmd");
    EXPECT_EQ(Label("RouteSlotLbl(3)"), "3");
    EXPECT_EQ(Label("RouteIPAddressLbl(1)"), "10.0.0.9");
    EXPECT_EQ(Label("RouteSrcPortLbl(2)"), "Channel A");
    EXPECT_EQ(Label("RouteDstLowLbl(3)"), "20");
    EXPECT_EQ(Label("RouteSlotLbl(4)"), "");

    Click("NextCmd");
    ASSERT_EQ(wizard->Page(), 7);
    EXPECT_EQ(Label("EIPClientIpAddrValLbl(0)"), "10.0.0.9");
    EXPECT_FALSE(Find<QCheckBox>("EIPClientRoutingChk(0)")->isChecked());
    // The address uploaded as client 0 keeps its routing choice and slot.
    EXPECT_EQ(Label("EIPClientIpAddrValLbl(1)"), "192.168.1.60");
    EXPECT_TRUE(Find<QCheckBox>("EIPClientRoutingChk(1)")->isChecked());
    EXPECT_EQ(Box("EIPClientSlotTxt(1)")->text(), "2");
    ASSERT_TRUE(FinishWith("DownOpt"));

    auto expected = starting;
    expected[10] = std::string(32, '0') + "07000a000003" + std::string(20, '0');
    expected[50] = "0900000a0000";
    expected[51] = "3c01a8c00102";
    expected[100] =
        "031388"
        "03fe070805000a000009"
        "00ff010a0500c0a80146"
        "03fe14140500c0a8013c";
    EXPECT_EQ(HeldBlocks(sim), expected);

    // Configure and upload again: the new route is in slot 1, the others below it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OpenVariant(kRmHubAsciiVariant);
    Click("UploadCmd");
    EXPECT_EQ(Label("RouteSrcPortLbl(1)"), "Channel B");
    EXPECT_EQ(Label("RouteDstLowLbl(1)"), "7");
    EXPECT_EQ(Label("RouteIPAddressLbl(1)"), "10.0.0.9");
    EXPECT_EQ(Label("RouteDstLowLbl(2)"), "1");
    EXPECT_EQ(Label("RouteDstLowLbl(3)"), "20");
    EXPECT_EQ(Label("RouteSlotLbl(4)"), "");
}

TEST_F(RmHubTablesEndToEndTest, ModbusNodeIpRowChangedMapAddedAtSlotTwoAndLastDeletedGoOutAsPredicted) {
    SimProcess sim({"--model", "RM-HUB", "--variant", kRmHubModbusVariant}, 32);
    ASSERT_TRUE(sim.Start());
    AppState().ComPortNumber = 32;
    OpenVariant(kRmHubModbusVariant, "COM32");
    const auto starting = HeldBlocks(sim);
    Click("UploadCmd");
    // Master mode: the node IP page is passed over but collected.
    Box("NodeIpNodeTxt(2)")->setText("3");
    Box("NodeIpIpAddrTxt(2)")->setText("10.0.0.3");
    NextUntil(7);

    // Maps: 1 1-1 4X start 1 N7:0; 2 2-2 3X start 101 file 9 word 20.
    Press(wizard, "AddMapCmd");
    QDialog* map = Dialog("ABModMapping");
    ASSERT_NE(map, nullptr);
    ChooseIn(map, "SlotLst", "2");
    for (const auto& [field, text] : std::vector<std::pair<const char*, const char*>>{{"LowAddrLst", "5"},
                                                                                      {"HighAddrLst", "6"},
                                                                                      {"ModRefLst", "1X"},
                                                                                      {"ModStartTxt", "1"},
                                                                                      {"ABFileTxt", "7"},
                                                                                      {"ABWordTxt", "2"},
                                                                                      {"DataPointsTxt", "3"},
                                                                                      {"ABFncLst", "Word Range R/W"},
                                                                                      {"DataTypeLst", "Binary"}})
        TypeIn(map, field, text);
    Press(map, "MapCmd");
    EXPECT_EQ(Label("AbModMapModStartLbl(2)"), "10001");
    EXPECT_EQ(Label("AbModMapAbFncLbl(2)"), "WordRangeRW");
    EXPECT_EQ(Label("AbModMapModStartLbl(3)"), "30101");
    Press(wizard, "DelMapCmd");
    map = Dialog("ABModMapping");
    ASSERT_NE(map, nullptr);
    ChooseIn(map, "SlotLst", "3");
    Press(map, "MapCmd");
    EXPECT_EQ(Label("AbModMapSlotLbl(3)"), "");
    EXPECT_EQ(RmHubConfig().mapCount, 2);
    ASSERT_TRUE(FinishWith("DownOpt"));

    auto expected = starting;
    expected[20] =
        "02"
        "5001a8c0ae08"
        "0300000aae08";
    expected[24] =
        "02"
        "015001a8c0"
        "030300000a";
    expected[30] =
        "02"
        "01010400000700000001"
        "0a0000"
        "05060100000700020002"
        "030001";
    EXPECT_EQ(HeldBlocks(sim), expected);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OpenVariant(kRmHubModbusVariant, "COM32");
    Click("UploadCmd");
    EXPECT_EQ(Box("NodeIpIpAddrTxt(2)")->text(), "10.0.0.3");
    EXPECT_EQ(Label("AbModMapAddrLbl(2)"), "5 - 6");
    EXPECT_EQ(Label("AbModMapDataTypeLbl(2)"), "Bin");
}

TEST_F(RmHubTablesEndToEndTest, AnInvalidNodeIpRowKeepsTheWizardWhereItIs) {
    AppState().ComPortSelection = "None";
    OpenVariant(kRmHubModbusVariant, "None");
    SetAddresses();
    NextUntil(6);  // Slave mode: the node IP page is shown
    Box("NodeIpNodeTxt(1)")->setText("256");
    Box("NodeIpIpAddrTxt(1)")->setText("10.0.0.1");
    seam.messages.clear();
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 6);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, "One or more Mapping slots contain invalid entries.");
    EXPECT_EQ(seam.messages[0].title, Seam::kApplicationName);
    EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);

    // Master mode passes over the page, and stays on page 5 with the message.
    Click("BackCmd");
    Click("BackCmd");
    ASSERT_EQ(wizard->Page(), 3);
    Choose("ModbusModeLst(0)", "Master");
    Click("NextCmd");
    ASSERT_EQ(wizard->Page(), 5);
    seam.messages.clear();
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 5);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, "One or more Mapping slots contain invalid entries.");
    Box("NodeIpNodeTxt(1)")->setText("255");
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 7);
    EXPECT_EQ(RmHubConfig().nodeIpCount, 1);
}

}  // namespace
