// The RM350 wizard on Qt's offscreen platform: its load over a kept image,
// the network type's defaults and the flag that keeps uploaded values,
// values no item shows, the Ethernet page's DHCP layout and checks, the
// address boxes' refusal of quotes, the COM-port rule, the option labels, a
// refused file, and the wizard against its map's settings table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/helpers/Subs.h"
#include "config/ParameterImage.h"
#include "models/rm350/Rm350Map.h"
#include "models/rm350/ui/Configuration_RM350.h"
#include "tests/support/SettingsTableTest.h"
#include "tests/support/WizardFixture.h"

using namespace zorvex;

namespace {

class Rm350WizardTest : public zorvex::testing::WizardFixture<Configuration_RM350> {
protected:
    Rm350WizardTest() : WizardFixture("RM350", "19200", 30) {}
    // The base set-up runs first. The settings record is then replaced along with the image,
    // because tests write to it directly and an address left there by one test would otherwise
    // show up in the next.
    void SetUp() override {
        WizardFixture::SetUp();
        AppState().BlockList = {1, 3};
        ClearImage();
        Rm350Settings() = Rm350SettingsRecord();
    }
    // Reads the text of the selected item. An empty string means that nothing is selected, which
    // is how the tests recognise a stored code that has no item.
    QString Shown(const char* list) { return List(list)->Text(); }
    QString Caption(const char* label) { return Find<QLabel>(label)->text(); }
    QLineEdit* Box(const char* name) { return Find<QLineEdit>(name); }
    // Next until `page` (DHCP enabled first when the Ethernet page is passed).
    void GoToPage(int page) {
        // Page 2 is the Ethernet page, which refuses an empty IP address while DHCP is disabled.
        // Stopping on page 2 itself leaves DHCP as the load set it.
        if (page > 2) Choose("EthDHCPLst", "Enabled");
        while (wizard->Page() < page) {
            const int before = wizard->Page();
            Click("NextCmd");
            // A refused Next would otherwise loop forever. The assertion leaves only this helper
            // and not the calling test, so a test that depends on its page checks Page() again
            // afterwards.
            ASSERT_GT(wizard->Page(), before) << "Next stayed on page " << before;
        }
    }
    // Whether the control sits at the top `twips`.
    bool AtTop(const char* name, int twips) { return Find<QWidget>(name)->y() == Subs::TwipsToPixels(twips); }
};

TEST_F(Rm350WizardTest, LoadsWithDhPlusDefaultsOverTheKeptImage) {
    // Each byte gets its own value, from 100 to 119 in the low bytes and 200 to 219 in the high
    // ones, so that a stray write or a swapped byte shows up in the loop at the end.
    for (int w = 0; w < 20; ++w) Word(w) = {100 + w, 200 + w};
    MarkImageOwner("RM350");  // an earlier RM350 upload
    // A leftover address that the load must replace. The image is kept for the same model, but the
    // settings record goes back to its defaults.
    Rm350Settings().ipAddress = "10.0.0.1";
    Open();

    EXPECT_EQ(wizard->objectName(), "Configuration_RM350");
    EXPECT_EQ(wizard->windowTitle(), "Configure Online Parameters");
    EXPECT_EQ(wizard->Page(), 0);
    EXPECT_EQ(wizard->LastPage(), 3);
    QTimer* timer = Find<QTimer>("TimeOutTmr");
    EXPECT_EQ(timer->interval(), 3000);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(Caption("DeviceLbl"), "RM350");
    EXPECT_EQ(Shown("DhNetworkLst"), "DH+");
    // Nodes 0 to 63 are listed in octal under DH+, so the 64th item reads 77.
    EXPECT_EQ(Items("DhNodeLst").size(), 64);
    EXPECT_EQ(Items("DhNodeLst").last(), "77");
    EXPECT_EQ(Items("DhSpeedLst"), QStringList({"57.6", "115.2", "230.4"}));
    EXPECT_EQ(Shown("DhNodeLst"), "1");
    EXPECT_EQ(Shown("DhSpeedLst"), "57.6");
    EXPECT_EQ(Caption("DhNodeUnitLbl"), "Octal");
    EXPECT_EQ(Caption("DhSpeedUnitLbl"), "kBaud");
    EXPECT_EQ(Shown("EthDHCPLst"), "Disabled");
    EXPECT_EQ(Shown("EthSpeedLst"), "Auto Detect");
    EXPECT_EQ(Box("SocketTimeOutTxt")->text(), "30");
    EXPECT_EQ(Box("EthIPTxt")->text(), "");
    // The mask drops the other alignment bits, such as a vertical flag, which may be set as well.
    EXPECT_EQ(Box("SocketTimeOutTxt")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(Caption("SocketUnitsLbl"), "s");
    EXPECT_EQ(Rm350Settings().ipAddress, "");
    EXPECT_EQ(Rm350Settings().socketTimeout, 30);

    // DH+ stored its defaults; every other byte of words 0-19 kept.
    for (int w = 0; w < 20; ++w) {
        int low = 100 + w;
        int high = 200 + w;
        // The three bytes the defaults own are the network type in the high byte of word 6 (0 for
        // DH+), the node in the low byte of word 7, and the speed code in the low byte of word 8
        // (8 for 57.6). Without the defaults they would still hold 206, 107 and 108.
        if (w == 6) high = 0;
        if (w == 7) low = 1;
        if (w == 8) low = 8;
        EXPECT_EQ(Word(w).low, low) << "word " << w;
        EXPECT_EQ(Word(w).high, high) << "word " << w;
    }
}

// The image is kept only for its own model. With a different owner the load zeroes it and records
// RM350 as the new owner, so bytes with another model's meaning cannot pass for RM350 values.
TEST_F(Rm350WizardTest, AnotherModelsImageIsCleared) {
    Word(12) = {7, 7};
    MarkImageOwner("TKCARD");
    Open();
    EXPECT_EQ(Word(12).low, 0);
    EXPECT_EQ(Word(12).high, 0);
    EXPECT_EQ(ParameterImage().ownerModel, "RM350");
}

TEST_F(Rm350WizardTest, NetworkTypeChoiceResetsNodeAndSpeed) {
    Open();
    Choose("DhNodeLst", "17");
    Choose("DhSpeedLst", "230.4");
    // The list text is octal under DH+, so "17" is stored as 15. Under DH-485 the same text is
    // decimal and is stored as 17, as checked further down.
    EXPECT_EQ(Word(7).low, 15);
    EXPECT_EQ(Word(8).low, 10);
    Choose("DhNetworkLst", "DH-485");
    EXPECT_EQ(Word(6).high, 1);
    EXPECT_EQ(Shown("DhNodeLst"), "1");
    EXPECT_EQ(Shown("DhSpeedLst"), "19200");
    EXPECT_EQ(Word(7).low, 1);
    // Speed codes depend on the network type: 9 is 19200 under DH-485, while 8 is 57.6 under DH+
    // and 9600 under DH-485. A code can't be read without the type.
    EXPECT_EQ(Word(8).low, 9);
    EXPECT_EQ(Items("DhNodeLst").last(), "31");
    EXPECT_EQ(Caption("DhNodeUnitLbl"), "Decimal");
    EXPECT_EQ(Caption("DhSpeedUnitLbl"), "Baud");
    Choose("DhNodeLst", "17");
    EXPECT_EQ(Word(7).low, 17);
    // Choosing the type shown again resets too.
    Choose("DhNetworkLst", "DH-485");
    EXPECT_EQ(Word(7).low, 1);
}

// Words are written straight into the image and then shown, as after an upload. Selecting the type
// during this must not apply that type's defaults, or the uploaded node and speed would be lost.
// The flag has to end as kTrue so that the user's next choice applies them again.
TEST_F(Rm350WizardTest, SetupKeepsUploadedValues) {
    Open();
    struct Case {
        int type, node, speed;
        const char *network, *nodeText, *speedText;
    };
    // Node 8 appears twice: it shows as "10" in octal under DH+ and as "8" under DH-485. Node 64
    // lies just past DH+'s 63 and node 40 past DH-485's 31. Speed 7 has no DH+ item and speed 10
    // has no DH-485 item.
    const Case cases[] = {
        {1, 12, 7, "DH-485", "12", "4800"}, {0, 8, 8, "DH+", "10", "57.6"},
        {1, 8, 8, "DH-485", "8", "9600"},   {0, 64, 7, "DH+", "", ""},  // a node and a speed no item shows
        {1, 40, 10, "DH-485", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network + std::string(" ") + std::to_string(c.node));
        Word(6).high = c.type;
        Word(7).low = c.node;
        Word(8).low = c.speed;
        wizard->Parameter_Setup_TK();
        EXPECT_EQ(Shown("DhNetworkLst"), c.network);
        EXPECT_EQ(Shown("DhNodeLst"), c.nodeText);
        EXPECT_EQ(Shown("DhSpeedLst"), c.speedText);
        // Showing must not write back: even where both lists are blank, the image keeps the codes
        // it had.
        EXPECT_EQ(Word(6).high, c.type);
        EXPECT_EQ(Word(7).low, c.node);
        EXPECT_EQ(Word(8).low, c.speed);
        EXPECT_EQ(Rm350Settings().applyNetworkDefaults, kTrue);
    }
}

TEST_F(Rm350WizardTest, UnknownNetworkTypeShowsNothingUntilTheUserChooses) {
    Open();
    // Type 2 matches no item, and the node and speed items depend on the type, so both of those
    // lists must be empty and not filled for some other network.
    Word(6).high = 2;
    Word(7).low = 20;
    Word(8).low = 9;
    wizard->Parameter_Setup_TK();
    EXPECT_EQ(Shown("DhNetworkLst"), "");
    EXPECT_EQ(List("DhNodeLst")->count(), 0);
    EXPECT_EQ(List("DhSpeedLst")->count(), 0);
    EXPECT_EQ(Word(6).high, 2);
    EXPECT_EQ(Word(7).low, 20);
    EXPECT_EQ(Rm350Settings().applyNetworkDefaults, kTrue);
    // The next choice stores the type and its defaults.
    Choose("DhNetworkLst", "DH-485");
    EXPECT_EQ(Word(6).high, 1);
    // The node moves from 20 to its default of 1, which proves that the defaults ran. The speed
    // was already 9, so its check alone would not show it.
    EXPECT_EQ(Word(7).low, 1);
    EXPECT_EQ(Word(8).low, 9);
}

TEST_F(Rm350WizardTest, EthernetSetupShowsTheRecord) {
    Open();
    // In order: IP address, subnet mask, gateway, speed code, DHCP, socket time-out and the
    // network defaults flag. Speed code 3 is shown as 100 Mbps.
    Rm350Settings() = {"192.168.1.50", "255.255.255.0", "192.168.1.1", 3, 0, 45, kTrue};
    wizard->Parameter_Setup_RM();
    EXPECT_EQ(Box("EthIPTxt")->text(), "192.168.1.50");
    EXPECT_EQ(Box("EthGateTxt")->text(), "192.168.1.1");
    EXPECT_EQ(Shown("EthSpeedLst"), "100 Mbps");
    EXPECT_EQ(Shown("EthDHCPLst"), "Disabled");
    EXPECT_EQ(Box("SocketTimeOutTxt")->text(), "45");
    // A speed code no item shows: no selection, the code kept.
    Rm350Settings().ethernetSpeed = 7;
    // Unlike the speed code, an odd DHCP value is normalised: 5 is shown as Enabled and stored
    // back as 1.
    Rm350Settings().dhcp = 5;
    wizard->Parameter_Setup_RM();
    EXPECT_EQ(Shown("EthSpeedLst"), "");
    EXPECT_EQ(Rm350Settings().ethernetSpeed, 7);
    EXPECT_EQ(Shown("EthDHCPLst"), "Enabled");
    EXPECT_EQ(Rm350Settings().dhcp, 1);
}

TEST_F(Rm350WizardTest, EthernetPageChecksAndDhcpLayout) {
    Open();
    GoToPage(2);
    ASSERT_EQ(wizard->Page(), 2);
    EXPECT_TRUE(Box("EthIPTxt")->isVisible());
    EXPECT_TRUE(AtTop("EthSpeedLst", 3480));
    EXPECT_TRUE(AtTop("SocketTimeOutTxt", 3840));

    // With the load's defaults: the invalid IP address message, the page stays.
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 2);
    // The count is asserted before the first message is read. A single message also shows that the
    // check stops at the first bad box, although the other address boxes have not been filled in
    // either.
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, "An Invalid IP Address has been Entered.");
    EXPECT_EQ(seam.messages[0].title, "Error!");
    // Back does not check.
    Click("BackCmd");
    EXPECT_EQ(wizard->Page(), 1);
    EXPECT_EQ(seam.messages.size(), 1u);
    Click("NextCmd");

    // DHCP "Enabled": the address rows hidden, the rows moved up, Next passes empty.
    Choose("EthDHCPLst", "Enabled");
    EXPECT_EQ(Rm350Settings().dhcp, 1);
    for (const char* name : {"EthIPTxt", "EthIPLbl", "EthSubTxt", "EthSubLbl", "EthGateTxt", "EthGateLbl"})
        EXPECT_FALSE(Find<QWidget>(name)->isVisible()) << name;
    // With the address rows gone, both remaining rows move up by 1440 twips, from 3480 to 2040 and
    // from 3840 to 2400. Their labels stay 40 twips below the top of the boxes.
    EXPECT_TRUE(AtTop("EthSpeedLst", 2040));
    EXPECT_TRUE(AtTop("EthSpeedLbl", 2040 + 40));
    EXPECT_TRUE(AtTop("SocketTimeOutTxt", 2400));
    EXPECT_TRUE(AtTop("SocketUnitsLbl", 2400 + 40));

    // The socket time-out is refused on leaving, halves rounded to even.
    Box("SocketTimeOutTxt")->setText("255.5");
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 2);
    EXPECT_EQ(seam.messages.back().text, "Socket Timeout must be a number from 0 to 255.");
    // 254.5 rounds to the even 254 and passes, whereas 255.5 rounds to 256 and is refused.
    Box("SocketTimeOutTxt")->setText("254.5");
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 3);

    // ... and again at Finish, before anything is sent or saved.
    Click("BackCmd");
    Box("SocketTimeOutTxt")->setText("300");
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 2);
    Choose("EthDHCPLst", "Disabled");
    EXPECT_TRUE(Box("EthIPTxt")->isVisible());
    EXPECT_TRUE(AtTop("EthSpeedLst", 3480));
}

TEST_F(Rm350WizardTest, FinishRefusesWhatBlockThreeCannotHold) {
    Open();
    GoToPage(2);
    Choose("EthDHCPLst", "Enabled");
    Click("NextCmd");
    ASSERT_EQ(wizard->Page(), 3);
    // With saving chosen, an accepted Finish would open a dialog. The empty dialog list below
    // therefore proves that the check comes before any saving.
    Find<QRadioButton>("SaveOpt")->setChecked(true);
    struct Case {
        const char* gateway;
        const char* timeout;
        const char* message;
    };
    // The second case leaves the gateway empty, which is accepted, so the check goes on to the
    // time-out.
    const Case cases[] = {
        {"192.168.1", "30", "An Invalid Gateway IP Address has been Entered."},
        {"", "256", "Socket Timeout must be a number from 0 to 255."},
    };
    for (const Case& c : cases) {
        // The boxes are set while the wizard is already on the last page. The Ethernet page's own
        // check on leaving is thus bypassed and only the one at Finish can refuse them.
        Box("EthGateTxt")->setText(c.gateway);
        Box("SocketTimeOutTxt")->setText(c.timeout);
        seam.messages.clear();
        Click("NextCmd");
        ASSERT_EQ(seam.messages.size(), 1u) << c.message;
        EXPECT_EQ(seam.messages[0].text, c.message);
        EXPECT_EQ(seam.messages[0].title, "Error!");
        EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);
        EXPECT_TRUE(seam.dialogs.empty()) << "nothing saved";
        EXPECT_FALSE(wizard.isNull());
    }
    // A hand-edited Ethernet speed above 255.
    Box("EthGateTxt")->setText("");
    Box("SocketTimeOutTxt")->setText("30");
    // The list offers no such speed, so the value goes into the record directly. The boxes were
    // made valid first, which leaves the speed as the only thing to refuse.
    Rm350Settings().ethernetSpeed = 300;
    seam.messages.clear();
    Click("NextCmd");
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, "Ethernet Speed must be a number from 0 to 255.");
}

TEST_F(Rm350WizardTest, AddressBoxesTakeNoQuoteCrOrLf) {
    Open();
    GoToPage(2);
    for (const char* name : {"EthIPTxt", "EthSubTxt", "EthGateTxt"}) {
        QLineEdit* box = Box(name);
        box->clear();
        box->setFocus();
        for (QChar ch : QString("1.2\"3\r")) {
            // The key code is 0 and the character travels only in the event's text, so the box has
            // to judge the text and not the key.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(box, &press);
        }
        EXPECT_EQ(box->text(), "1.23") << name;
        box->clear();
        QApplication::clipboard()->setText("10.0.0.1\"");
        box->paste();
        EXPECT_EQ(box->text(), "") << name;
        QApplication::clipboard()->setText("10.0.0.1");
        box->paste();
        EXPECT_EQ(box->text(), "10.0.0.1") << name;
    }
}

TEST_F(Rm350WizardTest, ComNoneAndOptionLabels) {
    AppState().ComPortSelection = "None";
    Open();
    GoToPage(3);
    for (const char* name : {"DownOpt", "DownSaveOpt", "DownOptLbl", "DownSaveOptLbl"})
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
    // The download option stays selected although it is disabled, so without a port the user has
    // to pick another option.
    EXPECT_TRUE(Find<QRadioButton>("DownOpt")->isChecked());
    EXPECT_FALSE(Find<QWidget>("UploadCmd")->isVisible());

    AppState().ComPortSelection = "COM30";
    Open();
    // Emits the label's signal directly, which tests the connection to the option without needing
    // mouse positions.
    auto clickLabel = [this](const char* name) { emit Find<ClickLabel>(name)->clicked(); };
    clickLabel("DownSaveOptLbl");
    EXPECT_TRUE(Find<QRadioButton>("DownSaveOpt")->isChecked());
    clickLabel("SaveOptLbl");
    EXPECT_FALSE(Find<QRadioButton>("SaveOpt")->isChecked());
    clickLabel("DownOptLbl");
    EXPECT_TRUE(Find<QRadioButton>("DownOpt")->isChecked());
}

TEST_F(Rm350WizardTest, RefusedFileLeavesImageAndSettings) {
    // The process id keeps test processes that run at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("rm350-cut-" + std::to_string(getpid()) + ".cfg");
    {
        std::ofstream out(path, std::ios::binary);
        // The file ends after the IP address. Its type 1, node 5 and address all differ from what
        // the wizard holds, so a load that stored values before finding the end would be caught
        // below.
        out << "\"1.0.0\"\r\n\"RM350\"\r\n\"DHP-ABEthernet\"\r\n1\r\n5\r\n9\r\n\"1.2.3.4\"\r\n";
    }
    Open();
    Choose("DhNodeLst", "17");
    Rm350Settings().ipAddress = "keep";
    Find<QCheckBox>("OpenConfigChk")->setChecked(true);
    // Queues the path that the wizard's file dialog will return. It must be in place before Next,
    // which opens the file on page 0.
    seam.paths.push_back(path.string());
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 0);
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_EQ(seam.messages.back().text, "An error occured while attempting to open the configuration file.");
    EXPECT_EQ(Word(6).high, 0);
    EXPECT_EQ(Word(7).low, 15);
    EXPECT_EQ(Rm350Settings().ipAddress, "keep");
    std::filesystem::remove(path);
}

TEST_F(Rm350WizardTest, OpenedFileIsShown) {
    const auto path = std::filesystem::temp_directory_path() / ("rm350-open-" + std::to_string(getpid()) + ".cfg");
    {
        std::ofstream out(path, std::ios::binary);
        // After the three header strings come type 1, node 5, speed 9, the IP address, the mask
        // and an empty gateway, then Ethernet speed 1, DHCP 1 and time-out 12. Binary mode keeps
        // the CR LF pairs as written, and the inner scope closes the file before the wizard reads
        // it.
        out << "\"0.1.2\"\r\n\"RM350\"\r\n\"DHP-ABEthernet\"\r\n1\r\n5\r\n9\r\n\"1.2.3.4\"\r\n\"255.0.0.0\"\r\n\"\"\r\n"
               "1\r\n1\r\n12\r\n";
    }
    Open();
    Find<QCheckBox>("OpenConfigChk")->setChecked(true);
    seam.paths.push_back(path.string());
    Click("NextCmd");
    EXPECT_EQ(wizard->Page(), 1);
    EXPECT_EQ(Shown("DhNetworkLst"), "DH-485");
    EXPECT_EQ(Shown("DhNodeLst"), "5");
    EXPECT_EQ(Shown("DhSpeedLst"), "19200");
    EXPECT_EQ(Box("EthIPTxt")->text(), "1.2.3.4");
    EXPECT_EQ(Shown("EthSpeedLst"), "10 Mbps");
    EXPECT_EQ(Shown("EthDHCPLst"), "Enabled");
    EXPECT_EQ(Box("SocketTimeOutTxt")->text(), "12");
    std::filesystem::remove(path);
}

class Rm350SettingsTableTest : public zorvex::testing::SettingsTableTest<Configuration_RM350> {
protected:
    Rm350SettingsTableTest() : SettingsTableTest("RM350", "19200", 30) {}
};

TEST_F(Rm350SettingsTableTest, ScreenFollowsTheTable) {
    ExpectEveryRowBuiltOnItsFrameWithItsCaptionAndItems(Rm350Map::Table());
    // The node and speed rows under DH+ (the load's type); the network row last.
    SettingsTable dataHighway;
    // The order matters: choosing a network type resets the node and the speed and swaps their
    // items, so the DH+ rows have to be exercised before the network row. Each name must exist in
    // the table, since the result of Find is dereferenced.
    for (const char* name : {"DhNodeLst", "DhSpeedLst", "DhNetworkLst"})
        dataHighway.rows.push_back(*Rm350Map::Table().Find(name));
    ExpectScreenChoicesWriteWhatTheTableWrites(dataHighway);
}

}  // namespace
