#pragma once
// Small file helpers the tests share.
#include <string>

namespace zorvex::testing {

// Every byte of the file at `path`; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// A temporary folder whose config/ is $XDG_CONFIG_HOME while it lives (the
// folders the file dialogs remember are kept there); removed with it.
class TempConfigHome {
public:
    TempConfigHome();
    ~TempConfigHome();
    TempConfigHome(const TempConfigHome&) = delete;
    TempConfigHome& operator=(const TempConfigHome&) = delete;
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

}  // namespace zorvex::testing
