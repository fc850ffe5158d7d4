#include "app/helpers/Subs.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include "app/helpers/Controls.h"
#include "app/state/AppState.h"
#include "app/state/UiSeam.h"
#include "config/SubsText.h"

namespace zorvex::Subs {

QRect Twips(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void PlaceTwips(QWidget* control, int left, int top, int width, int height) {
    if (control) control->setGeometry(Twips(left, top, width, height));
}

void FixSizeTwips(QWidget* screen, int width, int height) {
    if (screen) screen->setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}

// ---- wizard buttons -----------------------------------------------------

void SetWizardButtons(QWidget* screen, int16_t page, int16_t last) {
    if (!screen) return;
    auto* next = screen->findChild<ImageButton*>(QStringLiteral("NextCmd"));
    auto* back = screen->findChild<ImageButton*>(QStringLiteral("BackCmd"));
    if (page == 0) {
        if (next) next->SetFaces(Faces::NextFace);
        if (back) back->setVisible(false);
        return;
    }
    if (next) next->SetFaces(page == last ? Faces::FinishFace : Faces::NextFace);
    if (back) {
        back->SetFaces(Faces::BackFace);
        back->setVisible(true);
    }
}

// ---- the Configure-button prompt ---------------------------------------

void ShowConfigurePrompt() {
    Seam::Message(ConfigurePromptText(), std::string(), Seam::Icon::Critical, Seam::Buttons::Ok);
}

// ---- address fields -----------------------------------------------------

namespace {
// The text of a named text box of the screen ("" when there is none).
std::string FieldText(QWidget* screen, const char* name) {
    QWidget* field = screen ? screen->findChild<QWidget*>(QLatin1String(name)) : nullptr;
    if (!field) return std::string();
    if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit->text().toLatin1().toStdString();
    return field->property("text").toString().toLatin1().toStdString();
}

int16_t Refuse(const char* message) {
    Seam::Message(message, Seam::kErrorTitle, Seam::Icon::Critical, Seam::Buttons::Ok);
    return 1;
}
}  // namespace

int16_t CheckAddressFields(QWidget* screen) {
    const char* refused = BadAddressMessage(FieldText(screen, "EthIPTxt"), FieldText(screen, "EthSubTxt"),
                                            FieldText(screen, "EthGateTxt"));
    return refused ? Refuse(refused) : 0;
}

// ---- web link -----------------------------------------------------------

// The desktop's result code: 0 when it took the address, -1 otherwise.
int OpenWebLink(const std::string& url) { return Seam::OpenUrl(url) ? 0 : -1; }

std::string MakerWebAddress() { return "https://www.varnholt.example"; }

// ---- close box ------------------------------------------------------------

namespace {
// Lives on a window while its close function is withheld: refuses every
// close request (the close button, the window manager's keyboard shortcut,
// close() in code) and, on a dialog, the Escape key that would reject it.
class CloseBoxWithheld : public QObject {
public:
    CloseBoxWithheld(QWidget* window, Qt::WindowFlags flags) : QObject(window), savedFlags(flags) {
        setObjectName(QStringLiteral("CloseBoxWithheld"));
    }
    const Qt::WindowFlags savedFlags;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && qobject_cast<QDialog*>(watched) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
        return false;
    }
};

// Window flags change only after the window is hidden; show it again when
// it was shown.
void ChangeFlags(QWidget* window, Qt::WindowFlags flags) {
    if (window->windowFlags() == flags) return;
    const bool shown = window->isVisible();
    window->setWindowFlags(flags);
    if (shown) window->show();
}
}  // namespace

int32_t EnableCloseBox(QWidget* window, int16_t enable) {
    if (!window || !window->isWindow()) return -1;
    // Found by name: the class has no meta-object of its own, so a typed
    // findChild would match any child object.
    auto* withheld = dynamic_cast<CloseBoxWithheld*>(
        window->findChild<QObject*>(QStringLiteral("CloseBoxWithheld"), Qt::FindDirectChildrenOnly));
    if (enable == 0) {
        if (withheld) return 0;
        const Qt::WindowFlags flags = window->windowFlags();
        withheld = new CloseBoxWithheld(window, flags);
        window->installEventFilter(withheld);
        // The window manager decides in the end whether the button goes.
        ChangeFlags(window, (flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
        return 0;
    }
    if (!withheld) return 0;
    const Qt::WindowFlags saved = withheld->savedFlags;
    delete withheld;  // removes its filter
    ChangeFlags(window, saved);
    return 0;
}

}  // namespace zorvex::Subs
