// zorvex-gwsim's own menu and its firmware receive, driven over its link.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/sim/SimLine.h"
#include "tests/support/Files.h"
#include "tests/support/SimProcess.h"

namespace zorvex::testing {
namespace {

// A file for --firmware-out, outside the simulator's folder (which is made
// only once its options are fixed).
std::string FirmwareOutPath(const std::string& name) {
    // The process id keeps names apart between processes, and `name` keeps them apart between the
    // tests of one process.
    return "/tmp/zorvex-gwsim-" + name + "-" + std::to_string(getpid()) + ".rom";
}

// ESC, "2", "Y": the gateway then waits for the file with NAKs.
void EnterFirmwareReceive(SimLine& line) {
    // Each key is sent after the prompt it answers has been read, so no key can arrive ahead of
    // its question. ASSERT_ needs a function returning void and leaves just this helper when it
    // fails.
    ASSERT_TRUE(line.Write("\x1b"));
    ASSERT_NE(line.ReadUntil("Select an option: ", 2000).find("Offline Manager"), std::string::npos);
    ASSERT_TRUE(line.Write("2"));
    ASSERT_NE(line.ReadUntil("(Y/N) ", 2000).find("Erase the system code? (Y/N)"), std::string::npos);
    ASSERT_TRUE(line.Write("Y"));
    // The first NAK shows that the gateway has begun to wait for the file; data sent earlier could
    // still be taken as menu keys.
    ASSERT_NE(line.ReadUntil("\x15", 2000).find('\x15'), std::string::npos);
}

TEST(OfflineMenu, EscGivesTheMenuWithinASecondAndKeysEcho) {
    SimProcess sim({"--model", "TK210"});
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    ASSERT_TRUE(line.Write("\x1b"));
    const auto start = std::chrono::steady_clock::now();
    const std::string menu = line.Read(340, 1000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(menu.size(), 340u);
    // The first read stops at 340 bytes, wherever that falls in the text. Joining the rest to it
    // lets the searches below find a line that was cut in two.
    const std::string all = menu + line.ReadUntil("Select an option: ", 500);
    EXPECT_NE(all.find("Offline Manager"), std::string::npos);
    EXPECT_NE(all.find("2  Write New Firmware\r\n"), std::string::npos);
    // Keys echo, 'T' and 'N' too once it is clear they start no frame.
    ASSERT_TRUE(line.Write("aTs"));
    EXPECT_EQ(line.Read(3, 1000), "aTs");
    // Nothing follows this 'N', so its echo cannot depend on a next byte, unlike the 'T' above,
    // which 's' follows.
    ASSERT_TRUE(line.Write("N"));
    EXPECT_EQ(line.Read(1, 1000), "N");
}

TEST(OfflineMenu, RawStreamIsPacedByXonXoffAndKept) {
    const std::string out = FirmwareOutPath("raw");
    SimProcess real({"--model", "TK210", "--drain-rate", "40000", "--firmware-out", out});
    ASSERT_TRUE(real.Start());
    SimLine line(real.linkPath(), /*xonxoff=*/true);
    EnterFirmwareReceive(line);

    // Each line is 17 bytes, so 706 of them after the first colon make 12003, well past the 4 KiB
    // at which XOFF is due. The running number makes each line different, so a lost or swapped
    // line shows in the comparison.
    std::string file = ":";
    for (int i = 0; file.size() < 12000; ++i) file += ":10" + std::to_string(1000 + i) + "00C0FFEE\r\n";
    ASSERT_TRUE(line.Write(file));
    // The stream has no end line: the report and the menu must follow once the data stops.
    const std::string tail = line.ReadUntil("Select an option: ", 5000);
    EXPECT_NE(tail.find("Firmware received: " + std::to_string(file.size()) + " bytes."), std::string::npos);
    EXPECT_EQ(ReadFileBytes(out), file);
    bool xoff = false, xon = false;
    for (const auto& l : real.LogLines()) {
        // The text before the first space of a log line is cut off, which leaves the direction and
        // the byte, such as " tx 13". Each log line has to hold a space, or substr throws.
        xoff = xoff || l.substr(l.find(' ')) == " tx 13";
        // XON counts only after an XOFF has been seen, so the order is checked as well as the
        // presence of both.
        xon = xon || (xoff && l.substr(l.find(' ')) == " tx 11");
    }
    EXPECT_TRUE(xoff && xon) << "XOFF past 4 KiB, XON once drained";
    std::remove(out.c_str());
}

TEST(OfflineMenu, XmodemReceiveKeepsTheBlocksWithFill) {
    const std::string out = FirmwareOutPath("xmodem");
    SimProcess sim({"--model", "RM-HUB", "--firmware-out", out}, 31);
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    EnterFirmwareReceive(line);

    std::string data;
    // The values wrap at 256 (i = 20 gives 260, kept as 4), so the data also holds control bytes
    // that must pass as plain data.
    for (int i = 0; i < 200; ++i) data.push_back(static_cast<char>(i * 13));
    // 200 data bytes and 56 of fill make 256, exactly two blocks of 128.
    std::string padded = data + std::string(56, '\0');
    for (int n = 1; n <= 2; ++n) {
        // A block is 0x01, its number, the number's complement, 128 data bytes and a checksum, 132
        // bytes in all. Block 2 starts 01 02 FD.
        std::string block = {'\x01', static_cast<char>(n), static_cast<char>(255 - n)};
        const std::string payload = padded.substr(128 * (n - 1), 128);
        unsigned sum = 0;
        for (unsigned char c : payload) sum += c;
        block += payload;
        // The checksum is the sum of the 128 data bytes modulo 256; the three header bytes are
        // left out.
        block.push_back(static_cast<char>(sum & 255));
        if (n == 2) {  // a spoiled copy first: NAKed, then the good one
            std::string spoiled = block;
            // Index 131 is the checksum, the last of the 132 bytes. The data is intact, so nothing
            // but the checksum test can refuse this copy.
            spoiled[131] = static_cast<char>(spoiled[131] + 1);
            ASSERT_TRUE(line.Write(spoiled));
            EXPECT_EQ(line.ReadUntil("\x15", 2000).back(), '\x15');
        }
        ASSERT_TRUE(line.Write(block));
        // NAKs from the wait for the file may still be on the line before block 1's answer, so the
        // read goes on until the 0x06.
        EXPECT_EQ(line.ReadUntil("\x06", 2000).back(), '\x06');
    }
    ASSERT_TRUE(line.Write("\x04"));
    const std::string end = line.ReadUntil("Select an option: ", 2000);
    ASSERT_FALSE(end.empty());
    // The end of the transfer is acknowledged before any menu text is sent.
    EXPECT_EQ(end[0], '\x06');
    // The fill stays in the file: 256 bytes are kept, not the 200 of data, as the blocks carry no
    // length.
    EXPECT_EQ(ReadFileBytes(out), padded);
    std::remove(out.c_str());
}

}  // namespace
}  // namespace zorvex::testing
