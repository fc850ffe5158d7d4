/*
 * Puts the program's questions, file choices and web links on screen through Qt and turns the
 * user's reply back into seam answers and byte strings. A call to message blocks in a nested event
 * loop, while ask returns an id at once and keeps the open box in questions_ until it finishes or
 * dismiss takes it down. Both file dialogs go through Run, which builds with MakeFileDialog,
 * converts the path with ChosenName and hands its folder to FolderHistory, the source of the next
 * dialog's sidebar.
 */
#include "app/helpers/QtUiSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStringList>
#include <QTreeView>
#include <QUrl>

#include "app/helpers/BusyCursor.h"
#include "config/FileBytes.h"
#include "config/FolderHistory.h"

namespace zorvex {
namespace {

// Program texts are plain ASCII; a text that came from a file or the
// system may be UTF-8 or single-byte.
QString Shown(const std::string& text) {
    QString shown = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Invalid UTF-8 decodes to U+FFFD, so its presence makes the whole text be read again as one
    // byte per character: a lone byte E9 comes out as é.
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
    // Without this Qt guesses the format, and a text with markup-like characters could be shown as
    // rich text.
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
    // The box frees itself once closed, so questions_ holds QPointers, which turn null instead of
    // dangling.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    SetButtons(*box, buttons);
    const int id = ++lastQuestion_;
    questions_[id] = box;
    // The entry goes before the callback runs, so the callback can ask again, and a dismiss with
    // this id finds nothing. The lambda uses this, so the seam must outlive its open boxes.
    QObject::connect(box, &QMessageBox::finished, box, [this, id, box, answered](int) {
        questions_.erase(id);
        QAbstractButton* pressed = box->clickedButton();
        // If no button was clicked, the escape button supplies the answer: a YesNo box then gives
        // No.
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
    // Copied out first, since erasing invalidates the iterator. The pointer is null if the box was
    // destroyed without finishing, for example along with its parent window.
    QPointer<QMessageBox> box = question->second;
    questions_.erase(question);
    if (!box) return;
    box->disconnect();  // no answer for a question taken down
    box->close();
}

QString QtUiSeam::QtFilter(const std::string& classicFilter) {
    const QStringList parts = Shown(classicFilter).split(QLatin1Char('|'));
    // A description may already end in its own bracketed patterns; they are cut so that the list
    // is not written twice.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList filters;
    // A last description without a pattern is dropped, and an empty filter, being a single part,
    // gives an empty result.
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
    // U+FFFD can also be a genuine character of a file's name, so the name counts as lost only if
    // its bytes lead to no existing file.
    if (path.contains(QChar::ReplacementCharacter) && !FileBytes::Exists(bytes)) return Seam::LostName(bytes);
    return bytes;
}

// The caller runs the dialog and deletes it when done; a parent alone would keep it until the
// parent goes.
QFileDialog* QtUiSeam::MakeFileDialog(const Seam::FileDialogRequest& request, bool save, QWidget* parent) {
    auto* dialog = new QFileDialog(parent, Shown(request.title), QDir::homePath(), QtFilter(request.filter));
    // The lookups of treeView and splitter below need Qt's own widgets, which a native dialog
    // would not provide.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // QFileDialog asks before it replaces an existing file.
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setViewMode(QFileDialog::Detail);
    if (!request.initialName.empty()) dialog->selectFile(QFile::decodeName(request.initialName.c_str()));

    QList<QUrl> places{QUrl::fromLocalFile(QStringLiteral("/")), QUrl::fromLocalFile(QDir::homePath())};
    QStringList history;
    // Each remembered folder enters the history, but the sidebar skips one it already has: with
    // "/" and "/srv/cfg" remembered, the history gets both and the sidebar gains just "/srv/cfg".
    for (const std::string& folder : FolderHistory::Folders()) {
        const QString shown = QFile::decodeName(folder.c_str());
        history << shown;
        const QUrl place = QUrl::fromLocalFile(shown);
        if (!places.contains(place)) places << place;
    }
    dialog->setSidebarUrls(places);
    dialog->setHistory(history);

    // The name takes the room left; size, type and date are as wide as what
    // they show, so the date is never cut.
    if (auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        // While on, this would stretch the last column whatever resize mode it is given below.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // The sidebar wide enough for a folder's name.
    if (auto* splitter = dialog->findChild<QSplitter*>(QStringLiteral("splitter"))) splitter->setSizes({200, 660});
    dialog->resize(dialog->sizeHint().expandedTo(QSize(860, 500)));
    return dialog;
}

namespace {

std::optional<std::string> Run(const Seam::FileDialogRequest& request, bool save) {
    QFileDialog* dialog = QtUiSeam::MakeFileDialog(request, save, QApplication::activeWindow());
    const bool accepted = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
    const QString path = accepted ? dialog->selectedFiles().constFirst() : QString();
    delete dialog;
    // Cancelling leaves the path empty, which ChosenName turns into no value, so no folder is
    // remembered.
    std::optional<std::string> chosen = QtUiSeam::ChosenName(path);
    // A name lost on its way back to bytes names no folder to offer again.
    if (chosen && !Seam::IsLostName(*chosen)) FolderHistory::Remember(FolderHistory::FolderOf(*chosen));
    return chosen;
}

}  // namespace

std::optional<std::string> QtUiSeam::openFileDialog(const Seam::FileDialogRequest& request) {
    return Run(request, false);
}

std::optional<std::string> QtUiSeam::saveFileDialog(const Seam::FileDialogRequest& request) {
    return Run(request, true);
}

bool QtUiSeam::openUrl(const std::string& url) { return QDesktopServices::openUrl(QUrl(Shown(url))); }

}  // namespace zorvex
