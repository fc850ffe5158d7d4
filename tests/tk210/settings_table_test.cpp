// The TK210 wizard against its map's settings table: every row's controls
// exist on its frame with the table's caption, items and units, and a
// choice made on the screen writes the image exactly as the row's coding
// writes it.
#include <gtest/gtest.h>

#include "models/tk210/Tk210Map.h"
#include "models/tk210/ui/Configuration_TK210.h"
#include "tests/support/SettingsTableTest.h"

using namespace zorvex;

namespace {

class Tk210SettingsTableTest : public zorvex::testing::SettingsTableTest<Configuration_TK210> {
protected:
    Tk210SettingsTableTest() : SettingsTableTest("TK210", "9600", 27) {}
};

TEST_F(Tk210SettingsTableTest, EveryRowIsBuiltOnItsFrameWithItsCaptionAndItems) {
    ExpectEveryRowBuiltOnItsFrameWithItsCaptionAndItems(Tk210Map::Table());
}

TEST_F(Tk210SettingsTableTest, ScreenChoicesWriteWhatTheTableWrites) {
    ExpectScreenChoicesWriteWhatTheTableWrites(Tk210Map::Table());
}

}  // namespace
