#pragma once
// The screens' colours, by what they colour. Screens, helpers and the drawn
// pictures take their colours from here.
#include <QColor>

namespace zorvex::Palette {

// Labels and control captions on the dark backgrounds; also the wizard
// menu's labels of the pages not shown.
inline const QColor kLabel{0x86, 0x8D, 0x83};
// The wizard menu's label of the page shown, and a web link while pressed.
inline const QColor kCurrentPage{0xAC, 0x24, 0x24};
inline const QColor kLinkPressed = kCurrentPage;
// The About screen's web link.
inline const QColor kAboutLink{0x9D, 0xAD, 0x07};
// Laid over a disabled image button.
inline const QColor kDisabledVeil{0x60, 0x64, 0x6a, 150};

// The backgrounds: the gradient's top and bottom, the header band of the
// menus, the maker's word mark and accent lines, the texts drawn on the
// splash and menus.
inline const QColor kBackgroundTop{0x22, 0x2c, 0x3a};
inline const QColor kBackgroundBottom{0x0e, 0x13, 0x1a};
inline const QColor kBandTop{0x34, 0x44, 0x58};
inline const QColor kBandBottom{0x1c, 0x26, 0x33};
inline const QColor kWordMark{0xc8, 0x3c, 0x32};
inline const QColor kTitle{0xe8, 0xee, 0xf4};
inline const QColor kSubtitle{0xa8, 0xb8, 0xc8};
// The image buttons' face: the raised gradient's top, middle and bottom,
// the pushed-in gradient's top and bottom, the outline and the label.
// Plain buttons are drawn with the same face.
inline const QColor kFaceTop{0x6f, 0x8c, 0xaa};
inline const QColor kFaceMiddle{0x4a, 0x65, 0x82};
inline const QColor kFaceBottom{0x2f, 0x43, 0x58};
inline const QColor kFacePressedTop{0x1d, 0x2a, 0x38};
inline const QColor kFacePressedBottom{0x34, 0x4a, 0x60};
inline const QColor kFaceOutline{0x0c, 0x12, 0x18};
inline const QColor kFaceText{0xff, 0xff, 0xff};
inline const QColor kFacePressedText{0xd8, 0xe2, 0xec};

// The application palette of everything without a background picture:
// message boxes, file dialogs, the Offline Manager, the downloading dialog
// and the table dialogs. The window lies between the backgrounds' two ends,
// dark enough for kLabel to keep 4.5:1; text boxes and lists stay white.
inline const QColor kWindow{0x16, 0x1d, 0x27};
inline const QColor kWindowText = kTitle;
inline const QColor kBase{0xff, 0xff, 0xff};
inline const QColor kAlternateBase{0xee, 0xf1, 0xf5};
inline const QColor kText{0x10, 0x14, 0x1a};
inline const QColor kButton{0xdc, 0xe2, 0xea};
inline const QColor kButtonText = kText;
inline const QColor kHighlight{0x2d, 0x5b, 0x8c};
inline const QColor kHighlightedText{0xff, 0xff, 0xff};
inline const QColor kToolTipBase = kTitle;
inline const QColor kToolTipText = kText;
inline const QColor kLink = kAboutLink;
// Text of disabled controls, on the window and in boxes.
inline const QColor kDisabledWindowText{0x6c, 0x74, 0x7e};
inline const QColor kDisabledText{0x8a, 0x90, 0x98};
// Dimmer text in white boxes, still 4.5:1: COM ports whose device is
// absent, and the marks the Offline Manager shows for control bytes.
inline const QColor kDimText{0x5f, 0x66, 0x6e};
// The focus mark drawn around the control that has the keyboard focus.
inline const QColor kFocusMark{0xff, 0xb8, 0x2e};

// The Traffic window's problem rows (a NAK, a time-out, a wrong checksum, a
// cut reply) in its white list; its line events are kDimText.
inline const QColor kTrafficProblem{0xB4, 0x1E, 0x1E};
// A kLabel line, `alpha` opaque (frames and rules on the backgrounds).
inline QColor LabelLine(int alpha) { return QColor(kLabel.red(), kLabel.green(), kLabel.blue(), alpha); }

}  // namespace zorvex::Palette
