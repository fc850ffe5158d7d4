/*
 * Stands in for the program's windows during a command, writing messages, prompts and block
 * progress to standard error and giving fixed answers where a dialog would wait. ConsoleSeam sends
 * each message through Say or SayError, which both pass the text through Lines. ConsoleScreen
 * forwards the transfer's callbacks to the model's functions with the variant it was built with,
 * and remembers which setup calls have come.
 */
#include "cli/Console.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "config/SubsText.h"
#include "link/RMComSubs.h"

namespace zorvex::Cli {

// A CR LF pair counts as one line end and a lone LF passes through, so "a\r\nb\rc" becomes
// "a\nb\nc".
std::string Lines(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void Say(const std::string& text) { std::cerr << "zorvex-cli: " << Lines(text) << std::endl; }

void SayError(const std::string& text) { std::cerr << "zorvex-cli: error: " << Lines(text) << std::endl; }

Seam::Answer ConsoleSeam::message(const std::string& text, const std::string& title, Seam::Icon,
                                  Seam::Buttons buttons) {
    ++shown_;
    // A count rather than a flag, so that CheckScopes can nest: the error form lasts until the
    // last of them is gone.
    if (checking_ > 0 && title == Seam::kErrorTitle)
        SayError(text);
    else
        Say(text);
    // Nobody answers: a question is taken as its cautious answer.
    switch (buttons) {
        case Seam::Buttons::Ok:
            return Seam::Answer::Ok;
        case Seam::Buttons::OkCancel:
            return Seam::Answer::Cancel;
        case Seam::Buttons::YesNo:
        case Seam::Buttons::YesNoCancel:
            return Seam::Answer::No;
    }
    return Seam::Answer::Cancel;
}

std::optional<std::string> ConsoleSeam::openFileDialog(const Seam::FileDialogRequest&) { return std::nullopt; }

std::optional<std::string> ConsoleSeam::saveFileDialog(const Seam::FileDialogRequest&) {
    // With no path set the answer is the same as a cancelled dialog.
    if (savePath_.empty()) return std::nullopt;
    return savePath_;
}

bool ConsoleSeam::openUrl(const std::string&) { return false; }

void ConfigurePrompt(bool assumeReady) {
    Say(Subs::ConfigurePromptText());
    if (assumeReady) return;
    Say("Press Enter when the gateway is ready.");
    std::string line;
    std::getline(std::cin, line);
}

ConsoleScreen::ConsoleScreen(const ModelEntry& model, std::string variant)
    : model_(model), variant_(std::move(variant)) {
    // A model without facts gets the 3 s interval.
    const ModelFacts* facts = FindModelFacts(model.modelName);
    // The wizards' designed intervals: 15 s for the image models, 3 s else.
    const bool image = facts && facts->family == TransferFamily::Image;
    timer_ = RMComSubs::MakeTimeOutTimer(&owner_, image ? 15000 : 3000);
}

void ConsoleScreen::Parameter_Setup_TK() {
    imageShown_ = true;
    model_.writeShown(variant_);
}

void ConsoleScreen::Parameter_Setup_RM() {
    blocksShown_ = true;
    model_.writeShown(variant_);
}

void ConsoleScreen::RemoveData(std::string& reply) {
    const int block = AppState().BlockNumber;
    if (model_.removeData) model_.removeData(block, reply);
    const auto& list = AppState().BlockList;
    const int count = list.empty() ? 0 : list[0];
    ++blocks_;
    if (!::isatty(STDERR_FILENO)) {
        Say("block " + std::to_string(block) + " (" + std::to_string(blocks_) + " of " + std::to_string(count) + ")");
        return;
    }
    // A bar on a terminal, redrawn in place.
    constexpr int kWidth = 30;
    // 3 blocks of 12 give 3 * 30 / 12 = 7 marks and 23 dots; a count of 0 fills the bar instead of
    // dividing by it. Past the count, done exceeds kWidth, and the min below keeps the number of
    // dots from going negative and turning into a huge size_t.
    const int done = count > 0 ? blocks_ * kWidth / count : kWidth;
    // The line ends only once the count is reached, so that later messages start on a line of
    // their own.
    std::cerr << "\rzorvex-cli: blocks [" << std::string(static_cast<size_t>(done), '#')
              << std::string(static_cast<size_t>(kWidth - std::min(done, kWidth)), '.') << "] " << blocks_ << "/"
              << count << (blocks_ >= count ? "\n" : "") << std::flush;
}

bool ConsoleScreen::SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) {
    return model_.saveFile(modelName, typeText, file);
}

bool ConsoleScreen::OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) {
    return model_.openFile(modelName, typeText, file);
}

}  // namespace zorvex::Cli
