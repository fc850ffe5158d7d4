/*
 * Compares a wizard screen with the settings table that describes it, in two passes over the rows.
 * The first finds each row's controls by object name and compares their texts and the frame they
 * sit on. The second writes each value twice from the same starting image, once through the row's
 * coding and once through the control, and compares the results word by word. Both need the screen
 * that SetUp opens, and the second works on the shared parameter image.
 */
#pragma once
// A wizard against its map's settings table (config/SettingsTable.h): every
// row's controls exist on its frame with the table's caption, items and
// units, and a choice made on the screen writes the image exactly as the
// row's coding writes it. A model's test derives from SettingsTableTest and
// calls both checks with its map's table.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "config/ParameterImage.h"
#include "config/SettingsTable.h"
#include "tests/support/WizardFixture.h"

namespace zorvex::testing {

template <typename Screen>
class SettingsTableTest : public WizardFixture<Screen> {
protected:
    using WizardFixture<Screen>::WizardFixture;
    using WizardFixture<Screen>::Choose;
    using WizardFixture<Screen>::List;

    // The fixture's own set-up has to come first, then the screen is opened, since the checks look
    // for controls that are already built. The base depends on Screen, so its members are reached
    // through this-> or a using line.
    void SetUp() override {
        WizardFixture<Screen>::SetUp();
        this->Open();
    }

    // Forwards to the fixture's Find, so that the calls below can do without the qualification and
    // the extra `template` words a dependent base needs.
    template <typename T>
    T* Find(const QString& name) {
        return this->template WizardFixture<Screen>::template Find<T>(name);
    }

    QString Q(const std::string& s) { return QString::fromStdString(s); }

    // Climbs from the control itself through its parents, so a control nested in a group box on
    // the frame still counts. A null control gives false.
    bool OnFrame(QWidget* control, const std::string& frame) {
        for (QWidget* w = control; w; w = w->parentWidget())
            if (w->objectName() == Q(frame)) return true;
        return false;
    }

    // Makes the choice `value` on the row's control as the user makes it.
    void ChooseOnScreen(const SettingRow& row, const std::string& value) {
        switch (row.coding.kind) {
            case SettingKind::List:
                Choose(row.controls[0].c_str(), value.c_str());
                break;
            case SettingKind::Check: {
                QCheckBox* box = Find<QCheckBox>(Q(row.controls[0]));
                // A click toggles the box, so it is made only when the state differs. Clicking,
                // rather than setting the state, also sends the clicked signal, as the user's
                // click would.
                if (box->isChecked() != (value == kChecked)) box->click();
                break;
            }
            case SettingKind::Options:
                // Controls and items run in parallel: the button at index i stands for item i, so
                // the item that equals the value picks the button to click.
                for (size_t i = 0; i < row.coding.items.size(); ++i)
                    if (row.coding.items[i] == value) Find<QRadioButton>(Q(row.controls[i]))->click();
                break;
            // No choice is made on a text row; such a row is checked for its place on the frame.
            case SettingKind::Text:
                break;
        }
    }

    void ExpectEveryRowBuiltOnItsFrameWithItsCaptionAndItems(const SettingsTable& table) {
        for (const SettingRow& row : table.rows) {
            // The first control's name identifies the row in the failure messages.
            const std::string& name = row.controls[0];
            // An empty name means that the row has no separate label, as a check box, for example,
            // can carry its caption itself.
            if (!row.label.empty()) {
                QLabel* label = Find<QLabel>(Q(row.label));
                // A missing control ends the whole check here, so the rows after it are not looked
                // at in that run.
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text(), Q(row.caption)) << name;
                EXPECT_TRUE(OnFrame(label, row.frame)) << row.label;
            }
            if (!row.unitsLabel.empty()) {
                QLabel* units = Find<QLabel>(Q(row.unitsLabel));
                ASSERT_NE(units, nullptr);
                EXPECT_EQ(units->text(), Q(row.units)) << name;
            }
            switch (row.coding.kind) {
                case SettingKind::List: {
                    DropDownList* list = List(name.c_str());
                    ASSERT_NE(list, nullptr);
                    QStringList items;
                    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
                    QStringList expected;
                    for (const std::string& item : row.coding.items) expected << Q(item);
                    // The lists are compared whole and in order, so an extra, missing or moved
                    // item fails.
                    EXPECT_EQ(items, expected) << name;
                    EXPECT_TRUE(OnFrame(list, row.frame)) << name;
                    break;
                }
                case SettingKind::Check: {
                    QCheckBox* box = Find<QCheckBox>(Q(name));
                    ASSERT_NE(box, nullptr);
                    EXPECT_EQ(box->text(), Q(row.caption));
                    EXPECT_TRUE(OnFrame(box, row.frame)) << name;
                    break;
                }
                case SettingKind::Options:
                    // Walks the controls but reads the items at the same index, so a row needs at
                    // least as many items as controls.
                    for (size_t i = 0; i < row.controls.size(); ++i) {
                        QRadioButton* option = Find<QRadioButton>(Q(row.controls[i]));
                        ASSERT_NE(option, nullptr);
                        EXPECT_EQ(option->text(), Q(row.coding.items[i]));
                        EXPECT_TRUE(OnFrame(option, row.frame)) << row.controls[i];
                    }
                    break;
                case SettingKind::Text:
                    EXPECT_TRUE(OnFrame(Find<QWidget>(Q(name)), row.frame)) << name;
                    break;
            }
        }
    }

    // Every item of every row, chosen on the screen and written by the table
    // from the same image, gives the same image.
    void ExpectScreenChoicesWriteWhatTheTableWrites(const SettingsTable& table) {
        for (const SettingRow& row : table.rows) {
            std::vector<std::string> values = row.coding.items;
            // A check row's values are its two states, whatever its items hold. Checked comes
            // first, so a box that starts clear is clicked on and then off again.
            if (row.coding.kind == SettingKind::Check) values = {kChecked, kUnchecked};
            for (const std::string& value : values) {
                // A copy, taken anew for each value. From the second value on it is the image the
                // last screen choice left, so screen and image start each round in step.
                const ParameterImageRecord before = ParameterImage();
                row.coding.write(value);
                const ParameterImageRecord byTable = ParameterImage();
                // Without this the table's result would still be in the image, and a control that
                // wrote nothing would pass.
                ParameterImage() = before;
                ChooseOnScreen(row, value);
                // The whole image is compared, not just the row's own word, so a control that also
                // changes a word elsewhere fails.
                for (int w = 0; w < kImageWords; ++w) {
                    EXPECT_EQ(Word(w).low, byTable.words[static_cast<size_t>(w)].low)
                        << row.controls[0] << " " << value;
                    EXPECT_EQ(Word(w).high, byTable.words[static_cast<size_t>(w)].high)
                        << row.controls[0] << " " << value;
                }
            }
        }
    }
};

}  // namespace zorvex::testing
