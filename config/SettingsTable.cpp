#include "config/SettingsTable.h"

#include <algorithm>

namespace zorvex {

SettingRow MakeSettingRow(std::vector<std::string> controls, std::string label, std::string caption, int page,
                          std::string frame, SettingCoding coding) {
    SettingRow row;
    row.controls = std::move(controls);
    row.label = std::move(label);
    row.caption = std::move(caption);
    row.page = page;
    row.frame = std::move(frame);
    row.coding = std::move(coding);
    return row;
}

const SettingRow* SettingsTable::Find(const std::string& control) const {
    for (const SettingRow& row : rows)
        if (std::find(row.controls.begin(), row.controls.end(), control) != row.controls.end()) return &row;
    return nullptr;
}

std::vector<std::optional<std::string>> SettingsTable::ShownValues() const {
    std::vector<std::optional<std::string>> values;
    values.reserve(rows.size());
    for (const SettingRow& row : rows) values.push_back(row.coding.shown());
    return values;
}

void SettingsTable::WriteShownValues() const {
    const std::vector<std::optional<std::string>> values = ShownValues();
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingCoding& coding = rows[i].coding;
        if (!values[i]) continue;
        const bool shownByItem = std::find(coding.items.begin(), coding.items.end(), *values[i]) != coding.items.end();
        if (coding.kind != SettingKind::Check && !shownByItem) continue;
        coding.write(*values[i]);
    }
}

void SettingsTable::WriteDefaults(const SettingDefaults& defaults) const {
    for (const SettingDefault& setting : defaults)
        if (const SettingRow* row = Find(setting.control)) row->coding.write(setting.value);
}

}  // namespace zorvex
