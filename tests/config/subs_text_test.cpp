/*
 * Checks the dotted-quad test, where 0 means acceptable and 1 bad, and the two-digit upper-case
 * hex text of a byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/SubsText.h"

using zorvex::Subs::ByteToHex;
using zorvex::Subs::IsBadDottedQuad;

TEST(SubsText, DottedQuads) {
    struct Case {
        std::string text;
        int16_t bad;
    };
    // Everything after the third dot is read as one number: "4." counts as 4 and passes, while
    // 255.5 exceeds 255 and fails.
    for (const Case& c :
         {Case{"192.168.0.1", 0}, Case{"255.255.255.0", 0}, Case{" 10.0.0.1", 0},
          Case{"1.2.3.4.5", 0},  // the fourth part is the number 4.5
          Case{"0.0.0.0", 0}, Case{"256.1.1.1", 1}, Case{"1.2.3", 1}, Case{"", 1}, Case{"a.b.c.d", 1},
          Case{"-1.0.0.0", 1}, Case{"1..2.3", 1}, Case{"1.2.3.", 1}, Case{"1.2.3.4.", 0}, Case{"1.2.3.255.5", 1}}) {
        EXPECT_EQ(IsBadDottedQuad(c.text), c.bad) << "text: \"" << c.text << "\"";
    }
}

TEST(SubsText, ByteToHex) {
    EXPECT_EQ(ByteToHex(0), "00");
    EXPECT_EQ(ByteToHex(10), "0A");
    EXPECT_EQ(ByteToHex(171), "AB");
    EXPECT_EQ(ByteToHex(255), "FF");
}
