// The serial channel word: speed code in the low byte, flags in the high byte.
#include <gtest/gtest.h>

#include <string>

#include "config/SerialChannel.h"

namespace sc = zorvex::SerialChannel;
using sc::Field;

namespace {

// One stored word and the texts it must decode to. The speed is optional because some low bytes
// have no speed text, while the flag texts are still filled in.
struct DecodeCase {
    int32_t low, high;
    std::optional<std::string> speed;
    std::string parity, dataBits, stopBits, handshaking, connection;
};

// The rows show the flag values: 1 is Active handshaking, 2 turns parity on, 4 makes it even, 8 is
// two stop bits, 16 is seven data bits, 32 leaves RS-232 and 64 then picks RS-485 over RS-422. So
// 96 (32 + 64) is RS-485, and bit 128 affects none of the texts.
TEST(SerialChannel, Decode) {
    for (const DecodeCase& c : {
             DecodeCase{8, 0, "9600", "None", "8", "1", "None", "RS-232"},
             DecodeCase{3, 0, "300", "None", "8", "1", "None", "RS-232"},
             DecodeCase{13, 0, "230400", "None", "8", "1", "None", "RS-232"},
             DecodeCase{9, 4, "19200", "None", "8", "1", "None", "RS-232"},  // even bit alone
             DecodeCase{9, 2, "19200", "Odd", "8", "1", "None", "RS-232"},
             DecodeCase{9, 6, "19200", "Even", "8", "1", "None", "RS-232"},
             DecodeCase{8, 64, "9600", "None", "8", "1", "None", "RS-232"},  // RS-485 bit alone
             DecodeCase{8, 32, "9600", "None", "8", "1", "None", "RS-422"},
             DecodeCase{8, 96, "9600", "None", "8", "1", "None", "RS-485"},
             DecodeCase{8, 1 | 8 | 16, "9600", "None", "7", "2", "Active", "RS-232"},
             DecodeCase{0, 0xFF, std::nullopt, "Even", "7", "2", "Active", "RS-485"},  // flags without a speed
             DecodeCase{14, 2 | 16, std::nullopt, "Odd", "7", "1", "None", "RS-232"},
             DecodeCase{2, 128, std::nullopt, "None", "8", "1", "None", "RS-232"},
         }) {
        const auto s = sc::Decode(c.low, c.high);
        SCOPED_TRACE(::testing::Message() << "low " << c.low << " high " << c.high);
        EXPECT_EQ(s.speed, c.speed);
        EXPECT_EQ(s.parity, c.parity);
        EXPECT_EQ(s.dataBits, c.dataBits);
        EXPECT_EQ(s.stopBits, c.stopBits);
        EXPECT_EQ(s.handshaking, c.handshaking);
        EXPECT_EQ(s.connection, c.connection);
    }
}

// The whole word is expected after the change, so a bit lost or set outside the chosen field fails
// the row.
struct ApplyCase {
    int32_t low, high;
    Field field;
    std::string choice;
    int32_t newLow, newHigh;
};

// Unknown texts fare differently by field. Speed, parity and connection keep the word for "14400",
// "even" or "RS-999", whereas data bits, stop bits and handshaking take an unknown text as the
// other setting: data bits "9" turns 0x00 into 0x10. Connection governs two bits, so "RS-485"
// takes 0x80 to 0xE0 and "RS-422" takes 0xE0 to 0xA0.
TEST(SerialChannel, ApplyTouchesOnlyItsOwnBits) {
    for (const ApplyCase& c : {
             // speeds set the low byte only; bit 128 and every flag stay
             ApplyCase{8, 0xFF, Field::Speed, "300", 3, 0xFF},
             ApplyCase{0, 0x80, Field::Speed, "230400", 13, 0x80},
             ApplyCase{8, 0x12, Field::Speed, "14400", 8, 0x12},
             ApplyCase{8, 0x12, Field::Speed, "", 8, 0x12},
             // parity: "None" leaves the even bit
             ApplyCase{8, 0x86, Field::Parity, "None", 8, 0x84},
             ApplyCase{8, 0x84, Field::Parity, "Odd", 8, 0x82},
             ApplyCase{8, 0x80, Field::Parity, "Even", 8, 0x86},
             ApplyCase{8, 0x06, Field::Parity, "even", 8, 0x06},
             // two-valued fields test one text only
             ApplyCase{8, 0x80, Field::DataBits, "7", 8, 0x90},
             ApplyCase{8, 0x90, Field::DataBits, "8", 8, 0x80},
             ApplyCase{8, 0x00, Field::DataBits, "9", 8, 0x10},
             ApplyCase{8, 0x88, Field::StopBits, "1", 8, 0x80},
             ApplyCase{8, 0x00, Field::StopBits, "1.5", 8, 0x08},
             ApplyCase{8, 0x81, Field::Handshaking, "None", 8, 0x80},
             ApplyCase{8, 0x00, Field::Handshaking, "XON", 8, 0x01},
             // connection: RS-232 clears a stored RS-485 bit
             ApplyCase{8, 0xC0, Field::Connection, "RS-232", 8, 0x80},
             ApplyCase{8, 0xE0, Field::Connection, "RS-422", 8, 0xA0},
             ApplyCase{8, 0x80, Field::Connection, "RS-485", 8, 0xE0},
             ApplyCase{8, 0x40, Field::Connection, "RS-999", 8, 0x40},
         }) {
        int32_t low = c.low, high = c.high;
        sc::Apply(low, high, c.field, c.choice);
        SCOPED_TRACE(::testing::Message() << "choice \"" << c.choice << "\" on high " << c.high);
        EXPECT_EQ(low, c.newLow);
        EXPECT_EQ(high, c.newHigh);
    }
}

// The high byte goes 0, 6, 4, 2: "Even" sets flags 2 and 4, "None" clears just 2, and "Odd" sets 2
// and clears 4.
TEST(SerialChannel, EvenBitSurvivesNoneUntilOdd) {
    int32_t low = 8, high = 0;
    sc::Apply(low, high, Field::Parity, "Even");
    sc::Apply(low, high, Field::Parity, "None");
    EXPECT_EQ(high, 4);
    EXPECT_EQ(sc::Decode(low, high).parity, "None");
    sc::Apply(low, high, Field::Parity, "Odd");
    EXPECT_EQ(high, 2);
}

// Decoding every word and applying its texts back restores it, except a
// stored RS-485 bit without the multi-drop bit (cleared by "RS-232"); a
// stored even bit without parity survives "None".
TEST(SerialChannel, DecodeThenApplyRestoresTheWord) {
    for (int32_t high = 0; high < 256; ++high) {
        // Code 9 has a speed text (19200), which makes the dereference of s.speed below valid; for
        // a code such as 2 it would be empty.
        int32_t low = 9, h = high;
        // Decoded once, before the first Apply, so the later texts describe the original byte and
        // not a partly rewritten one.
        const auto s = sc::Decode(low, h);
        sc::Apply(low, h, Field::Speed, *s.speed);
        sc::Apply(low, h, Field::Parity, s.parity);
        sc::Apply(low, h, Field::DataBits, s.dataBits);
        sc::Apply(low, h, Field::StopBits, s.stopBits);
        sc::Apply(low, h, Field::Handshaking, s.handshaking);
        sc::Apply(low, h, Field::Connection, s.connection);
        // For 0x40 the decoded text is RS-232, and applying it leaves 0x00; 0x60 decodes to RS-485
        // and comes back whole.
        const int32_t expected = (high & sc::kMultiDrop) ? high : (high & ~sc::kRs485);
        EXPECT_EQ(low, 9);
        EXPECT_EQ(h, expected) << "high " << high;
    }
}

TEST(SerialChannel, SpeedCodesAndLists) {
    EXPECT_EQ(sc::SpeedCode("9600"), std::optional<int32_t>(8));
    EXPECT_EQ(sc::SpeedText(12), std::optional<std::string>("115200"));
    EXPECT_EQ(sc::SpeedText(2), std::nullopt);
    EXPECT_EQ(sc::SpeedText(14), std::nullopt);
    // Codes 3 to 13 are eleven values, matching the size of the list; 2 and 14 lie just outside
    // and have no text.
    EXPECT_EQ(sc::SpeedTexts().size(), 11u);
    EXPECT_EQ(sc::ParityTexts(), (std::vector<std::string>{"None", "Odd", "Even"}));
    EXPECT_EQ(sc::ConnectionTexts(), (std::vector<std::string>{"RS-232", "RS-422", "RS-485"}));
}

}  // namespace
