#include "app/helpers/Look.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

#include "resources/Faces.h"
#include "resources/Palette.h"

namespace zorvex::Look {
namespace {

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.red()) + 0.7152 * Linear(colour.green()) + 0.0722 * Linear(colour.blue());
}

// A control the user can reach with the keyboard, whose name a screen
// reader would read.
bool Focusable(const QWidget* widget) { return widget->focusPolicy() != Qt::NoFocus && !widget->isWindow(); }

QString AccessibleNameOf(QWidget* widget) {
    if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
    // A list's accessible name is the item it shows (a label that names
    // it is a relation of its own): it is named all the same.
    if (qobject_cast<QComboBox*>(widget)) return QString();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

class Style : public QProxyStyle {
public:
    Style() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QPalette standardPalette() const override { return ApplicationPalette(); }

    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        if (Focusable(widget) && !widget->objectName().isEmpty() && AccessibleNameOf(widget).isEmpty()) {
            const QString words = NameWords(widget->objectName());
            if (!words.isEmpty()) widget->setAccessibleName(words);
        }
    }
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        switch (element) {
            case PE_FrameFocusRect:
                DrawFocusMark(*painter, option->rect);
                return;
            case PE_PanelButtonCommand: {
                // Push buttons only: Fusion draws its lists' closed face with
                // this panel too, and they keep their own.
                if (!qobject_cast<const QPushButton*>(widget)) break;
                const bool pressed = option->state & (State_Sunken | State_On);
                Faces::DrawFaceBody(*painter, QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), pressed);
                if (!(option->state & State_Enabled)) painter->fillRect(option->rect, Palette::kDisabledVeil);
                if (option->state & State_HasFocus) DrawFocusMark(*painter, option->rect);
                return;
            }
            case PE_PanelLineEdit:
            case PE_Frame:
                QProxyStyle::drawPrimitive(element, option, painter, widget);
                // Text boxes and the scrolled views (terminal, lists, tables)
                // mark their frame; a line edit inside a combo box or spin
                // box leaves it to them.
                if ((option->state & State_HasFocus) && widget && Focusable(widget) &&
                    !qobject_cast<const QComboBox*>(widget->parentWidget()))
                    DrawFocusMark(*painter, option->rect);
                return;
            default:
                break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_PushButtonLabel) {
            // The label is drawn in the face's own colour, as on the image
            // buttons.
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                QStyleOptionButton label = *button;
                const bool pressed = button->state & (State_Sunken | State_On);
                const QColor text = !(button->state & State_Enabled) ? Palette::kDisabledText
                                    : pressed                        ? Palette::kFacePressedText
                                                                     : Palette::kFaceText;
                label.palette.setColor(QPalette::ButtonText, text);
                // Bold as on the image buttons, and like theirs made smaller
                // where a button placed for a plain label cannot hold it.
                QFont bold = painter->font();
                bold.setBold(true);
                const int room = button->rect.width() - LabelMargins(*button, widget);
                for (int px = QFontInfo(bold).pixelSize();
                     px > 7 && QFontMetrics(bold).horizontalAdvance(button->text) > room;)
                    bold.setPixelSize(--px);
                painter->save();
                painter->setFont(bold);
                QProxyStyle::drawControl(element, &label, painter, widget);
                painter->restore();
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // What a button's face keeps beside its label: the margins and the icon.
    int LabelMargins(const QStyleOptionButton& button, const QWidget* widget) const {
        return 2 * pixelMetric(PM_ButtonMargin, &button, widget) +
               (button.icon.isNull() ? 0 : button.iconSize.width() + 4);
    }

    // A laid-out button is sized for its label in bold, as it is drawn.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_PushButton)
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                QFont bold = widget ? widget->font() : QApplication::font();
                bold.setBold(true);
                // The label is drawn inside the face's frame.
                const int frame = pixelMetric(PM_DefaultFrameWidth, button, widget);
                result.setWidth(std::max(result.width(), QFontMetrics(bold).horizontalAdvance(button->text) +
                                                             LabelMargins(*button, widget) + 2 * frame));
            }
        return result;
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // A list's items drop down in a plain white list, in the text boxes'
        // colours, where an item's own colour (a greyed COM port) shows.
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if ((control == CC_ComboBox || control == CC_SpinBox) && (option->state & State_HasFocus))
            DrawFocusMark(*painter, option->rect);
    }
};

}  // namespace

QPalette ApplicationPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, Palette::kWindow);
    palette.setColor(QPalette::WindowText, Palette::kWindowText);
    palette.setColor(QPalette::Base, Palette::kBase);
    palette.setColor(QPalette::AlternateBase, Palette::kAlternateBase);
    palette.setColor(QPalette::Text, Palette::kText);
    palette.setColor(QPalette::PlaceholderText, Palette::kDimText);
    palette.setColor(QPalette::Button, Palette::kButton);
    palette.setColor(QPalette::ButtonText, Palette::kButtonText);
    palette.setColor(QPalette::BrightText, Palette::kTitle);
    palette.setColor(QPalette::Highlight, Palette::kHighlight);
    palette.setColor(QPalette::HighlightedText, Palette::kHighlightedText);
    palette.setColor(QPalette::ToolTipBase, Palette::kToolTipBase);
    palette.setColor(QPalette::ToolTipText, Palette::kToolTipText);
    palette.setColor(QPalette::Link, Palette::kLink);
    palette.setColor(QPalette::LinkVisited, Palette::kLink);
    palette.setColor(QPalette::Light, Palette::kFaceTop);
    palette.setColor(QPalette::Midlight, Palette::kFaceMiddle);
    palette.setColor(QPalette::Mid, Palette::kFaceBottom);
    palette.setColor(QPalette::Dark, Palette::kFaceOutline);
    palette.setColor(QPalette::Shadow, Palette::kFaceOutline);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Palette::kDisabledWindowText);
    palette.setColor(QPalette::Disabled, QPalette::Text, Palette::kDisabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, Palette::kDisabledText);
    return palette;
}

void Install() {
    QApplication::setStyle(new Style);
    QApplication::setPalette(ApplicationPalette());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString NameWords(const QString& objectName) {
    static const QRegularExpression suffix(QStringLiteral("(Cmd|Lst|Txt|Lbl|Opt|Chk|Cbo|Frame|Tmr)$"));
    QString name = objectName;
    name.remove(suffix);
    // Words begin at a capital after a small letter, at the last capital of
    // a run of capitals before a small letter, and where letters and digits
    // meet.
    static const QRegularExpression boundary(
        QStringLiteral("(?<=[a-z])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])|(?<=[A-Za-z])(?=[0-9])|(?<=[0-9])(?=[A-Za-z])"));
    return name.split(boundary, Qt::SkipEmptyParts).join(QLatin1Char(' ')).trimmed();
}

void DrawFocusMark(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Palette::kFocusMark, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 3, 3);
    painter.restore();
}

}  // namespace zorvex::Look
