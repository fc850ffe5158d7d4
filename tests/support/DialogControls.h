#pragma once
// Driving a dialog's controls by name as the user does: a choice in a
// drop-down list, text typed into a box or an editable list, a button
// pressed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "app/helpers/Controls.h"

namespace zorvex::testing {

inline void ChooseIn(QWidget* dialog, const char* list, const char* text) {
    auto* l = dialog->findChild<DropDownList*>(QString::fromLatin1(list));
    ASSERT_NE(l, nullptr) << list;
    const int index = l->findText(QString::fromLatin1(text));
    ASSERT_GE(index, 0) << list << " " << text;
    l->setCurrentIndex(index);
    emit l->activated(index);
}

// Into a text box, or into a list that also takes typed text.
inline void TypeIn(QWidget* dialog, const char* box, const char* text) {
    if (auto* list = dialog->findChild<QComboBox*>(QString::fromLatin1(box)); list && list->isEditable()) {
        list->setEditText(QString::fromLatin1(text));
        return;
    }
    auto* b = dialog->findChild<QLineEdit*>(QString::fromLatin1(box));
    ASSERT_NE(b, nullptr) << box;
    b->setText(QString::fromLatin1(text));
}

inline void Press(QWidget* dialog, const char* button) {
    auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

}  // namespace zorvex::testing
