#pragma once
// NetworkTransport: a serial device server (ser2net, or any server of the
// Telnet COM-PORT-OPTION) reached over TCP, as a COM port entry.
//
// * Connecting. Non-blocking connect(2) to each address of HOST in turn,
//   at most 3 s in all, connect and handshake together ("Connection timed
//   out" after that). TCP_NODELAY, so that a frame leaves at once, and a
//   small send buffer (SO_SNDBUF): what the kernel holds unsent towards the
//   server stays a few KiB, so that a gateway's XOFF, which the server's
//   tty acts on, is not overrun by a deep queue behind it.
// * RFC 2217 (rfc2217://). The client offers WILL COM-PORT-OPTION, BINARY
//   both ways and SUPPRESS-GO-AHEAD both ways, refuses every other option
//   once, and escapes 0xFF in the data. Settings go out as SET-BAUDRATE,
//   SET-DATASIZE, SET-PARITY, SET-STOPSIZE and SET-CONTROL (1 no flow
//   control, 2 XON/XOFF); a purge as PURGE-DATA 3 (both). The server's
//   answers are read and dropped: nothing waits for them, except the answer
//   to the baud-rate query sent at connect, which proves the port ours.
//   Modem-control commands (DTR, RTS) are never sent: a server on a
//   pseudo-terminal does not answer them.
// * Raw TCP (tcp://). Bytes as they are; the server's own line settings
//   apply, settings and purge change nothing at the server (a purge still
//   drops what has arrived here).
// * A port already in use. ser2net accepts a second opener and then sends
//   "Port already in use" (or "Port's device already in use") and closes.
//   The connection's first bytes are watched for that: over RFC 2217 until
//   the server's first COM-PORT answer, over raw TCP for twice as long as
//   the connect took, at least 2 ms; a refusal that comes later still ends
//   the line with EBUSY in place of its text. It is EBUSY. A chained exchange that
//   closes and at once reopens meets its own previous connection still
//   closing at the server, so an open that meets EBUSY tries again for up
//   to 500 ms before it gives up.
// * Pacing. What is written leaves no faster than the line's speed (the
//   last settings applied, 10 bits a byte), with a head start of
//   kPaceBudget bytes: the server's socket and tty would otherwise take in
//   tens of KiB at once (its receive buffer, which the client's small send
//   buffer does not bound), far ahead of the line, and a gateway's XOFF
//   would hold all of that back while the sender believes it sent. A frame
//   up to the budget goes out at once; a stream keeps the line full.
// * Hang-up. The server closing the connection (or resetting it) is a
//   hang-up: what arrived before it is read first, then reads fail with
//   ECONNRESET (or the socket's own error).
// * Kept for the next open. A close leaves the connection up for a moment
//   (modCOMM: kKeepMs) and the next open of the same URL takes it over, its
//   purge and settings sent as on a new one: ser2net lets its tty go some
//   10 ms after a connection ends (its drain, polled), which every close and
//   reopen (a port proof before an exchange, the RM350's chained halves)
//   would otherwise wait for.
// * Closing. What is written leaves first (at most 1 s), then the client
//   ends its side and waits (at most 100 ms) for the server to end its
//   own, which it does once it has let the port go, so that the next open
//   finds the port free; what arrives meanwhile is dropped, and no reset
//   takes the last bytes from the server.
#include <chrono>
#include <string>

#include "link/PortNames.h"
#include "link/Transport.h"

namespace zorvex::modCOMM {

class NetworkTransport final : public Transport {
public:
    explicit NetworkTransport(PortNames::NetworkAddress address) : address_(std::move(address)) {}
    ~NetworkTransport() override;

    std::string StepName(Step step) const override;
    int Open() override;
    int Purge() override;
    int GetSettings(LineSettings& settings) override;
    int ApplySettings(const LineSettings& settings) override;
    int Waiting(int& count) override;
    ssize_t Read(char* buffer, size_t size) override;
    ssize_t Write(const char* data, size_t size) override;
    bool ShowsHangUp() override;
    int Descriptor() const override { return fd_; }
    short WriteWaitEvents() const override;
    bool HoldsInput() const override { return !input_.empty() || ended_; }
    int OutputQueued() override;
    int Drain(int maxMs) override;
    bool Reusable() override;
    int Close() override;

    // The time-out of connect and handshake together.
    static constexpr int kConnectMs = 3000;
    // How long an open that meets a busy port tries again.
    static constexpr int kBusyRetryMs = 500;
    // How far written bytes may run ahead of the line.
    static constexpr double kPaceBudget = 1024;

private:
    using Clock = std::chrono::steady_clock;
    int Connect(Clock::time_point deadline, Clock::duration& took);
    int Handshake(Clock::time_point deadline, Clock::duration connectTook);
    void Pump();  // reads the socket into input_
    void Decode(const char* data, size_t size);
    void Negotiate(unsigned char command, unsigned char option);
    void SubNegotiation();
    void SendCommand(unsigned char command, const std::string& value);
    int Flush();  // pending_ into the socket; 0 or errno
    void CloseSocket();

    PortNames::NetworkAddress address_;
    int fd_ = -1;
    std::string input_;    // data bytes, Telnet taken out
    std::string pending_;  // encoded bytes the socket has not taken yet
    bool ended_ = false;   // the server closed or reset the connection
    int error_ = 0;        // the socket's error, if it gave one
    LineSettings settings_;
    bool comPortAnswered_ = false;
    bool taken_ = false;           // a Read has taken data
    double credit_ = kPaceBudget;  // bytes that may be written now
    Clock::time_point credited_ = Clock::now();
    // Telnet decoding.
    enum class State { Data, Iac, Option, Sub, SubIac } state_ = State::Data;
    unsigned char command_ = 0;
    std::string sub_;
    bool saidWill_[256] = {};
    bool saidDo_[256] = {};
    bool saidWont_[256] = {};
    bool saidDont_[256] = {};
};

}  // namespace zorvex::modCOMM
