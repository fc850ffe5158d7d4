#pragma once
// DeviceTransport: a local serial device through POSIX termios.
//
// Open: open(2) O_RDWR|O_NOCTTY|O_NONBLOCK and a non-blocking exclusive
// flock(2) (a second opener that also locks gets EBUSY); TIOCEXCL is not
// used (on a pseudo-terminal it outlives the close). Settings: raw mode with
// CLOCAL and CREAD, CRTSCTS, IXANY and IXOFF cleared, VMIN = VTIME = 0;
// output XON/XOFF is IXON with VSTART/VSTOP. Purge: tcflush(TCIOFLUSH).
// Waiting: FIONREAD. Hang-up: poll shows POLLHUP/POLLERR/POLLNVAL, or a
// read of 0 bytes or EIO. Output queue: TIOCOUTQ; drain: tcdrain(3). Error
// flags: the TIOCGICOUNT counters where the device keeps them.
#include <termios.h>

#include "link/Transport.h"

namespace zorvex::modCOMM {

class DeviceTransport final : public Transport {
public:
    explicit DeviceTransport(std::string path) : path_(std::move(path)) {}
    ~DeviceTransport() override;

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
    int OutputQueued() override;
    int Drain(int maxMs) override;
    unsigned ErrorFlags() override;
    int Close() override;

private:
    struct Counters {
        int frame = 0, overrun = 0, parity = 0, brk = 0, bufOverrun = 0;
    };
    std::string path_;
    int fd_ = -1;
    termios read_{};  // what GetSettings read, the base ApplySettings builds on
    Counters counters_;
};

// Whether termios knows the speed (50 .. 4000000 bit/s).
bool IsKnownSpeed(int32_t bitsPerSecond);

}  // namespace zorvex::modCOMM
