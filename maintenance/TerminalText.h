#pragma once
// TerminalText: what a piece of received terminal text does to the text
// already shown.
//
// The gateway edits its own echo with backspaces. A backspace that follows
// a character of the same piece removes that character; a backspace with
// nothing before it in the piece erases the last character already shown
// (so "\b \b" erases one shown character). CRs are dropped and each LF is a
// line break. A line break is one character for the backspace rule: a
// backspace right after one removes the whole break.
//
// The edit depends only on the piece, never on the text shown, so appending
// costs the length of the piece however long the terminal has grown.
#include <cstddef>
#include <string>

namespace zorvex::TerminalText {

struct Edit {
    // Characters to erase at the end of what is shown (at most what is
    // shown; a line break counts as one).
    size_t erase = 0;
    // Text to put in their place: bytes as received, '\n' for a line break,
    // no CR, no backspace.
    std::string insert;
};

// The edit that a received piece makes.
Edit EditFor(const std::string& received);

// The readable mark the terminal shows for a control byte of an edit's
// text, one character for the byte (so a backspace erases it like any
// other): U+2400 + the byte for bytes below 0x20 other than LF and TAB
// ("\x15" shows as U+2415, the NAK sign). 0 for every other byte.
char16_t ControlMark(unsigned char byte);
// The byte a shown character stands for: the mark's byte, or the
// character's own code (below 256); -1 for any other character.
int ByteOfShown(char16_t shown);

}  // namespace zorvex::TerminalText
