#include "config/SettingsTable.h"

#include <algorithm>

namespace zorvex {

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

}  // namespace zorvex
