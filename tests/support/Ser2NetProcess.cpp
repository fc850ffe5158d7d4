/*
 * Runs a ser2net child process that serves one device on two loopback ports. Start picks the
 * ports, writes the configuration into a temporary folder, forks, and polls the kernel's socket
 * table until both ports listen. An attempt that fails is killed and repeated with new ports. The
 * process id records ownership: above zero there is a child to stop and wait for, which either
 * Kill or the destructor does.
 */
#include "tests/support/Ser2NetProcess.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace zorvex::testing {

// Binding to port 0 makes the kernel choose a free port, which getsockname then reads back. The
// socket is closed before returning, so the port is free but not reserved. A failed bind gives 0.
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t length = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

bool Listening(int port) {
    std::ifstream in("/proc/net/tcp");
    std::string line;
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string slot, local, remote, state;
        words >> slot >> local >> remote >> state;
        // State 0A is LISTEN. Without this test an established connection on the same local port
        // would count too.
        if (local == wanted && state == "0A") return true;
    }
    return false;
}

void WriteFile(const std::string& dir, const std::string& name, const std::string& text) {
    std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
    out << text;
}

Ser2NetProcess::Ser2NetProcess(std::string device, std::string lineSettings, std::string rawOptions)
    : device_(std::move(device)), lineSettings_(std::move(lineSettings)), rawOptions_(std::move(rawOptions)) {
    char tmpl[] = "/tmp/zorvex-ser2net-XXXXXX";
    if (const char* d = mkdtemp(tmpl)) dir_ = d;
}

Ser2NetProcess::~Ser2NetProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
}

bool Ser2NetProcess::Start() {
    // Another process can take a port between its choice and ser2net's bind, so each attempt
    // chooses afresh.
    for (int attempt = 0; attempt < 5; ++attempt)
        if (StartOnce()) return true;
    return false;
}

bool Ser2NetProcess::StartOnce() {
    rfc2217Port_ = FreeLoopbackPort();
    tcpPort_ = FreeLoopbackPort();
    // The first probe is closed before the second is made, so the kernel may hand out the same
    // port twice.
    if (rfc2217Port_ == tcpPort_) return false;
    const std::string config = dir_ + "/ser2net.yaml";
    {
        // The inner scope closes the stream, which puts the whole text on disk before the child
        // reads it.
        std::ofstream out(config, std::ios::trunc);
        const std::string connector = "serialdev," + device_ + "," + lineSettings_ + ",local";
        out << "connection: &rfc2217\n"
            << "  accepter: telnet(rfc2217),tcp,127.0.0.1," << rfc2217Port_ << "\n"
            << "  connector: " << connector << "\n"
            << "  options:\n    chardelay: false\n"
            << "connection: &raw\n"
            << "  accepter: tcp,127.0.0.1," << tcpPort_ << "\n"
            << "  connector: " << connector << rawOptions_ << "\n"
            << "  options:\n    chardelay: false\n";
    }
    const std::string log = dir_ + "/ser2net.log";
    pid_ = fork();
    if (pid_ == 0) {
        // Both streams append to one log, so neither overwrites the other and later attempts add
        // to it.
        std::freopen(log.c_str(), "a", stdout);
        std::freopen(log.c_str(), "a", stderr);
        const std::string pidFile = dir_ + "/pid";
        // exec returns only when it fails, so reaching the next line means that no ser2net could
        // be run from PATH.
        execlp("ser2net", "ser2net", "-n", "-u", "-c", config.c_str(), "-P", pidFile.c_str(), nullptr);
        // A user's PATH seldom holds /usr/sbin, where Debian puts it.
        execl("/usr/sbin/ser2net", "ser2net", "-n", "-u", "-c", config.c_str(), "-P", pidFile.c_str(), nullptr);
        // _exit leaves without running the exit handlers and flushing the buffers that the child
        // copied from the test process.
        _exit(127);
    }
    // 500 rounds of 10 ms give the 5 seconds.
    for (int i = 0; i < 500; ++i) {
        if (Listening(rfc2217Port_) && Listening(tcpPort_)) return true;
        int status = 0;
        // WNOHANG makes this a poll: it returns the child's id once the child has ended, and
        // waiting longer would be pointless.
        if (waitpid(pid_, &status, WNOHANG) == pid_) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Kill();
    return false;
}

void Ser2NetProcess::Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Marks that there is no child, so Running turns false and neither a second Kill nor the
    // destructor signals an id that the system may have given to another process.
    pid_ = -1;
}

}  // namespace zorvex::testing
