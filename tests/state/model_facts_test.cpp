/*
 * Checks the table of model facts from three sides: what a product button copies from it into the
 * application state, which type text a model and variant give, and whether its rows agree with
 * themselves and with the catalogue. The tests that press buttons reset the shared state first and
 * then read it back; the others pass their input directly or walk the tables. A new model has to
 * satisfy the table walk at the end as well as get its own row among the product cases.
 */
#include <gtest/gtest.h>

#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "app/state/ProductCatalogue.h"

using namespace zorvex;

namespace {

// What each product button writes, byte for byte.
struct ProductCase {
    // The button name is the key looked up in the catalogue; the other three fields are the exact
    // texts expected in the state afterwards.
    const char* button;
    const char* model;
    const char* speed;
    const char* leds;
};

class ProductChoice : public ::testing::TestWithParam<ProductCase> {};

TEST_P(ProductChoice, WritesTheModelsFacts) {
    const ProductCase& c = GetParam();
    ResetAppState();
    ApplyCatalogueEntry(*FindCatalogueEntry(c.button));
    EXPECT_EQ(AppState().ModelName, c.model);
    EXPECT_EQ(AppState().LinkSpeedText, c.speed);
    EXPECT_EQ(AppState().LedPatternText, c.leds);
    // The lookup goes by the state just written, so a model name without a row in the table would
    // give null. The assertion stops the test before the next line dereferences it.
    ASSERT_NE(CurrentModelFacts(), nullptr);
    EXPECT_EQ(CurrentModelFacts()->modelName, c.model);
}

// Each row runs as a test of its own, from a fresh state. The LED texts differ in spacing as well
// as wording, and the comparison is exact.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ProductChoice,
    ::testing::Values(
        ProductCase{"TK210Cmd", "TK210", "9600",
                    "     CHA:  Red\r\n     CHB:  Green\r\n     CHC:  Red\r\n     Power:  Green"},
        ProductCase{"TK230Cmd", "TK230", "19200",
                    "     CHA:  Red\r\n     CHB:  Green\r\n     CHC:  Red\r\n     Power:  Green"},
        ProductCase{"TKCARDCmd", "TKCARD", "19200", "     Status:  Red\r\n     Net:      Off\r\n     Bus:      Green"},
        ProductCase{"RM350Cmd", "RM350", "19200",
                    "     Net Status:  Off\r\n     DH Network:  Off\r\n     Mod Status:  Flashing Green"},
        ProductCase{"RMHUBCmd", "RM-HUB", "19200",
                    "     CHA:  Off\r\n     CHB:  Off\r\n     Diagnostic:  Flashing Green\r\n     Power:  Green"}));

TEST(ModelFacts, SubModelButtonsChooseAVariantAndLeaveTheRestAsItWas) {
    ResetAppState();
    ApplyCatalogueEntry(*FindCatalogueEntry("RMHUBCmd"));
    // Copied before the variant is chosen, so that the later comparison is with the text the
    // product button wrote.
    const std::string leds = AppState().LedPatternText;
    ApplyCatalogueEntry(*FindCatalogueEntry("ABEthAsciiDf1ModelCmd"));
    EXPECT_EQ(AppState().ModelName, "RM-HUB");
    EXPECT_EQ(AppState().SubModelName, "AB Ethernet, ASCII, DF1");
    EXPECT_EQ(AppState().LedPatternText, leds);
    // The leading 12 is the number of blocks that follow it, so adding a block means raising it
    // too.
    EXPECT_EQ(AppState().BlockList, (std::vector<int16_t>{12, 1, 2, 3, 4, 5, 10, 50, 51, 100, 101, 102, 103}));
    EXPECT_EQ(CurrentTypeText(), "AB Ethernet, ASCII, DF1");
}

TEST(ModelFacts, TypeTextByModelAndVariant) {
    struct Case {
        const char* model;
        const char* subModel;
        const char* typeText;
    };
    // For the RM-HUB the variant's own text is the type text, and without a variant it is empty.
    // The other models have one fixed text each, and an unknown name gives an empty one.
    const Case cases[] = {
        {"TK210", "", "DMX"},
        {"TK230", "AB Ethernet, Modbus", "Modbus"},  // a sub-model left from the RM-HUB changes nothing
        {"TKCARD", "", "DF1-DHP-DH485"},
        {"RM350", "", "DHP-ABEthernet"},
        {"RM-HUB", "AB Ethernet, Modbus", "AB Ethernet, Modbus"},
        {"RM-HUB", "AB Ethernet, ASCII, DF1", "AB Ethernet, ASCII, DF1"},
        {"RM-HUB", "", ""},
        {"tk210", "", ""},  // exact and case-sensitive
        {"", "", ""},
    };
    // A mismatch does not stop the loop, so the message has to name the model and variant that
    // failed.
    for (const Case& c : cases) EXPECT_EQ(TypeText(c.model, c.subModel), c.typeText) << c.model << "/" << c.subModel;
}

TEST(ModelFacts, EveryModelIsReachedByAButtonAndOffersItsOfflineManager) {
    for (const ModelFacts& facts : ModelFactsTable()) {
        // An entry counts when it names the model and has no variant. A model that could be chosen
        // only through a variant's button would fail here.
        bool reached = false;
        for (const CatalogueEntry& entry : ProductCatalogue())
            reached |= entry.modelName == facts.modelName && entry.variant.empty();
        EXPECT_TRUE(reached) << facts.modelName;
        bool offline = false;
        for (const MainMenuButton& button : facts.mainMenuButtons) offline |= button.button == "OfflineCmd";
        EXPECT_TRUE(offline) << facts.modelName;
        // An image model sends and receives its image; a block model lists its blocks.
        EXPECT_EQ(facts.imageWords > 0, facts.family != TransferFamily::Blocks) << facts.modelName;
        // Blocks may be listed by the model itself or come with its variants. A family that is
        // neither Image nor Blocks must pass both checks: it needs image words and blocks.
        const bool blocks = !facts.blockList.empty() || !facts.variants.empty();
        EXPECT_EQ(blocks, facts.family != TransferFamily::Image) << facts.modelName;
    }
    // The trailing space matters: names are matched whole, without trimming.
    EXPECT_EQ(FindModelFacts("RM-HUB "), nullptr);
}

}  // namespace
