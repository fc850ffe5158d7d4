/*
 * Turns stored setting codes into the texts a control shows and back, and carries whole tables of
 * such values to and from a model's data. SettingCodes does the lookups, Coded joins one to a
 * decode and an encode function to make a row's coding, and SettingsTable runs over the codings of
 * its rows. The table keeps no current values itself: reads and writes go through the rows'
 * functions to the data behind them.
 */
#include "config/SettingsTable.h"

#include <algorithm>
#include <stdexcept>

#include "config/NumberConversion.h"

namespace zorvex {

SettingCodes SettingCodes::Listed(std::vector<SettingItem> items, std::optional<SettingCode> otherwise) {
    SettingCodes codes;
    codes.items = std::move(items);
    codes.otherwise = otherwise;
    return codes;
}

SettingCodes SettingCodes::InOrder(const std::vector<std::string>& texts, std::optional<SettingCode> otherwise) {
    std::vector<SettingItem> items;
    for (size_t i = 0; i < texts.size(); ++i) items.push_back({static_cast<SettingCode>(i), texts[i]});
    return Listed(std::move(items), otherwise);
}

SettingCodes SettingCodes::Decimal(SettingCode first, SettingCode last, std::optional<SettingCode> otherwise) {
    SettingCodes codes;
    codes.texts = Texts::Decimal;
    codes.first = first;
    codes.last = last;
    codes.otherwise = otherwise;
    return codes;
}

SettingCodes SettingCodes::Octal(SettingCode first, SettingCode last) {
    SettingCodes codes = Decimal(first, last);
    codes.texts = Texts::Octal;
    return codes;
}

SettingCodes SettingCodes::Check() {
    SettingCodes codes;
    codes.texts = Texts::Check;
    return codes;
}

std::vector<std::string> SettingCodes::ShownTexts() const {
    std::vector<std::string> shown;
    if (texts == Texts::Listed) {
        for (const SettingItem& item : items) shown.push_back(item.text);
    } else if (texts != Texts::Check) {
        for (SettingCode code = first; code <= last; ++code) shown.push_back(*Text(code));
    }
    return shown;
}

bool SettingCodes::Offers(SettingCode code) const {
    switch (texts) {
        case Texts::Listed:
            return std::any_of(items.begin(), items.end(),
                               [code](const SettingItem& item) { return item.code == code; });
        case Texts::Decimal:
        case Texts::Octal:
            return code >= first && code <= last;
        case Texts::Check:
            break;
    }
    return true;
}

std::optional<std::string> SettingCodes::Text(SettingCode code) const {
    switch (texts) {
        case Texts::Listed:
            for (const SettingItem& item : items)
                if (item.code == code) return item.text;
            return std::nullopt;
        case Texts::Decimal:
            // The range is not tested, so a stored number outside it can still be shown: with 1..2
            // offered, 5 gives "5" although Offers(5) is false.
            return std::to_string(code);
        case Texts::Octal:
            return NumberConversion::OctalText(code);
        case Texts::Check:
            break;
    }
    return std::string(code == kCheckedCode ? kChecked : kUnchecked);
}

std::optional<SettingCode> SettingCodes::ItemCode(const std::string& text) const {
    switch (texts) {
        case Texts::Listed:
            for (const SettingItem& item : items)
                if (item.text == text) return item.code;
            return std::nullopt;
        case Texts::Decimal:
        case Texts::Octal:
            // Texts are compared as written, not parsed, so "07" does not match 7.
            for (SettingCode code = first; code <= last; ++code)
                if (*Text(code) == text) return code;
            return std::nullopt;
        case Texts::Check:
            break;
    }
    return text == kChecked ? kCheckedCode : kUncheckedCode;
}

std::optional<SettingCode> SettingCodes::Code(const std::string& text) const {
    // ItemCode gives a Check a code for any text, so `otherwise` matters only for the other kinds:
    // Decimal(7, 8, 7) reads "8" as 8 but "9" as 7.
    if (const std::optional<SettingCode> code = ItemCode(text)) return code;
    return otherwise;
}

SettingCoding Coded(SettingKind kind, SettingCodes codes, std::function<std::optional<SettingCode>()> decode,
                    std::function<void(SettingCode)> encode) {
    SettingCoding coding;
    coding.kind = kind;
    coding.items = codes.ShownTexts();
    // Each lambda holds its own copies of the codes and function it uses, taken before the moves
    // below empty the originals. Changing storedCodes, decode or encode later therefore does not
    // alter shown or write.
    coding.shown = [codes, decode]() -> std::optional<std::string> {
        const std::optional<SettingCode> code = decode();
        return code ? codes.Text(*code) : std::nullopt;
    };
    coding.write = [codes, encode](const std::string& value) {
        if (const std::optional<SettingCode> code = codes.Code(value)) encode(*code);
    };
    coding.storedCodes = std::move(codes);
    coding.decode = std::move(decode);
    coding.encode = std::move(encode);
    return coding;
}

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

// The first row that lists the control wins. The pointer refers into `rows`, so adding or removing
// rows can invalidate it.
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

// Rows may share a word, so encoding one before the next is decoded could change what the next one
// reads. Writing back can itself alter the data: a serial channel high byte of 64 decodes as
// RS-232, and encoding that code clears the bit, giving 0.
void SettingsTable::WriteShownValues() const {
    // A coded row is decoded and written back as its code; a row of texts
    // only through its shown text.
    std::vector<std::optional<SettingCode>> codes(rows.size());
    std::vector<std::optional<std::string>> values(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingCoding& coding = rows[i].coding;
        if (coding.IsCoded())
            codes[i] = coding.decode();
        else
            values[i] = coding.shown();
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingCoding& coding = rows[i].coding;
        if (coding.IsCoded()) {
            // A decoded number outside the offered range is not encoded, so with 1..2 offered a
            // stored 5 stays as it is.
            if (codes[i] && coding.storedCodes.Offers(*codes[i])) coding.encode(*codes[i]);
            continue;
        }
        if (!values[i]) continue;
        const bool shownByItem = std::find(coding.items.begin(), coding.items.end(), *values[i]) != coding.items.end();
        // A Check has no items to be found among, so it is exempt from this test; a Text row has
        // none either and is therefore skipped.
        if (coding.kind != SettingKind::Check && !shownByItem) continue;
        coding.write(*values[i]);
    }
}

void SettingsTable::WriteDefaults(const SettingDefaults& defaults) const {
    // Defaults are applied one after another, so of two for the same setting the later one stands
    // if its text has a code.
    for (const SettingDefault& setting : defaults)
        if (const SettingRow* row = Find(setting.control)) row->coding.write(setting.value);
}

SettingDefaults SettingsTable::ShownDefaults(const std::vector<SettingDefaultCode>& codes) const {
    SettingDefaults defaults;
    for (const SettingDefaultCode& d : codes) {
        const SettingRow* row = Find(d.control);
        // A row made with texts only has no items in storedCodes, so it yields no text here and
        // ends in the same exception as a missing row.
        const std::optional<std::string> text = row ? row->coding.storedCodes.Text(d.code) : std::nullopt;
        if (!text) throw std::logic_error("no default text for " + d.control);
        defaults.push_back({d.control, *text});
    }
    return defaults;
}

}  // namespace zorvex
