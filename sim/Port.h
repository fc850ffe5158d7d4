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
#include <functional>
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
    // Whether the program has output XON/XOFF on (the slave's IXON, with
    // XON 0x11 and XOFF 0x13).
    bool OutputXonXoff() const;

private:
    int master_ = -1;
    int slave_ = -1;
    std::string link_;
};

// Frames the gateway sends, in order. A frame may wait (reply delay) before
// its first byte; with pacing every byte takes 10 bits at the link speed and
// reaches the pty only once they have passed. A frame's log line is written
// when its first byte goes out. With pacing,
// a flow-control byte (XON 0x11, XOFF 0x13) that reaches a PC whose output
// XON/XOFF is on is handed to `flow` instead of the pty: the PC's UART acts
// on it (stops or resumes its transmit queue, Input::Hold) and its program
// never reads it.
class Output {
public:
    Output(int fd, FrameLog& log, double secondsPerByte) : fd_(fd), log_(log), byteTime_(secondsPerByte) {}
    void Send(const std::string& bytes, double delaySeconds = 0);
    // Takes a flow-control byte as it reaches the PC; false: it goes to the
    // pty as data.
    void InterceptFlow(std::function<bool(unsigned char, double)> flow) { flow_ = std::move(flow); }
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
    std::function<bool(unsigned char, double)> flow_;
    std::deque<Frame> queue_;
    double lineFree_ = 0;  // with pacing: when the line can start the next byte
    bool blocked_ = false;
};

// The PC's transmit queue and the line from it to the gateway. What the
// program writes is read from the pty at once into this queue; with pacing
// each byte then takes 10 bits at the link speed to cross, one after the
// other, so a frame is complete, and answered, only once its last byte has
// arrived. While the gateway holds the PC with XOFF (Hold) no new byte
// starts crossing (the one under way finishes). Without pacing every byte
// is due at once.
class Input {
public:
    explicit Input(double secondsPerByte) : byteTime_(secondsPerByte) {}
    void Arrived(const std::string& bytes, double now);
    // The bytes that have crossed by `now`, in order, taken out of the queue.
    std::string Due(double now);
    // When the next byte will have crossed; negative when nothing waits or
    // the line is held.
    double NextDue() const;
    // The PC's UART stops (true) or resumes (false) at `now`.
    void Hold(bool held, double now);
    bool Held() const { return held_; }
    // Bytes the program has written that have not crossed yet, and the
    // most there ever were.
    std::size_t Backlog() const { return queue_.size(); }
    std::size_t LargestBacklog() const { return largest_; }

private:
    double StartOf(double arrived) const { return lineFree_ > arrived ? lineFree_ : arrived; }

    double byteTime_;
    std::deque<std::pair<double, char>> queue_;  // arrival time, byte
    double lineFree_ = 0;                        // when the line can start the next byte
    bool held_ = false;
    double heldAt_ = 0;
    std::size_t largest_ = 0;
};

}  // namespace gwsim
