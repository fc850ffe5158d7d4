#include "config/CfgFile.h"

#include <limits>

namespace zorvex {
namespace {

// Longest line the reader accepts, in bytes without its line end.
constexpr size_t kMaxLineBytes = 4096;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Control bytes other than TAB, CR and LF (and DEL) mean the file is not text.
bool IsGarbage(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return (b < 0x20 && c != '\t' && c != '\r' && c != '\n') || b == 0x7F;
}

}  // namespace

void CfgWriter::WriteRecord(const std::vector<Item>& items) {
    for (const Item& item : items) {
        if (item.isText && item.text.find_first_of("\"\r\n") != std::string::npos) {
            if (!refusedText_) refusedText_ = item.text;
            return;
        }
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) bytes_.push_back(',');
        if (items[i].isText) {
            bytes_.push_back('"');
            bytes_ += items[i].text;
            bytes_.push_back('"');
        } else {
            bytes_ += std::to_string(items[i].number);
        }
    }
    bytes_ += "\r\n";
}

CfgReader::CfgReader(std::string bytes) : bytes_(std::move(bytes)) {}

// Reads the next item: items follow one another across lines, separated by a
// comma or a line end (CR LF, or a lone CR or LF). A line is checked whole
// before its first item is taken: longer than 4 KiB, or holding a control
// byte, and the reading fails. A quoted item runs to the next quote on the
// same line and must be followed by a separator; an unquoted one runs to the
// next separator and may hold no quote. Blanks around an item are skipped.
// After any failure every further call fails too.
bool CfgReader::NextItem(std::string& item, bool& quoted) {
    if (failed_) return false;
    failed_ = true;  // until this item has been read whole
    const size_t size = bytes_.size();
    if (pos_ >= size) return false;  // reading past the last record

    const bool atLineStart = pos_ == 0 || IsLineEnd(bytes_[pos_ - 1]);
    if (atLineStart) {
        size_t end = pos_;
        while (end < size && !IsLineEnd(bytes_[end])) {
            if (IsGarbage(bytes_[end])) return false;
            ++end;
        }
        if (end - pos_ > kMaxLineBytes) return false;
    }

    size_t i = pos_;
    while (i < size && IsBlank(bytes_[i])) ++i;
    item.clear();
    if (i < size && bytes_[i] == '"') {
        quoted = true;
        const size_t start = ++i;
        while (i < size && bytes_[i] != '"' && !IsLineEnd(bytes_[i])) ++i;
        if (i >= size || bytes_[i] != '"') return false;  // no closing quote on the line
        item.assign(bytes_, start, i - start);
        ++i;
        while (i < size && IsBlank(bytes_[i])) ++i;
        if (i < size && bytes_[i] != ',' && !IsLineEnd(bytes_[i])) return false;  // text after the quote
    } else {
        quoted = false;
        const size_t start = i;
        while (i < size && bytes_[i] != ',' && !IsLineEnd(bytes_[i])) {
            if (bytes_[i] == '"') return false;
            ++i;
        }
        size_t last = i;
        while (last > start && IsBlank(bytes_[last - 1])) --last;
        item.assign(bytes_, start, last - start);
    }

    // Step over the separator: a comma, or one line end.
    if (i < size) {
        if (bytes_[i] == ',') {
            ++i;
        } else if (bytes_[i] == '\r') {
            ++i;
            if (i < size && bytes_[i] == '\n') ++i;
        } else {
            ++i;  // a lone LF
        }
    }
    pos_ = i;
    failed_ = false;
    return true;
}

bool CfgReader::ReadText(std::string& out) {
    std::string item;
    bool quoted = false;
    if (!NextItem(item, quoted)) return false;
    out = item;
    return true;
}

bool CfgReader::ReadInteger(int32_t& out, int32_t minValue, int32_t maxValue) {
    std::string item;
    bool quoted = false;
    if (!NextItem(item, quoted)) return false;
    size_t i = 0;
    bool negative = false;
    if (i < item.size() && (item[i] == '-' || item[i] == '+')) {
        negative = item[i] == '-';
        ++i;
    }
    bool valid = !quoted && i < item.size();
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t{1} << 40;  // far beyond every field, no overflow
    for (; valid && i < item.size(); ++i) {
        if (item[i] < '0' || item[i] > '9') {
            valid = false;
        } else if (value < kLimit) {
            value = value * 10 + (item[i] - '0');
        }
    }
    if (negative) value = -value;
    if (!valid || value < minValue || value > maxValue) {
        failed_ = true;
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

}  // namespace zorvex
