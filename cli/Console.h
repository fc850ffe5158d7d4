#pragma once
// The command line's side of the seams: messages go to standard error
// (nothing waits on them) in one form, "zorvex-cli: " and the text the
// program shows, exactly as written; a message box's title is not printed,
// except that a refusal of the wizard's checks reads "zorvex-cli: error: ".
// The save dialog answers with the path of -o, the
// gateway's Configure prompt waits for Enter unless --yes, and the screen
// the transfer sequences call is a plain object with its TimeOutTmr.
#include <QTimer>
#include <string>

#include "app/state/ScreenInterfaces.h"
#include "app/state/UiSeam.h"
#include "cli/CliModels.h"

namespace zorvex::Cli {

class ConsoleSeam : public Seam::UiSeam {
public:
    Seam::Answer message(const std::string& text, const std::string& title, Seam::Icon icon,
                         Seam::Buttons buttons) override;
    // No file is chosen by a dialog: the command line names it.
    std::optional<std::string> openFileDialog(const Seam::FileDialogRequest& request) override;
    // Answers with the path set by AnswerSaveWith.
    std::optional<std::string> saveFileDialog(const Seam::FileDialogRequest& request) override;
    bool openUrl(const std::string& url) override;

    void AnswerSaveWith(const std::string& path) { savePath_ = path; }
    // How many messages have been shown.
    int Shown() const { return shown_; }

    // While a check scope lives, an error message ("Error!") is a failed
    // check of the wizard's pages or Finish and reads "zorvex-cli: error: ".
    class CheckScope {
    public:
        explicit CheckScope(ConsoleSeam& seam) : seam_(seam) { ++seam_.checking_; }
        ~CheckScope() { --seam_.checking_; }
        CheckScope(const CheckScope&) = delete;
        CheckScope& operator=(const CheckScope&) = delete;

    private:
        ConsoleSeam& seam_;
    };

private:
    std::string savePath_;
    int shown_ = 0;
    int checking_ = 0;
};

// Text for a terminal: CR LF and lone CRs as line ends.
std::string Lines(const std::string& text);

// The one message form on standard error: "zorvex-cli: " + the text (line
// ends as Lines gives them), and "zorvex-cli: error: " + the text for a
// failed check.
void Say(const std::string& text);
void SayError(const std::string& text);

// The Configure prompt of AppState's model on standard error, then a wait
// for Enter on standard input (none when `assumeReady`, or at the end of
// the input).
void ConfigurePrompt(bool assumeReady);

// The screen of a transfer: a precise TimeOutTmr, each setup call writing
// back what the wizard's pages would show, the blocks of an upload taken
// into the model's record, and the progress of the blocks on standard error
// (a bar on a terminal, a line per block otherwise).
class ConsoleScreen : public FileScreen {
public:
    ConsoleScreen(const ModelEntry& model, std::string variant);
    QTimer* TimeOutTmr() override { return timer_; }
    void Parameter_Setup_TK() override;
    void Parameter_Setup_RM() override;
    void RemoveData(std::string& reply) override;
    bool SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) override;
    bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) override;

    // Whether Parameter_Setup_RM / Parameter_Setup_TK have been called.
    bool BlocksShown() const { return blocksShown_; }
    bool ImageShown() const { return imageShown_; }

private:
    const ModelEntry& model_;
    std::string variant_;
    QObject owner_;
    QTimer* timer_;
    bool blocksShown_ = false;
    bool imageShown_ = false;
    int blocks_ = 0;
};

}  // namespace zorvex::Cli
