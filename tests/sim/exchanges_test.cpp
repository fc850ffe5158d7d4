// zorvex-gwsim's configuration exchanges, driven over its published link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "tests/sim/SimLine.h"
#include "tests/support/SimProcess.h"

namespace zorvex::testing {
namespace {

// Starts a simulated gateway as a separate process, sends it raw frames over its link and checks
// the bytes that come back, the state it holds and its log. The helpers build valid frames, and
// tests damage a copy when they need a bad one. Block frames end in one byte that brings their sum
// to zero modulo 256, while image frames end in a plain 16-bit sum, low byte first. The gateway
// answers 06 to accept and 15 to refuse. The process must have started before its link is opened,
// and stored values are read from its state, by waiting where a write may still be landing.
unsigned char Cs8(const std::string& s, std::size_t from, std::size_t to) {
    unsigned sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<unsigned char>(s[i]);
    return static_cast<unsigned char>((256 - sum % 256) % 256);
}

// The length and the closing sum cover the body alone, which is ten leading bytes and the image.
// For a 448-byte image the body is 458 bytes (01CA, sent as CA 01), and the frame is 3 + 2 + 2 +
// 458 + 2 = 467.
std::string DownloadFrame(const std::string& image) {
    std::string body = Bytes("00 01 00 00 00 00 00 00 00 00") + image;
    unsigned sum = 0;
    for (unsigned char c : body) sum += c;
    std::string frame = Bytes("4E 45 45");
    frame.push_back(static_cast<char>(body.size() & 255));
    frame.push_back(static_cast<char>(body.size() >> 8));
    frame += Bytes("00 00") + body;
    frame.push_back(static_cast<char>(sum & 255));
    frame.push_back(static_cast<char>((sum >> 8) & 255));
    return frame;
}

// The third byte counts what follows it, checksum included: six here. The checksum starts at
// offset 3. For block 3, F5 + 00 + 03 + 00 + 40 is 138 hex, the low byte is 38, and 100 - 38 gives
// C8.
std::string BlockRead(int block) {
    std::string f = Bytes("A5 CE 06 F5 00");
    f.push_back(static_cast<char>(block));
    f += Bytes("00 40");
    f.push_back(static_cast<char>(Cs8(f, 3, f.size())));
    return f;
}

// Both the frame count (data plus six) and the data size are single bytes, so data may be at most
// 249 bytes before the count wraps.
std::string BlockWrite(int block, const std::string& data) {
    std::string f = Bytes("A5 CE");
    f.push_back(static_cast<char>(data.size() + 6));
    f += Bytes("FA 00");
    f.push_back(static_cast<char>(block));
    f.push_back('\0');
    f.push_back(static_cast<char>(data.size()));
    f += data;
    f.push_back(static_cast<char>(Cs8(f, 3, f.size())));
    return f;
}

// Takes the hex text after "image " up to the end of its line and turns it into bytes. A state
// without such a line gives an empty string.
std::string ImageOfState(const std::string& state) {
    const auto at = state.find("image ");
    if (at == std::string::npos) return {};
    return Bytes(state.substr(at + 6, state.find('\n', at) - at - 6));
}

struct UploadCase {
    const char* model;
    std::size_t header;
    std::size_t words;
    // Starting values the wizards will show: word index, low, high.
    std::vector<std::vector<int>> words_;
};

class UploadReply : public ::testing::TestWithParam<UploadCase> {};

TEST_P(UploadReply, HasTheModelsLayoutAndTheHeldImage) {
    const UploadCase& c = GetParam();
    SimProcess sim({"--model", c.model});
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    ASSERT_TRUE(line.ok());
    ASSERT_TRUE(line.Write(Bytes("54 45 45")));
    // Words are two bytes each. The TK210 gives 10 + 448 = 458, and the whole reply is 464 with
    // four bytes before and two after.
    const std::size_t length = c.header + 2 * c.words;
    const std::string reply = line.Read(4 + length + 2, 3000);
    ASSERT_EQ(reply.size(), 4 + length + 2);
    EXPECT_EQ(Hex(reply.substr(0, 2)), "5452");
    // The announced length, low byte first, counts the header and the image but not the two
    // closing bytes.
    EXPECT_EQ(static_cast<unsigned char>(reply[2]) + 256u * static_cast<unsigned char>(reply[3]), length);
    const std::string image = reply.substr(4 + c.header, 2 * c.words);
    EXPECT_EQ(image, ImageOfState(sim.ReadState()));
    for (const auto& w : c.words_) {
        // Words are stored low byte first, so word n begins at byte 2n of the image.
        EXPECT_EQ(static_cast<unsigned char>(image[2 * w[0]]), w[1]) << "word " << w[0] << " low";
        EXPECT_EQ(static_cast<unsigned char>(image[2 * w[0] + 1]), w[2]) << "word " << w[0] << " high";
    }
    ASSERT_TRUE(line.Write(Bytes("06")));
    EXPECT_TRUE(line.Read(1, 200).empty()) << "the acceptance is taken silently";
}

// The expected bytes are low then high: 41 9C is 9C41 hex, or 40001, and 4A 9C is 40010. The last
// argument names each case after its model, which works because these names hold only letters and
// digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Models, UploadReply,
    ::testing::Values(
        // TK210: station 5, channel A 19200 even, channel B 38400 2 stop RS-485,
        // slave with specific address 17, slot 1 40001-40010 -> N7:0.
        UploadCase{"TK210",
                   10,
                   224,
                   {{0, 4, 153},
                    {7, 5, 0},
                    {8, 9, 6},
                    {9, 10, 104},
                    {20, 17, 36},
                    {24, 0x41, 0x9C},
                    {25, 0x4A, 0x9C},
                    {26, 7, 0}}},
        // TKCARD: DH485 node 12 at 19.2k, DF1 19200 even, CRC + embedded responses.
        UploadCase{"TKCARD", 12, 20, {{0, 4, 153}, {6, 0, 1}, {7, 12, 0}, {8, 9, 0}, {9, 9, 6}, {12, 0, 5}}}),
    [](const auto& info) { return std::string(info.param.model); });

TEST(ImageDownload, AcceptedFrameIsHeldAndBadOnesAreRefused) {
    SimProcess sim({"--model", "TK210"});
    ASSERT_TRUE(sim.Start());
    std::string image(448, '\0');
    // Stepping by 7 gives 256 different bytes before the pattern repeats, so a shifted or swapped
    // byte in the stored image would show.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 7 + 1);
    const std::string good = DownloadFrame(image);
    ASSERT_EQ(good.size(), 467u);

    std::string badSum = good;  // the last byte of the sum
    badSum.back() = static_cast<char>(badSum.back() ^ 1);
    std::string badFixed = DownloadFrame(image);
    badFixed[8] = 0x02;                                           // the fixed 00 01 at positions 7-8
    // Its length and sum are right for 40 bytes, so the size is the one thing wrong with it.
    std::string shortImage = DownloadFrame(image.substr(0, 40));  // a 20-word frame for a 224-word gateway

    {
        // The three bad frames share one line, so the gateway must also find the start of a new
        // frame after refusing the last.
        SimLine line(sim.linkPath());
        for (std::string* bad : {&badSum, &badFixed, &shortImage}) {
            ASSERT_TRUE(line.Write(*bad));
            EXPECT_EQ(Hex(line.Read(1, 2000)), "15");
        }
    }
    EXPECT_NE(ImageOfState(sim.ReadState()), image) << "refused frames change nothing";
    {
        SimLine line(sim.linkPath());
        ASSERT_TRUE(line.Write(good));
        EXPECT_EQ(Hex(line.Read(1, 2000)), "06");
    }
    EXPECT_TRUE(sim.WaitForState("image " + Hex(image) + "\n", 2000));
    SimLine line(sim.linkPath());
    ASSERT_TRUE(line.Write(Bytes("54 45 45")));
    // The image starts at 14, after four leading bytes and the TK210's ten-byte header; the two
    // bytes behind it are left out.
    EXPECT_EQ(line.Read(464, 3000).substr(14, 448), image) << "an upload returns what was downloaded";
}

TEST(Blocks, ReadReplyCarriesTheHeldBlockAndItsChecksum) {
    // Block 3 preloaded from the state file; the rest keeps its starting values.
    const std::string block3 = Bytes("0A 01 A8 C0 00 FF FF FF 01 01 A8 C0 0A 01 1E 00 00 00 00 00 04");
    SimProcess sim({"--model", "RM-HUB"}, 31, "block 3 " + Hex(block3) + "\n");
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    ASSERT_EQ(Hex(BlockRead(3)), "a5ce06f500030040c8");

    ASSERT_TRUE(line.Write(BlockRead(3)));
    // The acknowledgement is read on its own, so the reply below starts at the block number: 1 +
    // 64 data bytes + 1 checksum = 66.
    ASSERT_EQ(Hex(line.Read(1, 2000)), "06");
    std::string reply = line.Read(66, 2000);
    ASSERT_EQ(reply.size(), 66u);
    EXPECT_EQ(reply.substr(1, 21), block3);
    // The 21 stored bytes are filled up with zeros to 64, which leaves 43.
    EXPECT_EQ(reply.substr(22, 43), std::string(43, '\0'));
    EXPECT_EQ(static_cast<unsigned char>(reply[65]), Cs8(reply, 0, 65));

    // Starting block 1 of "AB Ethernet, ASCII, DF1": channel A 19200 even DF1.
    ASSERT_TRUE(line.Write(BlockRead(1)));
    // From here the acknowledgement is read together with the reply, making 67 bytes, and block
    // data starts at offset 2.
    reply = line.Read(67, 2000);
    ASSERT_EQ(reply.size(), 67u);
    EXPECT_EQ(Hex(reply.substr(2, 11)),
              "01004b00080100000000"
              "00");

    // A write is held exactly (not padded) and read back zero-filled.
    const std::string data = Bytes("3C 01 A8 C0 01 07");
    ASSERT_TRUE(line.Write(BlockWrite(50, data)));
    EXPECT_EQ(Hex(line.Read(1, 2000)), "06");
    EXPECT_TRUE(sim.WaitForState("block 50 " + Hex(data) + "\n", 2000));
    // The A5 A5 behind the read must bring no answer. A stray byte would be left on the line and
    // be read in place of the 15 expected further down.
    ASSERT_TRUE(line.Write(BlockRead(50) + Bytes("A5 A5")));
    reply = line.Read(67, 2000);
    ASSERT_EQ(reply.size(), 67u);
    EXPECT_EQ(reply.substr(2, 6), data);

    // A write with a wrong checksum, and a block the gateway does not hold.
    std::string bad = BlockWrite(51, data);
    bad.back() = static_cast<char>(bad.back() + 1);
    ASSERT_TRUE(line.Write(bad));
    EXPECT_EQ(Hex(line.Read(1, 2000)), "15");
    ASSERT_TRUE(line.Write(BlockRead(7)));
    EXPECT_EQ(Hex(line.Read(1, 2000)), "15");
    // Block 51 still holds its six starting zeros, so the refused write stored nothing.
    EXPECT_NE(sim.ReadState().find("block 51 000000000000\n"), std::string::npos);
}

TEST(Blocks, Rm350EthernetBlockIsExactlyTwentyOneBytes) {
    SimProcess sim({"--model", "RM350"}, 30);
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    // One byte too few and one too many, the nearest sizes on either side of 21.
    for (std::size_t size : {20u, 22u}) {
        ASSERT_TRUE(line.Write(BlockWrite(3, std::string(size, '\x01'))));
        EXPECT_EQ(Hex(line.Read(1, 2000)), "15") << size;
    }
    const std::string block = std::string(20, '\x02') + "\x04";
    ASSERT_TRUE(line.Write(BlockWrite(3, block)));
    EXPECT_EQ(Hex(line.Read(1, 2000)), "06");
    EXPECT_TRUE(sim.WaitForState("block 3 " + Hex(block) + "\n", 2000));
}

TEST(Blocks, Rm350ServesBlockThenCommandThenImageOnOneRun) {
    SimProcess sim({"--model", "RM350"}, 30);
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    ASSERT_TRUE(line.Write(BlockRead(3)));
    const std::string reply = line.Read(67, 2000);
    ASSERT_EQ(reply.size(), 67u);
    EXPECT_EQ(Hex(reply.substr(2, 4)), "3201a8c0") << "192.168.1.50, reversed";
    // The bytes after the block reply must not disturb the upload that follows: its reply is read
    // from the very next byte.
    ASSERT_TRUE(line.Write(Bytes("A5 A5 73")));
    ASSERT_TRUE(line.Write(Bytes("54 45 45")));
    const std::string upload = line.Read(4 + 52 + 2, 3000);
    ASSERT_EQ(upload.size(), 58u);
    EXPECT_EQ(Hex(upload.substr(0, 4)), "54523400");
    // The image begins at 16 (four leading bytes and a twelve-byte header), and word 7 is 14 bytes
    // further on. Octal 17 is 15.
    EXPECT_EQ(static_cast<unsigned char>(upload[16 + 14]), 15) << "word 7 low: node 17 octal";
}

TEST(Faults, BadChecksumBlockSpoilsOnlyThatBlock) {
    SimProcess sim({"--model", "RM-HUB", "--bad-checksum-block", "50"}, 31);
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    for (int block : {10, 50}) {
        ASSERT_TRUE(line.Write(BlockRead(block)));
        const std::string reply = line.Read(67, 2000);
        ASSERT_EQ(reply.size(), 67u);
        // One comparison checks both directions: the checksum must match for block 10 and must not
        // for block 50. It covers the block number and the data, not the leading 06.
        EXPECT_EQ(static_cast<unsigned char>(reply[66]) == Cs8(reply, 1, 66), block != 50) << "block " << block;
    }
}

TEST(Faults, SilentAndNakGateways) {
    const std::string data = Bytes("01 02 03");
    {
        SimProcess sim({"--model", "TK210", "--silent"});
        ASSERT_TRUE(sim.Start());
        SimLine line(sim.linkPath());
        ASSERT_TRUE(line.Write(Bytes("54 45 45") + DownloadFrame(std::string(448, '\1')) + Bytes("1B 41")));
        EXPECT_TRUE(line.Read(1, 500).empty());
        // The image still begins with its starting word 0, low 4 and high 153 (99 hex), and not
        // with the 01 bytes just sent.
        EXPECT_EQ(ImageOfState(sim.ReadState()).substr(0, 2), Bytes("04 99")) << "nothing stored";
    }
    SimProcess sim({"--model", "RM-HUB", "--nak"}, 31);
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    ASSERT_TRUE(line.Write(BlockRead(3)));
    // Two bytes are asked for although one is expected, so the read waits out its time and shows
    // that nothing follows the refusal.
    EXPECT_EQ(Hex(line.Read(2, 500)), "15");
    ASSERT_TRUE(line.Write(BlockWrite(5, data)));
    EXPECT_EQ(Hex(line.Read(2, 500)), "15");
    EXPECT_NE(sim.ReadState().find("block 5 00\n"), std::string::npos);
}

TEST(Faults, UploadReplyCutAfterItsHeaderOrWithAWrongStart) {
    struct Case {
        std::vector<std::string> args;
        std::size_t size;
        const char* start;
    };
    // Both replies still announce CA 01, or 458 bytes. The first stops after 4 + 10 bytes, before
    // any of the image; the second is complete but has 53 for its second byte.
    for (const Case& c : {Case{{"--model", "TK210", "--cut-reply", "14"}, 14, "5452ca01"},
                          Case{{"--model", "TK210", "--wrong-start"}, 464, "5453ca01"}}) {
        SimProcess sim(c.args);
        ASSERT_TRUE(sim.Start());
        SimLine line(sim.linkPath());
        ASSERT_TRUE(line.Write(Bytes("54 45 45")));
        // The cut reply never reaches 464 bytes, so its read lasts the full time and gets a short
        // one. The complete reply returns as soon as it is in.
        const std::string reply = line.Read(464, c.size == 464 ? 3000 : 500);
        EXPECT_EQ(reply.size(), c.size);
        EXPECT_EQ(Hex(reply.substr(0, 4)), c.start);
    }
}

TEST(Faults, HangupAfterClosesTheLineAndRemovesTheLink) {
    SimProcess sim({"--model", "TK210", "--hangup-after", "100"});
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    // 150 bytes pass the limit of 100 while the frame is still unfinished.
    ASSERT_TRUE(line.Write(DownloadFrame(std::string(448, '\0')).substr(0, 150)));
    EXPECT_EQ(sim.WaitExit(3000), 0);
    struct stat st;
    // lstat looks at the link itself. stat would also fail on a link left behind with its target
    // gone, and so could not show that the link was removed.
    EXPECT_NE(lstat(sim.linkPath().c_str(), &st), 0);
    EXPECT_TRUE(line.Read(1, 200).empty());
}

TEST(Faults, LineRatePacesWhatTheGatewayReceives) {
    // 467 bytes at 9600 bit/s take 0.486 s to cross the line: the
    // acknowledgement cannot come before the last of them has arrived.
    SimProcess sim({"--model", "TK210", "--line-rate"});
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    // The clock starts before the write, so the time the bytes spend crossing the line is counted.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(line.Write(DownloadFrame(std::string(448, '\0'))));
    EXPECT_EQ(Hex(line.Read(1, 3000)), "06");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Ten bits per byte on the line: 4670 / 9600 is 0.486 s, and the bound sits slightly below
    // that.
    EXPECT_GE(seconds, 0.47);
}

TEST(Blocks, AsciiVariantStartsWithRoutesTheWizardWritesBackUnchanged) {
    SimProcess sim({"--model", "RM-HUB"}, 31);
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    ASSERT_TRUE(line.Write(BlockRead(100)));
    const std::string reply = line.Read(67, 2000);
    ASSERT_EQ(reply.size(), 67u);
    // Three routes, 5000 ms: DF1 Channel A 1-10 to Ethernet (protocol 5, as
    // the Ethernet protocol is) at 192.168.1.70; ASCII Channel B 5-5 to
    // Channel A; ASCII Channel B 20-20 to Ethernet/IP at 192.168.1.60, the
    // EtherNet/IP client of block 50.
    EXPECT_EQ(Hex(reply.substr(2, 33)),
              "031388"
              "00ff010a0500c0a80146"
              "03fe050500ff00000000"
              "03fe14140500c0a8013c");
}

TEST(Faults, ReplyDelayHoldsTheReply) {
    SimProcess sim({"--model", "RM-HUB", "--reply-delay", "400"}, 31);
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    ASSERT_TRUE(line.Write(BlockRead(3)));
    // 250 ms is well inside the 400 ms delay, so even the acknowledgement must not have come yet.
    EXPECT_TRUE(line.Read(1, 250).empty());
    EXPECT_EQ(line.Read(67, 2000).size(), 67u);
}

TEST(Log, OneLinePerFrameAndLoneBytesOnTheirOwn) {
    SimProcess sim({"--model", "RM-HUB"}, 31);
    ASSERT_TRUE(sim.Start());
    {
        SimLine line(sim.linkPath());
        ASSERT_TRUE(line.Write(BlockRead(3) + Bytes("A5 A5") + "x"));
        // Waits for all 67 reply bytes and the one echoed key, so the gateway has sent everything
        // before the log is read.
        ASSERT_EQ(line.Read(68, 2000).size(), 68u);
    }
    const std::vector<std::string> lines = sim.LogLines();
    // Three lines received and three sent: the acknowledgement and the 66 bytes behind it are
    // logged as separate frames.
    ASSERT_EQ(lines.size(), 6u);
    const std::regex shape(R"(\d+\.\d{6} (rx|tx)( [0-9A-F]{2})+)");
    std::vector<std::string> rx, tx;
    for (const auto& l : lines) {
        EXPECT_TRUE(std::regex_match(l, shape)) << l;
        // Cuts off the time stamp, which differs from run to run, and leaves the direction and the
        // bytes.
        const std::string rest = l.substr(l.find(' ') + 1);
        (rest.rfind("rx ", 0) == 0 ? rx : tx).push_back(rest.substr(3));
    }
    EXPECT_EQ(rx, (std::vector<std::string>{"A5 CE 06 F5 00 03 00 40 C8", "A5 A5", "78"}));
    ASSERT_EQ(tx.size(), 3u);
    EXPECT_EQ(tx[0], "06");
    EXPECT_EQ(tx[1].substr(0, 15), "03 32 01 A8 C0 ") << "block number, then 192.168.1.50 reversed";
    // Two digits and a space per byte, less the space after the last one: 197 characters.
    EXPECT_EQ(tx[1].size(), 66u * 3 - 1);
    EXPECT_EQ(tx[2], "78") << "a key is echoed";
}

TEST(CommandLine, VariantIsForTheRmHubOnly) {
    const std::string cmd = std::string(ZORVEX_GWSIM) +
                            " --model TK210 --variant 'AB Ethernet, Modbus' --link /tmp/zorvex-no-link 2>/dev/null";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, so a normal exit is confirmed before the exit code is
    // taken from it.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);

    SimProcess sim({"--model", "RM-HUB", "--variant", "AB Ethernet, Modbus"}, 32);
    ASSERT_TRUE(sim.Start());
    SimLine line(sim.linkPath());
    ASSERT_TRUE(line.Write(BlockRead(4)));
    const std::string reply = line.Read(67, 2000);
    ASSERT_EQ(reply.size(), 67u);
    // The time is stored low byte first in this block: DC 05 is 05DC hex, or 1500.
    EXPECT_EQ(Hex(reply.substr(2, 4)), "0100dc05") << "Modbus RTU master, 1500 ms";
    EXPECT_EQ(sim.Stop(), 0);
}

}  // namespace
}  // namespace zorvex::testing
