// zorvex-cli through ser2net on 127.0.0.1, serving the simulator's
// pseudo-terminal over RFC 2217 and as raw TCP: an upload through the
// network port is byte for byte the upload over the local link, a download
// reads back what was sent, for one model of each transfer family; the
// firmware install's XON/XOFF passes the server; a port named by a regular
// file in ZORVEX_PORT_DIR; a URL that does not parse is a usage error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "link/modCOMM.h"
#include "tests/cli/RunCli.h"
#include "tests/maintenance/FirmwareFile.h"
#include "tests/support/Files.h"
#include "tests/support/Ser2NetProcess.h"
#include "tests/support/SimProcess.h"

using namespace zorvex;
using zorvex::testing::Ser2NetProcess;
using zorvex::testing::SimProcess;

namespace {

using Result = zorvex::testing::CliResult;
using zorvex::testing::RunCli;

using zorvex::testing::ReadFileBytes;

struct Family {
    const char* model;
    const char* variant;  // "" for none
    const char* speed;
};

class NetworkCliTest : public ::testing::TestWithParam<Family> {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zorvex-netcli-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    std::vector<std::string> Upload(const Family& f, const std::string& port, const std::string& out) const {
        std::vector<std::string> args = {"upload", "--model", f.model, "--port", port, "-o", Path(out), "--yes"};
        if (*f.variant) args.insert(args.begin() + 3, {"--variant", f.variant});
        return args;
    }
    std::string dir;
};

TEST_P(NetworkCliTest, UploadAndDownloadThroughTheServerMatchTheLocalLine) {
    const Family f = GetParam();
    std::vector<std::string> simArgs = {"--model", f.model};
    if (*f.variant) simArgs.insert(simArgs.end(), {"--variant", f.variant});
    SimProcess sim(simArgs, 27);
    ASSERT_TRUE(sim.Start());
    Ser2NetProcess server(sim.linkPath(), std::string(f.speed) + "n81");
    ASSERT_TRUE(server.Start());

    const Result local = RunCli(Upload(f, "COM27", "local.cfg"));
    ASSERT_EQ(local.status, 0) << local.err;
    for (const std::string& url : {server.Rfc2217Url(), server.TcpUrl()}) {
        SCOPED_TRACE(url);
        const Result up = RunCli(Upload(f, url, "net.cfg"));
        ASSERT_EQ(up.status, 0) << up.err;
        EXPECT_EQ(ReadFileBytes(Path("net.cfg")), ReadFileBytes(Path("local.cfg")));
        const Result down = RunCli({"download", "--port", url, Path("net.cfg"), "--verify", "--yes"});
        EXPECT_EQ(down.status, 0) << down.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, NetworkCliTest,
                         ::testing::Values(Family{"TK210", "", "9600"},
                                           Family{"RM-HUB", "AB Ethernet, ASCII, DF1", "19200"},
                                           Family{"RM350", "", "19200"}),
                         [](const auto& info) {
                             return std::string(info.param.model).substr(0, 2) + std::to_string(info.index);
                         });

class NetworkCliPlainTest : public NetworkCliTest {};

// The install streams under the gateway's XOFF, which the server's tty acts
// on once RFC 2217 has switched XON/XOFF on; the file arrives whole.
TEST_F(NetworkCliPlainTest, FirmwareInstallOverRfc2217) {
    const std::string rom = zorvex::testing::FirmwareBytes(12000);
    std::ofstream(Path("fw.rom"), std::ios::binary) << rom;
    {
        SimProcess sim({"--model", "RM-HUB", "--line-rate", "--firmware-out", Path("out.rom")}, 27);
        ASSERT_TRUE(sim.Start());
        Ser2NetProcess server(sim.linkPath(), "19200n81");
        ASSERT_TRUE(server.Start());
        const Result r = RunCli({"firmware", "--port", server.Rfc2217Url(), Path("fw.rom"), "--yes"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "Firmware has been successfully installed.\n");
    }
    EXPECT_EQ(ReadFileBytes(Path("out.rom")), rom);
}

// COMn as a regular file in ZORVEX_PORT_DIR holding the URL; `ports` shows it.
TEST_F(NetworkCliPlainTest, AComFileNamesTheUrl) {
    SimProcess sim({"--model", "TK210"}, 27);
    ASSERT_TRUE(sim.Start());
    Ser2NetProcess server(sim.linkPath(), "9600n81");
    ASSERT_TRUE(server.Start());
    zorvex::testing::WriteFile(sim.dir(), "COM5", server.Rfc2217Url() + "\n");
    const Result up = RunCli(Upload(Family{"TK210", "", "9600"}, "COM5", "five.cfg"));
    EXPECT_EQ(up.status, 0) << up.err;
    const Result ports = RunCli({"ports"});
    EXPECT_NE(ports.out.find("COM5   " + server.Rfc2217Url()), std::string::npos) << ports.out;
}

// A server that refuses, and a port another client holds: the port cannot
// be opened (5), said with the driver's text naming the server.
TEST_F(NetworkCliPlainTest, ARefusedOrBusyServerSaysSo) {
    const std::string refused = "127.0.0.1:" + std::to_string(zorvex::testing::FreeLoopbackPort());
    Result r = RunCli({"upload", "--model", "TK210", "--port", "rfc2217://" + refused, "-o", Path("x.cfg"), "--yes"});
    EXPECT_EQ(r.status, 5);
    EXPECT_NE(r.err.find("Error (111): CommOpen (connect " + refused + ") - Connection refused"), std::string::npos)
        << r.err;

    SimProcess sim({"--model", "TK210"}, 27);
    ASSERT_TRUE(sim.Start());
    Ser2NetProcess server(sim.linkPath(), "9600n81");
    ASSERT_TRUE(server.Start());
    int32_t holder = 3;
    zorvex::testing::WriteFile(sim.dir(), "COM3", server.TcpUrl());
    ASSERT_EQ(modCOMM::CommOpen(holder, "COM3", modCOMM::SettingsText("9600")), 0);
    r = RunCli({"upload", "--model", "TK210", "--port", server.TcpUrl(), "-o", Path("x.cfg"), "--yes"});
    EXPECT_EQ(r.status, 5);
    EXPECT_NE(r.err.find("Device or resource busy"), std::string::npos) << r.err;
    modCOMM::CommClose(holder);
}

TEST_F(NetworkCliPlainTest, AMalformedUrlIsAUsageError) {
    for (const char* url : {"rfc2217://127.0.0.1", "tcp://:4001", "telnet://127.0.0.1:23", "tcp://127.0.0.1:99999",
                            "rfc2217://[::1:4001"}) {
        const Result r = RunCli({"upload", "--model", "TK210", "--port", url, "-o", Path("x.cfg"), "--yes"});
        EXPECT_EQ(r.status, 2) << url;
        EXPECT_NE(r.err.find(std::string("not a port: ") + url), std::string::npos) << r.err;
    }
}

}  // namespace
