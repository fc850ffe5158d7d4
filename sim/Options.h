#pragma once
// The simulator's command line.
#include <string>

namespace gwsim {

enum class Model { TK210, TK230, TKCARD, RM350, RMHUB };

struct Options {
    Model model = Model::TK210;
    std::string modelName;                            // as given: "TK210" ... "RM-HUB"
    std::string variant = "AB Ethernet, ASCII, DF1";  // RM-HUB only
    std::string linkPath;
    std::string logPath;
    std::string statePath;
    std::string firmwareOut;

    // Faults.
    bool silent = false;
    bool nak = false;
    int badChecksumBlock = -1;
    int replyDelayMs = 0;
    bool lineRate = false;
    // With --line-rate: the PC's transmit queue, in bytes (a UART's 4096).
    long txQueue = 4096;
    long hangupAfter = -1;
    int xmodemNakBlocks = 0;
    int xmodemCancelAfter = -1;
    bool xmodemCrc = false;
    // Upload and block replies cut after their first N bytes (-1: whole).
    long cutReply = -1;
    // The upload reply starts 54 53 instead of 54 52.
    bool wrongStart = false;
    // Writes (an image download, a block write) are acknowledged but the
    // configuration is kept as it was: a gateway that takes nothing.
    bool ignoreWrites = false;
    // Bytes per second at which a raw firmware stream leaves the receive
    // buffer; 0 means the link speed (10 bits a byte).
    long drainRate = 0;
    // Firmware install (A5 FB): never acknowledge the erase; hold XOFF for
    // ever after N file bytes (-1: never); answer the end of the file 0x15.
    bool noEraseAck = false;
    long xoffAfter = -1;
    bool finalNak = false;

    // The configuration link speed: 9600 for the TK210, 19200 for the others.
    int LinkSpeed() const { return model == Model::TK210 ? 9600 : 19200; }
    bool WordImage() const { return model != Model::RMHUB; }
    bool Blocks() const { return model == Model::RM350 || model == Model::RMHUB; }
};

// Parses argv. On a mistake writes a message to stderr and returns false
// (the caller exits with status 2).
bool ParseOptions(int argc, char** argv, Options& options);

}  // namespace gwsim
