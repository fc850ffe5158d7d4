// The wizards' opening against their drivers': a wizard opens its data with
// the driver's open, then selects each of the driver's defaults in its list,
// whose handler writes it; the command line writes the same defaults through
// the rows (the driver's prepare). Both must leave the same image (and the
// RM350's Ethernet record), over an image that holds the model's own bytes
// from an earlier upload, and the lists must show the defaults. The RM-HUB
// keeps a record of its own and its defaults hold boxes too: its case
// follows the others.
#include <gtest/gtest.h>

#include "config/ParameterImage.h"
#include "models/rm350/Rm350Driver.h"
#include "models/rm350/Rm350Map.h"
#include "models/rm350/ui/Configuration_RM350.h"
#include "models/rmhub/RmHubBlocks.h"
#include "models/rmhub/RmHubDriver.h"
#include "models/rmhub/RmHubSettings.h"
#include "models/tk210/Tk210Driver.h"
#include "models/tk210/ui/Configuration_TK210.h"
#include "models/tk230/Tk230Driver.h"
#include "models/tk230/ui/Configuration_TK230.h"
#include "models/tkcard/TkcardDriver.h"
#include "models/tkcard/ui/Configuration_TKCARD.h"
#include "tests/rmhubwizard/RmHubFixture.h"
#include "tests/support/WizardFixture.h"

using namespace zorvex;

namespace {

template <typename Screen, ModelDriver (*driver)()>
struct Model {
    using ScreenType = Screen;
    static ModelDriver Driver() { return driver(); }
};

using Models =
    ::testing::Types<Model<Configuration_TK210, Tk210Driver::Driver>, Model<Configuration_TK230, Tk230Driver::Driver>,
                     Model<Configuration_TKCARD, TkcardDriver::Driver>,
                     Model<Configuration_RM350, Rm350Driver::Driver>>;

template <typename M>
class OpeningDefaultsTest : public zorvex::testing::WizardFixture<typename M::ScreenType> {
protected:
    OpeningDefaultsTest()
        : zorvex::testing::WizardFixture<typename M::ScreenType>(M::Driver().modelName, "19200", 27) {}

    // The image an upload of the model left: every byte set, and the
    // RM350's record changed.
    void SeedUploadedImage() {
        for (int w = 0; w < kImageWords; ++w) {
            Word(w).low = (w * 7 + 3) & 255;
            Word(w).high = (w * 11 + 5) & 255;
        }
        MarkImageOwner(M::Driver().modelName);
        Rm350Settings().gateway = "10.1.2.3";
        Rm350Settings().socketTimeout = 99;
        Rm350Settings().dhcp = 1;
    }
};
TYPED_TEST_SUITE(OpeningDefaultsTest, Models);

TYPED_TEST(OpeningDefaultsTest, TheWizardOpensTheDataAsItsDriverPreparesIt) {
    const ModelDriver driver = TypeParam::Driver();
    this->SeedUploadedImage();
    driver.prepare("");
    const ParameterImageRecord prepared = ParameterImage();
    const Rm350SettingsRecord record = Rm350Settings();

    this->SeedUploadedImage();
    this->Open();
    for (int w = 0; w < kImageWords; ++w) {
        EXPECT_EQ(Word(w).low, prepared.words[static_cast<size_t>(w)].low) << "word " << w;
        EXPECT_EQ(Word(w).high, prepared.words[static_cast<size_t>(w)].high) << "word " << w;
    }
    EXPECT_EQ(Rm350Settings().gateway, record.gateway);
    EXPECT_EQ(Rm350Settings().socketTimeout, record.socketTimeout);
    EXPECT_EQ(Rm350Settings().dhcp, record.dhcp);
    EXPECT_EQ(Rm350Settings().ethernetSpeed, record.ethernetSpeed);
    for (const SettingDefault& setting : driver.defaults(""))
        EXPECT_EQ(this->ListText(setting.control.c_str()), QString::fromStdString(setting.value)) << setting.control;
}

// The RM-HUB's wizard opens over a record whose defaults' lists hold other
// choices (as a session's earlier configuration leaves it): it selects each
// of the driver's defaults, whose handlers store them, and shows each box's;
// the blocks it then builds are those of the record the driver prepares.
class RmHubOpeningDefaultsTest : public zorvex::testing::RmHubFixture {};

TEST_F(RmHubOpeningDefaultsTest, TheWizardOpensTheRecordAsItsDriverPreparesIt) {
    const ModelDriver driver = RmHubDriver::Driver();
    for (const std::string variant : {kRmHubAsciiVariant, kRmHubModbusVariant}) {
        SCOPED_TRACE(variant);
        OpenVariant(variant);
        driver.prepare(variant);
        RmHubBlocks::BuildBlocks(variant);
        const auto prepared = AppState().BlockStore;

        const SettingsTable& table = RmHubSettings::Table(variant);
        const SettingDefaults& defaults = driver.defaults(variant);
        for (const SettingDefault& setting : defaults) {
            const SettingCoding& coding = table.Find(setting.control)->coding;
            if (coding.kind == SettingKind::List && coding.items.size() > 1)
                coding.write(setting.value == coding.items.back() ? coding.items.front() : coding.items.back());
        }
        Open();
        for (const SettingDefault& setting : defaults) {
            const QString name = QString::fromStdString(setting.control);
            const QString shown =
                table.Find(setting.control)->coding.kind == SettingKind::Text ? Box(name)->text() : Shown(name);
            EXPECT_EQ(shown, QString::fromStdString(setting.value)) << setting.control;
        }
        RmHubBlocks::BuildBlocks(variant);
        for (size_t b = 0; b < prepared.size(); ++b) EXPECT_EQ(AppState().BlockStore[b], prepared[b]) << "block " << b;
    }
}

}  // namespace
