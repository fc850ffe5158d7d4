#pragma once
// The .cfg container: single-byte (Latin-1) text, one record per line, each
// line ended by CR LF; a record holds items separated by commas. A text
// item is written between two 0x22 characters with nothing escaped; an
// integer item as decimal digits with "-" before a negative number.
//
// CfgWriter collects the body in memory; OpenSave writes it atomically. It
// refuses a text holding a quote, CR or LF: that could not be read back.
// CfgReader reads items in order from the bytes of a whole file and never
// reads past them; every failure (no more items, an item that is not of
// the asked kind, a number that does not fit, a line over 4 KiB, binary
// garbage, a quote inside an item) makes the call return false, and every
// call after it. A line end is CR LF (a lone CR or LF is taken as one too);
// garbage is a control byte other than TAB, CR and LF.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorvex {

class CfgWriter {
public:
    struct Item {
        bool isText = false;
        std::string text;
        int64_t number = 0;
        static Item Text(std::string t) { return Item{true, std::move(t), 0}; }
        static Item Number(int64_t n) { return Item{false, std::string(), n}; }
    };
    // One record (line) of items. A text holding a quote, CR or LF would not
    // read back as one item, so such a record is refused: nothing of it is
    // written and the writer keeps the first text it refused.
    void WriteRecord(const std::vector<Item>& items);
    // Shorthands for the common records.
    void WriteText(const std::string& text) { WriteRecord({Item::Text(text)}); }
    void WriteNumber(int64_t n) { WriteRecord({Item::Number(n)}); }
    void WriteNumbers(int64_t a, int64_t b) { WriteRecord({Item::Number(a), Item::Number(b)}); }
    // The bytes written so far.
    const std::string& Bytes() const { return bytes_; }
    // The first text refused, if any: a file of these records must not be saved.
    const std::optional<std::string>& RefusedText() const { return refusedText_; }

private:
    std::string bytes_;
    std::optional<std::string> refusedText_;
};

class CfgReader {
public:
    explicit CfgReader(std::string bytes);
    // The next item as text: a quoted item without its quotes, an unquoted
    // one as it stands (spaces around it skipped).
    bool ReadText(std::string& out);
    // The next item as a decimal integer that fits [minValue, maxValue]
    // (the field's integer type: 16-bit signed by default).
    bool ReadInteger(int32_t& out, int32_t minValue = -32768, int32_t maxValue = 32767);

private:
    bool NextItem(std::string& item, bool& quoted);
    std::string bytes_;
    size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace zorvex
