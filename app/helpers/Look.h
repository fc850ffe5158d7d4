#pragma once
// The application's one look: Fusion under the program's own style, with a
// palette from resources/Palette.h. Every window takes it, including those
// Qt makes (message boxes, file dialogs) and screens that set no colours of
// their own; no screen styles its controls one by one for it.
//
// What the style adds to Fusion:
// - plain push buttons are drawn with the image buttons' face (gradient,
//   bevel, white label), pushed in while pressed;
// - the control with the keyboard focus gets a solid ring in
//   Palette::kFocusMark, however the focus came (Fusion marks only a focus
//   that came by the keyboard, and faintly);
// - a focusable control that has no accessible name, from its own text or
//   a label that names it as buddy, is named by its objectName's words
//   ("EthIPTxt": "Eth IP").
#include <QColor>
#include <QPalette>
#include <QString>

class QPainter;
class QRect;

namespace zorvex::Look {

// The application palette.
QPalette ApplicationPalette();

// Installs the style and its palette on the running QApplication.
void Install();

// The WCAG 2 contrast ratio of two opaque colours (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

// The words of a control's name without its kind suffix (Cmd, Lst, Txt,
// Lbl, Opt, Chk, Cbo, Frame, Tmr): "NodeAddressLst" -> "Node Address".
QString NameWords(const QString& objectName);

// The focus mark inside `rect`.
void DrawFocusMark(QPainter& painter, const QRect& rect);

}  // namespace zorvex::Look
