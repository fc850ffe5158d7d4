#pragma once
// Small builders for the wizards' controls: each makes one named control,
// puts it at its place in twips and returns it; and the binding helpers
// that tie a list to the plain map (a choice runs its handler whether the
// user or the program made it).
#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "app/helpers/Controls.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace zorvex::WizardControls {

struct Place {
    int left;
    int top;
    int width;
    int height;
};

// The settings column of the RM350's and RM-HUB's pages (the Data Highway
// and Ethernet pages): a row's label at 480 twips, 40 below the top of its
// control at 2520.
Place ColumnLabel(int top);
Place ColumnControl(int top, int width = 2160);

QFrame* Frame(QWidget* parent, const QString& name, Place place);
QLabel* Label(QWidget* parent, const QString& name, const QString& caption, Place place);
// A bold heading or title.
QLabel* Heading(QWidget* parent, const QString& name, const QString& caption, Place place);
// A label with word wrap for the pages' longer texts.
QLabel* Text(QWidget* parent, const QString& name, const QString& caption, Place place);
ClickLabel* Clickable(QWidget* parent, const QString& name, const QString& caption, Place place);
DropDownList* List(QWidget* parent, const QString& name, const std::vector<std::string>& items, Place place);
// Empties a list and adds `items`, each once; nothing is selected after it.
void FillList(DropDownList* list, const std::vector<std::string>& items);
QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption, Place place);
QRadioButton* Option(QWidget* parent, const QString& name, const QString& caption, Place place);
// A text box with centred text.
QLineEdit* CentredText(QWidget* parent, const QString& name, Place place);

// The label-plus-list row: the label `labelName` with `caption` at `label`,
// then the list `listName` with `items` at `list` (no item selected). A row
// of a settings table is built by SettingBindings::ListRow.
DropDownList* ListRow(QWidget* parent, const QString& labelName, const QString& caption, const QString& listName,
                      const std::vector<std::string>& items, Place label, Place list);

// "Name(i)": the objectName of a control array element.
QString Indexed(const char* name, int index);

// Runs `handler` with the chosen text on every choice of `list`, the user's
// and a selection made in code (DropDownList::Select*), even of the item
// already selected; no selection (a stored value that no item shows) runs
// nothing.
template <typename Handler>
void OnChoice(DropDownList* list, QObject* context, Handler handler) {
    QObject::connect(list, &DropDownList::selected, context, [handler](const QString& text) {
        if (!text.isEmpty()) handler(text);
    });
}

// Selects the item that shows `text` (the map's 8-bit text) and runs the
// list's handler; no item shows it: no selection.
void SelectShown(DropDownList* list, const std::string& text);
// A stored value that no item shows (no text): the list shows no selection,
// never what it showed before, so the user does not see one value while
// another is sent. The stored value stays until the user chooses an item
// (a handler bound with OnChoice writes nothing for no selection).
void SelectShown(DropDownList* list, const std::optional<std::string>& text);

}  // namespace zorvex::WizardControls
