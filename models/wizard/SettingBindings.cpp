#include "models/wizard/SettingBindings.h"

#include <QCheckBox>
#include <QRadioButton>
#include <algorithm>
#include <stdexcept>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"

namespace zorvex {

using Screens::Bytes;
using Screens::Text;

namespace {
QString Name(const std::string& name) { return QString::fromStdString(name); }
}  // namespace

// The table is kept by reference and show_ is keyed by the addresses of its rows, so the table
// must outlive this object and its rows must not move in memory.
SettingBindings::SettingBindings(const SettingsTable& table) : table_(table) {}

// An unknown name is a programming error and throws, so a misspelt row is noticed when the page is
// built.
const SettingRow& SettingBindings::Row(const std::string& name) const {
    const SettingRow* row = table_.Find(name);
    if (!row) throw std::logic_error("no settings row " + name);
    return *row;
}

DropDownList* SettingBindings::ListRow(QWidget* parent, const std::string& name, WizardControls::Place label,
                                       WizardControls::Place list, std::function<void(const QString&)> also,
                                       WizardControls::Place units) {
    const SettingRow& row = Row(name);
    std::vector<QWidget*>& built = rowControls_[name];
    if (!row.label.empty()) built.push_back(WizardControls::Label(parent, Name(row.label), Text(row.caption), label));
    DropDownList* control = WizardControls::List(parent, Name(name), row.coding.items, list);
    built.push_back(control);
    lists_[name] = control;
    if (!row.unitsLabel.empty())
        built.push_back(WizardControls::Label(parent, Name(row.unitsLabel), Text(row.units), units));
    WizardControls::OnChoice(control, parent, [write = row.coding.write, also](const QString& text) {
        write(Bytes(text));
        if (also) also(text);
    });
    show_[&row] = [control](const std::optional<std::string>& value) { WizardControls::SelectShown(control, value); };
    return control;
}

std::vector<QWidget*> SettingBindings::RowControls(const std::string& name) const {
    const auto it = rowControls_.find(name);
    return it == rowControls_.end() ? std::vector<QWidget*>() : it->second;
}

QCheckBox* SettingBindings::Check(QWidget* parent, const std::string& name, WizardControls::Place place,
                                  std::function<void(bool)> also) {
    const SettingRow& row = Row(name);
    QCheckBox* box = WizardControls::Check(parent, Name(name), Text(row.caption), place);
    // One handler serves the click and Show(). setChecked emits no clicked signal, so Show() has
    // to call it itself, which also runs `also` when the box's state does not change.
    auto clicked = [write = row.coding.write, also](bool checked) {
        write(checked ? kChecked : kUnchecked);
        if (also) also(checked);
    };
    QObject::connect(box, &QCheckBox::clicked, parent, clicked);
    show_[&row] = [box, clicked](const std::optional<std::string>& value) {
        if (!value) return;
        // A value other than kChecked clears the box and is written back as kUnchecked.
        const bool checked = *value == kChecked;
        box->setChecked(checked);
        clicked(checked);
    };
    return box;
}

std::vector<QRadioButton*> SettingBindings::Options(QWidget* parent, const std::string& name,
                                                    WizardControls::Place heading,
                                                    const std::vector<WizardControls::Place>& options) {
    const SettingRow& row = Row(name);
    WizardControls::Heading(parent, Name(row.label), Text(row.caption), heading);
    std::vector<QRadioButton*> buttons;
    // The shorter of the two lists sets the number of buttons: three controls with two places give
    // two buttons. at() throws if the row has fewer items than buttons.
    for (size_t i = 0; i < row.controls.size() && i < options.size(); ++i) {
        const std::string& caption = row.coding.items.at(i);
        QRadioButton* option = WizardControls::Option(parent, Name(row.controls[i]), Text(caption), options[i]);
        QObject::connect(option, &QRadioButton::clicked, parent,
                         [write = row.coding.write, caption] { write(caption); });
        buttons.push_back(option);
    }
    show_[&row] = [buttons, items = row.coding.items,
                   write = row.coding.write](const std::optional<std::string>& value) {
        if (!value) return;
        // The position of the value among the items is the button's index: a value equal to
        // items[2] checks buttons[2]. A value that is not among them changes and writes nothing.
        const auto it = std::find(items.begin(), items.end(), *value);
        if (it == items.end()) return;
        buttons.at(static_cast<size_t>(it - items.begin()))->setChecked(true);
        write(*value);
    };
    return buttons;
}

std::optional<SettingCode> SettingBindings::ChosenCode(const std::string& name) const {
    const auto it = lists_.find(name);
    if (it == lists_.end()) throw std::logic_error("no list bound for " + name);
    return CodeOf(name, it->second->Text());
}

std::optional<SettingCode> SettingBindings::CodeOf(const std::string& name, const QString& text) const {
    return Row(name).coding.CodeOf(Bytes(text));
}

void SettingBindings::Show() const {
    // The values are taken before the first handler runs, because handlers write to the data; a
    // write for one row could otherwise change what a later row shows. values[i] belongs to
    // rows[i], and rows without a bound control are passed over.
    const std::vector<std::optional<std::string>> values = table_.ShownValues();
    for (size_t i = 0; i < table_.rows.size(); ++i) {
        const auto it = show_.find(&table_.rows[i]);
        if (it != show_.end()) it->second(values[i]);
    }
}

}  // namespace zorvex
