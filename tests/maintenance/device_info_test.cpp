// Device information: the decoding of the five records (the listed cases,
// short records, NULs, unknown brands), the read windows, and the screen
// against zorvex-gwsim: its records shown, --line-rate, a silent gateway,
// records the state file sets, and the port the Offline Manager holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "app/state/AppState.h"
#include "maintenance/DeviceInformation.h"
#include "maintenance/ui/DeviceInfo.h"
#include "maintenance/ui/OfflineMngr.h"
#include "maintenance/ui/TerminalView.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/ScriptedSeam.h"
#include "tests/support/SimProcess.h"

using namespace zorvex;
using zorvex::testing::Bytes;
using zorvex::testing::SimProcess;

namespace {

using DeviceInformation::Decode;
using DeviceInformation::Fields;
using DeviceInformation::Records;

// Fills the text with NULs up to a record's fixed size, such as 256 for the model; a longer text
// would be cut to that size.
std::string Padded(const std::string& text, size_t size) {
    std::string out = text;
    out.resize(size, '\0');
    return out;
}

TEST(DeviceInformationDecode, Fields) {
    struct Case {
        const char* what;
        Records records;
        Fields expected;
    };
    // Numbers arrive low byte first: 40 E2 01 is 0x01E240, or 123456, and hardware 05 02 01 gives
    // 5, then 0x0102, or 258. Addresses are reversed too, so 32 01 A8 C0 reads 192.168.1.50. A
    // field whose bytes are incomplete stays empty without spoiling those before it: the ten-byte
    // identity still yields serial and hardware but no EMAC, and the three mask bytes 00 FF FF
    // yield no mask. The explicit lengths 10 and 4 keep the embedded NULs in the strings; a plain
    // literal would end at the first one.
    const Case cases[] = {
        {"whole records",
         {Bytes("40E201 050201 000000 00 000A1B2C3D4E"), Bytes("3201A8C0 00FFFFFF 0101A8C0"),
          Padded("RM350 gateway", 256), Padded("3.07", 16), Padded("Nov 14 2026", 32)},
         {"123456", "5-258", "Varnholt", "00-0A-1B-2C-3D-4E", "192.168.1.50", "255.255.255.0", "192.168.1.1",
          "RM350 gateway", "3.07", "Nov 14 2026"}},
        {"the listed cases, brand 6",
         {Bytes("010203 050201 FFFFFF 06 0102030A0B0C"), Bytes("0A01A8C0"), "", "", ""},
         {"197121", "5-258", "Obelan", "01-02-03-0A-0B-0C", "192.168.1.10", "", "", "", "", ""}},
        {"brand 7, brand 255 and a short identity",
         {Bytes("000000 000000 000000 07"), Bytes("0A01A8C0 00FFFF"), "", "", ""},
         {"0", "0-0", "", "", "192.168.1.10", "", "", "", "", ""}},
        {"only two bytes", {Bytes("0102"), "", "", "", ""}, {"", "", "", "", "", "", "", "", "", ""}},
        {"brand 255 and texts cut at their first NUL, 8-bit kept",
         {Bytes("000000 000000 000000 FF 000000000000"), "", std::string("Model\0tail", 10), "3.07\xB5",
          std::string("\0Nov", 4)},
         {"0", "0-0", "", "00-00-00-00-00-00", "", "", "", "Model", "3.07\xB5", ""}},
    };
    for (const Case& c : cases) {
        // Names the case in each failure message, since all cases share the checks below.
        SCOPED_TRACE(c.what);
        const Fields f = Decode(c.records);
        const Fields& e = c.expected;
        EXPECT_EQ(f.serial, e.serial);
        EXPECT_EQ(f.hardware, e.hardware);
        EXPECT_EQ(f.distributor, e.distributor);
        EXPECT_EQ(f.emac, e.emac);
        EXPECT_EQ(f.ipAddress, e.ipAddress);
        EXPECT_EQ(f.subnetMask, e.subnetMask);
        EXPECT_EQ(f.gateway, e.gateway);
        EXPECT_EQ(f.productModel, e.productModel);
        EXPECT_EQ(f.firmwareVersion, e.firmwareVersion);
        EXPECT_EQ(f.firmwareDate, e.firmwareDate);
    }
    EXPECT_EQ(DeviceInformation::BrandText(0), "Varnholt");
    EXPECT_EQ(DeviceInformation::BrandText(3), "Maritech Solutions");
}

// The expected values fit 50 ms plus ten bits per byte at the given speed, rounded up. For 16
// bytes at 19200 that is 160 / 19200 s, or 8.33 ms, rounded to 9, giving 59; 256 bytes at 9600
// take 266.67 ms, giving 317. With an empty speed text just the 50 ms remain.
TEST(DeviceInformationDecode, EachReadGetsItsWireTime) {
    using DeviceInformation::ReadTimeMs;
    EXPECT_EQ(ReadTimeMs(16, "19200"), 59);
    EXPECT_EQ(ReadTimeMs(12, "19200"), 57);
    EXPECT_EQ(ReadTimeMs(256, "19200"), 184);
    EXPECT_EQ(ReadTimeMs(32, "19200"), 67);
    EXPECT_EQ(ReadTimeMs(256, "9600"), 317);
    EXPECT_EQ(ReadTimeMs(16, ""), 50);
}

class DeviceInfoScreenTest : public ::testing::Test {
protected:
    static constexpr int kCom = 30;
    void SetUp() override {
        // The application state is shared by all tests in the program, so what an earlier one
        // left, such as TransferFailed, is cleared before the port and model are set.
        ResetAppState();
        AppState().ModelName = "RM350";
        AppState().LinkSpeedText = "19200";
        AppState().ComPortNumber = kCom;
        AppState().ComPortSelection = "COM30";
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        // Deletions put off with deleteLater wait for an event loop, which does not run between
        // tests; this carries them out now, so no closed screen is left for the next test to find.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QString Field(DeviceInfo* screen, const char* name) {
        auto* box = screen->findChild<QLineEdit*>(name);
        EXPECT_NE(box, nullptr) << name;
        return box ? box->text() : QString("<none>");
    }
    // Top-level widgets include hidden ones, so a screen that was built but never shown is counted
    // as well.
    static int DeviceInfoScreens() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "DeviceInfo") ++n;
        return n;
    }
    // Counts the log lines in which the gateway received A5 DD, with the hex digits in either
    // case. The count covers the simulator's whole run, not just the latest Open.
    static int Requests(const SimProcess& sim) {
        int n = 0;
        for (const std::string& line : sim.LogLines())
            if (line.find("rx a5 dd") != std::string::npos || line.find("rx A5 DD") != std::string::npos) ++n;
        return n;
    }

    // Each test gets a new fixture and so starts with no messages. The seam outlives TearDown, so
    // it is still in place while the screens close.
    zorvex::testing::ScriptedSeam seam;
};

TEST_F(DeviceInfoScreenTest, ShowsTheGatewaysRecordsAtLineRate) {
    SimProcess sim({"--model", "RM350", "--line-rate"}, kCom);
    ASSERT_TRUE(sim.Start());
    // The QPointer would turn null if the screen were deleted, so the later checks never compare
    // against a dangling address.
    QPointer<DeviceInfo> screen = DeviceInfo::Open(nullptr);
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->windowTitle(), "Device Information");
    EXPECT_EQ(Field(screen, "SerialTxt"), "123456");
    EXPECT_EQ(Field(screen, "HardwareTxt"), "5-258");
    EXPECT_EQ(Field(screen, "DistributorTxt"), "Varnholt");
    EXPECT_EQ(Field(screen, "EMACTxt"), "00-0A-1B-2C-3D-4E");
    EXPECT_EQ(Field(screen, "IPAddrTxt"), "192.168.1.50");
    EXPECT_EQ(Field(screen, "SubnetTxt"), "255.255.255.0");
    EXPECT_EQ(Field(screen, "GatewayTxt"), "192.168.1.1");
    EXPECT_EQ(Field(screen, "ProductModelTxt"), "RM350 DH+/DH-485 to AB Ethernet Gateway");
    EXPECT_EQ(Field(screen, "ProductFirmwareVerTxt"), "3.07") << "the model text's tail does not spill over";
    EXPECT_EQ(Field(screen, "ProductFirmwareDateTxt"), "Nov 14 2026");
    EXPECT_TRUE(screen->findChild<QLineEdit*>("SerialTxt")->isReadOnly());
    EXPECT_EQ(AppState().TransferFailed, 0);

    // Open again while it is shown: the same screen, no new exchange.
    EXPECT_EQ(DeviceInfo::Open(nullptr), screen.data());
    // One request in total, after two calls to Open, shows that the second did not ask the gateway
    // again.
    EXPECT_EQ(Requests(sim), 1);
}

TEST_F(DeviceInfoScreenTest, SilentGatewayOneMessageNoScreen) {
    SimProcess sim({"--model", "RM350", "--silent"}, kCom);
    ASSERT_TRUE(sim.Start());
    EXPECT_EQ(DeviceInfo::Open(nullptr), nullptr);
    // Stops the test here if the count is wrong, because the next lines index the first message.
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, "A timeout or error has occured while communicating to the RM350");
    EXPECT_EQ(seam.messages[0].title, "Error!");
    EXPECT_EQ(AppState().TransferFailed, kTrue);
    // A screen given up after the failed exchange may still be waiting for its deferred deletion;
    // without this it could be counted below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(DeviceInfoScreens(), 0) << "none left, shown or not";
}

TEST_F(DeviceInfoScreenTest, ShortRecordsAndUnknownBrandShowEmptyFields) {
    // The state text replaces records 1, 2 and 4; the date still shows the simulator's own value
    // because record 5 is not set. Record 1 is twelve bytes long: the brand byte 09 is the tenth,
    // and just two of the six EMAC bytes follow it. Record 2 holds four bytes, enough for the
    // address but not for the mask. Record 4 is the text 3.08 without any padding.
    SimProcess sim({"--model", "RM350"}, kCom, "info 1 40e201050201000000090001\ninfo 2 0a01a8c0\ninfo 4 332e3038\n");
    ASSERT_TRUE(sim.Start());
    DeviceInfo* screen = DeviceInfo::Open(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Field(screen, "SerialTxt"), "123456");
    EXPECT_EQ(Field(screen, "DistributorTxt"), "") << "brand 9";
    EXPECT_EQ(Field(screen, "EMACTxt"), "") << "its bytes did not arrive";
    EXPECT_EQ(Field(screen, "IPAddrTxt"), "192.168.1.10");
    EXPECT_EQ(Field(screen, "SubnetTxt"), "");
    EXPECT_EQ(Field(screen, "ProductFirmwareVerTxt"), "3.08");
    EXPECT_EQ(Field(screen, "ProductFirmwareDateTxt"), "Nov 14 2026");
}

TEST_F(DeviceInfoScreenTest, BesideTheOfflineManagerFailsAndLeavesItsPort) {
    SimProcess sim({"--model", "RM350"}, kCom);
    ASSERT_TRUE(sim.Start());
    // Created before DeviceInfo so that it already holds the port when the second screen asks for
    // it; TearDown closes it along with the other windows.
    auto* offline = new OfflineMngr();
    offline->show();
    auto* term = offline->findChild<TerminalView*>("Term");
    ASSERT_NE(term, nullptr);

    EXPECT_EQ(DeviceInfo::Open(nullptr), nullptr);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, "A timeout or error has occured while communicating to the RM350");
    // The attempt failed before anything was sent, so the gateway saw no request in the middle of
    // the terminal's session.
    EXPECT_EQ(Requests(sim), 0);

    // The key's text "q" is byte 0x71, which is what the log is searched for below.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(term, &key);
    // The simulator logs the byte in its own time, so the log is read again while events are
    // pumped, until the byte shows up or the limit of 3000 runs out.
    EXPECT_TRUE(zorvex::testing::PumpUntil(
        [&] {
            for (const std::string& line : sim.LogLines())
                if (line.find("rx 71") != std::string::npos) return true;
            return false;
        },
        3000))
        << "the terminal's next key still reaches the gateway";
}

}  // namespace
