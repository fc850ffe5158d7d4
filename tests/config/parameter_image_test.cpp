// The word image and its byte text.
#include <gtest/gtest.h>

#include <string>

#include "config/ParameterImage.h"

using namespace zorvex;

namespace {

class ParameterImageTest : public ::testing::Test {
protected:
    void SetUp() override { ClearImage(); }
};

TEST_F(ParameterImageTest, TextOfTheImage) {
    EXPECT_EQ(ImageToText(0, 224), std::string(448, '\0'));
    Word(5) = {0x34, 0x12};
    EXPECT_EQ(ImageToText(5, 1), std::string("\x34\x12"));
    EXPECT_EQ(ImageToText(0, 0), std::string());
    EXPECT_EQ(ImageToText(0, -3), std::string());
    EXPECT_EQ(ImageToText(256, 1), std::string(2, '\0'));
}

TEST_F(ParameterImageTest, TextRefusesWhatCannotBeABytePair) {
    constexpr int kNone = -99;
    struct Case {
        int32_t first, count;
        int word;  // where the bad byte pair is put, kNone for none
        int32_t low, high;
        int badWord;  // expected; kNone when a text is built
    };
    for (const Case& c :
         {Case{0, 224, 12, 256, 0, 12}, Case{0, 224, 200, 0, -1, 200},
          Case{0, 12, 12, 256, 0, kNone},  // outside the words sent
          Case{250, 8, kNone, 0, 0, 257}, Case{-1, 2, kNone, 0, 0, -1}, Case{5, 2147483647, kNone, 0, 0, 257}}) {
        ClearImage();
        if (c.word != kNone) Word(c.word) = {c.low, c.high};
        int bad = kNone;
        const auto text = ImageToText(c.first, c.count, &bad);
        SCOPED_TRACE(::testing::Message() << "first " << c.first << " count " << c.count);
        EXPECT_EQ(bad, c.badWord);
        if (c.badWord == kNone) {
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(text->size(), static_cast<size_t>(c.count) * 2);
        } else {
            EXPECT_FALSE(text.has_value());
        }
    }
}

TEST_F(ParameterImageTest, TextIntoTheImage) {
    Word(2) = {7, 7};
    TextToImage(std::string("\x02\x01\x08\x00", 4), 0);
    EXPECT_EQ(Word(0).low, 2);
    EXPECT_EQ(Word(0).high, 1);
    EXPECT_EQ(CombineBytes(Word(1).low, Word(1).high), 8);
    EXPECT_EQ(Word(2).low, 7);  // not covered

    TextToImage(std::string("\xFF\xFE\x03\x04\x05", 5), 0);  // odd last byte ignored
    EXPECT_EQ(Word(0).low, 255);
    EXPECT_EQ(Word(0).high, 254);
    EXPECT_EQ(Word(2).low, 7);

    // a reply running past word 256 is cut there
    TextToImage(std::string(20, '\x11'), 250);
    EXPECT_EQ(Word(256).low, 0x11);
    EXPECT_EQ(Word(249).low, 0);
    TextToImage(std::string(), 0);
    EXPECT_EQ(Word(0).low, 255);
}

TEST(ParameterImageWords, SplitCombineAndBits) {
    struct Case {
        int32_t value, low, high;
    };
    for (const Case& c :
         {Case{40001, 65, 156}, Case{255, 255, 0}, Case{256, 0, 1}, Case{65535, 255, 255}, Case{0, 0, 0}}) {
        int32_t low = -1, high = -1;
        SplitWord(c.value, low, high);
        EXPECT_EQ(low, c.low) << c.value;
        EXPECT_EQ(high, c.high) << c.value;
        EXPECT_EQ(CombineBytes(low, high), c.value);
    }
    int32_t low = 0, high = 0;
    SplitWord(-5, low, high);  // the rule of the mapping boxes: AND 255, divide toward zero
    EXPECT_EQ(low, 251);
    EXPECT_EQ(high, 0);
    EXPECT_EQ(ClearBits(0x0F, 0x04), 0x0B);
    EXPECT_EQ(SetBits(0x08, 0x01), 0x09);
}

}  // namespace

// The image knows whose configuration it holds, so a wizard that keeps the
// image never sends another model's words.
TEST(ImageOwnerTest, AKeepingWizardClearsOnlyAnotherModelsImage) {
    ClearImageFor("TK210");
    Word(9) = {0x12, 0x34};
    ClaimImage("TK210");  // its own: kept
    EXPECT_EQ(Word(9).low, 0x12);

    MarkImageOwner("TK230");  // a TK230 upload or file filled it
    ClaimImage("TKCARD");
    EXPECT_EQ(Word(9).low, 0);
    EXPECT_EQ(Word(9).high, 0);
    EXPECT_EQ(ParameterImage().ownerModel, "TKCARD");

    Word(9).low = 7;  // the TKCARD's own edits stay through a later opening
    ClaimImage("TKCARD");
    EXPECT_EQ(Word(9).low, 7);
}
