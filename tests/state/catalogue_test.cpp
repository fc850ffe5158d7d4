/*
 * Applies catalogue entries to the shared application state and checks what they write and what
 * they leave alone. The state outlives a test, so each test resets it before anything else. The
 * result of FindCatalogueEntry is dereferenced unchecked, so the button names used must exist in
 * the catalogue.
 */
#include <gtest/gtest.h>

#include "app/state/AppState.h"
#include "app/state/ProductCatalogue.h"

using namespace zorvex;

TEST(Catalogue, Tk210LedTextByteForByte) {
    ResetAppState();
    ApplyCatalogueEntry(*FindCatalogueEntry("TK210Cmd"));
    const std::string expected = "     CHA:  Red\r\n     CHB:  Green\r\n     CHC:  Red\r\n     Power:  Green";
    EXPECT_EQ(AppState().LedPatternText, expected);
    // Lines of 16, 18, 16 and 18 bytes make 68; the last has no CR LF.
    EXPECT_EQ(AppState().LedPatternText.size(), 68u);
    EXPECT_EQ(AppState().ModelName, "TK210");
    EXPECT_EQ(AppState().LinkSpeedText, "9600");
}

TEST(Catalogue, ProductChoiceKeepsSubModelBlockListAndPort) {
    ResetAppState();
    AppState().ComPortNumber = 7;
    AppState().ComPortSelection = "COM7";
    ApplyCatalogueEntry(*FindCatalogueEntry("RM350Cmd"));
    ApplyCatalogueEntry(*FindCatalogueEntry("TK210Cmd"));
    EXPECT_EQ(AppState().BlockList, (std::vector<int16_t>{1, 3}));
    ApplyCatalogueEntry(*FindCatalogueEntry("RMHUBCmd"));
    ApplyCatalogueEntry(*FindCatalogueEntry("ABEthModbusModelCmd"));
    EXPECT_EQ(AppState().ModelName, "RM-HUB");
    EXPECT_EQ(AppState().BlockList.size(), 26u);
    // The first element counts the rest: 25 here in a list of 26, as 1 does in {1, 3} above.
    EXPECT_EQ(AppState().BlockList[0], 25);
    ApplyCatalogueEntry(*FindCatalogueEntry("TK230Cmd"));
    EXPECT_EQ(AppState().ModelName, "TK230");
    EXPECT_EQ(AppState().LinkSpeedText, "19200");
    EXPECT_EQ(AppState().SubModelName, "AB Ethernet, Modbus");
    EXPECT_EQ(AppState().ComPortNumber, 7);
    EXPECT_EQ(AppState().ComPortSelection, "COM7");
}

TEST(Catalogue, StartValuesAndVersionText) {
    ResetAppState();
    EXPECT_EQ(AppState().ComPortNumber, 0);
    EXPECT_EQ(VersionText().rfind("Version  ", 0), 0u);
    // "Version" and two spaces are the 9 characters skipped.
    EXPECT_EQ(VersionText().substr(9), VersionNumberText());
}
