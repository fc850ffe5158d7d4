#pragma once
// What the RM-HUB's table dialogs share: a fixed-size modal window that
// deletes itself when it closes, command buttons, text boxes that take no
// quote, CR or LF (typed or pasted: a saved file could not hold them), and
// the error message of a table's button.
#include <QColor>
#include <QString>

#include "models/wizard/WizardControls.h"

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zorvex::TableDialog {

// The grey of a box that takes no entry, and the white of one that does.
inline const QColor kLockedBox(0xE0, 0xE0, 0xE0);
inline const QColor kOpenBox(0xFF, 0xFF, 0xFF);

// Names and titles the dialog, fixes its size (twips), makes it modal and
// deleted on close.
void SetUp(QDialog* dialog, const QString& name, const QString& caption, int width, int height);
// Shows it modal over its parent (returns at once).
void Open(QDialog* dialog);
QPushButton* Command(QWidget* parent, const QString& name, const QString& caption, WizardControls::Place place);
QLineEdit* TextBox(QWidget* parent, const QString& name, WizardControls::Place place);
// The message of a table button with nothing to do: error icon, the
// application's title.
void Refuse(const char* message);

// A table button: `refused` tells the user `message` and opens nothing;
// otherwise the dialog `make` returns is opened and returned.
template <typename Make>
auto OpenUnless(bool refused, const char* message, Make make) -> decltype(make()) {
    if (refused) {
        Refuse(message);
        return nullptr;
    }
    auto* dialog = make();
    Open(dialog);
    return dialog;
}

}  // namespace zorvex::TableDialog
