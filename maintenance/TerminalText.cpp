#include "maintenance/TerminalText.h"

namespace zorvex::TerminalText {

namespace {
constexpr char kBackspace = 0x08;
constexpr char kCr = 0x0D;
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

}  // namespace zorvex::TerminalText
