// The serial port driver against a real pseudo-terminal pair: the test is
// the gateway on the master side, the driver opens the slave as COM5.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>

#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "link/modCOMM.h"
#include "tests/link/PtyPair.h"

using namespace zorvex;
using zorvex::testing::PtyPair;
using zorvex::testing::WaitForWaiting;

namespace {

// Baseline line settings for tests that are not about the settings themselves. Tests that must see
// a change of speed use 19200 for the contrast.
const std::string kSettings = "baud=9600 parity=N data=8 stop=1";

// Reads the driver's record of its latest failure. A successful call does not clear it, so call
// this straight after the failing call, before another failure overwrites the text.
std::string LastErrorText() {
    std::string text;
    modCOMM::CommErrorText(text);
    return text;
}

// Builds the text expected for a failed system call. ENOENT with the source "CommOpen
// (CreateFile)" gives "Error (2): CommOpen (CreateFile) - No such file or directory".
std::string SystemText(int err, const std::string& source) {
    return "Error (" + std::to_string(err) + "): " + source + " - " + std::strerror(err);
}

// Waits (up to 1 s) until the line discipline has taken an XOFF: the
// device then stops being writable.
bool HeldByXoff(int fd) {
    // Up to 1000 polls, 1 ms apart. The poll itself does not wait, so a result of 0 means the
    // device is not writable at this moment. An error or hang-up gives a nonzero result and is not
    // mistaken for XOFF.
    for (int i = 0; i < 1000; ++i) {
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, 0) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Gives each test a fresh pseudo-terminal pair linked as COM5, to be opened under port number 5.
class ModCommTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(pty.Link("COM5"));
    }
    // The driver keeps its open ports outside the fixture, so a port left open would make the next
    // test's CommOpen return -1. Closing a port that is not open returns 0, which lets this run
    // after tests that never opened 5 or 6.
    void TearDown() override {
        modCOMM::CommClose(port);
        int other = 6;
        modCOMM::CommClose(other);
    }
    // Reads the settings through the fixture's own slave descriptor. They belong to the terminal,
    // not to a descriptor, so this shows what the driver applied through its own. It uses EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    termios SlaveTermios() const {
        termios t{};
        EXPECT_EQ(tcgetattr(pty.slave(), &t), 0);
        return t;
    }

    PtyPair pty;
    int32_t port = 5;
};

TEST_F(ModCommTest, SecondOpenIsRefusedUntilClosed) {
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", kSettings), 0);
    EXPECT_GE(modCOMM::PortDescriptor(port), 0);
    // The number is already taken, so this gives the driver's own code -1 and not a system error.
    // CommErrorText returns that code as well as filling in the text.
    EXPECT_EQ(modCOMM::CommOpen(port, "COM5", kSettings), -1);
    std::string text;
    EXPECT_EQ(modCOMM::CommErrorText(text), -1);
    EXPECT_EQ(text, "Error (-1): CommOpen - Port in use.");
    EXPECT_EQ(modCOMM::CommClose(port), 0);
    EXPECT_EQ(modCOMM::PortDescriptor(port), -1);
    EXPECT_EQ(modCOMM::CommClose(port), 0);  // not open: nothing to do
    EXPECT_EQ(modCOMM::CommOpen(port, "COM5", kSettings), 0);
    // A success leaves the record as it was.
    EXPECT_EQ(LastErrorText(), "Error (-1): CommOpen - Port in use.");
}

TEST_F(ModCommTest, PortNumbersOutsideTheTableAreRefused) {
    // Valid port numbers run from 1 to 32; these are the neighbours on both sides and a negative
    // one.
    for (int32_t bad : {0, 33, -1}) {
        SCOPED_TRACE(bad);
        // Starts nonempty for each bad number, so the check below shows that a refused read still
        // clears the caller's buffer.
        std::string data = "x";
        EXPECT_EQ(modCOMM::CommOpen(bad, "COM5", kSettings), 9);
        // rfind with position 0 matches only at the start of the text: the code and the function
        // name are fixed, the wording after them is not.
        EXPECT_EQ(LastErrorText().rfind("Error (9): CommOpen - ", 0), 0u) << LastErrorText();
        EXPECT_EQ(modCOMM::CommSet(bad, kSettings), 9);
        EXPECT_EQ(LastErrorText().rfind("Error (9): CommSet - ", 0), 0u);
        EXPECT_EQ(modCOMM::CommSetNOXON(bad, kSettings), 9);
        EXPECT_EQ(LastErrorText().rfind("Error (9): CommSetNOXON - ", 0), 0u);
        EXPECT_EQ(modCOMM::CommFlush(bad), 9);
        EXPECT_EQ(modCOMM::CommClose(bad), 9);
        // Read and write return byte counts, so they report the refusal as -1. A 9 here would look
        // like nine bytes transferred.
        EXPECT_EQ(modCOMM::CommRead(bad, data, 4), -1);
        EXPECT_EQ(data, "");
        EXPECT_EQ(modCOMM::CommWrite(bad, "abc"), -1);
    }
}

TEST_F(ModCommTest, OpenFailuresCarryTheSystemsErrorAndLeaveThePortClosed) {
    // A dangling entry in the port folder (a stopped simulator) never falls
    // back to the default device (COM5 would be /dev/ttyS4).
    ASSERT_TRUE(pty.Link("COM6", pty.dir() + "/gone"));
    int32_t six = 6;
    // The entry counts as present although its target is gone. Its own path is returned, and the
    // open then fails on the missing target with ENOENT.
    EXPECT_EQ(modCOMM::DevicePathForPortName("COM6"), pty.dir() + "/COM6");
    EXPECT_EQ(modCOMM::CommOpen(six, "COM6", kSettings), ENOENT);
    EXPECT_EQ(LastErrorText(), SystemText(ENOENT, "CommOpen (CreateFile)"));
    EXPECT_EQ(modCOMM::PortDescriptor(six), -1);

    // A missing default device: COM24 is /dev/ttyUSB7.
    struct stat st {};
    // lstat does not follow links, so even a dangling link of this name skips the rest of the
    // test.
    if (lstat("/dev/ttyUSB7", &st) == 0) GTEST_SKIP() << "/dev/ttyUSB7 exists here";
    int32_t twentyFour = 24;
    EXPECT_EQ(modCOMM::CommOpen(twentyFour, "COM24", kSettings), ENOENT);
    EXPECT_EQ(LastErrorText(), "Error (2): CommOpen (CreateFile) - No such file or directory");
    // A failed open must release the port number again; if it did not, this second try would
    // return -1.
    EXPECT_EQ(modCOMM::CommOpen(twentyFour, "COM24", kSettings), ENOENT);  // not "in use"
}

// The number picks one of three bands: 1-16 give ttyS from 0, 17-24 ttyUSB from 0, 25-32 ttyACM
// from 0. COM24 is therefore 24 - 17 = ttyUSB7. Other numbers, lower case and trailing characters
// give an empty path.
TEST(PortNames, MapToDeviceFiles) {
    // Leaves no port folder configured, so that only the default mapping is tested.
    unsetenv("ZORVEX_PORT_DIR");
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"COM1", "/dev/ttyS0"},
        {"COM16", "/dev/ttyS15"},
        {"COM17", "/dev/ttyUSB0"},
        {"COM24", "/dev/ttyUSB7"},
        {"COM25", "/dev/ttyACM0"},
        {"COM32", "/dev/ttyACM7"},
        {"COM33", ""},
        {"COM0", ""},
        {"com1", ""},
        {"COM", ""},
        {"COM1x", ""},
        {"None", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(modCOMM::DevicePathForPortName(c.name), c.path) << c.name;
    EXPECT_EQ(modCOMM::PortName(17), "COM17");
    EXPECT_EQ(modCOMM::SettingsText("19200"), "baud=19200 parity=N data=8 stop=1");
}

TEST_F(ModCommTest, ReadsTakeOnlyWhatHasArrived) {
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", kSettings), 0);
    // Nothing has been sent yet: the read returns 0 at once and must empty the buffer, not leave
    // the old text in it.
    std::string data = "stale";
    EXPECT_EQ(modCOMM::CommRead(port, data, 4), 0);
    EXPECT_EQ(data, "");

    // The explicit length is needed because the literal starts with a zero byte and would
    // otherwise make an empty string. The bytes include XON, XOFF, CR, LF and DEL, which a
    // terminal not in raw mode would swallow or translate.
    const std::string ten("\x00\x06\x11\x13\x0D\x0A\x7F\x80\xFE\xFF", 10);
    pty.Send(ten);
    ASSERT_TRUE(WaitForWaiting(modCOMM::PortDescriptor(port), 10));
    EXPECT_EQ(modCOMM::CommRead(port, data, 66), 10);
    EXPECT_EQ(data, ten);
    EXPECT_EQ(modCOMM::CommRead(port, data, 66), 0);
    EXPECT_EQ(data, "");

    // At most 1024 bytes a call; the rest waits for the next one.
    std::string many(1500, '\0');
    for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<char>(i);
    pty.Send(many);
    // CommRead does not wait, so the full 1500 bytes must be there first; with fewer, the next
    // read could fall short of 1024.
    ASSERT_TRUE(WaitForWaiting(modCOMM::PortDescriptor(port), 1500));
    EXPECT_EQ(modCOMM::CommRead(port, data, 2000), 1024);
    std::string rest;
    // 1500 - 1024 = 476 bytes are left. Joining both parts below shows that nothing was lost or
    // repeated at the seam.
    EXPECT_EQ(modCOMM::CommRead(port, rest, 2000), 476);
    EXPECT_EQ(data + rest, many);
}

TEST_F(ModCommTest, WritesSendEveryByteUnchanged) {
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", kSettings), 0);
    EXPECT_EQ(modCOMM::CommWrite(port, ""), 0);
    std::string all(256, '\0');
    // Covers each possible byte value once. Output processing would show up here, for example as
    // 0x0A arriving as 0x0D 0x0A.
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<char>(i);
    EXPECT_EQ(modCOMM::CommWrite(port, all), 256);
    EXPECT_EQ(pty.Receive(256), all);
}

TEST_F(ModCommTest, UnparsableSettingsLeaveThePortOpenUntilClosed) {
    // In order: a speed that is no number, an unsupported speed, an unknown parity, data and stop
    // bits outside the accepted values, an unknown keyword, and a missing equals sign.
    const char* bad[] = {"baud=abc parity=N data=8 stop=1",
                         "baud=9601",
                         "baud=9600 parity=X",
                         "baud=9600 data=9",
                         "baud=9600 stop=1.5",
                         "speed=9600",
                         "baud9600"};
    for (const char* settings : bad) {
        SCOPED_TRACE(settings);
        // The settings are parsed after the port has been taken. The caller must therefore close
        // it even though the open failed; until then good settings are refused with -1 too.
        EXPECT_EQ(modCOMM::CommOpen(port, "COM5", settings), EINVAL);
        EXPECT_EQ(LastErrorText(), SystemText(EINVAL, "CommOpen (BuildCommDCB)"));
        EXPECT_EQ(modCOMM::CommOpen(port, "COM5", kSettings), -1);
        EXPECT_EQ(modCOMM::CommClose(port), 0);
        EXPECT_EQ(modCOMM::CommOpen(port, "COM5", kSettings), 0);
        EXPECT_EQ(modCOMM::CommClose(port), 0);
    }
}

TEST_F(ModCommTest, OpenAppliesTheSettingsInRawModeWhateverWasLeft) {
    termios t = SlaveTermios();
    // Leaves the terminal in a state that would break a binary protocol: hardware and software
    // flow control, line editing, echo and CR translation on, the receiver off. Opening must undo
    // it, not just add its own flags.
    t.c_cflag |= CRTSCTS;
    t.c_cflag &= ~static_cast<tcflag_t>(CLOCAL | CREAD);
    t.c_iflag |= IXOFF | IXANY | IXON | ICRNL;
    t.c_lflag |= ICANON | ECHO;
    ASSERT_EQ(tcsetattr(pty.slave(), TCSANOW, &t), 0);

    // The capital keyword and the small parity letter show that case does not matter in the
    // settings.
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", "BAUD=19200 parity=e data=7 stop=2"), 0);
    t = SlaveTermios();
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));
    // (A pseudo-terminal always keeps 8 data bits without parity.)
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    // Both flags are compared at once: CLOCAL ignores the modem control lines and CREAD enables
    // the receiver. Testing the mask for nonzero would pass with only one of them set.
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | ICRNL), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
}

TEST_F(ModCommTest, CommSetAndCommSetNOXONSwitchOutputXonXoffOnTheDevice) {
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", kSettings), 0);
    termios t = SlaveTermios();
    // Moves the flow control characters away from their usual values, so the checks below prove
    // that CommSet writes 0x11 and 0x13 itself.
    t.c_cc[VSTART] = 0x01;
    t.c_cc[VSTOP] = 0x02;
    ASSERT_EQ(tcsetattr(pty.slave(), TCSANOW, &t), 0);

    ASSERT_EQ(modCOMM::CommSet(port, "baud=19200 parity=N data=8 stop=1"), 0);
    t = SlaveTermios();
    EXPECT_TRUE(t.c_iflag & IXON);
    // Only output is paused by the other side's XOFF. With IXOFF the driver's side would send such
    // bytes itself, and with IXANY any received byte would resume the output.
    EXPECT_FALSE(t.c_iflag & (IXOFF | IXANY));
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_EQ(t.c_cc[VSTART], 0x11);
    EXPECT_EQ(t.c_cc[VSTOP], 0x13);
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));

    ASSERT_EQ(modCOMM::CommSetNOXON(port, kSettings), 0);
    t = SlaveTermios();
    EXPECT_FALSE(t.c_iflag & IXON);
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));

    EXPECT_EQ(modCOMM::CommSet(port, "parity=Q"), EINVAL);
    EXPECT_EQ(LastErrorText(), SystemText(EINVAL, "CommSet (BuildCommDCB)"));
    // A successful CommSet would have turned IXON on, so finding it still off shows that the
    // settings are parsed before the device is changed.
    EXPECT_FALSE(SlaveTermios().c_iflag & IXON);  // nothing applied
    EXPECT_EQ(modCOMM::CommSetNOXON(port, "parity=Q"), EINVAL);
    EXPECT_EQ(LastErrorText(), SystemText(EINVAL, "CommSetNOXON (BuildCommDCB)"));

    ASSERT_EQ(modCOMM::CommClose(port), 0);
    // The number is valid but the port is closed, so the failure is named after the first step
    // that needs a descriptor.
    EXPECT_EQ(modCOMM::CommSet(port, kSettings), EBADF);
    EXPECT_EQ(LastErrorText(), SystemText(EBADF, "CommSet (GetCommState)"));
    EXPECT_EQ(modCOMM::CommFlush(port), EBADF);
    EXPECT_EQ(LastErrorText(), SystemText(EBADF, "CommFlush (PurgeComm)"));
}

TEST_F(ModCommTest, AnOpenPortIsLockedAgainstEveryOtherLockingOpener) {
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", kSettings), 0);
    const int other = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    // The plain open above succeeds, as flock is only advisory: it keeps out openers that also ask
    // for the lock. It belongs to the open file and not to the process, so it conflicts even
    // within this test.
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);

    ASSERT_TRUE(pty.Link("COM6"));  // a second name for the same device
    int32_t six = 6;
    // Port number 6 is free, so the in-use check passes and only the lock on the shared device
    // refuses the open.
    EXPECT_EQ(modCOMM::CommOpen(six, "COM6", kSettings), EBUSY);
    EXPECT_EQ(LastErrorText(), "Error (16): CommOpen (CreateFile) - Device or resource busy");
    EXPECT_EQ(modCOMM::CommClose(port), 0);
    EXPECT_EQ(modCOMM::CommOpen(six, "COM6", kSettings), 0);
}

TEST_F(ModCommTest, AHangUpIsAReadFailureNotSilence) {
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", kSettings), 0);
    pty.CloseMaster();
    std::string data;
    // The failure must be -1 and not 0, which means that no bytes are waiting; a caller would
    // otherwise go on waiting for a dead line.
    EXPECT_EQ(modCOMM::CommRead(port, data, 1), -1);
    EXPECT_EQ(modCOMM::CommRead(port, data, 66), -1);
    EXPECT_EQ(data, "");
    EXPECT_EQ(LastErrorText().rfind("Error (5): CommRead (", 0), 0u) << LastErrorText();
    EXPECT_EQ(modCOMM::CommWrite(port, "abc"), -1);
    EXPECT_EQ(LastErrorText().rfind("Error (5): CommWrite (WriteFile) - Input/output error  COMM Error Flags = 0", 0),
              0u)
        << LastErrorText();
    // A hung-up port is no longer watched: the wait sleeps its time.
    const auto start = std::chrono::steady_clock::now();
    // poll reports a hang-up at once, so watching the dead port would make the ten waits return
    // immediately. Ten waits of 2 ms should take about 20 ms; the bound of 15 leaves some slack.
    for (int i = 0; i < 10; ++i) modCOMM::CommWaitReadable(port, 2);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(15));
    EXPECT_EQ(modCOMM::CommClose(port), 0);
}

// The gateway holds XOFF: the write waits for it, keeps the event loop
// running, lets no other write in and sends every byte once released.
TEST_F(ModCommTest, AWriteHeldByXoffWaitsAndStaysWhole) {
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", kSettings), 0);
    // CommOpen leaves XON/XOFF off. Without this call the 0x13 below would be ordinary data and
    // hold nothing.
    ASSERT_EQ(modCOMM::CommSet(port, kSettings), 0);
    pty.Send("\x13");
    ASSERT_TRUE(HeldByXoff(pty.slave()));

    int32_t intruderResult = 0;
    // Fires only if CommWrite runs the event loop while it waits. The second write is tried before
    // XON is sent, so it meets the first one still held.
    QTimer::singleShot(50, [&] {
        intruderResult = modCOMM::CommWrite(port, "INTRUDER");
        pty.Send("\x11");
    });
    const std::string frame(300, 'F');
    EXPECT_EQ(modCOMM::CommWrite(port, frame), 300);
    EXPECT_EQ(intruderResult, -1);
    EXPECT_EQ(pty.Receive(300, 500), frame);
    // Nothing follows the frame: the refused write was dropped, not queued for later.
    EXPECT_EQ(pty.Receive(1, 50), "");
}

TEST_F(ModCommTest, AWriteHeldTooLongGivesUp) {
    ASSERT_EQ(modCOMM::CommOpen(port, "COM5", kSettings), 0);
    ASSERT_EQ(modCOMM::CommSet(port, kSettings), 0);
    pty.Send("\x13");
    ASSERT_TRUE(HeldByXoff(pty.slave()));
    // No XON ever comes, so the write has to end by its own time limit and not hang.
    EXPECT_EQ(modCOMM::CommWrite(port, "held"), -1);
    EXPECT_EQ(LastErrorText(), SystemText(ETIMEDOUT, "CommWrite (WriteFile)") + "  COMM Error Flags = 0");
}

}  // namespace
