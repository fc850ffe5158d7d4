// The leading-number reading behind the mapping text boxes, the strict
// reading of dotted-address parts and the octal texts of the broadcast lists.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/NumberConversion.h"

namespace nc = zorvex::NumberConversion;

namespace {

struct ToInt32Case {
    std::string text;
    std::optional<int32_t> expected;
};

class ToInt32Table : public ::testing::TestWithParam<ToInt32Case> {};

TEST_P(ToInt32Table, ReadsAsTheMappingBoxesDo) {
    const auto& c = GetParam();
    EXPECT_EQ(nc::ToInt32(c.text), c.expected) << "text: \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ToInt32Table,
    ::testing::Values(ToInt32Case{"40001", 40001}, ToInt32Case{"-5", -5}, ToInt32Case{"+7", 7},
                      // halves go to the even integer
                      ToInt32Case{"12.5", 12}, ToInt32Case{"13.5", 14}, ToInt32Case{"-2.5", -2}, ToInt32Case{"2.51", 3},
                      ToInt32Case{".5", 0}, ToInt32Case{"1.5", 2},
                      // blanks, tabs and line feeds anywhere are ignored
                      ToInt32Case{" 4 0 0 0 1", 40001}, ToInt32Case{"\t1\n2", 12}, ToInt32Case{"- 5", -5},
                      // exponent, E or D, either case; an exponent without digits is not read
                      ToInt32Case{"1e3", 1000}, ToInt32Case{"1E3", 1000}, ToInt32Case{"2d2", 200},
                      ToInt32Case{"15e-1", 2}, ToInt32Case{"7e", 7}, ToInt32Case{"7e+", 7},
                      // reading stops at the first character that cannot continue it
                      ToInt32Case{"12abc", 12}, ToInt32Case{"1.2.3", 1}, ToInt32Case{"3-4", 3},
                      // nothing readable gives 0
                      ToInt32Case{"abc", 0}, ToInt32Case{"", 0}, ToInt32Case{"-", 0}, ToInt32Case{".", 0},
                      ToInt32Case{"&", 0}, ToInt32Case{"&H", 0}, ToInt32Case{"&X12", 0}, ToInt32Case{"--5", 0},
                      // hexadecimal and octal, either case; the 16-bit and 32-bit signed types
                      ToInt32Case{"&H1F", 31}, ToInt32Case{"&h1f", 31}, ToInt32Case{"&o17", 15},
                      ToInt32Case{"&O17", 15}, ToInt32Case{"&H1FG", 31}, ToInt32Case{"&O78", 7},
                      ToInt32Case{"&HFFFF", -1}, ToInt32Case{"&H7FFF", 32767}, ToInt32Case{"&H8000", -32768},
                      ToInt32Case{"&H10000", 65536}, ToInt32Case{"&HFFFFFFFF", -1}, ToInt32Case{"&O177777", -1},
                      ToInt32Case{"& H 1 F", 31},
                      // outside 32-bit signed: nothing (the caller empties its box)
                      ToInt32Case{"99999999999", std::nullopt}, ToInt32Case{"2147483647", 2147483647},
                      ToInt32Case{"2147483648", std::nullopt}, ToInt32Case{"-2147483648", INT32_MIN},
                      ToInt32Case{"2147483647.5", std::nullopt}, ToInt32Case{"1e400", std::nullopt},
                      ToInt32Case{"-1e400", std::nullopt}, ToInt32Case{"&H100000000", std::nullopt},
                      ToInt32Case{"1e-400", 0}, ToInt32Case{"0e999999", 0}));

TEST(NumberConversion, LeadingNumberKeepsTheFraction) {
    EXPECT_DOUBLE_EQ(nc::LeadingNumber("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(nc::LeadingNumber("  -0.25e1x"), -2.5);
    EXPECT_DOUBLE_EQ(nc::LeadingNumber("5."), 5.0);
}

TEST(NumberConversion, ToInt16KeepsToSixteenBits) {
    EXPECT_EQ(nc::ToInt16("32767"), std::optional<int16_t>(32767));
    EXPECT_EQ(nc::ToInt16("-32768"), std::optional<int16_t>(-32768));
    EXPECT_EQ(nc::ToInt16("&HFFFF"), std::optional<int16_t>(-1));
    EXPECT_EQ(nc::ToInt16("32768"), std::nullopt);
    EXPECT_EQ(nc::ToInt16("40001"), std::nullopt);
}

TEST(NumberConversion, StrictDecimalTakesWholeTextsOnly) {
    struct Case {
        std::string text;
        std::optional<double> expected;
    };
    for (const Case& c :
         {Case{"4.5", 4.5}, Case{" 10", 10}, Case{"10 ", 10}, Case{"-1", -1}, Case{"1e2", 100}, Case{"", std::nullopt},
          Case{"  ", std::nullopt}, Case{"a", std::nullopt}, Case{"1a", std::nullopt}, Case{"1 0", std::nullopt},
          Case{"4.5.6", std::nullopt}, Case{"&H10", std::nullopt}, Case{".", std::nullopt}}) {
        EXPECT_EQ(nc::StrictDecimal(c.text), c.expected) << "text: \"" << c.text << "\"";
    }
}

TEST(NumberConversion, OctalTextsOfTheBroadcastLists) {
    EXPECT_EQ(nc::OctalText(0), "0");
    EXPECT_EQ(nc::OctalText(8), "10");
    EXPECT_EQ(nc::OctalText(63), "77");
    EXPECT_EQ(nc::OctalText(64), "100");  // no list item shows it
    EXPECT_EQ(nc::FromOctalText("77"), 63);
    EXPECT_EQ(nc::FromOctalText("10"), 8);
    EXPECT_EQ(nc::FromOctalText("17"), 15);
    EXPECT_EQ(nc::FromOctalText("0"), 0);
    for (int32_t v = 0; v <= 63; ++v) EXPECT_EQ(nc::FromOctalText(nc::OctalText(v)), v);
}

}  // namespace
