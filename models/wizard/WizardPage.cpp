/*
 * Makes a wizard page's frame at the full page size and hands its title and intro to
 * WizardControls with one shared left edge and width, so both line up on whichever page adds them.
 */
#include "models/wizard/WizardPage.h"

#include <QLabel>

#include "app/helpers/PagedScreen.h"
#include "app/helpers/Subs.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

namespace {
constexpr int kLeft = 240;
constexpr int kWidth = 6840;
constexpr int kTitleTop = 240;
constexpr int kTitleHeight = 480;
// The title ends at 240 + 480 = 720, which leaves 120 twips free above the intro.
constexpr int kIntroTop = 840;
}  // namespace

WizardPage::WizardPage(const QString& frameName, QWidget* parent) : QFrame(parent) {
    setObjectName(frameName);
    Subs::PlaceTwips(this, 0, 0, PagedScreen::kPageWidth, PagedScreen::kPageHeight);
    setFrameShape(QFrame::StyledPanel);
}

QLabel* WizardPage::AddTitle(const QString& name, const QString& caption) {
    return WizardControls::Heading(this, name, caption, {kLeft, kTitleTop, kWidth, kTitleHeight});
}

QLabel* WizardPage::AddIntro(const QString& name, const QString& caption, int height) {
    return WizardControls::Text(this, name, caption, {kLeft, kIntroTop, kWidth, height});
}

}  // namespace zorvex
