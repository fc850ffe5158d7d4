#pragma once
// Controls with the behaviour the screens rely on.
//
// DropDownList: a selection made in code raises the same event as a
// user's choice, even when that item was already selected. Handlers connect
// to selected(); Select*() set the item and emit it; a user's choice
// (QComboBox::activated) emits it too.
//
// ImageButton: a picture button with a released face N and a pressed face
// N + 1 (faces drawn by resources/Faces); mouse down shows the pressed
// face (unless the button is set to show none), mouse up the released one,
// the click acts (clicked()). Space or
// Enter on a focused button clicks it too. A disabled button ignores every
// click and is drawn greyed.
#include <QComboBox>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "resources/Faces.h"

namespace zorvex {

class DropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget* parent = nullptr, const QString& name = QString());
    // Selects the item with this text (no selection when there is none) and
    // emits selected.
    void SelectText(const QString& text);
    void SelectIndex(int index);
    // The shown text ("" when nothing is selected).
    QString Text() const;
signals:
    void selected(const QString& text);
};

class ImageButton : public QWidget {
    Q_OBJECT
public:
    ImageButton(QWidget* parent, const QString& name, Faces::ButtonFace releasedFace);
    // Picks the face pair (released N, pressed N + 1).
    void SetFaces(Faces::ButtonFace releasedFace);
    Faces::ButtonFace ReleasedFace() const { return released_; }
    bool ShowingPressed() const { return pressed_ && showsPressed_; }
    // Whether mouse down shows the pressed face (it does unless set so).
    void SetShowsPressed(bool shows);
    // A click as the user makes it (tests).
    void Click();
signals:
    void clicked();

protected:
    void paintEvent(class QPaintEvent*) override;
    void mousePressEvent(class QMouseEvent*) override;
    void mouseReleaseEvent(class QMouseEvent*) override;
    void keyPressEvent(class QKeyEvent*) override;
    void changeEvent(class QEvent*) override;
    void hideEvent(class QHideEvent*) override;

private:
    Faces::ButtonFace released_;
    bool pressed_ = false;
    bool showsPressed_ = true;
};

// A label that reports clicks (web links, option labels).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr, const QString& name = QString(), const QString& text = QString());
signals:
    void clicked();
    void pressed();
    void released();

protected:
    void mousePressEvent(class QMouseEvent*) override;
    void mouseReleaseEvent(class QMouseEvent*) override;
};

}  // namespace zorvex
