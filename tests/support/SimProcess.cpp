/*
 * Runs the simulator as a child process whose link, log and state files lie in a folder made by
 * the constructor. Start() forks and polls for the link; pid_ then holds the child until it is
 * reaped, when it goes back to -1 so that no later call waits for or signals it again. State and
 * log are read afresh from disk on each call, also after the child has ended.
 */
#include "tests/support/SimProcess.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/Files.h"

namespace zorvex::testing {

namespace {
// mkdtemp replaces the X's in place, hence the writable array. On failure plain /tmp is used,
// which the prefix test in the destructor keeps from being deleted.
std::string MakeTempDir() {
    char tmpl[] = "/tmp/zorvex-sim-XXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? std::string(d) : std::string("/tmp");
}
}  // namespace

SimProcess::SimProcess(std::vector<std::string> args, int comNumber, std::string state)
    : args_(std::move(args)), com_(comNumber), dir_(MakeTempDir()) {
    if (!state.empty()) {
        std::ofstream out(statePath(), std::ios::binary);
        out << state;
    }
}

SimProcess::~SimProcess() {
    Stop();
    const std::string cmd = "rm -rf '" + dir_ + "'";
    if (dir_.rfind("/tmp/zorvex-sim-", 0) == 0) (void)std::system(cmd.c_str());
}

std::string SimProcess::linkPath() const { return dir_ + "/COM" + std::to_string(com_); }
std::string SimProcess::logPath() const { return dir_ + "/sim.log"; }
std::string SimProcess::statePath() const { return dir_ + "/sim.state"; }

bool SimProcess::Start() {
    std::vector<std::string> argv = {ZORVEX_GWSIM};
    argv.insert(argv.end(), args_.begin(), args_.end());
    argv.insert(argv.end(), {"--link", linkPath(), "--log", logPath(), "--state", statePath()});
    pid_ = fork();
    if (pid_ == 0) {
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        // execv returns only on failure; _exit then ends the child without running the test
        // program's exit handlers.
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    if (pid_ < 0) return false;
    setenv("ZORVEX_PORT_DIR", dir_.c_str(), 1);
    // 500 rounds of 10 ms make about 5 s. lstat sees the link itself, even if its target is
    // missing. After a time-out pid_ is kept, so Stop() can still end the child.
    for (int i = 0; i < 500; ++i) {
        struct stat st;
        if (lstat(linkPath().c_str(), &st) == 0) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

int SimProcess::WaitExit(int ms) {
    if (pid_ <= 0) return -1;
    for (int waited = 0; waited <= ms; waited += 5) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            // Death by a signal is reported as 128 plus its number: SIGTERM, 15, gives 143.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

int SimProcess::Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int rc = WaitExit(5000);
    // -1 with pid_ still set means the wait ran out. SIGKILL cannot be ignored, so the blocking
    // wait ends; the caller still gets -1.
    if (rc == -1 && pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    return rc;
}

std::string SimProcess::ReadState() const { return ReadFileBytes(statePath()); }

std::vector<std::string> SimProcess::LogLines() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadFileBytes(logPath()));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool SimProcess::WaitForState(const std::string& needle, int ms) const {
    for (int waited = 0; waited <= ms; waited += 10) {
        if (ReadState().find(needle) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Unsigned, because a negative char would index before the digits. 0xa5 gives "a", then "5".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string Bytes(const std::string& hex) {
    std::string out;
    int nibble = -1;
    for (char c : hex) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            continue;
        // The first digit waits in nibble for its partner, across skipped characters; a last digit
        // without one is dropped, so "A5 C" gives the single byte 0xa5.
        if (nibble < 0)
            nibble = v;
        else {
            out.push_back(static_cast<char>(nibble * 16 + v));
            nibble = -1;
        }
    }
    return out;
}

}  // namespace zorvex::testing
