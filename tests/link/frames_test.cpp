// The frames of the configuration line, byte for byte.
#include <gtest/gtest.h>

#include "app/state/AppState.h"
#include "config/ParameterImage.h"
#include "link/Frames.h"
#include "tests/support/SimProcess.h"

using namespace zorvex;
using zorvex::testing::Bytes;
using zorvex::testing::Hex;

namespace {

class FramesTest : public ::testing::Test {
protected:
    // BuildDeviceFrame takes its model, block fields and image text from shared state, so values
    // left by an earlier test could end up in the next frame.
    void SetUp() override {
        ResetAppState();
        ClearImage();
        ParameterImage().ImageText.clear();
    }
};

// The result is the two's complement of the byte sum: F5 + 00 + 03 + 00 + 40 is 0x138, its low
// byte is 0x38, and 0x100 - 0x38 gives 0xC8. A sum that is already a multiple of 256, or no bytes
// at all, gives 0.
TEST_F(FramesTest, Checksum8MakesTheCoveredBytesAddUpToZero) {
    const struct {
        const char* hex;
        size_t n;
        int expected;
    } cases[] = {
        {"F5 00 03 00 40", 5, 0xC8},
        {"FA 00 01 00 04 01 02 03 04", 9, 0xF7},
        {"", 0, 0x00},
        {"12 34", 0, 0x00},
        {"80 80", 2, 0x00},
        {"01 02 03", 2, 0xFD},  // only the first n count
        {"FF FF FF", 3, 0x03},
    };
    for (const auto& c : cases) EXPECT_EQ(Frames::Checksum8(Bytes(c.hex), c.n), c.expected) << c.hex << " n=" << c.n;
}

TEST_F(FramesTest, Checksum16IsTheSumModulo65536LowByteFirst) {
    const struct {
        std::string bytes;
        size_t n;
        const char* expected;
    } cases[] = {
        {Bytes("00 01 00 00 00 00 00 00 00 00 02 01 08 00"), 14, "0c00"},
        {"", 0, "0000"},
        {Bytes("01 02 03"), 2, "0300"},
        {std::string(128, '\xFF') + "\x80", 129, "0080"},  // 32768: past the 15-bit range
        {std::string(300, '\xFF'), 300, "d42a"},           // 76500 mod 65536 = 10964
        {std::string(257, '\xFF') + "\x01", 258, "0000"},  // exactly 65536
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(Frames::Checksum16(c.bytes, c.n)), c.expected) << Hex(c.bytes);
}

TEST_F(FramesTest, BlockFrames) {
    AppStateRecord& s = AppState();
    s.ModelName = "RM-HUB";
    s.BlockNumber = 3;
    s.BlockLength = 0x40;
    // After the start bytes A5 CE, LEN 06 counts from the command through the checksum. Block
    // number and length take two bytes each, high byte first.
    EXPECT_EQ(Frames::BuildDeviceFrame(Frames::kCmdBlockRead), Bytes("A5 CE 06 F5 00 03 00 40 C8"));

    s.BlockNumber = 1;
    s.BlockLength = 4;
    s.BlockData = Bytes("01 02 03 04");
    EXPECT_EQ(Frames::BuildDeviceFrame(Frames::kCmdBlockWrite), Bytes("A5 CE 0A FA 00 01 00 04 01 02 03 04 F7"));

    // 64 data bytes of 0xFF: LEN 70, checksum over command to last data byte.
    s.BlockNumber = 50;
    s.BlockLength = 64;
    s.BlockData = std::string(64, '\xFF');
    const std::string frame = Frames::BuildDeviceFrame(Frames::kCmdBlockWrite);
    // 73 is two start bytes, the LEN byte and the 70 it counts: command, two bytes each for number
    // and length, 64 data bytes and the checksum.
    ASSERT_EQ(frame.size(), 73u);
    EXPECT_EQ(static_cast<unsigned char>(frame[2]), 70);
    // The checksum byte itself is included here, so the sum is zero modulo 256 and its complement
    // is zero too.
    EXPECT_EQ(Frames::Checksum8(frame.substr(3), frame.size() - 3), 0);
}

TEST_F(FramesTest, ImageDownloadFrameOfATwoWordImage) {
    AppState().ModelName = "TKCARD";
    Word(0) = {0x02, 0x01};
    Word(1) = {0x08, 0x00};
    ParameterImage().ImageText = *ImageToText(0, 2);
    // 0E is 14: ten head bytes (00 01 and eight zeros) plus four data bytes. The same 14 bytes are
    // summed for the trailer: 1 + 2 + 1 + 8 = 12, sent as 0C 00.
    EXPECT_EQ(Hex(Frames::BuildDeviceFrame(Frames::kCmdImageDownload)),
              Hex(Bytes("4E 45 45 0E 00 00 00 00 01 00 00 00 00 00 00 00 00 02 01 08 00 0C 00")));
}

TEST_F(FramesTest, ImageDownloadFrameOfA224WordImage) {
    AppState().ModelName = "TK210";
    for (int i = 0; i < 224; ++i) Word(i) = {i & 0xFF, 0xF0};
    ParameterImage().ImageText = *ImageToText(0, 224);
    const std::string frame = Frames::BuildDeviceFrame(Frames::kCmdImageDownload);
    // 17 bytes come before the data, then 448 data bytes and 2 checksum bytes. The length CA 01 is
    // low byte first, 0x1CA or 458, which is 10 head bytes + 448.
    ASSERT_EQ(frame.size(), 467u);
    EXPECT_EQ(Hex(frame.substr(0, 17)), Hex(Bytes("4E 45 45 CA 01 00 00 00 01 00 00 00 00 00 00 00 00")));
    EXPECT_EQ(frame.substr(17, 448), ParameterImage().ImageText);
    // Sum of the body: 1 + (0..223) + 224 * 0xF0 = 1 + 24976 + 53760 = 78737,
    // modulo 65536 = 13201 = 0x3391.
    EXPECT_EQ(Hex(frame.substr(465)), "9133");
}

// RM350 gets the image frame for 0xD0 but the block frame for 0xF5 and 0xFA, while RM-HUB gets a
// block frame even for 0xD0. Names must match exactly: lower case or a trailing space yields an
// empty frame.
TEST_F(FramesTest, TheModelAndCommandChooseTheFrame) {
    const struct {
        const char* model;
        unsigned char command;
        const char* kind;  // "image", "block" or ""
    } cases[] = {
        {"TK210", 0xD0, "image"},  {"TK230", 0xF5, "image"}, {"TKCARD", 0xFA, "image"}, {"RM350", 0xD0, "image"},
        {"RM350", 0xF5, "block"},  {"RM350", 0xFA, "block"}, {"RM-HUB", 0xF5, "block"}, {"RM-HUB", 0xFA, "block"},
        {"RM-HUB", 0xD0, "block"}, {"", 0xD0, ""},           {"tk210", 0xD0, ""},       {"RM-HUB ", 0xF5, ""},
    };
    ParameterImage().ImageText = Bytes("02 01");
    AppState().BlockLength = 0x40;
    for (const auto& c : cases) {
        AppState().ModelName = c.model;
        const std::string frame = Frames::BuildDeviceFrame(c.command);
        const std::string kind = frame.empty()                                           ? ""
                                 : frame.compare(0, 3, Frames::kImageDownloadStart) == 0 ? "image"
                                 : frame.compare(0, 2, Frames::kBlockFrameStart) == 0    ? "block"
                                                                                         : "?";
        EXPECT_EQ(kind, c.kind) << c.model << " " << int(c.command);
        if (kind == "block") {
            // Byte 3 follows A5 CE LEN. Without the cast, a signed char holding 0xF5 would compare
            // as -11, not 245.
            EXPECT_EQ(static_cast<unsigned char>(frame[3]), c.command);
        }
    }
}

}  // namespace
