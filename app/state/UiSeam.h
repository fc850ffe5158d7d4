#pragma once
// The one seam through which the program shows message boxes, runs file
// dialogs and opens web addresses. The application installs the Qt
// implementation at start-up (app/helpers/QtUiSeam); tests install a
// scripted one that answers and records, so no test ever blocks on a modal
// box and every text, title, icon and button set can be asserted.
#include <functional>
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
    // Asks the desktop to open a web address; true when it took it.
    virtual bool openUrl(const std::string& url) = 0;

    // Shows a question without waiting for its answer, so that what runs
    // meanwhile (an installation streaming to the gateway) goes on: returns
    // at once with an id, and `answered` is called later, from the event
    // loop, with the button pressed. The default shows it as message() does
    // and answers before it returns.
    virtual int ask(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                    std::function<void(Answer)> answered);
    // Takes down a question ask() showed that has not been answered;
    // `answered` is then never called. The default has nothing to take down.
    virtual void dismiss(int id) { (void)id; }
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

// A dialog returns text, and a file's name is bytes: a name that is not
// valid UTF-8 comes out of the dialog with U+FFFD in place of its bytes and
// would name another file, or none. A chosen name that does not survive the
// round trip back to its bytes comes back as LostName(the name as shown): a
// NUL first, which no path holds. The program refuses it (IsLostName) with
// its read or save failure message and never opens or creates another file.
std::string LostName(const std::string& shown);
bool IsLostName(const std::string& path);
// The name as the dialog showed it (the text after the NUL).
std::string ShownName(const std::string& path);
// true when the desktop took the address.
bool OpenUrl(const std::string& url);
// A question that does not suspend the caller (see UiSeam::ask); 0 when it
// was answered at once (no seam installed: as Message would answer).
int Ask(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
        std::function<void(Answer)> answered);
void Dismiss(int id);

}  // namespace zorvex::Seam
