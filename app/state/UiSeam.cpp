#include "app/state/UiSeam.h"

namespace zorvex::Seam {
namespace {
UiSeam* g_seam = nullptr;
}

void Install(UiSeam* seam) { g_seam = seam; }
UiSeam* Installed() { return g_seam; }

Answer Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) {
    const std::string shownTitle = title.empty() ? std::string(kApplicationName) : title;
    if (!g_seam) return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    return g_seam->message(text, shownTitle, icon, buttons);
}

std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) {
    if (!g_seam) return std::nullopt;
    return g_seam->openFileDialog(request);
}

std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) {
    if (!g_seam) return std::nullopt;
    return g_seam->saveFileDialog(request);
}

int OpenUrl(const std::string& url) {
    if (!g_seam) return -1;
    return g_seam->openUrl(url);
}

}  // namespace zorvex::Seam
