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
// A kLabel line, `alpha` opaque (frames and rules on the backgrounds).
inline QColor LabelLine(int alpha) { return QColor(kLabel.red(), kLabel.green(), kLabel.blue(), alpha); }

}  // namespace zorvex::Palette
