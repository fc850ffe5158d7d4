/*
 * Paints the button faces and screen backgrounds with QPainter instead of loading image files.
 * Face looks the number up in the built-in table and then among the registered looks, draws the
 * picture on first use and serves it from a cache afterwards; FaceSize and FaceLabel use the same
 * lookup without drawing. RegisterFace adds looks and drops the cached pictures they outdate.
 * Background and PortPanel keep nothing and paint anew on each call. The look list and the cache
 * are shared without a lock, so callers belong on the GUI thread.
 */
#include "resources/Faces.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <vector>

#include "resources/Palette.h"

namespace zorvex::Faces {
namespace {

using Picture = FacePicture;

// The faces of the program's own buttons.
const FaceLook kFaces[] = {
    {AboutFace, "About", 95, 30, Picture::None},
    {CloseFace, "Close", 95, 30, Picture::None},
    {ExitFace, "Exit", 95, 30, Picture::None},
    {CancelFace, "Cancel", 76, 26, Picture::None},
    {NextFace, "Next", 70, 26, Picture::None},
    {BackFace, "Back", 70, 26, Picture::None},
    {UploadFace, "Upload Settings", 137, 26, Picture::None},
    {FinishFace, "Finish", 70, 26, Picture::None},
    {ConfigureFace, "Configure", 155, 30, Picture::None},
    {OfflineManagerFace, "Offline Manager", 155, 30, Picture::None},
    {ReturnToProductsFace, "Return to Product Selection", 232, 30, Picture::None},
    {UpgradeFirmwareFace, "Upgrade Firmware", 155, 30, Picture::None},
    {DeviceInformationFace, "Device Information", 155, 30, Picture::None},
    {SendFirmwareFileFace, "Send Firmware File", 171, 30, Picture::None},
    {TrafficFace, "Traffic", 95, 30, Picture::None},
};

// The faces entered by RegisterFace (the models' product buttons').
std::vector<FaceLook>& Registered() {
    // Being local to the function, the list is built on the first call, so RegisterFace can run
    // even from another file's static initialiser.
    static std::vector<FaceLook> faces;
    return faces;
}

// Each face drawn so far, by its number.
QHash<int, QPixmap>& Drawn() {
    // Holds released and pressed pictures as separate entries, which is why RegisterFace removes
    // two keys.
    static QHash<int, QPixmap> cache;
    return cache;
}

// The result points into the table or the registered list. Use it at once: a later RegisterFace
// may move the list's elements.
const FaceLook* Find(int face) {
    // An even number means the pressed state and shares the look of the odd number before it: 112
    // becomes 111, while 111 stays as it is.
    const int released = face % 2 == 0 ? face - 1 : face;
    for (const auto& info : kFaces)
        if (info.released == released) return &info;
    // The built-in table was searched first, so a look registered under one of its numbers is not
    // reached.
    for (const auto& info : Registered())
        if (info.released == released) return &info;
    return nullptr;
}

qreal PixelRatio() {
    // The cast gives null when there is no application object or it is not a GUI one; the ratio is
    // then 1.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app ? app->devicePixelRatio() : 1.0;
}

// Takes a size in logical pixels and allocates device pixels: 95 x 30 at ratio 2 becomes 190 x 60.
// With the ratio set on the pixmap, painters keep working in the logical 95 x 30.
QPixmap NewPixmap(QSize size) {
    const qreal ratio = PixelRatio();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap has undefined contents; clearing it also leaves the area outside rounded
    // corners see-through.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The largest bold font (up to `maxPixels`) in which `text` fits `box`.
QFont FittingFont(const QString& text, const QRectF& box, int maxPixels) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    // Tries sizes downwards and stops at the first that fits in both directions. If none does, the
    // font stays at 7 pixels and the text may be wider than the box.
    for (int px = maxPixels; px >= 7; --px) {
        font.setPixelSize(px);
        const QFontMetricsF m(font);
        if (m.horizontalAdvance(text) <= box.width() && m.height() <= box.height()) break;
    }
    return font;
}

// A small DIN-rail gateway: grey housing, dark front with three LEDs, two
// terminal blocks with screws.
void DrawGateway(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(0x20, 0x24, 0x2a), 1));
    p.setBrush(QColor(0xc9, 0xcd, 0xd2));
    p.drawRoundedRect(r, 2, 2);
    const QRectF front(r.left() + 3, r.top() + 6, r.width() - 6, r.height() - 12);
    p.setBrush(QColor(0x3a, 0x44, 0x52));
    p.drawRect(front);
    const QColor leds[] = {QColor(0xe0, 0x30, 0x30), QColor(0x30, 0xd0, 0x50), QColor(0xe0, 0x30, 0x30)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(leds[i]);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(front.left() + 4, front.top() + 3 + i * 4.5), 1.6, 1.6);
    }
    p.setBrush(QColor(0x9a, 0xa4, 0xb0));
    p.drawRect(QRectF(front.left() + 9, front.top() + 2, front.width() - 12, 4));
    // terminal blocks at top and bottom
    p.setPen(QPen(QColor(0x20, 0x24, 0x2a), 0.8));
    for (int row = 0; row < 2; ++row) {
        // Both blocks are 4 high and sit 1 pixel inside the housing's upper and lower edge.
        const qreal y = row == 0 ? r.top() + 1 : r.bottom() - 5;
        p.setBrush(QColor(0x2e, 0x7d, 0x3c));
        p.drawRect(QRectF(r.left() + 4, y, r.width() - 8, 4));
        p.setBrush(QColor(0xd8, 0xd8, 0xd0));
        // On a released face the housing runs from x 13 to 37, so the screws land at 20, 25 and
        // 30.
        for (qreal x = r.left() + 7; x < r.right() - 5; x += 5) p.drawEllipse(QPointF(x, y + 2), 1.2, 1.2);
    }
}

// A plug-in card: green board, gold edge connector, one chip.
void DrawCard(QPainter& p, const QRectF& r) {
    const QRectF board(r.left(), r.top() + 3, r.width(), r.height() - 6);
    p.setPen(QPen(QColor(0x10, 0x30, 0x18), 1));
    p.setBrush(QColor(0x1f, 0x7a, 0x3a));
    p.drawRect(board);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd9, 0xb0, 0x3c));
    // On a released face the board spans x 5 to 45, giving ten contacts from 8 to 39.5, each
    // ending flush with the board's lower edge.
    for (qreal x = board.left() + 3; x < board.right() - 2; x += 3.5) p.drawRect(QRectF(x, board.bottom() - 4, 2, 4));
    p.setBrush(QColor(0x20, 0x20, 0x24));
    p.drawRect(QRectF(board.left() + 6, board.top() + 3, 13, 8));
    p.setBrush(QColor(0xb0, 0xb0, 0xb8));
    p.drawRect(QRectF(board.right() - 12, board.top() + 3, 8, 5));
    p.setBrush(QColor(0x30, 0xd0, 0x50));
    p.drawEllipse(QPointF(board.right() - 5, board.top() + 12), 1.5, 1.5);
}

// Layers the face from the back: body, optional picture, then the label in the space that is left.
QPixmap DrawFace(const FaceLook& info, bool pressed) {
    const QSize size(info.width, info.height);
    QPixmap pixmap = NewPixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // A 1-pixel pen is centred on its path, so the half-pixel inset makes the outline cover whole
    // pixels and keeps it inside the pixmap.
    const QRectF outer(0.5, 0.5, info.width - 1.0, info.height - 1.0);
    DrawFaceBody(p, outer, pressed);

    const qreal shift = pressed ? 1.0 : 0.0;
    // Adding the shift to all four edges moves the box without resizing it, so a label gets the
    // same font size in both states. A released 70 x 26 face leaves 57 x 21 for its text.
    QRectF textBox = outer.adjusted(6 + shift, 2 + shift, -6 + shift, -2 + shift);
    if (info.picture != Picture::None) {
        const QRectF picture(5 + shift, 3 + shift, 40, info.height - 6.0);
        if (info.picture == Picture::Gateway)
            DrawGateway(p, picture.adjusted(8, 0, -8, 0));
        else
            DrawCard(p, picture);
        // Only the left edge moves, so the box narrows: a released picture ends at 45 and the text
        // starts at 51.
        textBox.setLeft(picture.right() + 6);
    }
    const QString label = QString::fromLatin1(info.label);
    // These are upper limits; FittingFont goes lower for long labels.
    const int maxPixels = info.picture != Picture::None ? 16 : (info.height >= 30 ? 14 : 13);
    p.setFont(FittingFont(label, textBox, maxPixels));
    // The shadow has to be drawn first, so that the label proper covers all but its offset edge.
    p.setPen(QColor(0, 0, 0, 150));
    p.drawText(textBox.translated(1, 1), Qt::AlignCenter, label);
    p.setPen(pressed ? Palette::kFacePressedText : Palette::kFaceText);
    p.drawText(textBox, Qt::AlignCenter, label);
    return pixmap;
}

// The maker's word mark, drawn into the backgrounds.
void DrawWordMark(QPainter& p, const QRectF& box, int pixels, Qt::Alignment align) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(pixels);
    // Spacing grows with the font: 26 pixels gives 6.5 extra between letters, 30 gives 7.5.
    font.setLetterSpacing(QFont::AbsoluteSpacing, pixels / 4.0);
    p.setFont(font);
    p.setPen(Palette::kWordMark);
    p.drawText(box, align | Qt::AlignVCenter, QStringLiteral("VARNHOLT"));
}

}  // namespace

void DrawFaceBody(QPainter& p, const QRectF& outer, bool pressed) {
    // The painter belongs to the caller, so its pen, brush and hints are put back at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient is set in the painter's coordinates, so it must follow the box's own top and
    // bottom to work wherever the box lies.
    QLinearGradient fill(0, outer.top(), 0, outer.bottom());
    if (pressed) {
        fill.setColorAt(0, Palette::kFacePressedTop);
        fill.setColorAt(1, Palette::kFacePressedBottom);
    } else {
        fill.setColorAt(0, Palette::kFaceTop);
        fill.setColorAt(0.5, Palette::kFaceMiddle);
        fill.setColorAt(1, Palette::kFaceBottom);
    }
    p.setPen(QPen(Palette::kFaceOutline, 1));
    p.setBrush(fill);
    p.drawRoundedRect(outer, 4, 4);

    // Bevel: light upper left and dark lower right when raised, the other
    // way round when pushed in.
    const QRectF inner = outer.adjusted(1.5, 1.5, -1.5, -1.5);
    // The alphas shift as well as the sides: when pressed, the light edge fades from 110 to 40 and
    // the dark one strengthens from 90 to 140.
    const QColor light(255, 255, 255, pressed ? 40 : 110);
    const QColor dark(0, 0, 0, pressed ? 140 : 90);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pressed ? dark : light, 1));
    p.drawLine(inner.topLeft(), inner.topRight());
    p.drawLine(inner.topLeft(), inner.bottomLeft());
    p.setPen(QPen(pressed ? light : dark, 1));
    p.drawLine(inner.bottomLeft(), inner.bottomRight());
    p.drawLine(inner.topRight(), inner.bottomRight());
    p.restore();
}

void RegisterFace(const FaceLook& look) {
    // Both states are dropped before the look changes; otherwise Face would go on returning
    // pictures of the old one. The number must be the odd, released one, as Find searches by it.
    Drawn().remove(look.released);
    Drawn().remove(look.released + 1);
    for (FaceLook& known : Registered())
        if (known.released == look.released) {
            known = look;
            return;
        }
    Registered().push_back(look);
}

QSize FaceSize(int face) {
    const FaceLook* info = Find(face);
    return info ? QSize(info->width, info->height) : QSize();
}

QString FaceLabel(int face) {
    const FaceLook* info = Find(face);
    return info ? QString::fromLatin1(info->label) : QString();
}

QPixmap Face(int face) {
    const FaceLook* info = Find(face);
    if (!info) return QPixmap();
    QHash<int, QPixmap>& cache = Drawn();
    auto it = cache.find(face);
    // The key is the number asked for, so each state is drawn only when first requested.
    if (it == cache.end()) it = cache.insert(face, DrawFace(*info, face % 2 == 0));
    // The copy shares its pixels with the cached pixmap, and painting on it detaches it from the
    // cache.
    return *it;
}

// Names are compared exactly, including case. The base gradient goes under every screen, then one
// of three branches adds its details.
QPixmap Background(const QString& screenName, QSize size) {
    QPixmap pixmap = NewPixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, Palette::kBackgroundTop);
    fill.setColorAt(1, Palette::kBackgroundBottom);
    p.fillRect(QRectF(0, 0, w, h), fill);

    if (screenName == QLatin1String("Splash")) {
        QRadialGradient glow(w * 0.7, h * 0.35, w * 0.6);
        glow.setColorAt(0, QColor(0x3a, 0x5a, 0x7a, 160));
        // Beyond the radius the last colour continues, and as it is fully transparent, filling the
        // whole picture leaves the rest unchanged.
        glow.setColorAt(1, QColor(0x3a, 0x5a, 0x7a, 0));
        p.fillRect(QRectF(0, 0, w, h), glow);
        DrawWordMark(p, QRectF(24, 18, w - 48, 40), 26, Qt::AlignLeft);
        QFont title(QStringLiteral("Sans Serif"));
        title.setBold(true);
        title.setPixelSize(58);
        p.setFont(title);
        p.setPen(Palette::kTitle);
        p.drawText(QRectF(24, h * 0.30, w - 48, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zorvex"));
        QFont sub(QStringLiteral("Sans Serif"));
        sub.setPixelSize(22);
        p.setFont(sub);
        p.setPen(Palette::kSubtitle);
        p.drawText(QRectF(28, h * 0.30 + 78, w - 48, 34), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Gateway Configuration Software"));
        p.setPen(QPen(Palette::kWordMark, 3));
        p.drawLine(QPointF(28, h * 0.30 + 122), QPointF(w * 0.55, h * 0.30 + 122));
        p.setPen(QPen(Palette::LabelLine(120), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
        return pixmap;
    }

    const bool menu = screenName == QLatin1String("MainMenu") || screenName == QLatin1String("ProductMenu");
    const bool about = screenName == QLatin1String("About");
    if (menu || about) {
        // Header band with the word mark and an accent line under it.
        const qreal band = about ? 0 : 100;
        if (band > 0) {
            QLinearGradient head(0, 0, 0, band);
            head.setColorAt(0, Palette::kBandTop);
            head.setColorAt(1, Palette::kBandBottom);
            p.fillRect(QRectF(0, 0, w, band), head);
            DrawWordMark(p, QRectF(24, 20, w - 48, 40), 30, Qt::AlignLeft);
            QFont sub(QStringLiteral("Sans Serif"));
            sub.setPixelSize(15);
            p.setFont(sub);
            p.setPen(Palette::kSubtitle);
            p.drawText(QRectF(26, 60, w - 48, 24), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Industrial protocol gateways"));
            p.setPen(QPen(Palette::kWordMark, 2));
            p.drawLine(QPointF(0, band), QPointF(w, band));
        }
        // A thin rule above the bottom row of buttons.
        p.setPen(QPen(Palette::LabelLine(70), 1));
        p.drawLine(QPointF(16, h - 52), QPointF(w - 16, h - 52));
        return pixmap;
    }

    // Wizards and dialogs: the plain gradient with a faint frame.
    p.setPen(QPen(Palette::LabelLine(50), 1));
    // The painter still has its default empty brush, so this draws an outline and the gradient
    // stays visible, with 4 pixels clear outside the frame.
    p.drawRect(QRectF(4.5, 4.5, w - 9, h - 9));
    return pixmap;
}

QPixmap PortPanel(QSize size) {
    QPixmap pixmap = NewPixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, QColor(0x3a, 0x4a, 0x5e));
    fill.setColorAt(1, QColor(0x24, 0x30, 0x3e));
    p.setPen(QPen(Palette::LabelLine(160), 1));
    p.setBrush(fill);
    // The corners outside the rounding stay transparent, so the screen's background shows through
    // there.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), 5, 5);
    return pixmap;
}

}  // namespace zorvex::Faces
