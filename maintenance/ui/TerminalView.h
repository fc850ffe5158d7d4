#pragma once
// TerminalView: the terminal text box of the Offline Manager. It shows what
// arrives and reports what the user types; it knows nothing of the port.
//
// Append() applies a received piece at the end of the document (see
// maintenance/TerminalText.h for the backspace, CR and LF rules). A control
// byte other than LF and TAB shows as its readable mark (U+2400 + the
// byte) in a dimmer colour, one character for the byte. Pieces
// are gathered and written through a text cursor at the document's end once
// per pass of the event loop, then the view scrolls to the end; the cost
// depends on the pieces, never on the text already shown. Keys are never inserted locally: each typed key is
// reported as one byte through keyTyped (Enter 0x0D, Backspace 0x08,
// Escape 0x1B, otherwise the character's 8-bit code).
#include <QPlainTextEdit>
#include <cstddef>
#include <string>

namespace zorvex {

class TerminalView : public QPlainTextEdit {
    Q_OBJECT
public:
    TerminalView(QWidget* parent, const QString& name);

    void Append(const std::string& received);
    // A line of the program's own (a line break before it when the last
    // line is not empty, one after it).
    void AppendNotice(const std::string& line);
    // The shown text as bytes, '\n' for a line break, a control byte's
    // mark as its byte (tests).
    std::string ShownText();
    // The shown text as it reads (tests).
    QString Shown();

signals:
    void keyTyped(const std::string& byte);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Flush();
    void ScrollToEnd();

    std::string pending_;      // gathered text not yet in the document
    size_t pendingErase_ = 0;  // characters to erase from the document first
    bool flushQueued_ = false;
};

}  // namespace zorvex
