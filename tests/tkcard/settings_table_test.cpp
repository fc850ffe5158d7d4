// The TKCARD wizard against its map's settings table: every row's controls
// exist on its frame with the table's caption, items and units, and a
// choice made on the screen writes the image exactly as the row's coding
// writes it.
#include <gtest/gtest.h>

#include "models/tkcard/TkcardMap.h"
#include "models/tkcard/ui/Configuration_TKCARD.h"
#include "tests/support/SettingsTableTest.h"

using namespace zorvex;

namespace {

class TkcardSettingsTableTest : public zorvex::testing::SettingsTableTest<Configuration_TKCARD> {
protected:
    TkcardSettingsTableTest() : SettingsTableTest("TKCARD", "19200", 29) {}
};

TEST_F(TkcardSettingsTableTest, EveryRowIsBuiltOnItsFrameWithItsCaptionAndItems) {
    ExpectEveryRowBuiltOnItsFrameWithItsCaptionAndItems(TkcardMap::Table());
}

TEST_F(TkcardSettingsTableTest, ScreenChoicesWriteWhatTheTableWrites) {
    ExpectScreenChoicesWriteWhatTheTableWrites(TkcardMap::Table());
}

}  // namespace
