#include "maintenance/TerminalText.h"

namespace zorvex::TerminalText {

namespace {
constexpr char kBackspace = 0x08;
constexpr char kCr = 0x0D;
// U+2400, SYMBOL FOR NULL: the control pictures follow in byte order.
constexpr char16_t kFirstMark = 0x2400;
}  // namespace

Edit EditFor(const std::string& received) {
    // Backspaces are resolved first, on the piece as received (a backspace
    // may remove a CR), then CRs are dropped.
    Edit edit;
    std::string kept;
    kept.reserve(received.size());
    for (char c : received) {
        if (c != kBackspace) {
            kept.push_back(c);
        } else if (!kept.empty()) {
            kept.pop_back();
        } else {
            ++edit.erase;
        }
    }
    edit.insert.reserve(kept.size());
    for (char c : kept)
        if (c != kCr) edit.insert.push_back(c);
    return edit;
}

char16_t ControlMark(unsigned char byte) {
    if (byte >= 0x20 || byte == '\n' || byte == '\t') return 0;
    return static_cast<char16_t>(kFirstMark + byte);
}

int ByteOfShown(char16_t shown) {
    if (shown >= kFirstMark && shown < kFirstMark + 0x20) return shown - kFirstMark;
    return shown < 256 ? shown : -1;
}

}  // namespace zorvex::TerminalText
