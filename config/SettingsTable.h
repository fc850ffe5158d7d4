#pragma once
// A model's settings described as data, one row a setting: the controls that
// edit it, the caption the wizard shows for it, the page and frame it is on,
// and its coding: the codes it stores with the text shown for each, how the
// code is read from the model's data (the ParameterImage, or a model's
// record) and how a chosen code is written back. Plain code: a command-line
// front end, a report or a test reads captions and codings here without a
// screen; a wizard builds its rows from the same data and binds each
// control to its coding.
//
// Codes and texts are kept apart. A code is what the model's data holds and
// what the logic compares (a list item's code, a number a list offers, 1 or
// 0 for a check box); a text is looked up only to show a code and to read a
// user's choice back. Replacing the texts (a translation) changes no logic.
// A number shown as its own text (a station address 0..255) has no list of
// texts: its codes say the range and the radix it is written in.
//
// Shown values are texts, as the controls show them:
//   List     the chosen item's text (a shown value may also be a text that no
//            item holds, a stored value that no item shows; the list then
//            shows no selection);
//   Check    kChecked or kUnchecked;
//   Options  the chosen option's caption, one of `items`;
//   Text     a text box's text, as typed (a number box shows its number's
//            decimal text; what is typed is taken in by the model's own
//            checks, so the row's write does nothing and showing the data
//            writes nothing back).
//
// Binding a screen to a table, as the wizards do:
//   - build: for each row, the label `label` with `caption` (when `label` is
//     not empty), the control(s) `controls` with `items`, and the units label
//     `unitsLabel` with `units` (when not empty), on the frame `frame`;
//   - a user's choice (or a selection made in code) calls coding.write with
//     the control's value; a list without a selection writes nothing;
//   - showing the data: take ShownValues() first, then set the controls in
//     the table's order. A list whose value is nothing shows no selection
//     (the stored value stays until the user chooses an item); a check box
//     or an option row whose value is nothing is skipped and keeps what it
//     shows. Setting a control runs its handler, which writes
//     the shown value back, and several settings share one word: decoding
//     every row before any control is set keeps each row's value as the data
//     held it, and the table's order is the order in which the controls are
//     set.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zorvex {

enum class SettingKind { List, Check, Options, Text };

// The values of a Check setting.
inline const char* const kChecked = "checked";
inline const char* const kUnchecked = "unchecked";

// A setting's stored code.
using SettingCode = int32_t;
// The codes of a Check setting.
constexpr SettingCode kCheckedCode = 1;
constexpr SettingCode kUncheckedCode = 0;

// One item of a list or an option row: the code it stands for and its text.
struct SettingItem {
    SettingCode code = 0;
    std::string text;
};

// The codes a setting takes and the text shown for each.
struct SettingCodes {
    enum class Texts {
        Listed,   // each code by its item's text, `items` in the order shown
        Decimal,  // a number shown as its own decimal text, first..last offered
        Octal,    // a number shown as its own octal text, first..last offered
        Check,    // kCheckedCode / kUncheckedCode, shown as kChecked / kUnchecked
    };
    Texts texts = Texts::Listed;
    std::vector<SettingItem> items;  // Listed only
    SettingCode first = 0;           // Decimal and Octal only
    SettingCode last = -1;
    // The code a text that none of the items shows reads as (a two-valued
    // setting that tests one text only); nothing: such a text writes nothing.
    std::optional<SettingCode> otherwise;

    static SettingCodes Listed(std::vector<SettingItem> items, std::optional<SettingCode> otherwise = std::nullopt);
    // Items coded by their place: the first text 0, the next 1, ...
    static SettingCodes InOrder(const std::vector<std::string>& texts,
                                std::optional<SettingCode> otherwise = std::nullopt);
    static SettingCodes Decimal(SettingCode first, SettingCode last,
                                std::optional<SettingCode> otherwise = std::nullopt);
    static SettingCodes Octal(SettingCode first, SettingCode last);
    static SettingCodes Check();

    // The texts a list offers (the option captions), in order; empty for a
    // Check.
    std::vector<std::string> ShownTexts() const;
    // True when one of the offered texts shows `code` (a Check: always).
    bool Offers(SettingCode code) const;
    // The text a code is shown as: its item's text, or a number's own text
    // (also for a number no item offers); nothing for a listed code with no
    // item.
    std::optional<std::string> Text(SettingCode code) const;
    // The code a chosen text stands for (see `otherwise`); nothing when it
    // stands for none. A Check reads kChecked as checked, any other text as
    // unchecked.
    std::optional<SettingCode> Code(const std::string& text) const;
    // The code of an offered text (an item's text, a number the list
    // offers; a Check as Code); nothing for any other text.
    std::optional<SettingCode> ItemCode(const std::string& text) const;
};

// How one setting is coded in the model's data.
struct SettingCoding {
    SettingKind kind = SettingKind::List;
    // List: the items in the order the list shows them. Options: the option
    // buttons' captions in the order of their codes. Check, Text: empty.
    std::vector<std::string> items;
    // The value the control shows for the data as it is now; nothing when the
    // control is left as it was (a stored code that selects nothing).
    std::function<std::optional<std::string>()> shown;
    // Writes a chosen value into the data; every other bit keeps its value.
    // A value that is none of `items` is treated as the model's map says
    // (a two-valued setting tests one text only); a Check setting is set by
    // kChecked and cleared by any other value.
    std::function<void(const std::string&)> write;
    // The code level, for a coding made by Coded(): `shown` and `write` are
    // then derived from these, through `storedCodes` (a model's own rows,
    // the RM-HUB's, set them beside its own shown and write over the same
    // codes). A row made with texts only leaves them empty.
    SettingCodes storedCodes{};
    // The code the data holds now; nothing when the data holds none the
    // setting knows (the control is left as it was).
    std::function<std::optional<SettingCode>()> decode{};
    // Writes a code into the data; every other bit keeps its value.
    std::function<void(SettingCode)> encode{};

    bool IsCoded() const { return static_cast<bool>(decode); }
    // The code of a value the control shows (a list's item, an option's
    // caption, kChecked); nothing for a list with no selection or a row of
    // texts only.
    std::optional<SettingCode> CodeOf(const std::string& shownValue) const { return storedCodes.ItemCode(shownValue); }
};

// The values a number setting can hold: what its bytes carry, or the range
// its box accepts.
struct SettingRange {
    int32_t min = 0;
    int32_t max = 0;
};

// A coding of `kind` from its codes: items, shown and write derived from
// `codes`, `decode` and `encode`.
SettingCoding Coded(SettingKind kind, SettingCodes codes, std::function<std::optional<SettingCode>()> decode,
                    std::function<void(SettingCode)> encode);

struct SettingRow {
    // The objectNames of the controls that edit the setting, which are also
    // its name: one list or check box, or the option buttons in the order of
    // `coding.items`. Names are given as they are written, never derived.
    std::vector<std::string> controls;
    // The objectName of the caption label beside the control, and its text.
    // A check box carries its caption itself (label empty, caption its
    // text); option buttons have the caption as their heading label; a list
    // with neither is captioned by another control (both empty).
    std::string label;
    std::string caption;
    // A units label after the control ("Octal"), or both empty.
    std::string unitsLabel;
    std::string units;
    int page = 0;       // the wizard page the setting is on
    std::string frame;  // the objectName of the frame that holds the controls
    SettingCoding coding;
    // A number box's range (Text rows); nothing for any other.
    std::optional<SettingRange> range = std::nullopt;
};

// An opening default: a row's control (its first) and the value it takes.
struct SettingDefault {
    std::string control;
    std::string value;
};
using SettingDefaults = std::vector<SettingDefault>;
// An opening default as a model writes it: a coded row's control and the
// code it takes (the table gives the text the list selects).
struct SettingDefaultCode {
    std::string control;
    SettingCode code = 0;
};

// A row of `controls` with its caption label, on `page` in `frame`; no units.
SettingRow MakeSettingRow(std::vector<std::string> controls, std::string label, std::string caption, int page,
                          std::string frame, SettingCoding coding);

struct SettingsTable {
    std::vector<SettingRow> rows;

    // The row with `control` among its controls, or nullptr.
    const SettingRow* Find(const std::string& control) const;
    // Every row's shown value, in row order, all decoded before any is used.
    std::vector<std::optional<std::string>> ShownValues() const;
    // What showing the data on bound controls writes back, without controls
    // (a front end with no screen): every row decoded first, then in row
    // order each value written back through its coding (a coded row its
    // code, a row of texts its shown text), except a value that no list
    // item or option shows (the control would show no selection and write
    // nothing) and a row that shows nothing.
    void WriteShownValues() const;
    // Writes each default through its row's coding, in order (a control
    // with no row is not the table's and is left to its model).
    void WriteDefaults(const SettingDefaults& defaults) const;
    // The defaults given as codes, each with the text its row shows for the
    // code (a control with no row, or a code no text shows, is a fault in
    // the model's table: std::logic_error).
    SettingDefaults ShownDefaults(const std::vector<SettingDefaultCode>& codes) const;
};

}  // namespace zorvex
