#pragma once
// Starts Debian's ser2net for a test, serving one device (a simulator's
// link) on 127.0.0.1 twice: over RFC 2217 and as a raw TCP stream, each on a
// free port found at start (a port taken meanwhile by another test: it
// tries again with others). Connections get `chardelay: false`. The
// destructor stops it (SIGTERM); Kill() ends it at once (SIGKILL), as a
// server that dies.
#include <string>

namespace zorvex::testing {

class Ser2NetProcess {
public:
    // `device`: the path served; `lineSettings`: ser2net's, e.g. "19200n81".
    // `rawOptions`: further serialdev options of the raw TCP connection (its
    // settings are the server's own), e.g. ",xonxoff".
    Ser2NetProcess(std::string device, std::string lineSettings, std::string rawOptions = {});
    ~Ser2NetProcess();
    Ser2NetProcess(const Ser2NetProcess&) = delete;
    Ser2NetProcess& operator=(const Ser2NetProcess&) = delete;

    // Starts it and waits (up to 5 s) until both ports listen.
    bool Start();
    void Kill();
    bool Running() const { return pid_ > 0; }

    std::string Rfc2217Url() const { return "rfc2217://127.0.0.1:" + std::to_string(rfc2217Port_); }
    std::string TcpUrl() const { return "tcp://127.0.0.1:" + std::to_string(tcpPort_); }
    int rfc2217Port() const { return rfc2217Port_; }

private:
    bool StartOnce();
    std::string device_, lineSettings_, rawOptions_, dir_;
    int rfc2217Port_ = 0, tcpPort_ = 0;
    int pid_ = -1;
};

// A TCP port on 127.0.0.1 that nothing listens on right now.
int FreeLoopbackPort();

// Whether something listens on 127.0.0.1:port (from /proc/net/tcp, without
// connecting).
bool Listening(int port);

// Writes `text` as the regular file `dir`/`name` (a COMn that names a URL).
void WriteFile(const std::string& dir, const std::string& name, const std::string& text);

}  // namespace zorvex::testing
