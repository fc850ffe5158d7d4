/*
 * Builds and opens modal table dialogs whose controls are placed in twips; a dialog goes through
 * SetUp before Open, which returns while it is still on screen.
 */
#include "models/rmhub/ui/TableDialog.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/UiSeam.h"

namespace zorvex::TableDialog {

void SetUp(QDialog* dialog, const QString& name, const QString& caption, int width, int height) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    // Qt deletes the dialog once its close is accepted, so it must be created with new, and
    // pointers kept to it dangle afterwards.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    // The application palette's window, on which the labels' colour reads
    // at 4.5:1.
    Subs::FixSizeTwips(dialog, width, height);
}

void Open(QDialog* dialog) {
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

QPushButton* Command(QWidget* parent, const QString& name, const QString& caption, WizardControls::Place place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Qt makes push buttons in a dialog auto-default; without this, Enter in a text box could
    // press one.
    button->setAutoDefault(false);
    Subs::PlaceTwips(button, place.left, place.top, place.width, place.height);
    return button;
}

QLineEdit* TextBox(QWidget* parent, const QString& name, WizardControls::Place place) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    static const QRegularExpression noQuoteOrLineEnd(QStringLiteral("[^\"\\r\\n]*"));
    // The pattern must match the whole text; its star lets an empty box pass. The box owns its
    // validator.
    box->setValidator(new QRegularExpressionValidator(noQuoteOrLineEnd, box));
    Subs::PlaceTwips(box, place.left, place.top, place.width, place.height);
    return box;
}

void Refuse(const char* message) { Seam::Message(message, std::string(), Seam::Icon::Critical); }

}  // namespace zorvex::TableDialog
