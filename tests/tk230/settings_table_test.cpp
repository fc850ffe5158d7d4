// The TK230 wizard against its map's settings table: every row's controls
// exist on its frame with the table's caption, items and units, and a
// choice made on the screen writes the image exactly as the row's coding
// writes it.
#include <gtest/gtest.h>

#include "models/tk230/Tk230Map.h"
#include "models/tk230/ui/Configuration_TK230.h"
#include "tests/support/SettingsTableTest.h"

using namespace zorvex;

namespace {

class Tk230SettingsTableTest : public zorvex::testing::SettingsTableTest<Configuration_TK230> {
protected:
    Tk230SettingsTableTest() : SettingsTableTest("TK230", "19200", 28) {}
};

TEST_F(Tk230SettingsTableTest, EveryRowIsBuiltOnItsFrameWithItsCaptionAndItems) {
    ExpectEveryRowBuiltOnItsFrameWithItsCaptionAndItems(Tk230Map::Table());
}

TEST_F(Tk230SettingsTableTest, ScreenChoicesWriteWhatTheTableWrites) {
    ExpectScreenChoicesWriteWhatTheTableWrites(Tk230Map::Table());
}

}  // namespace
