#pragma once
// Small builders for the wizards' controls: each makes one named control,
// puts it at its place in twips and returns it.
#include <QString>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace zorvex {
class ClickLabel;
class DropDownList;

namespace WizardControls {

struct Place {
    int left;
    int top;
    int width;
    int height;
};

QFrame* Frame(QWidget* parent, const QString& name, Place place);
QLabel* Label(QWidget* parent, const QString& name, const QString& caption, Place place);
// A bold heading or title.
QLabel* Heading(QWidget* parent, const QString& name, const QString& caption, Place place);
// A label with word wrap for the pages' longer texts.
QLabel* Text(QWidget* parent, const QString& name, const QString& caption, Place place);
ClickLabel* Clickable(QWidget* parent, const QString& name, const QString& caption, Place place);
DropDownList* List(QWidget* parent, const QString& name, const std::vector<std::string>& items, Place place);
QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption, Place place);
QRadioButton* Option(QWidget* parent, const QString& name, const QString& caption, Place place);
// A text box with centred text.
QLineEdit* CentredText(QWidget* parent, const QString& name, Place place);

// "Name(i)": the objectName of a control array element.
QString Indexed(const char* name, int index);

}  // namespace WizardControls
}  // namespace zorvex
