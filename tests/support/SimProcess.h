#pragma once
// Starts zorvex-gwsim for a test: a temporary folder serves as
// ZORVEX_PORT_DIR, the simulator's link is COMn inside it, its log and
// state files lie beside it. The destructor stops it (SIGTERM).
#include <string>
#include <vector>

namespace zorvex::testing {

class SimProcess {
public:
    // `args`: the simulator's own options (--model ... and faults);
    // --link, --log and --state are added. `state` (if not empty) is
    // written to the state file before the start.
    explicit SimProcess(std::vector<std::string> args, int comNumber = 27, std::string state = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Starts it and waits (up to 5 s) for the link to appear; sets
    // ZORVEX_PORT_DIR to the folder. false when it did not come up.
    bool Start();
    // SIGTERM and wait; returns the exit status (-1 when not running).
    int Stop();
    // Waits up to `ms` for the process to end by itself; its exit status or -1.
    int WaitExit(int ms);
    bool Running() const { return pid_ > 0; }

    int comNumber() const { return com_; }
    const std::string& dir() const { return dir_; }
    std::string linkPath() const;
    std::string logPath() const;
    std::string statePath() const;
    // The state file's contents, the log's lines.
    std::string ReadState() const;
    std::vector<std::string> LogLines() const;
    // Waits until the state file contains `needle` (up to `ms`).
    bool WaitForState(const std::string& needle, int ms) const;

private:
    std::vector<std::string> args_;
    int com_;
    std::string dir_;
    int pid_ = -1;
};

// Lower-case hex of bytes, no separators ("a5ce06").
std::string Hex(const std::string& bytes);
// Bytes from hex text; spaces ignored ("A5 CE 06").
std::string Bytes(const std::string& hex);

}  // namespace zorvex::testing
