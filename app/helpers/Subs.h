#pragma once
// Subs and modCloseBtn: the screen-side helpers every screen shares.
// (IsBadDottedQuad and ByteToHex compute only; they live in
// config/SubsText.h.)
#include <QRect>
#include <cstdint>
#include <string>

class QWidget;

namespace zorvex::Subs {

// 15 twips are one pixel at 96 dpi.
constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }
QRect Twips(int left, int top, int width, int height);
// Puts a control at a place and size given in twips.
void PlaceTwips(QWidget* control, int left, int top, int width, int height);
// Makes a screen fixed-size from a size in twips.
void FixSizeTwips(QWidget* screen, int width, int height);

// NextCmd / BackCmd of `screen` (found by objectName): page 0 shows "Next"
// and hides Back; another page shows "Finish" on the last page, else "Next",
// and a visible "Back".
void SetWizardButtons(QWidget* screen, int16_t page, int16_t last);

// The Configure-button prompt: OK only, critical icon, application title.
void ShowConfigurePrompt();
// Its text is ConfigurePromptText (config/SubsText.h).

// EthIPTxt, EthSubTxt, EthGateTxt of `screen`: 1 after telling the user of
// the first invalid field, 0 when all are valid.
int16_t CheckAddressFields(QWidget* screen);
// The same read as the wizards' own code reads a result: true when all
// three are valid (nothing shown), false after telling the user.
[[nodiscard]] inline bool AddressFieldsPass(QWidget* screen) { return CheckAddressFields(screen) == 0; }

// Opens a web address with the desktop's handler (through the UI seam).
int OpenWebLink(const std::string& url);
// The maker's web address.
std::string MakerWebAddress();

// Withholds (enable 0) or restores a window's close function: while
// withheld the window ignores every close request, the keyboard's
// included. 0 done, -1 not a window.
int32_t EnableCloseBox(QWidget* window, int16_t enable);

}  // namespace zorvex::Subs
