// The .cfg record container: writing, reading in order across lines, and
// refusing what is not a configuration file.
#include <gtest/gtest.h>

#include <string>

#include "config/CfgFile.h"
#include "tests/support/CfgLines.h"

using zorvex::CfgReader;
using zorvex::CfgWriter;
using zorvex::testing::AllRead;

namespace {

// Each write call gives one line ended by CR LF: WriteNumbers(8, 0) gives "8,0" and WriteRecord
// mixes quoted texts and bare numbers in the order given.
TEST(CfgFile, WriterWritesQuotedTextsAndDecimalNumbers) {
    CfgWriter w;
    w.WriteText("TK230");
    w.WriteText("Modbus");
    w.WriteNumbers(8, 0);
    w.WriteNumber(-5);
    w.WriteRecord({CfgWriter::Item::Text("1.8.11"), CfgWriter::Item::Number(40001),
                   CfgWriter::Item::Text("a,b")});  // nothing inside a text is escaped
    EXPECT_EQ(w.Bytes(), "\"TK230\"\r\n\"Modbus\"\r\n8,0\r\n-5\r\n\"1.8.11\",40001,\"a,b\"\r\n");
}

// A text that could not be read back as one item is refused, its whole
// record with it; the writer names the first such text.
TEST(CfgFile, WriterRefusesATextHoldingAQuoteCrOrLf) {
    for (const std::string bad : {"say \"hi\"", "two\rlines", "two\nlines", "\r\n"}) {
        CfgWriter w;
        w.WriteText("TK210");
        // The 7 stands before the bad text and is fine by itself, yet it is missing from the bytes
        // below: a record is written whole or not at all.
        w.WriteRecord({CfgWriter::Item::Number(7), CfgWriter::Item::Text(bad)});
        // A second refusal, to show that RefusedText still gives the first one.
        w.WriteText("later\"");
        // The writer goes on after a refusal, so its bytes alone do not tell that a record was
        // dropped; RefusedText has to be asked.
        w.WriteNumber(1);
        EXPECT_EQ(w.Bytes(), "\"TK210\"\r\n1\r\n");
        ASSERT_TRUE(w.RefusedText().has_value());
        EXPECT_EQ(*w.RefusedText(), bad);
    }
    CfgWriter plain;
    // Comma, apostrophe and tab do not end a quoted text, so they are accepted.
    plain.WriteText("a,b 'c'\t");
    EXPECT_FALSE(plain.RefusedText().has_value());
}

TEST(CfgFile, ReaderTakesItemsInOrderAcrossLines) {
    // The third line ends in a bare LF and has blanks around its items; the lone pair of quotes is
    // an item of its own, an empty text, and not a blank line.
    CfgReader r("\"TK230\"\r\n\"Modbus\"\r\n8,0\r\n  -5 , \"A, B\" ,x y \n\"\"\r\n12\r\n\r\n");
    std::string text;
    int32_t n = 0;
    int32_t n16 = 0;
    ASSERT_TRUE(r.ReadText(text));
    EXPECT_EQ(text, "TK230");
    ASSERT_TRUE(r.ReadText(text));
    EXPECT_EQ(text, "Modbus");
    ASSERT_TRUE(r.ReadInteger(n));
    EXPECT_EQ(n, 8);
    ASSERT_TRUE(r.ReadInteger(n16));
    EXPECT_EQ(n16, 0);
    ASSERT_TRUE(r.ReadInteger(n));
    EXPECT_EQ(n, -5);
    ASSERT_TRUE(r.ReadText(text));
    EXPECT_EQ(text, "A, B");  // a quoted text may hold commas
    ASSERT_TRUE(r.ReadText(text));
    EXPECT_EQ(text, "x y");  // unquoted: to the line end, blanks around skipped
    ASSERT_TRUE(r.ReadText(text));
    EXPECT_EQ(text, "");
    // The 12 is still unread here.
    EXPECT_FALSE(AllRead(r));
    ASSERT_TRUE(r.ReadInteger(n, 0, 255));
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(AllRead(r));  // only line ends remain
}

TEST(CfgFile, WrittenBytesReadBack) {
    CfgWriter w;
    // The single byte E9 is not valid UTF-8, so this also shows that texts pass through as bytes
    // without conversion.
    w.WriteText("Caf\xE9");  // Latin-1 text
    w.WriteNumbers(-32768, 32767);
    w.WriteNumber(2147483647);
    CfgReader r(w.Bytes());
    std::string text;
    int32_t a = 0, b = 0;
    int32_t c = 0;
    ASSERT_TRUE(r.ReadText(text));
    EXPECT_EQ(text, "Caf\xE9");
    ASSERT_TRUE(r.ReadInteger(a));
    ASSERT_TRUE(r.ReadInteger(b));
    // Without bounds ReadInteger stops at the 16-bit limits (32768 fails in the table below), so
    // the largest 32-bit value needs its range given.
    ASSERT_TRUE(r.ReadInteger(c, INT32_MIN, INT32_MAX));
    EXPECT_EQ(a, -32768);
    EXPECT_EQ(b, 32767);
    EXPECT_EQ(c, 2147483647);
    EXPECT_TRUE(AllRead(r));
    EXPECT_FALSE(r.ReadText(text));  // reading past the last record
}

// Each case reads items in turn ('t' text, 'i' 16-bit integer, 'b' integer
// 0..255) and names the first read that must fail; every read after a
// failure fails as well.
struct RobustCase {
    const char* name;
    std::string bytes;
    std::string reads;
    int failsAt;  // -1: every read succeeds
};

class CfgReaderRobustness : public ::testing::TestWithParam<RobustCase> {};

TEST_P(CfgReaderRobustness, FailsCleanly) {
    const RobustCase& c = GetParam();
    CfgReader r(c.bytes);
    // The loop does not stop at the first failure, because the reads after it must be seen to fail
    // too.
    for (int k = 0; k < static_cast<int>(c.reads.size()); ++k) {
        std::string text;
        int32_t n = 0;
        int32_t n16 = 0;
        bool ok = false;
        // A letter other than these three would leave ok false and count as a failed read.
        switch (c.reads[static_cast<size_t>(k)]) {
            case 't':
                ok = r.ReadText(text);
                break;
            case 'i':
                ok = r.ReadInteger(n16);
                break;
            case 'b':
                ok = r.ReadInteger(n, 0, 255);
                break;
        }
        // With "ttii" and failsAt 2, reads 0 and 1 must succeed and reads 2 and 3 must fail.
        const bool expected = c.failsAt < 0 || k < c.failsAt;
        EXPECT_EQ(ok, expected) << c.name << ", read " << k;
    }
}

// Two good records, taken by the leading "tt" of a case, so that the damage behind them is first
// met at read 2 or later.
const std::string kHeader = "\"TK210\"\r\n\"DMX\"\r\n";

// A line may hold 4096 bytes, its CR LF not counted. A control byte spoils its whole line: in
// "8,\x1B0" the 8 fails already. In "failure is final" the 5 would read as a text, but the failed
// integer before it forbids that. Strings with a NUL give their length, as a plain literal would
// end there, and literals are split after an escape so that the digits behind it do not become
// part of it.
INSTANTIATE_TEST_SUITE_P(
    Files, CfgReaderRobustness,
    ::testing::Values(RobustCase{"whole", kHeader + "8,0\r\n", "ttii", -1},
                      RobustCase{"cut short after the header", kHeader, "ttii", 2},
                      RobustCase{"cut inside a record", kHeader + "8,", "ttii", 3},
                      RobustCase{"cut inside a quoted text", "\"TK2", "t", 0},
                      RobustCase{"quote not closed on its line", "\"TK210\r\n\"DMX\"\r\n", "tt", 0},
                      RobustCase{"line of 4096 bytes", kHeader + std::string(4096, '7') + "\r\n1\r\n", "ttti", -1},
                      RobustCase{"line over 4 KiB", kHeader + std::string(4097, '7') + "\r\n1\r\n", "ttti", 2},
                      RobustCase{"number over 16 bits", "32768\r\n-32769\r\n", "i", 0},
                      RobustCase{"number over a byte", "255,256\r\n", "bbb", 1},
                      RobustCase{"negative byte", "-1\r\n", "b", 0},
                      RobustCase{"number of many digits", "99999999999999999999999999\r\n", "i", 0},
                      RobustCase{"quoted number", "\"8\"\r\n", "i", 0}, RobustCase{"not a number", "12a\r\n", "i", 0},
                      RobustCase{"fraction", "1.5\r\n", "i", 0}, RobustCase{"empty item", "1,,2\r\n", "iii", 1},
                      RobustCase{"quote inside an unquoted item", "ab\"c\"\r\n", "t", 0},
                      RobustCase{"text after a quoted item", "\"ab\"c,1\r\n", "ti", 0},
                      RobustCase{"quote inside a quoted item", "\"a\"b\"\r\n", "t", 0},
                      RobustCase{"NUL bytes in the body", kHeader + std::string("\0\0\x01\x02", 4) + "\r\n", "tti", 2},
                      RobustCase{"NUL inside the header",
                                 std::string("\"TK2\0"
                                             "10\"\r\n",
                                             10),
                                 "t", 0},
                      RobustCase{"control byte",
                                 kHeader + "8,\x1B"
                                           "0\r\n",
                                 "tti", 2},
                      RobustCase{"failure is final", "x\r\n5\r\n", "it", 0}));

}  // namespace
