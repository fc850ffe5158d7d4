#include "maintenance/ui/TerminalView.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

#include "maintenance/TerminalText.h"
#include "resources/Palette.h"

namespace zorvex {

namespace {
QString Latin1(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Inserts received text at the cursor: control bytes as their marks, in a
// dimmer colour, the rest as it came.
void InsertMarked(QTextCursor& cursor, const std::string& text) {
    QTextCharFormat plain;
    QTextCharFormat marks;
    marks.setForeground(Palette::kDimText);
    size_t run = 0;
    while (run < text.size()) {
        const bool mark = TerminalText::ControlMark(static_cast<unsigned char>(text[run])) != 0;
        size_t end = run;
        QString piece;
        while (end < text.size()) {
            const char16_t m = TerminalText::ControlMark(static_cast<unsigned char>(text[end]));
            if ((m != 0) != mark) break;
            piece += mark ? QChar(m) : QChar(static_cast<unsigned char>(text[end]));
            ++end;
        }
        cursor.insertText(piece, mark ? marks : plain);
        run = end;
    }
}
}  // namespace

TerminalView::TerminalView(QWidget* parent, const QString& name) : QPlainTextEdit(parent) {
    setObjectName(name);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Nothing is ever typed into the text itself: keys go to the gateway,
    // and only its echo is shown. The caret and selection stay usable.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setUndoRedoEnabled(false);
}

void TerminalView::Append(const std::string& received) {
    // Pieces are gathered and put into the document once per pass of the
    // event loop: a backspace first takes back what is still gathered, and
    // only what it cannot reach is erased from the document.
    const TerminalText::Edit edit = TerminalText::EditFor(received);
    if (edit.erase <= pending_.size()) {
        pending_.resize(pending_.size() - edit.erase);
    } else {
        pendingErase_ += edit.erase - pending_.size();
        pending_.clear();
    }
    pending_ += edit.insert;
    if (!flushQueued_) {
        flushQueued_ = true;
        QMetaObject::invokeMethod(this, &TerminalView::Flush, Qt::QueuedConnection);
    }
}

void TerminalView::Flush() {
    flushQueued_ = false;
    if (pending_.empty() && pendingErase_ == 0) return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (pendingErase_ > 0) {
        const int shown = cursor.position();  // a line break is one position
        const int erase = pendingErase_ < static_cast<size_t>(shown) ? static_cast<int>(pendingErase_) : shown;
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, erase);
    }
    if (!pending_.empty())
        InsertMarked(cursor, pending_);
    else if (cursor.hasSelection())
        cursor.removeSelectedText();
    pending_.clear();
    pendingErase_ = 0;
    ScrollToEnd();
}

void TerminalView::AppendNotice(const std::string& line) {
    Flush();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    QString text;
    if (!cursor.block().text().isEmpty()) text += '\n';
    text += Latin1(line) + '\n';
    cursor.insertText(text);
    ScrollToEnd();
}

std::string TerminalView::ShownText() {
    Flush();
    std::string bytes;
    for (const QChar c : toPlainText()) {
        const int byte = TerminalText::ByteOfShown(c.unicode());
        bytes.push_back(static_cast<char>(byte < 0 ? '?' : byte));
    }
    return bytes;
}

QString TerminalView::Shown() {
    Flush();
    return toPlainText();
}

void TerminalView::ScrollToEnd() {
    QTextCursor end = textCursor();
    end.movePosition(QTextCursor::End);
    setTextCursor(end);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TerminalView::keyPressEvent(QKeyEvent* event) {
    std::string byte;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            byte = "\r";
            break;
        case Qt::Key_Backspace:
            byte = "\b";
            break;
        case Qt::Key_Escape:
            byte = "\x1b";
            break;
        case Qt::Key_Delete:
            break;
        default: {
            const QString text = event->text();
            if (!text.isEmpty() && text.at(0).unicode() < 256 && text.at(0).unicode() != 0x7F)
                byte = std::string(1, static_cast<char>(text.at(0).unicode()));
        }
    }
    if (byte.empty()) {
        QPlainTextEdit::keyPressEvent(event);  // caret movement, selection
        return;
    }
    event->accept();
    emit keyTyped(byte);
}

}  // namespace zorvex
