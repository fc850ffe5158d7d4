#pragma once
// The gateway's end of the configuration line: a pseudo-terminal whose
// slave side is published as a symlink, and the queue of bytes the gateway
// sends on it.
//
// The simulator keeps its own descriptor of the slave open for its whole
// life, so the master never reports EIO or a hang-up when the program closes
// the port between exchanges. The master is non-blocking; every wait goes
// through poll().
#include <deque>
#include <string>

#include "Wire.h"

namespace gwsim {

class Pty {
public:
    // Opens the pair, sets the slave raw (no echo). false with a message on
    // stderr when it fails.
    bool Open();
    // Publishes the slave as `path`: a symlink made under a temporary name and
    // renamed into place. false when that fails.
    bool Publish(const std::string& path);
    // Removes the published link and closes both sides.
    void Close();
    int master() const { return master_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string link_;
};

// Frames the gateway sends, in order. A frame may wait (reply delay) before
// its first byte; with pacing every byte takes 10 bits at the link speed.
// A frame's log line is written when its first byte goes out.
class Output {
public:
    Output(int fd, FrameLog& log, double secondsPerByte) : fd_(fd), log_(log), byteTime_(secondsPerByte) {}
    void Send(const std::string& bytes, double delaySeconds = 0);
    // Writes what is due. Returns the time of the next byte to write, a
    // negative value when nothing waits.
    double Pump(double now);
    // True when bytes wait and the descriptor should be polled for POLLOUT.
    bool WantsWritable() const { return blocked_; }
    bool Idle() const { return queue_.empty(); }

private:
    struct Frame {
        std::string bytes;
        std::size_t sent = 0;
        double notBefore = 0;
        bool logged = false;
    };
    int fd_;
    FrameLog& log_;
    double byteTime_;
    std::deque<Frame> queue_;
    double nextByte_ = 0;
    bool blocked_ = false;
};

// Bytes the program sends, held until they could have crossed the line:
// with pacing each byte takes 10 bits at the link speed after the one before
// it (or after it was read, when the line was idle), so a frame is complete,
// and answered, only once its last byte has arrived. Without pacing every
// byte is due at once.
class Input {
public:
    explicit Input(double secondsPerByte) : byteTime_(secondsPerByte) {}
    void Arrived(const std::string& bytes, double now);
    // The bytes due at `now`, in order, taken out of the queue.
    std::string Due(double now);
    // When the next byte is due; negative when nothing waits.
    double NextDue() const;

private:
    double byteTime_;
    std::deque<std::pair<double, char>> queue_;
    double lastCrossed_ = 0;
};

}  // namespace gwsim
