#pragma once
// The Qt side of the message-box / file-dialog / web-link seam: modal
// QMessageBox and QFileDialog over the active window, and the desktop's URL
// handler.
#include <QPointer>
#include <QString>
#include <map>
#include <string>

#include "app/state/UiSeam.h"

class QFileDialog;
class QMessageBox;
class QWidget;

namespace zorvex {

class QtUiSeam : public Seam::UiSeam {
public:
    Seam::Answer message(const std::string& text, const std::string& title, Seam::Icon icon,
                         Seam::Buttons buttons) override;
    std::optional<std::string> openFileDialog(const Seam::FileDialogRequest& request) override;
    std::optional<std::string> saveFileDialog(const Seam::FileDialogRequest& request) override;
    bool openUrl(const std::string& url) override;
    // A window-modal box over the active window, shown without a nested
    // event loop; the answer comes from its finished signal.
    int ask(const std::string& text, const std::string& title, Seam::Icon icon, Seam::Buttons buttons,
            std::function<void(Seam::Answer)> answered) override;
    void dismiss(int id) override;

    // "desc|pattern|desc|pattern" as Qt writes it: "desc (pattern);;...".
    // Patterns separated by ';' are joined with spaces and "*.*" becomes
    // "*", so that files without an extension are listed too.
    static QString QtFilter(const std::string& classicFilter);
    // A dialog's chosen name as the bytes of the file it names; nothing for
    // an empty name; Seam::LostName for a name shown with U+FFFD whose bytes
    // name nothing (the dialog could not decode the file system's name).
    static std::optional<std::string> ChosenName(const QString& path);

    // The file dialog the seam runs, not yet shown: Qt's own dialog (the
    // application's look on every desktop), opened in the home folder with
    // the request's name (empty: none), the folders used before in its
    // sidebar and history (config/FolderHistory), the detail view with
    // every column wide enough for its contents.
    static QFileDialog* MakeFileDialog(const Seam::FileDialogRequest& request, bool save, QWidget* parent);

private:
    std::map<int, QPointer<QMessageBox>> questions_;
    int lastQuestion_ = 0;
};

}  // namespace zorvex
