#pragma once
// SettingBindings: a wizard's controls built from its map's settings table
// (config/SettingsTable.h) and bound to the rows' codings. A page builds a
// row's controls here by the row's name (its first control's objectName):
// the caption label and the list, check box or option buttons with the
// row's items and captions, and the units label; every choice, the user's
// and one made in code, writes the coding's value, then runs what the page
// adds (showing or moving other controls). Show() puts the data on every
// bound control: all rows are decoded first, then the controls are set in
// the table's order, each running its handler as a user's choice would. A
// list whose row shows nothing (a stored value no item shows) is left with
// no selection and writes nothing; a check box or options row that shows
// nothing keeps what it shows.
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/SettingsTable.h"
#include "models/wizard/WizardControls.h"

class QCheckBox;
class QRadioButton;
class QWidget;

namespace zorvex {

class DropDownList;

class SettingBindings {
public:
    explicit SettingBindings(const SettingsTable& table);

    // A List row: its label (when it has one) at `label`, the list at
    // `list`, its units label (when it has one) at `units`. `also` runs
    // after the value has been written.
    DropDownList* ListRow(QWidget* parent, const std::string& name, WizardControls::Place label,
                          WizardControls::Place list, std::function<void(const QString&)> also = {},
                          WizardControls::Place units = {});
    // The controls ListRow built for the row: label, list, units label
    // (those it has), in that order.
    std::vector<QWidget*> RowControls(const std::string& name) const;
    // A Check row: the box with the row's caption. A click writes the value,
    // then runs `also`.
    QCheckBox* Check(QWidget* parent, const std::string& name, WizardControls::Place place,
                     std::function<void(bool)> also = {});
    // An Options row: the heading label with the row's caption, then one
    // option button per item at `options` (in code order); a click writes
    // that option's caption.
    std::vector<QRadioButton*> Options(QWidget* parent, const std::string& name, WizardControls::Place heading,
                                       const std::vector<WizardControls::Place>& options);

    // Shows the data on every bound row.
    void Show() const;

    // The code of the item a bound list shows now (its row's coding);
    // nothing when it shows none. A page decides on codes, never on texts.
    std::optional<SettingCode> ChosenCode(const std::string& name) const;
    // The code of a list's item text, as a choice's handler is given it.
    std::optional<SettingCode> CodeOf(const std::string& name, const QString& text) const;

private:
    const SettingRow& Row(const std::string& name) const;

    const SettingsTable& table_;
    std::map<const SettingRow*, std::function<void(const std::optional<std::string>&)>> show_;
    std::map<std::string, std::vector<QWidget*>> rowControls_;
    std::map<std::string, DropDownList*> lists_;
};

}  // namespace zorvex
