#pragma once
// Transport: what one COM port entry of the driver (modCOMM) talks through.
// The driver keeps its interface, its port table and its error texts; each
// open entry holds one transport, which does the system steps:
//
//   DeviceTransport   a local serial device (termios), as the gateways'
//                     configuration port on a USB adapter or a built-in port;
//   NetworkTransport  a serial device server reached over TCP, with the
//                     Telnet COM-PORT-OPTION (RFC 2217) or as a raw stream.
//
// Every step returns 0 or an errno value (reads and writes: a count, or -1
// with errno set), never throws, and leaves recording the failure to the
// driver, which names the step with StepName in the source of its error
// text ("CommOpen (CreateFile)", "CommOpen (connect 127.0.0.1:4001)").
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>

namespace zorvex::modCOMM {

constexpr unsigned char kXon = 0x11;
constexpr unsigned char kXoff = 0x13;

// The line settings of a port entry: what the settings text sets, and the
// output XON/XOFF flow control CommSet and CommSetNOXON switch.
struct LineSettings {
    int32_t speed = 0;  // bit/s; 0 when unknown
    char parity = 'N';  // N E O M S
    int dataBits = 8;
    int stopBits = 1;
    bool outputXonXoff = false;
    unsigned char xonChar = kXon;
    unsigned char xoffChar = kXoff;
};

// The system steps a transport does, by the name the driver's error
// source gives them.
enum class Step { Open, Purge, GetState, SetState, Close, Waiting, Read, Write };

class Transport {
public:
    virtual ~Transport() = default;

    // The step's name inside the brackets of the error source.
    virtual std::string StepName(Step step) const = 0;

    // Opens the line. 0, or errno with nothing left open.
    virtual int Open() = 0;
    // Discards what waits in both directions. 0 or errno.
    virtual int Purge() = 0;
    // The settings the line has now (a network line: the last applied, or
    // what the server reported). 0 or errno.
    virtual int GetSettings(LineSettings& settings) = 0;
    // Applies `settings` to the line. 0 or errno.
    virtual int ApplySettings(const LineSettings& settings) = 0;
    // How many bytes can be read now (0 or more). 0 or errno.
    virtual int Waiting(int& count) = 0;
    // Reads at most `size` bytes that have arrived: the count, 0 at the end
    // of the line (a hang-up), -1 with errno (EAGAIN: nothing now).
    virtual ssize_t Read(char* buffer, size_t size) = 0;
    // Writes what the line takes now: the count, -1 with errno (EAGAIN:
    // nothing now; wait for Descriptor() to be writable).
    virtual ssize_t Write(const char* data, size_t size) = 0;
    // Whether the line shows a hang-up or an error right now (no wait);
    // bytes that arrived before it are read first.
    virtual bool ShowsHangUp() = 0;
    // The descriptor to wait on for readable and writable (poll(2), a
    // QSocketNotifier); -1 when closed.
    virtual int Descriptor() const = 0;
    // What a write that took nothing waits for on Descriptor(): POLLOUT, or
    // 0 when it waits for time alone (a network port's pacing).
    virtual short WriteWaitEvents() const;
    // Bytes the transport holds already read, beyond what the descriptor
    // shows: a wait must not sleep while there are any.
    virtual bool HoldsInput() const { return false; }
    // Bytes written but not yet gone out of this machine towards the
    // gateway (the device's output queue, or what the socket has not sent);
    // -1 for a device that cannot say.
    virtual int OutputQueued() = 0;
    // Waits until the output queue is empty, at most `maxMs` (the device:
    // tcdrain). 0 or errno.
    virtual int Drain(int maxMs) = 0;
    // The line's error flags since the last call (see modCOMM.h); 0 for a
    // line that keeps no counters.
    virtual unsigned ErrorFlags() { return 0; }
    // Whether the open line may be kept for the next open of the same
    // target (a network connection that is still up), and taken over then.
    virtual bool Reusable() { return false; }
    // Closes the line; the transport is closed afterwards whatever the
    // result. 0 or errno.
    virtual int Close() = 0;
};

// The transport for what a port name opens: a device path, or a URL
// rfc2217://HOST:PORT or tcp://HOST:PORT (see PortNames.h). Null, with
// `error` set to EINVAL, for a URL that does not parse.
std::unique_ptr<Transport> TransportFor(const std::string& target, int& error);

}  // namespace zorvex::modCOMM
