#include "app/helpers/QtUiSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include "app/helpers/BusyCursor.h"
#include "config/FileBytes.h"

namespace zorvex {
namespace {

// Program texts are plain ASCII; a text that came from a file or the
// system may be UTF-8 or single-byte.
QString Shown(const std::string& text) {
    QString shown = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (shown.contains(QChar::ReplacementCharacter)) shown = QString::fromLatin1(text.data(), qsizetype(text.size()));
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

QMessageBox::Icon BoxIcon(Seam::Icon icon) {
    switch (icon) {
        case Seam::Icon::Critical:
            return QMessageBox::Critical;
        case Seam::Icon::Question:
            return QMessageBox::Question;
        case Seam::Icon::Exclamation:
            return QMessageBox::Warning;
        case Seam::Icon::Information:
            return QMessageBox::Information;
        case Seam::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A box with the seam's buttons; Escape answers its last button.
void SetButtons(QMessageBox& box, Seam::Buttons buttons) {
    switch (buttons) {
        case Seam::Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case Seam::Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case Seam::Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            break;
        case Seam::Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
    }
}

Seam::Answer AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return Seam::Answer::Yes;
        case QMessageBox::No:
            return Seam::Answer::No;
        case QMessageBox::Cancel:
            return Seam::Answer::Cancel;
        default:
            return Seam::Answer::Ok;
    }
}

}  // namespace

Seam::Answer QtUiSeam::message(const std::string& text, const std::string& title, Seam::Icon icon,
                               Seam::Buttons buttons) {
    QMessageBox box(BoxIcon(icon), Shown(title), Shown(text), QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    SetButtons(box, buttons);
    const BusyCursor::BoxScope ordinaryPointer;
    return AnswerOf(box.exec());
}

int QtUiSeam::ask(const std::string& text, const std::string& title, Seam::Icon icon, Seam::Buttons buttons,
                  std::function<void(Seam::Answer)> answered) {
    auto* box =
        new QMessageBox(BoxIcon(icon), Shown(title), Shown(text), QMessageBox::NoButton, QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    SetButtons(*box, buttons);
    const int id = ++lastQuestion_;
    questions_[id] = box;
    QObject::connect(box, &QMessageBox::finished, box, [this, id, box, answered](int) {
        questions_.erase(id);
        QAbstractButton* pressed = box->clickedButton();
        const int button = pressed ? box->standardButton(pressed) : box->standardButton(box->escapeButton());
        if (answered) answered(AnswerOf(button));
    });
    BusyCursor::BoxShown();
    QObject::connect(box, &QObject::destroyed, [] { BusyCursor::BoxClosed(); });
    box->show();
    return id;
}

void QtUiSeam::dismiss(int id) {
    const auto question = questions_.find(id);
    if (question == questions_.end()) return;
    QPointer<QMessageBox> box = question->second;
    questions_.erase(question);
    if (!box) return;
    box->disconnect();  // no answer for a question taken down
    box->close();
}

QString QtUiSeam::QtFilter(const std::string& classicFilter) {
    const QStringList parts = Shown(classicFilter).split(QLatin1Char('|'));
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            patterns << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        QString description = parts[i];
        description.remove(trailingPatterns);
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<std::string> QtUiSeam::ChosenName(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    const std::string bytes = QFile::encodeName(path).toStdString();
    if (path.contains(QChar::ReplacementCharacter) && !FileBytes::Exists(bytes)) return Seam::LostName(bytes);
    return bytes;
}

std::optional<std::string> QtUiSeam::openFileDialog(const Seam::FileDialogRequest& request) {
    return ChosenName(QFileDialog::getOpenFileName(QApplication::activeWindow(), Shown(request.title),
                                                   QFile::decodeName(request.initialName.c_str()),
                                                   QtFilter(request.filter)));
}

std::optional<std::string> QtUiSeam::saveFileDialog(const Seam::FileDialogRequest& request) {
    // QFileDialog asks before it replaces an existing file.
    return ChosenName(QFileDialog::getSaveFileName(QApplication::activeWindow(), Shown(request.title),
                                                   QFile::decodeName(request.initialName.c_str()),
                                                   QtFilter(request.filter)));
}

int QtUiSeam::openUrl(const std::string& url) { return QDesktopServices::openUrl(QUrl(Shown(url))) ? 0 : -1; }

}  // namespace zorvex
