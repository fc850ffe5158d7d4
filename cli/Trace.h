#pragma once
// zorvex-cli's --trace: while a command runs, every unit on the line goes
// to a pcapng capture (--trace FILE) or, decoded as text, to standard error
// (--trace -). Nothing is written without the option.
#include <memory>
#include <string>

namespace zorvex::Cli {

class Trace {
public:
    // Attaches the line's observer; nullptr (and `problem`) when FILE cannot
    // be written.
    static std::unique_ptr<Trace> Start(const std::string& where, std::string& problem);
    // Gives the last unit, detaches and closes the capture.
    ~Trace();

    struct Impl;

private:
    explicit Trace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace zorvex::Cli
