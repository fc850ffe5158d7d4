#pragma once
// Small pieces every screen uses when it builds itself: centring, the
// background picture, labels in the screens' colours, the 8-bit texts of
// the application state as Qt strings, and ending the program.
#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <string>

#include "resources/Faces.h"
#include "resources/Palette.h"

class QLabel;
class QWidget;

namespace zorvex {
class ImageButton;
}

namespace zorvex::Screens {

// Centres a window on the screen it is on (the primary one before it is
// shown).
void CentreOnScreen(QWidget* window);

// The title bar of the program's fixed-size windows: the system menu and
// the close box, no maximise box, and a minimise box where `minimizeBox`.
Qt::WindowFlags FixedWindowFlags(bool minimizeBox = false);

// Paints the window's background picture (resources/Faces, chosen by the
// window's objectName) at its size, drawn when the window first paints.
void SetBackground(QWidget* window);

// A transparent label at a place in twips, in the label colour; a label
// taller than one line of text (600 twips or more) wraps its words.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height,
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
void SetTextColour(QWidget* label, const QColor& colour);
void SetUnderlined(QWidget* label);
// The large bold font of headings (DeviceLbl, ProductModelLbl).
void SetLargeFont(QWidget* label, int pointSize = 18);

// An image button (released face `face`) at a place in twips.
ImageButton* AddImageButton(QWidget* parent, const QString& name, Faces::ButtonFace face, int left, int top, int width,
                            int height);

// WebsiteLbl: the maker's web address, underlined, with a hand pointer, in
// `colour`; mouse down turns it Palette::kLinkPressed until mouse up, a click
// opens the web site.
QWidget* AddWebsiteLabel(QWidget* parent, const QColor& colour, int left, int top, int width, int height,
                         Qt::Alignment align);

// The application state's texts are 8-bit characters.
QString Text(const std::string& text);
std::string Bytes(const QString& text);

// Ends the program at once (the Exit buttons). Tests replace what it does.
void EndProgram();
void SetEndProgramHandler(std::function<void()> handler);

}  // namespace zorvex::Screens
