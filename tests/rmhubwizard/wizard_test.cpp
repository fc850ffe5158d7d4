// The RM-HUB wizard on its own: its opening, the pages Next and Back show
// for each variant and choice, the list rules, and the checks that keep it
// on a page or refuse a Finish.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "models/rmhub/RmHubConfig.h"
#include "tests/rmhubwizard/RmHubFixture.h"

using namespace zorvex;

namespace {

// Adds nothing to the fixture and only gives these tests their suite name. A test gets its wizard
// and a fresh record from OpenVariant, so changes to the record must come after that call, or they
// are overwritten.
class RmHubWizardTest : public zorvex::testing::RmHubFixture {};

// One walk through the wizard: the settings that decide which pages are passed over, and the page
// numbers expected on the way forward. The Back walk is checked against the same list reversed.
struct WalkCase {
    std::string name;
    std::string variant;
    bool channelB;
    bool master;
    std::vector<RouteEntry> routes;
    int protocolA;               // Channel A's protocol (routes take it when collected)
    std::vector<int> nextPages;  // from page 0 to the last page
};

// Builds a route from the two values the page rules look at, the ports, with fixed numbers for the
// rest. As the cases use them, 255 is Channel A, 254 is Channel B and 0 is Ethernet, which is the
// one destination given an address.
RouteEntry Route(int srcPort, int dstPort, std::string ip = "") {
    return RouteEntry{0, srcPort, 1, 2, 0, dstPort, std::move(ip)};
}

// Walks each case to the last page with Next and back to page 0 with Back, recording every page
// the wizard stands on. A page rule applied in one direction only would show up as a difference
// between the two lists.
TEST_F(RmHubWizardTest, NextAndBackPassOverThePagesTheirRulesSkip) {
    // Page 4 drops out when Channel B is off. In the ASCII variant, page 7 needs an ASCII route to
    // Ethernet, and page 8 needs an ASCII route to anywhere. So the route from Channel A to
    // Channel B gives 6, 8, 9, while the DF1 route goes from 6 straight to 9. In the Modbus
    // variant, Master mode passes over page 6.
    const std::vector<WalkCase> cases = {
        {"ASCII, Channel B off, no routes", kRmHubAsciiVariant, false, false, {}, 0, {0, 1, 2, 3, 5, 6, 9}},
        {"ASCII, an ASCII route from Channel B to Ethernet",
         kRmHubAsciiVariant,
         true,
         false,
         {Route(254, 0, "10.0.0.5")},
         0,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"ASCII, an ASCII route from Channel A to Channel B only",
         kRmHubAsciiVariant,
         true,
         false,
         {Route(255, 254)},
         3,
         {0, 1, 2, 3, 4, 5, 6, 8, 9}},
        {"ASCII, a DF1 route to Ethernet",
         kRmHubAsciiVariant,
         false,
         false,
         {Route(255, 0, "10.0.0.5")},
         0,
         {0, 1, 2, 3, 5, 6, 9}},
        {"Modbus, Slave", kRmHubModbusVariant, false, false, {}, 1, {0, 1, 2, 3, 5, 6, 7, 8}},
        {"Modbus, Master", kRmHubModbusVariant, false, true, {}, 1, {0, 1, 2, 3, 5, 7, 8}},
    };
    for (const auto& c : cases) {
        OpenVariant(c.variant);
        RmHubConfigRecord& r = RmHubConfig();
        r.channelBEnabled = c.channelB ? 1 : 0;
        // Channel B is ASCII (3) in every case, so a route from port 254 counts as an ASCII route.
        // A route from port 255 follows the case's own protocol: 3 for ASCII, 0 for DF1.
        r.protocol = {c.protocolA, 3};
        // The stored code runs against the flag: 0 is Master and 1 is Slave.
        r.modbusMode = c.master ? 0 : 1;
        r.routeCount = static_cast<int32_t>(c.routes.size());
        // Route slots count from 1, so case route 0 goes into slot 1 and routeCount is also the
        // number of the last used slot.
        for (size_t i = 0; i < c.routes.size(); ++i) r.route[i + 1] = c.routes[i];
        // DHCP is disabled in a fresh record, so without valid addresses Next would be refused on
        // page 2 and the walk would end there.
        r.ipAddress = "192.168.1.10";
        r.subnetMask = "255.255.255.0";
        // The record was changed behind the open wizard, so the controls have to be filled from it
        // again before the walk. The wizard is expected on page 0 afterwards, the first entry of
        // each list.
        wizard->Parameter_Setup_RM();
        std::vector<int> pages = {wizard->Page()};
        while (wizard->Page() < wizard->LastPage()) {
            const int before = wizard->Page();
            Click("NextCmd");
            // A refused Next leaves the page number as it was. The assertion ends the test then,
            // as the loop would otherwise never finish.
            ASSERT_NE(wizard->Page(), before) << c.name << ": Next stayed on page " << before;
            pages.push_back(wizard->Page());
        }
        EXPECT_EQ(pages, c.nextPages) << c.name;
        std::vector<int> back = {wizard->Page()};
        while (wizard->Page() > 0) {
            Click("BackCmd");
            back.push_back(wizard->Page());
        }
        // For Modbus Master, Back records 8, 7, 5, 3, 2, 1, 0, which read from its end must equal
        // the forward list.
        EXPECT_EQ(std::vector<int>(back.rbegin(), back.rend()), c.nextPages) << c.name << " (Back)";
        EXPECT_TRUE(seam.messages.empty()) << c.name;
    }
}

// Each variant's page list: the frame of every page and the one menu label
// it lights (Channel B enabled and a client route, so that no page is passed
// over).
TEST_F(RmHubWizardTest, EveryPageShowsItsFrameAndLightsItsMenuLabel) {
    // All the menu labels, not just the lit one, so that the test also notices a label that stays
    // lit after its page was left.
    const char* const labels[] = {"OpenConfigLbl", "SerComSetLbl",  "EthComSetLbl", "SerProtSetLbl",
                                  "EthProtSetLbl", "RoutingSetLbl", "ConvSetLbl",   "ApplySetLbl"};
    using Pages = std::vector<std::pair<const char*, const char*>>;  // frame, lit label
    // The position in the list is the page number. Both serial protocol pages, 3 and 4, light the
    // same label.
    const Pages shared = {{"ConfigFrame", "OpenConfigLbl"},      {"SerComFrame", "SerComSetLbl"},
                          {"EthComFrame", "EthComSetLbl"},       {"SerProtoFrame(0)", "SerProtSetLbl"},
                          {"SerProtoFrame(1)", "SerProtSetLbl"}, {"EthProtoFrame", "EthProtSetLbl"}};
    struct PagesCase {
        std::string variant;
        Pages after;  // the pages after the shared ones
    };
    const std::vector<PagesCase> cases = {
        {kRmHubAsciiVariant,
         {{"RoutingFrame", "RoutingSetLbl"},
          {"EIPClientSetupFrame", "RoutingSetLbl"},
          {"ConversionFrame", "ConvSetLbl"},
          {"ApplyFrame", "ApplySetLbl"}}},
        {kRmHubModbusVariant,
         {{"NodeIpFrame", "RoutingSetLbl"}, {"AbModMappingFrame", "ConvSetLbl"}, {"ApplyFrame", "ApplySetLbl"}}},
    };
    for (const auto& c : cases) {
        OpenVariant(c.variant);
        RmHubConfigRecord& r = RmHubConfig();
        r.channelBEnabled = 1;
        // Channel B as ASCII together with the route from 254 to Ethernet keeps pages 7 and 8 of
        // the ASCII variant in the walk. Slave mode, set next, does the same for the node IP page
        // of the Modbus variant.
        r.protocol = {c.variant == kRmHubModbusVariant ? 1 : 0, 3};
        r.modbusMode = 1;
        r.routeCount = 1;
        r.route[1] = Route(254, 0, "10.0.0.5");
        r.ipAddress = "192.168.1.10";
        r.subnetMask = "255.255.255.0";
        wizard->Parameter_Setup_RM();
        Pages pages = shared;
        pages.insert(pages.end(), c.after.begin(), c.after.end());
        // Six shared pages plus four make 10 for ASCII, so its last page is 9. Six plus three make
        // 9 for Modbus, so its last page is 8.
        EXPECT_EQ(wizard->LastPage() + 1, static_cast<int>(pages.size())) << c.variant;
        for (size_t page = 0; page < pages.size(); ++page) {
            ASSERT_EQ(wizard->Page(), static_cast<int>(page)) << c.variant;
            // The frame names are compared as pointers. This works because both sides come from
            // the same list, where each frame has one entry.
            for (const auto& [frame, lit] : pages)
                EXPECT_EQ(Find<QWidget>(frame)->isVisible(), frame == pages[page].first)
                    << c.variant << " page " << page << " " << frame;
            // Here the names come from two separate arrays, whose equal literals need not share an
            // address, so the comparison goes through std::string.
            for (const char* label : labels)
                EXPECT_EQ(Find<QLabel>(label)->palette().color(QPalette::WindowText),
                          label == std::string(pages[page].second) ? QColor(172, 36, 36) : QColor(134, 141, 131))
                    << c.variant << " page " << page << " " << label;
            // On the last page the same button means Finish, so it is not clicked there.
            if (wizard->Page() < wizard->LastPage()) Click("NextCmd");
        }
        EXPECT_TRUE(seam.messages.empty()) << c.variant;
    }
}

TEST_F(RmHubWizardTest, OpeningWithoutAPortOffersOnlySaveInItsOrder) {
    for (const std::string variant : {kRmHubAsciiVariant, kRmHubModbusVariant}) {
        OpenVariant(variant, "None");
        EXPECT_EQ(wizard->LastPage(), variant == kRmHubModbusVariant ? 8 : 9);
        EXPECT_TRUE(Find<QRadioButton>("SaveOpt")->isChecked());
        EXPECT_FALSE(Find<QRadioButton>("DownOpt")->isEnabled());
        EXPECT_FALSE(Find<QWidget>("UploadCmd")->isVisible());
        const int down = Find<QWidget>("DownOpt")->y();
        // A smaller y is higher on the page: download first, then save, then both.
        EXPECT_LT(down, Find<QWidget>("SaveOpt")->y());
        EXPECT_LT(Find<QWidget>("SaveOpt")->y(), Find<QWidget>("DownSaveOpt")->y());
        EXPECT_EQ(Find<QLabel>("DeviceLbl")->text(), "RM-HUB");
    }
    // The default port of OpenVariant is used here, so downloading is possible and is the option
    // selected at the start.
    OpenVariant(kRmHubAsciiVariant);
    EXPECT_TRUE(Find<QRadioButton>("DownOpt")->isChecked());
    EXPECT_EQ(Shown("SerBaudLst(0)"), "9600");
    EXPECT_EQ(Shown("SerParityLst(1)"), "None");
    EXPECT_EQ(Shown("SerHandLst"), "No");
    EXPECT_EQ(Shown("EnableCHBLst"), "False");
    EXPECT_EQ(Shown("SerProtoLst(1)"), "DF1");
    EXPECT_EQ(Shown("ASCIIPcccTypeLst(0)"), "String");
    EXPECT_EQ(Box("MsgTimeOutTxt")->text(), "10000");
    EXPECT_EQ(Box("SocketTimeOutTxt")->text(), "30");
    // The serial page is not the current one, so isVisible() would be false in any case.
    // isHidden() tells whether the control itself was hidden.
    EXPECT_TRUE(Find<QWidget>("SerBaudLst(1)")->isHidden());
    Choose("EnableCHBLst", "True");
    EXPECT_FALSE(Find<QWidget>("SerBaudLst(1)")->isHidden());
    EXPECT_EQ(RmHubConfig().channelBEnabled, 1);

    OpenVariant(kRmHubModbusVariant);
    EXPECT_TRUE(Find<QWidget>("EnableCHBLst")->isHidden());
    EXPECT_TRUE(Find<QWidget>("CHBSerSettingsLbl")->isHidden());
    EXPECT_EQ(Shown("SerProtoLst(0)"), "Modbus");
    EXPECT_EQ(Shown("ModbusModeLst(0)"), "Slave");
    EXPECT_EQ(Box("ModbusTimeoutTxt(0)")->text(), "3000");
    // The Modbus variant has no routing frame at all, rather than a hidden one, so the child
    // search must come back empty.
    EXPECT_EQ(wizard->findChild<QWidget*>("RoutingFrame"), nullptr);
}

// A code that no list item names leaves the list without a selection and stays in the record
// unchanged until the user chooses an item. The handshake list differs: it takes any other code as
// "Yes", so showing 2 turns it into 1.
TEST_F(RmHubWizardTest, StoredCodesShowByTheListRules) {
    OpenVariant(kRmHubAsciiVariant);
    RmHubConfigRecord& r = RmHubConfig();
    r.channel[0].handshake = 2;
    r.channel[0].parityCode = 7;
    r.df1Flags[0] = 1;
    r.ethernetProtocol = 5;
    r.channelBEnabled = 1;
    r.protocol[1] = 7;  // no item names it: no selection, no parameter frame
    r.dhcp = 1;
    wizard->Parameter_Setup_RM();
    EXPECT_EQ(Shown("SerProtoLst(1)"), "");
    EXPECT_EQ(r.protocol[1], 7);
    for (const char* frame : {"Df1ParamFrame(1)", "ASCIIParamFrame(1)", "ModbusParamFrame(1)"})
        EXPECT_TRUE(Find<QWidget>(frame)->isHidden()) << frame;
    EXPECT_EQ(Shown("SerHandLst"), "Yes");
    EXPECT_EQ(r.channel[0].handshake, 1);  // "any other" shows "Yes", which stores 1
    EXPECT_EQ(Shown("SerParityLst(0)"), "");
    EXPECT_EQ(r.channel[0].parityCode, 7);
    EXPECT_EQ(Shown("Df1ModeLst(0)"), "");
    EXPECT_EQ(r.df1Flags[0], 1);
    EXPECT_EQ(Shown("EthProtoLst"), "");
    EXPECT_EQ(r.ethernetProtocol, 5);
    EXPECT_TRUE(Find<QWidget>("EthIPTxt")->isHidden());
    // Choosing an item replaces the unnamed code at once, here 1 by 0, without Next being clicked.
    Choose("Df1ModeLst(0)", "Full Duplex");
    EXPECT_EQ(r.df1Flags[0], 0);
    Choose("EthDHCPLst", "Disabled");
    EXPECT_FALSE(Find<QWidget>("EthIPTxt")->isHidden());
}

TEST_F(RmHubWizardTest, ChecksKeepTheWizardOnItsPage) {
    OpenVariant(kRmHubAsciiVariant);
    Click("NextCmd");
    Click("NextCmd");
    ASSERT_EQ(wizard->Page(), 2);
    // Addresses are checked with DHCP disabled.
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 2);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, "An Invalid IP Address has been Entered.");
    SetAddresses();
    // 300 is above the limit of 255. The addresses are valid by now, so this check is the one that
    // holds the page.
    Box("SocketTimeOutTxt")->setText("300");
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 2);
    EXPECT_EQ(seam.messages.back().text, "Socket Timeout must be a number from 0 to 255.");
    EXPECT_EQ(seam.messages.back().title, "Error!");
    // With DHCP enabled the address boxes are hidden and Next checks none of
    // them, as the page's rules say (an earlier choice refused a gateway
    // that is not a dotted address here, naming a box the user could not
    // see). Finish still refuses it, since the gateway is sent, and says
    // where the box shows.
    Box("SocketTimeOutTxt")->setText("45");
    Choose("EthDHCPLst", "Enabled");
    Box("EthGateTxt")->setText("a.b.c");
    const size_t before = seam.messages.size();
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 3);
    EXPECT_EQ(seam.messages.size(), before);
    GoToLastPage();
    ClickOption("SaveOpt");
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), wizard->LastPage());
    ASSERT_EQ(seam.messages.size(), before + 1);
    EXPECT_EQ(seam.messages.back().text,
              "An Invalid Gateway IP Address has been Entered. It is on the Ethernet Settings page, shown when DHCP is "
              "Disabled.");
    EXPECT_TRUE(seam.dialogs.empty()) << "refused before the save dialog";
    Box("EthGateTxt")->setText("");

    // The address boxes take no quote, CR or LF.
    Box("EthIPTxt")->setText("");
    // insert() is used because a line edit validates inserted text but not text given to
    // setText(). The insertion is refused as a whole, so the box stays empty instead of keeping
    // the part without the quote.
    Box("EthIPTxt")->insert("10.0.\"0.1");
    EXPECT_EQ(Box("EthIPTxt")->text(), "");
    Box("EthIPTxt")->insert("10.0.0.1");
    EXPECT_EQ(Box("EthIPTxt")->text(), "10.0.0.1");
}

// A hidden box is not checked by Next; one whose value is sent is refused
// by Finish with where it shows. The Modbus variant's request timeout
// shows only in Master mode, and is sent in Slave mode too.
TEST_F(RmHubWizardTest, AHiddenBoxIsCheckedOnlyWhenItsValueIsSent) {
    OpenVariant(kRmHubModbusVariant);
    SetAddresses();
    // 70000 is above the limit of 32767. The record opens in Slave mode, so the box holding it is
    // hidden.
    Box("ModbusTimeoutTxt(0)")->setText("70000");
    ASSERT_TRUE(Find<QWidget>("ModbusTimeoutTxt(0)")->isHidden());
    NextUntil(3);
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 5) << "Next on page 3 checks no hidden box";
    EXPECT_TRUE(seam.messages.empty());
    GoToLastPage();
    ClickOption("SaveOpt");
    Click("NextCmd");
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text,
              "Request Timeout must be a whole number from 0 to 32767. It is on the Serial Protocol Settings page, "
              "shown when Modbus Mode is Master.");
    // Shown in Master mode, it is checked by Next on its page.
    while (wizard->Page() > 3) Click("BackCmd");
    Choose("ModbusModeLst(0)", "Master");
    NextUntil(3);
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 3);
    EXPECT_EQ(seam.messages.back().text, "Request Timeout must be a whole number from 0 to 32767.");
}

TEST_F(RmHubWizardTest, MasterModeCollectsTheNodeIpTableItPassesOver) {
    OpenVariant(kRmHubModbusVariant);
    SetAddresses();
    Choose("ModbusModeLst(0)", "Master");
    Box("NodeIpNodeTxt(1)")->setText("256");
    Box("NodeIpIpAddrTxt(1)")->setText("10.0.0.1");
    // Four clicks go through pages 1, 2 and 3 to 5, since Channel B is off and page 4 is passed
    // over.
    for (int i = 0; i < 4; ++i) Click("NextCmd");
    ASSERT_EQ(wizard->Page(), 5);
    // Leaving page 5 collects the table of page 6 although that page is not shown. Node 256 is
    // refused, and the wizard stays on 5 instead of opening the skipped page.
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 5);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, "One or more Mapping slots contain invalid entries.");
    Box("NodeIpNodeTxt(1)")->setText("7");
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 7);
    EXPECT_EQ(RmHubConfig().nodeIpCount, 1);
    // The row's address also becomes a peer, stored from index 1.
    EXPECT_EQ(RmHubConfig().peerCount, 1);
    EXPECT_EQ(RmHubConfig().peer[1].ipAddress, "10.0.0.1");
}

TEST_F(RmHubWizardTest, FinishRefusesValuesTheBlocksCannotHold) {
    OpenVariant(kRmHubAsciiVariant, "None");
    SetAddresses();
    // Set in the record alone, without filling the controls again, so the value reaches Finish as
    // it is. The limit of 16777215 is the largest number three bytes can hold.
    RmHubConfig().channel[0].baudRate = 20000000;  // as a hand-edited file may hold
    GoToLastPage();
    // With no port, Save is the option already selected. The path lies in a directory that should
    // not exist, so a save that wrongly went ahead would leave no file behind.
    seam.paths.push_back("/nonexistent/never-written.cfg");
    Click("NextCmd");
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text,
              "Channel A Baud Rate holds 20000000, which the RM-HUB cannot take: it must be from 0 to 16777215.");
    EXPECT_TRUE(seam.dialogs.empty()) << "nothing is saved";
    EXPECT_EQ(wizard->Page(), wizard->LastPage());
}

TEST_F(RmHubWizardTest, EipClientRowsFollowTheRoutesAndConversionFramesTheChannels) {
    OpenVariant(kRmHubAsciiVariant);
    RmHubConfigRecord& r = RmHubConfig();
    r.channelBEnabled = 1;
    r.protocol = {3, 3};
    r.routeCount = 2;
    r.route[1] = Route(255, 0, "10.0.0.5");
    r.route[2] = Route(254, 0, "10.0.0.6");
    r.eipClient[1] = {"10.0.0.6", 1, 4};
    SetAddresses();
    wizard->Parameter_Setup_RM();
    // Typed again because Parameter_Setup_RM has just filled the boxes from the record, and page 2
    // lets Next through only with valid addresses.
    SetAddresses();
    while (wizard->Page() < 7) Click("NextCmd");
    EXPECT_EQ(Find<QLabel>("EIPClientIpAddrValLbl(0)")->text(), "10.0.0.5");
    EXPECT_EQ(Find<QLabel>("EIPClientIpAddrValLbl(1)")->text(), "10.0.0.6");
    EXPECT_TRUE(Find<QCheckBox>("EIPClientRoutingChk(1)")->isChecked());
    EXPECT_EQ(Box("EIPClientSlotTxt(1)")->text(), "4");
    EXPECT_FALSE(Box("EIPClientSlotTxt(0)")->isVisible());
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 8);
    // Both channels are ASCII and each has a route, so both conversion frames show, Channel A's
    // above Channel B's.
    EXPECT_TRUE(Find<QWidget>("ASCIIPcccConvFrame(0)")->isVisible());
    EXPECT_TRUE(Find<QWidget>("ASCIIPcccConvFrame(1)")->isVisible());
    EXPECT_LT(Find<QWidget>("ASCIIPcccConvFrame(0)")->y(), Find<QWidget>("ASCIIPcccConvFrame(1)")->y());
}

}  // namespace
