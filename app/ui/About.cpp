/*
 * Builds the whole About window in its constructor, with labels, a description, a website link and
 * a Close button at fixed positions in a window of fixed size. The contact lines come from a table
 * and the version from VersionText.
 */
#include "app/ui/About.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/ProductCatalogue.h"
#include "resources/Palette.h"

namespace zorvex {

namespace {

struct ContactLine {
    const char* name;
    const char* text;
    int top;
};
// The tops step by 300, the height of each label, so rows within a group touch; the steps of 360
// before Tel and Email leave gaps of 60. The last row ends at 5460, just above the website label
// at 5520.
const ContactLine kContacts[] = {
    {"Ave1", "Varnholt Industrial Gateways", 3240},
    {"Ave2", "100 Example Avenue", 3540},
    {"Ave3", "Springfield, EX 00000", 3840},
    {"Tel", "Tel: +1 555 0100", 4200},
    {"Toll", "Toll Free: +1 800 555 0199", 4500},
    {"Fax", "Fax: +1 555 0101", 4800},
    {"Email", "E-mail: support@varnholt.example", 5160},
};
constexpr int kLeft = 360;
// Starting at 360 this ends at 5640, which leaves the same margin of 360 on the right of the 6000
// wide window.
constexpr int kWidth = 5280;
}  // namespace

About::About() : QWidget(nullptr, Screens::FixedWindowFlags()) {
    setObjectName(QStringLiteral("About"));
    // The window has no parent to free it, so closing it does. It must be created with new, and a
    // plain pointer to it dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About"));
    Subs::FixSizeTwips(this, 6000, 7485);
    Screens::SetBackground(this);

    auto* title = Screens::AddLabel(this, QStringLiteral("TitleLbl"), QStringLiteral("Zorvex Configuration Software"),
                                    kLeft, 300, kWidth, 495, Qt::AlignCenter);
    Screens::SetLargeFont(title, 13);
    Screens::AddLabel(this, QStringLiteral("VersionLbl"), Screens::Text(VersionText()), kLeft, 840, kWidth, 315,
                      Qt::AlignCenter);
    Screens::SetUnderlined(Screens::AddLabel(this, QStringLiteral("DescriptionLbl"), QStringLiteral("Description"),
                                             kLeft, 1380, kWidth, 315));

    auto* description = new QPlainTextEdit(this);
    description->setObjectName(QStringLiteral("DescriptionTxt"));
    description->setPlainText(QStringLiteral(
        "This software is used to configure the online operating parameters of Varnholt's gateway devices."));
    description->setReadOnly(true);
    description->setFrameShape(QFrame::NoFrame);
    // Without a scroll bar, a longer text needs more than the height of 735 given below.
    description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport has a fill of its own, so it is turned off along with the style sheet's
    // background to let the window's show through.
    description->viewport()->setAutoFillBackground(false);
    description->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    Screens::SetTextColour(description, Palette::kLabel);
    Subs::PlaceTwips(description, kLeft, 1740, kWidth, 735);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #868d83;"));
    Subs::PlaceTwips(line, kLeft, 2580, kWidth, 30);

    Screens::SetUnderlined(Screens::AddLabel(this, QStringLiteral("ContactLbl"), QStringLiteral("Contact Information"),
                                             kLeft, 2760, kWidth, 315));
    for (const auto& contact : kContacts)
        Screens::AddLabel(this, QLatin1String(contact.name), QLatin1String(contact.text), kLeft, contact.top, kWidth,
                          300);

    Screens::AddWebsiteLabel(this, Palette::kAboutLink, kLeft, 5520, kWidth, 315, Qt::AlignLeft | Qt::AlignVCenter);

    auto* closeCmd = new ImageButton(this, QStringLiteral("CloseCmd"), Faces::CloseFace);
    Subs::PlaceTwips(closeCmd, 4440, 6960, 1425, 450);
    // Closing also triggers the deletion set above, which merely hiding the window would not.
    connect(closeCmd, &ImageButton::clicked, this, &QWidget::close);

    Screens::CentreOnScreen(this);
}

}  // namespace zorvex
