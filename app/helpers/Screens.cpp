/*
 * Supplies the shared parts that screens are built from: window position and title bar, background
 * picture, labels and buttons placed in twips, text conversion and program end. SetBackground
 * hangs a filter on the window that paints the picture just before the window's own painting. The
 * colour and font setters change a copy of the label's palette or font and put it back, so earlier
 * styling is kept. A process-wide handler, if set, replaces what EndProgram does.
 */
#include "app/helpers/Screens.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "app/helpers/Controls.h"
#include "app/helpers/Subs.h"
#include "resources/Faces.h"
#include "resources/Palette.h"

namespace zorvex::Screens {

void CentreOnScreen(QWidget* window) {
    if (!window) return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    // Centres the frame, title bar included, in the area that panels leave free; move also
    // positions the frame, so the two agree.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

namespace {

// Paints a window's background picture under its own painting. The picture
// is drawn at the first paint, not when the screen is built: a window is up
// without waiting for its picture, and a screen built hidden (the product
// menu behind the splash) costs nothing until it shows.
class BackgroundPainter : public QObject {
public:
    explicit BackgroundPainter(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint) {
            // The picture starts null, with size 0 by 0, so the first paint fetches it, and a
            // resize does so again. The objectName must be set by then.
            if (picture_.size() != window_->size())
                picture_ = Faces::Background(window_->objectName(), window_->size());
            // The temporary painter ends with this statement, so the window's own painter can
            // begin afterwards; returning false lets that painting go on.
            QPainter(window_).drawPixmap(0, 0, picture_);
        }
        return false;
    }

private:
    QWidget* window_;
    QPixmap picture_;
};

}  // namespace

Qt::WindowFlags FixedWindowFlags(bool minimizeBox) {
    // CustomizeWindowHint switches off the default title bar buttons, so that leaving out the
    // maximise hint takes effect.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

void SetBackground(QWidget* window) {
    static const char* const kPainted = "zorvexBackgroundPainted";
    // The property marks a window that has its filter; a second call would otherwise add another
    // and paint the picture twice.
    if (!window || window->property(kPainted).toBool()) return;
    window->setProperty(kPainted, true);
    window->setAutoFillBackground(false);
    window->installEventFilter(new BackgroundPainter(window));
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height,
                 Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(align);
    // 600 twips are 40 pixels: (600 + 7) / 15 = 40 in whole numbers.
    label->setWordWrap(height >= 600);
    Subs::PlaceTwips(label, left, top, width, height);
    SetTextColour(label, Palette::kLabel);
    return label;
}

void SetTextColour(QWidget* label, const QColor& colour) {
    if (!label) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    label->setPalette(palette);
}

void SetUnderlined(QWidget* label) {
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
}

void SetLargeFont(QWidget* label, int pointSize) {
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
}

ImageButton* AddImageButton(QWidget* parent, const QString& name, Faces::ButtonFace face, int left, int top, int width,
                            int height) {
    auto* button = new ImageButton(parent, name, face);
    Subs::PlaceTwips(button, left, top, width, height);
    return button;
}

QWidget* AddWebsiteLabel(QWidget* parent, const QColor& colour, int left, int top, int width, int height,
                         Qt::Alignment align) {
    auto* label = new ClickLabel(parent, QStringLiteral("WebsiteLbl"), QStringLiteral("www.varnholt.example"));
    label->setAlignment(align);
    Subs::PlaceTwips(label, left, top, width, height);
    SetTextColour(label, colour);
    SetUnderlined(label);
    label->setCursor(Qt::PointingHandCursor);
    QObject::connect(label, &ClickLabel::pressed, label, [label] { SetTextColour(label, Palette::kLinkPressed); });
    QObject::connect(label, &ClickLabel::released, label, [label, colour] { SetTextColour(label, colour); });
    // The address opened comes from MakerWebAddress, not from the label's text, so a change must
    // touch both.
    QObject::connect(label, &ClickLabel::clicked, label, [] { Subs::OpenWebLink(Subs::MakerWebAddress()); });
    return label;
}

QString Text(const std::string& text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

// Undoes Text for each byte value; characters above U+00FF have no Latin-1 byte and do not
// survive.
std::string Bytes(const QString& text) { return text.toLatin1().toStdString(); }

namespace {
std::function<void()>& EndHandler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

void EndProgram() {
    if (EndHandler()) {
        EndHandler()();
        return;
    }
    // Ends the event loop, so that exec in main returns 0.
    QCoreApplication::exit(0);
}

// An empty function brings back the default exit.
void SetEndProgramHandler(std::function<void()> handler) { EndHandler() = std::move(handler); }

}  // namespace zorvex::Screens
