// zorvex-gwsim's device information (RM350) and firmware install (RM-HUB).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/sim/SimLine.h"
#include "tests/support/SimProcess.h"

namespace zorvex::testing {
namespace {

TEST(DeviceInfo, RequestThenOneRecordPerNextByte) {
    SimProcess sim({"--model", "RM350"}, 30);
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    ASSERT_TRUE(line.Write(Bytes("A5 DD")));
    // The acknowledgement 06 comes once, ahead of the first record: 1 + 3 + 3 + 3 + 1 + 6 bytes
    // make the 17 that are read. Each later DD is answered by a record alone.
    EXPECT_EQ(Hex(line.Read(17, 2000)),
              "06"
              "40e201"
              "050201"
              "000000"
              "00"
              "000a1b2c3d4e");
    ASSERT_TRUE(line.Write(Bytes("DD")));
    EXPECT_EQ(Hex(line.Read(12, 2000)), "3201a8c000ffffff0101a8c0") << "block 3's addresses";
    // These three replies are checked for length, not content.
    for (std::size_t size : {256u, 16u, 32u}) {
        ASSERT_TRUE(line.Write(Bytes("DD")));
        EXPECT_EQ(line.Read(size, 1000).size(), size);
    }
}

TEST(DeviceInfo, StateFileRecordsAreSentAsTheyAreEachHeldByTheReplyDelay) {
    // Each state line sets one record by its number, in hex. Records 1, 3 and 5 are set here, so
    // the second and fourth replies below are the simulator's own.
    SimProcess sim({"--model", "RM350", "--reply-delay", "300"}, 30, "info 1 40e2\ninfo 3 524d333530\ninfo 5 4e6f76\n");
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    ASSERT_TRUE(line.Write(Bytes("A5 DD")));
    EXPECT_EQ(Hex(line.Read(3, 2000)), "0640e2") << "a short identity record";
    const std::string records[] = {"3201a8c000ffffff0101a8c0", "524d333530",
                                   Hex(std::string("3.07") + std::string(12, '\0')), "4e6f76"};
    for (const std::string& record : records) {
        ASSERT_TRUE(line.Write(Bytes("DD")));
        // 150 ms is half the delay, so a byte arriving here came too early. The same read would
        // catch padding left over from the record before.
        EXPECT_EQ(line.Read(1, 150), "") << "held by the reply delay";
        // Two hex digits stand for one byte: "524d333530" is ten digits, so five bytes are read.
        EXPECT_EQ(Hex(line.Read(record.size() / 2, 2000)), record);
    }
    // No request follows the last record, so it needs its own read to show that its 3 bytes are
    // the whole reply.
    EXPECT_EQ(line.Read(1, 200), "") << "no padding after a set record";
    EXPECT_NE(sim.ReadState().find("info 3 524d333530\n"), std::string::npos) << "kept in the state file";
}

TEST(FirmwareInstall, EraseAcksThenTheStreamThenTheFinalAck) {
    // The process id keeps test processes that run at once from sharing a file.
    const std::string out = "/tmp/zorvex-gwsim-install-" + std::to_string(getpid()) + ".rom";
    SimProcess sim({"--model", "RM-HUB", "--firmware-out", out}, 31);
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath(), /*xonxoff=*/true);
    ASSERT_TRUE(line.Write("\x1b"));
    // Reading up to the prompt takes the menu off the line, so that the next two bytes read are
    // the replies to A5 FB.
    ASSERT_NE(line.ReadUntil("Select an option: ", 2000).find("Offline Manager"), std::string::npos);
    ASSERT_TRUE(line.Write(Bytes("A5 FB")));
    EXPECT_EQ(Hex(line.Read(2, 3000)), "0606");
    std::string file = ":";
    while (file.size() < 3000) file += ":100000000102030405060708090A0B0C0D0E0F1078\r\n";
    // The loop adds 45-byte lines until 3000 is reached: 1 + 67 * 45 = 3016 bytes. This last line
    // of 13 makes 3029.
    file += ":00000001FF\r\n";  // the end of the file, which the final 0x06 answers
    ASSERT_TRUE(line.Write(file));
    EXPECT_EQ(Hex(line.Read(1, 5000)), "06");
    ASSERT_TRUE(line.Write(Bytes("A5 A5")));
    std::ifstream in(out, std::ios::binary);
    std::ostringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), file);
    std::remove(out.c_str());
}

}  // namespace
}  // namespace zorvex::testing
