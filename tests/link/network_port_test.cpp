// The driver's network ports against ser2net on 127.0.0.1 serving the
// simulator's pseudo-terminal, and against servers that misbehave: one
// that refuses, one killed mid-exchange, a second opener, a URL that does
// not parse, a listener whose backlog is full; and what each COMn names.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/state/AppState.h"
#include "app/state/ScreenInterfaces.h"
#include "link/PortNames.h"
#include "link/RMComSubs.h"
#include "link/modCOMM.h"
#include "tests/link/PtyPair.h"
#include "tests/link/TestScreen.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/Ser2NetProcess.h"
#include "tests/support/SimProcess.h"

using namespace zorvex;
using zorvex::testing::Ser2NetProcess;
using zorvex::testing::SimProcess;

namespace {

using zorvex::testing::TestScreen;

std::string LastError() {
    std::string text;
    modCOMM::CommErrorText(text);
    return text;
}

class NetworkPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAppState();
        char tmpl[] = "/tmp/zorvex-netport-XXXXXX";
        dir = mkdtemp(tmpl);
        setenv("ZORVEX_PORT_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        for (int32_t p = 1; p <= 32; ++p) modCOMM::CommClose(p);
        std::filesystem::remove_all(dir);
    }
    // COMn as a file in ZORVEX_PORT_DIR holding `url`.
    void Name(int32_t n, const std::string& url) { zorvex::testing::WriteFile(dir, "COM" + std::to_string(n), url); }
    int32_t Open(int32_t port) {
        return modCOMM::CommOpen(port, modCOMM::PortName(port), modCOMM::SettingsText("19200"));
    }
    std::string dir;
};

// Nothing listens: the open ends at once with the system's text, the
// server's address in its source.
TEST_F(NetworkPortTest, ARefusingServerFailsTheOpenWithItsAddress) {
    const int free = zorvex::testing::FreeLoopbackPort();
    for (const std::string scheme : {"rfc2217", "tcp"}) {
        Name(3, scheme + "://127.0.0.1:" + std::to_string(free));
        int32_t port = 3;
        EXPECT_EQ(Open(port), ECONNREFUSED);
        EXPECT_EQ(LastError(),
                  "Error (111): CommOpen (connect 127.0.0.1:" + std::to_string(free) + ") - Connection refused");
        EXPECT_FALSE(modCOMM::CommIsOpen(port));
        // A wait on it ends at once, as its time-out would.
        TestScreen screen(60000);
        AppState().ComPortNumber = port;
        EXPECT_EQ(RMComSubs::WaitForAck(screen), -1);
        EXPECT_EQ(AppState().TimedOut, kTrue);
        modCOMM::CommClose(port);
        EXPECT_FALSE(modCOMM::CommHungUp(port));
    }
}

// A listener that never accepts, its backlog full: the connect gives up
// after its time-out with "Connection timed out".
TEST_F(NetworkPortTest, AFullBacklogTimesTheConnectOut) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length), 0);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fillers.push_back(c);
    }
    const std::string where = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    Name(4, "tcp://" + where);
    int32_t port = 4;
    EXPECT_EQ(Open(port), ETIMEDOUT);
    EXPECT_EQ(LastError(), "Error (110): CommOpen (connect " + where + ") - Connection timed out");
    for (int c : fillers) ::close(c);
    ::close(listener);
}

TEST_F(NetworkPortTest, AMalformedUrlFailsTheOpen) {
    Name(6, "rfc2217://127.0.0.1\n");
    int32_t port = 6;
    EXPECT_EQ(Open(port), EINVAL);
    EXPECT_EQ(LastError(), "Error (22): CommOpen (connect rfc2217://127.0.0.1) - Invalid argument");
}

// Every byte value crosses both ways unchanged, 0xFF (Telnet's IAC, sent
// doubled) and XON/XOFF included: ser2net serves a pseudo-terminal whose
// master end the test plays.
TEST_F(NetworkPortTest, EveryByteValueCrossesBothWaysOverRfc2217) {
    zorvex::testing::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    Ser2NetProcess server(pty.slavePath(), "19200n81");
    ASSERT_TRUE(server.Start());
    zorvex::testing::WriteFile(pty.dir(), "COM7", server.Rfc2217Url());
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    all += all;  // 0xFF 0x00 and 0xFF at the end of one write, too
    int32_t port = 7;
    ASSERT_EQ(Open(port), 0) << LastError();
    EXPECT_EQ(modCOMM::CommWrite(port, all), 512);
    EXPECT_EQ(pty.Receive(all.size(), 5000), all);
    pty.Send(all);
    std::string got, data;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got.size() < all.size() && std::chrono::steady_clock::now() < end) {
        if (modCOMM::CommRead(port, data, 1024) > 0) got += data;
        modCOMM::CommWaitReadable(port, 10);
    }
    EXPECT_EQ(got, all);
    EXPECT_EQ(modCOMM::CommClose(port), 0);
}

class Ser2NetTest : public NetworkPortTest {
protected:
    void Serve(const std::vector<std::string>& simArgs) {
        sim = std::make_unique<SimProcess>(simArgs, 27);
        ASSERT_TRUE(sim->Start());
        setenv("ZORVEX_PORT_DIR", dir.c_str(), 1);  // the sim set its own folder
        server = std::make_unique<Ser2NetProcess>(sim->linkPath(), "19200n81");
        ASSERT_TRUE(server->Start());
        Name(1, server->Rfc2217Url());
        Name(2, server->TcpUrl());
    }
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<Ser2NetProcess> server;
};

// ser2net takes one client a port; the second is told inside the stream
// and gets "Device or resource busy" (after its 500 ms of retries). Once the
// first has closed, it opens.
TEST_F(Ser2NetTest, ASecondOpenerIsBusy) {
    Serve({"--model", "RM-HUB"});
    for (int32_t n : {1, 2}) {
        SCOPED_TRACE(n);
        Name(3, n == 1 ? server->Rfc2217Url() : server->TcpUrl());
        int32_t first = n, second = 3;
        ASSERT_EQ(Open(first), 0) << LastError();
        EXPECT_EQ(Open(second), EBUSY);
        const std::string url = n == 1 ? server->Rfc2217Url() : server->TcpUrl();
        EXPECT_EQ(LastError(),
                  "Error (16): CommOpen (connect " + url.substr(url.find("//") + 2) + ") - Device or resource busy");
        EXPECT_FALSE(modCOMM::CommIsOpen(second));
        modCOMM::CommClose(first);
        EXPECT_EQ(Open(second), 0) << LastError();
        modCOMM::CommClose(second);
    }
}

// The local end of the port's connection (its TCP port), 0 when not open.
int LocalPort(int32_t port) {
    sockaddr_in a{};
    socklen_t length = sizeof a;
    const int fd = modCOMM::PortDescriptor(port);
    if (fd < 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) return 0;
    return ntohs(a.sin_port);
}

// A close keeps the connection a moment for a reopen of the same URL, which
// takes it over (one connection at the server); once the event loop has
// run past that moment, the connection has ended and a reopen connects anew.
TEST_F(Ser2NetTest, AClosedPortIsKeptForAReopenThenLetGo) {
    Serve({"--model", "RM-HUB"});
    int32_t port = 1;
    ASSERT_EQ(Open(port), 0) << LastError();
    const int first = LocalPort(port);
    ASSERT_NE(first, 0);
    ASSERT_EQ(modCOMM::CommClose(port), 0);
    EXPECT_FALSE(modCOMM::CommIsOpen(port));
    ASSERT_EQ(Open(port), 0) << LastError();
    EXPECT_EQ(LocalPort(port), first);
    ASSERT_EQ(modCOMM::CommClose(port), 0);
    zorvex::testing::PumpUntil([] { return false; }, 600);
    ASSERT_EQ(Open(port), 0) << LastError();
    EXPECT_NE(LocalPort(port), first);
    EXPECT_EQ(modCOMM::CommClose(port), 0);
}

// The server dies while a wait runs: the wait ends at once with its
// time-out's result (its 60 s timer never fires) and the read failure names
// the server.
TEST_F(Ser2NetTest, AServerKilledMidExchangeEndsTheWaitAtOnce) {
    Serve({"--model", "RM-HUB", "--silent"});
    int32_t port = 1;
    ASSERT_EQ(Open(port), 0) << LastError();
    AppState().ComPortNumber = port;
    EXPECT_EQ(modCOMM::CommWrite(port, std::string("\xA5\xCE\x00\x01\xF5", 5)), 5);
    QTimer::singleShot(200, [this] { server->Kill(); });
    TestScreen screen(60000);
    EXPECT_EQ(RMComSubs::WaitForAck(screen), -1);
    EXPECT_EQ(AppState().TimedOut, kTrue);
    EXPECT_TRUE(modCOMM::CommHungUp(port));
    EXPECT_NE(LastError().find("CommRead (recv 127.0.0.1:" + std::to_string(server->rfc2217Port()) + ")"),
              std::string::npos)
        << LastError();
    EXPECT_EQ(modCOMM::CommClose(port), 0);
}

// What a COMn opens, in order: the command line's assignment, a file or
// link in ZORVEX_PORT_DIR, the ports file, the table.
TEST_F(NetworkPortTest, WhatAComNameOpens) {
    const std::string config = dir + "/config";
    std::filesystem::create_directories(config + "/zorvex");
    std::ofstream(config + "/zorvex/ports") << "# the plant's servers\n"
                                               "COM5 rfc2217://10.0.0.5:4001\n"
                                               "COM8   /dev/serial/by-id/usb-x\n\n"
                                               "COM9 tcp://[::1]:4002\n";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    Name(8, "tcp://127.0.0.1:4003\nignored\n");
    std::filesystem::create_symlink("/dev/null", dir + "/COM9");
    PortNames::AssignPort(10, "/dev/ttyUSB9");
    struct Case {
        const char* name;
        std::string target;
    } cases[] = {
        {"COM5", "rfc2217://10.0.0.5:4001"},
        {"COM8", "tcp://127.0.0.1:4003"},
        {"COM9", dir + "/COM9"},
        {"COM10", "/dev/ttyUSB9"},
        {"COM17", "/dev/ttyUSB0"},
        {"COM33", ""},
        {"COM05", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(modCOMM::DevicePathForPortName(c.name), c.target) << c.name;
    PortNames::AssignPort(10, "");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_EQ(modCOMM::DevicePathForPortName("COM5"), "/dev/ttyS4");  // no ports file: nothing changes

    PortNames::NetworkAddress address;
    std::string problem;
    ASSERT_TRUE(PortNames::ParseUrl("tcp://[::1]:4002", address, problem));
    EXPECT_EQ(address.host, "::1");
    EXPECT_EQ(address.HostPort(), "[::1]:4002");
    EXPECT_FALSE(address.rfc2217);
    for (const char* bad : {"rfc2217://host", "rfc2217://:1", "ftp://h:1", "tcp://h:0", "tcp://h:65536", "tcp://h:x1",
                            "tcp://[::1", "tcp://a b:1"})
        EXPECT_FALSE(PortNames::ParseUrl(bad, address, problem)) << bad;
}

}  // namespace
