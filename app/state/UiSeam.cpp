/*
 * Passes message boxes, file dialogs and web addresses to the one installed UiSeam. While none is
 * installed it answers by itself: the first button for questions, no path for file dialogs, false
 * for an address. Ask returns an id for Dismiss, where 0 means there is nothing to take down.
 */
#include "app/state/UiSeam.h"

#include <utility>

namespace zorvex::Seam {
namespace {

// Not owned: whoever installs a seam keeps it alive until another or nullptr replaces it.
UiSeam* g_seam = nullptr;

// A user pressing the first button: Yes for the Yes/No boxes, else Ok.
Answer FirstButton(Buttons buttons) {
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}

std::string ShownTitle(const std::string& title) { return title.empty() ? std::string(kApplicationName) : title; }

}  // namespace

int UiSeam::ask(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                std::function<void(Answer)> answered) {
    const Answer answer = message(text, title, icon, buttons);
    // The callback has run before the caller receives the id, so it cannot rely on that id.
    if (answered) answered(answer);
    return 0;
}

void Install(UiSeam* seam) { g_seam = seam; }
UiSeam* Installed() { return g_seam; }

Answer Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) {
    if (!g_seam) return FirstButton(buttons);
    return g_seam->message(text, ShownTitle(title), icon, buttons);
}

std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) {
    if (!g_seam) return std::nullopt;
    return g_seam->openFileDialog(request);
}

std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) {
    if (!g_seam) return std::nullopt;
    return g_seam->saveFileDialog(request);
}

bool OpenUrl(const std::string& url) {
    if (!g_seam) return false;
    return g_seam->openUrl(url);
}

int Ask(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
        std::function<void(Answer)> answered) {
    if (!g_seam) {
        if (answered) answered(FirstButton(buttons));
        return 0;
    }
    return g_seam->ask(text, ShownTitle(title), icon, buttons, std::move(answered));
}

void Dismiss(int id) {
    if (g_seam && id != 0) g_seam->dismiss(id);
}

// Built by count, since "\0" read as a C string would be empty and leave the name unmarked.
std::string LostName(const std::string& shown) { return std::string(1, '\0') + shown; }
bool IsLostName(const std::string& path) { return !path.empty() && path[0] == '\0'; }
std::string ShownName(const std::string& path) { return IsLostName(path) ? path.substr(1) : path; }

}  // namespace zorvex::Seam
