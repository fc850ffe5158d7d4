/*
 * Turns user input and calls from code into the same signals, so that a screen needs one handler
 * for both. The list emits selected() from Qt's activated signal and from its own selection
 * methods. The image button pairs a press with its release through pressed_, and Click() sends
 * synthetic events down that same path, while keys emit clicked() directly. The label keeps no
 * press state and reports each step of the mouse as it comes.
 */
#include "app/helpers/Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "resources/Faces.h"
#include "resources/Palette.h"

namespace zorvex {

// ---- DropDownList -------------------------------------------------------

DropDownList::DropDownList(QWidget* parent, const QString& name) : QComboBox(parent) {
    setObjectName(name);
    setEditable(false);
    // `activated` comes only from the user, and also when the user picks the
    // item that is already selected.
    connect(this, &QComboBox::activated, this, [this](int index) { emit selected(itemText(index)); });
}

void DropDownList::SelectText(const QString& text) {
    // findText gives -1 for a text that is not in the list, which clears the selection and emits
    // selected with an empty text.
    SelectIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void DropDownList::SelectIndex(int index) {
    // With 3 items, 3 and -2 both become -1, so a bad index clears the selection instead of
    // leaving the old one.
    if (index < 0 || index >= count()) index = -1;
    setCurrentIndex(index);
    // setCurrentIndex does not raise activated, so this is the one emission for a selection made
    // in code.
    emit selected(Text());
}

QString DropDownList::Text() const { return currentIndex() < 0 ? QString() : currentText(); }

// ---- ImageButton --------------------------------------------------------

namespace {

// What a screen reader sees of an image button: a push button named by its
// face's label, which it can press.
class ImageButtonAccessible : public QAccessibleWidget {
public:
    explicit ImageButtonAccessible(QWidget* button) : QAccessibleWidget(button, QAccessible::Button) {}
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::pressAction()) static_cast<ImageButton*>(widget())->Click();
    }
};

QAccessibleInterface* ImageButtonAccessibility(const QString& className, QObject* object) {
    // Qt asks with the names of the object's class and its base classes in turn, so a class
    // derived from ImageButton matches too. The match is what makes the cast to ImageButton in
    // doAction valid.
    if (className == QLatin1String(ImageButton::staticMetaObject.className()) && object && object->isWidgetType())
        return new ImageButtonAccessible(static_cast<QWidget*>(object));
    // Null leaves the object to the other accessibility factories.
    return nullptr;
}

}  // namespace

ImageButton::ImageButton(QWidget* parent, const QString& name, Faces::ButtonFace releasedFace)
    : QWidget(parent), released_(releasedFace) {
    // A static is initialised once, so the first button registers the factory and later ones do
    // not add it again.
    static const bool accessible = (QAccessible::installFactory(ImageButtonAccessibility), true);
    (void)accessible;
    setObjectName(name);
    setFocusPolicy(Qt::TabFocus);
    const QSize size = Faces::FaceSize(releasedFace);
    if (size.isValid()) resize(size);
    setAccessibleName(Faces::FaceLabel(releasedFace));
}

// The widget keeps its size here, unlike in the constructor; paintEvent stretches the new face to
// the present rectangle.
void ImageButton::SetFaces(Faces::ButtonFace releasedFace) {
    released_ = releasedFace;
    setAccessibleName(Faces::FaceLabel(releasedFace));
    update();
}

void ImageButton::SetShowsPressed(bool shows) {
    showsPressed_ = shows;
    update();
}

void ImageButton::Click() {
    if (!isEnabled()) return;
    // Delivered like the user's own press and release, so whatever filters
    // the screen has on its buttons see this click too.
    const QPointF centre = QRectF(rect()).center();
    const QPointF global = mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The press has to come first, because mouseReleaseEvent ignores a release without one.
    // sendEvent delivers at once, so directly connected clicked() handlers have run when Click()
    // returns.
    QCoreApplication::sendEvent(this, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &release);
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap face = Faces::Face(ShowingPressed() ? released_ + 1 : released_);
    // Without a picture the veil and the focus mark are still drawn.
    if (!face.isNull()) p.drawPixmap(rect(), face);
    if (!isEnabled()) p.fillRect(rect(), Palette::kDisabledVeil);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = true;
    update();
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    // pressed_ is false here when changeEvent or hideEvent dropped the press in between.
    if (event->button() != Qt::LeftButton || !pressed_) {
        event->ignore();
        return;
    }
    // Cleared before clicked() goes out, so a handler that opens a dialog or hides the button
    // finds no press under way.
    pressed_ = false;
    update();
    // A release outside the button is no click.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

void ImageButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Holding the key down clicks once: its repeats go to QWidget, which does not accept them.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ImageButton::changeEvent(QEvent* event) {
    // A press that was under way when the button was disabled is forgotten,
    // so its release later does not click.
    if (event->type() == QEvent::EnabledChange) {
        pressed_ = false;
        update();
    }
    QWidget::changeEvent(event);
}

void ImageButton::hideEvent(QHideEvent* event) {
    // A button hidden in mid-press may never get the release, and would otherwise come back
    // showing its pressed face.
    pressed_ = false;
    QWidget::hideEvent(event);
}

// ---- ClickLabel ---------------------------------------------------------

ClickLabel::ClickLabel(QWidget* parent, const QString& name, const QString& text) : QLabel(text, parent) {
    setObjectName(name);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    emit pressed();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // released() goes out wherever the mouse is let go, and before clicked(). In a label 100
    // pixels wide, x = 99.4 rounds to 99 and clicks, while 99.6 rounds to 100, just outside, and
    // does not.
    emit released();
    if (rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace zorvex
