/*
 * Builds a window of read-only boxes from the table DeviceInformation::FieldRows and fills it from
 * one exchange with the gateway. Open creates the screen, loads it and only then shows it. The
 * constructor pairs each box with a pointer to a member of Fields, and Load follows those pointers
 * into the decoded records, so box and value stay matched without a list of names here.
 */
#include "maintenance/ui/DeviceInfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/helpers/BusyGuard.h"
#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/AppState.h"
#include "link/RMComSubs.h"
#include "maintenance/DeviceInformation.h"

namespace zorvex {

namespace {

constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 2160;
constexpr int kFieldLeft = 2520;
constexpr int kFieldWidth = 4320;
constexpr int kRowHeight = 315;
constexpr int kRowStep = 420;

QLineEdit* Row(QWidget* screen, const char* label, const char* caption, const char* field, int top) {
    // The label is 255 high beside a box of 315, so an offset of 30 centres it: (315 - 255) / 2.
    Screens::AddLabel(screen, QLatin1String(label), QLatin1String(caption), kLabelLeft, top + 30, kLabelWidth, 255);
    auto* box = new QLineEdit(screen);
    box->setObjectName(QLatin1String(field));
    box->setReadOnly(true);
    Subs::PlaceTwips(box, kFieldLeft, top, kFieldWidth, kRowHeight);
    return box;
}

QLabel* Heading(QWidget* screen, const char* name, const char* caption, int top) {
    QLabel* label = Screens::AddLabel(screen, QLatin1String(name), QLatin1String(caption), kLabelLeft, top, 6600, 285);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

DeviceInfo* DeviceInfo::Open(QWidget* owner) {
    // Closing deletes the screen, which turns this pointer null, so the next call builds and loads
    // a new one.
    static QPointer<DeviceInfo> shown;
    if (shown) {
        shown->raise();
        shown->activateWindow();
        return shown;
    }
    auto* screen = new DeviceInfo(owner);
    screen->Load();
    // Load returns nothing; a failed exchange is known here by this flag alone.
    if (AppState().TransferFailed != kFalse) {
        screen->deleteLater();
        return nullptr;
    }
    shown = screen;
    screen->show();
    return screen;
}

DeviceInfo::DeviceInfo(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window);  // a screen of its own above the menu
    setObjectName(QStringLiteral("DeviceInfo"));
    setWindowTitle(QStringLiteral("Device Information"));
    setAttribute(Qt::WA_DeleteOnClose);
    Subs::FixSizeTwips(this, 7200, 6360);
    Screens::SetBackground(this);
    Screens::CentreOnScreen(this);
    timeOutTmr_ = RMComSubs::MakeTimeOutTimer(this, 2000);

    int top = 240;
    for (const DeviceInformation::FieldRow& row : DeviceInformation::FieldRows()) {
        if (row.heading) {
            // With a heading on the first row, that heading sits at 240, its box at 600 and a
            // plain row after it at 1020. A second heading then goes to 1020 + 540 = 1560 and its
            // box to 1920.
            if (top != 240) top += kRowStep + 120;
            Heading(this, row.headingLabel, row.heading, top);
            top += 360;
        } else {
            top += kRowStep;
        }
        boxes_.emplace_back(Row(this, row.label, row.caption, row.box, top), row.field);
    }

    auto* closeCmd = Screens::AddImageButton(this, QStringLiteral("CloseCmd"), Faces::CloseFace, 5520, 5760, 1425, 450);
    connect(closeCmd, &ImageButton::clicked, this, &QWidget::close);
    auto* guard = new BusyGuard(this);
    guard->Guard(closeCmd);
}

void DeviceInfo::Load() {
    DeviceInformation::Records records;
    if (!DeviceInformation::Exchange(*this, records)) return;
    const DeviceInformation::Fields f = DeviceInformation::Decode(records);
    for (const auto& [box, field] : boxes_) {
        box->setText(Screens::Text(f.*field));
        // setText leaves the cursor at the end; moving it back shows the start of a value too long
        // for its box.
        box->setCursorPosition(0);
    }
}

}  // namespace zorvex
