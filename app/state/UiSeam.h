#pragma once
// The one seam through which the program shows message boxes, runs file
// dialogs and opens web addresses. The application installs the Qt
// implementation at start-up (app/helpers/QtUiSeam); tests install a
// scripted one that answers and records, so no test ever blocks on a modal
// box and every text, title, icon and button set can be asserted.
#include <optional>
#include <string>

namespace zorvex::Seam {

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// A file dialog as the screens describe it. The filter is written the
// classic way, description and pattern alternating, separated by '|':
// "TK210 Configuration Files (*.cfg)|*.cfg|All Files (*.*)|*.*".
struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string initialName;
};

class UiSeam {
public:
    virtual ~UiSeam() = default;
    // Shows a modal message box; returns the button pressed.
    virtual Answer message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) = 0;
    // Runs an open dialog; returns the chosen path, or nothing on cancel.
    virtual std::optional<std::string> openFileDialog(const FileDialogRequest& request) = 0;
    // Runs a save dialog; returns the chosen path, or nothing on cancel.
    virtual std::optional<std::string> saveFileDialog(const FileDialogRequest& request) = 0;
    // Asks the desktop to open a web address; returns 0 on success.
    virtual int openUrl(const std::string& url) = 0;
};

// The application's name, the title of message boxes that pass none.
inline const char* const kApplicationName = "Zorvex";
// The title of every error message (with the critical-error icon).
inline const char* const kErrorTitle = "Error!";

// Installs the implementation in use (not owned). Without one installed the
// functions below answer as a user pressing the first button / Cancel would.
void Install(UiSeam* seam);
UiSeam* Installed();

// The calls the program makes. An empty title becomes the application name.
Answer Message(const std::string& text, const std::string& title = std::string(), Icon icon = Icon::None,
               Buttons buttons = Buttons::Ok);
std::optional<std::string> OpenFileDialog(const FileDialogRequest& request);
std::optional<std::string> SaveFileDialog(const FileDialogRequest& request);
int OpenUrl(const std::string& url);

}  // namespace zorvex::Seam
