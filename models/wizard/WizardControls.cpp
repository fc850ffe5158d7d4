#include "models/wizard/WizardControls.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "resources/Palette.h"

namespace zorvex::WizardControls {

namespace {
// Returns the pointer in its own type, so a builder can create, place and return a control in one
// expression. The objectName set here is what findChild looks for.
template <typename T>
T* Placed(T* control, const QString& name, Place place) {
    control->setObjectName(name);
    Subs::PlaceTwips(control, place.left, place.top, place.width, place.height);
    return control;
}

// Captions drawn by the control itself take the screens' label colour.
template <typename T>
T* Coloured(T* control) {
    // Works on a copy of the control's palette, so the colours other than WindowText stay as they
    // were.
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, Palette::kLabel);
    control->setPalette(palette);
    return control;
}
}  // namespace

QFrame* Frame(QWidget* parent, const QString& name, Place place) {
    auto* frame = Placed(new QFrame(parent), name, place);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& caption, Place place) {
    return Screens::AddLabel(parent, name, caption, place.left, place.top, place.width, place.height,
                             Qt::AlignLeft | Qt::AlignVCenter);
}

QLabel* Heading(QWidget* parent, const QString& name, const QString& caption, Place place) {
    QLabel* label = Label(parent, name, caption, place);
    // Starting from the label's own font keeps its family and size; only the weight changes.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* Text(QWidget* parent, const QString& name, const QString& caption, Place place) {
    QLabel* label = Label(parent, name, caption, place);
    label->setWordWrap(true);
    // Replaces the vertical centring set by Label, so that a wrapped text starts at the top of its
    // place however many lines it fills.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

ClickLabel* Clickable(QWidget* parent, const QString& name, const QString& caption, Place place) {
    return Coloured(Placed(new ClickLabel(parent, name, caption), name, place));
}

DropDownList* List(QWidget* parent, const QString& name, const std::vector<std::string>& items, Place place) {
    auto* list = Placed(new DropDownList(parent, name), name, place);
    FillList(list, items);
    return list;
}

void FillList(DropDownList* list, const std::vector<std::string>& items) {
    list->clear();
    for (const std::string& item : items) list->addItem(QString::fromStdString(item));
    // The selection is cleared last, so that adding items cannot leave one of them selected.
    list->setCurrentIndex(-1);
}

QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption, Place place) {
    return Coloured(Placed(new QCheckBox(caption, parent), name, place));
}

QRadioButton* Option(QWidget* parent, const QString& name, const QString& caption, Place place) {
    return Coloured(Placed(new QRadioButton(caption, parent), name, place));
}

Place ColumnLabel(int top) { return {480, top + 40, 1920, 255}; }

Place ColumnControl(int top, int width) { return {2520, top, width, 315}; }

QLineEdit* CentredText(QWidget* parent, const QString& name, Place place) {
    auto* box = Placed(new QLineEdit(parent), name, place);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// Only the list is returned. The label belongs to `parent` and can be found later by its name.
DropDownList* ListRow(QWidget* parent, const QString& labelName, const QString& caption, const QString& listName,
                      const std::vector<std::string>& items, Place label, Place list) {
    Label(parent, labelName, caption, label);
    return List(parent, listName, items, list);
}

void SelectShown(DropDownList* list, const std::string& text) { list->SelectText(Screens::Text(text)); }

// An empty optional and an empty string differ: the first clears the selection, the second is
// looked up as an item's text. The dereferenced value picks the string overload above, so this
// does not call itself.
void SelectShown(DropDownList* list, const std::optional<std::string>& text) {
    if (text)
        SelectShown(list, *text);
    else
        list->SelectIndex(-1);
}

// Indexed("ABFileTxt", 3) gives "ABFileTxt(3)".
QString Indexed(const char* name, int index) {
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

}  // namespace zorvex::WizardControls
