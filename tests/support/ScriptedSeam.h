#pragma once
// The test side of the message-box / file-dialog / web-link seam: answers
// from a script and records everything that was shown.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/state/UiSeam.h"

namespace zorvex::testing {

struct ShownMessage {
    std::string text;
    std::string title;
    Seam::Icon icon;
    Seam::Buttons buttons;
};

struct ShownDialog {
    bool save;  // false: open dialog
    Seam::FileDialogRequest request;
};

class ScriptedSeam : public Seam::UiSeam {
public:
    ScriptedSeam() { Seam::Install(this); }
    ~ScriptedSeam() override {
        if (Seam::Installed() == this) Seam::Install(nullptr);
    }

    // Answers for the next message boxes, in order; when none is queued a
    // box is answered Ok (or Yes for Yes/No boxes).
    std::deque<Seam::Answer> answers;
    // Paths for the next file dialogs, in order; nullopt = cancel. When
    // none is queued the dialog is cancelled.
    std::deque<std::optional<std::string>> paths;

    std::vector<ShownMessage> messages;
    std::vector<ShownDialog> dialogs;
    std::vector<std::string> urls;

    // Called while a box is "shown", before it is answered (a test can look
    // at the screens behind it).
    std::function<void(const ShownMessage&)> onMessage;

    Seam::Answer message(const std::string& text, const std::string& title, Seam::Icon icon,
                         Seam::Buttons buttons) override {
        messages.push_back({text, title, icon, buttons});
        if (onMessage) onMessage(messages.back());
        if (!answers.empty()) {
            auto a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == Seam::Buttons::YesNo || buttons == Seam::Buttons::YesNoCancel ? Seam::Answer::Yes
                                                                                        : Seam::Answer::Ok;
    }
    std::optional<std::string> openFileDialog(const Seam::FileDialogRequest& r) override {
        dialogs.push_back({false, r});
        return next();
    }
    std::optional<std::string> saveFileDialog(const Seam::FileDialogRequest& r) override {
        dialogs.push_back({true, r});
        return next();
    }
    bool openUrl(const std::string& url) override {
        urls.push_back(url);
        return true;
    }

    // A question that does not suspend its caller: recorded in `messages`
    // (and shown to onMessage) and left pending until the test answers it
    // with AnswerQuestion, or the program takes it down (dismissed).
    struct PendingQuestion {
        int id;
        std::function<void(Seam::Answer)> answered;
    };
    std::vector<PendingQuestion> pending;
    std::vector<int> dismissed;

    int ask(const std::string& text, const std::string& title, Seam::Icon icon, Seam::Buttons buttons,
            std::function<void(Seam::Answer)> answered) override {
        messages.push_back({text, title, icon, buttons});
        if (onMessage) onMessage(messages.back());
        pending.push_back({++lastQuestion_, std::move(answered)});
        return lastQuestion_;
    }
    void dismiss(int id) override {
        for (auto q = pending.begin(); q != pending.end(); ++q)
            if (q->id == id) {
                pending.erase(q);
                dismissed.push_back(id);
                return;
            }
    }
    // Answers the oldest pending question; false when none is up.
    bool AnswerQuestion(Seam::Answer answer) {
        if (pending.empty()) return false;
        PendingQuestion q = std::move(pending.front());
        pending.erase(pending.begin());
        if (q.answered) q.answered(answer);
        return true;
    }

private:
    int lastQuestion_ = 0;
    std::optional<std::string> next() {
        if (paths.empty()) return std::nullopt;
        auto p = paths.front();
        paths.pop_front();
        return p;
    }
};

}  // namespace zorvex::testing
