#pragma once
// What the gateway holds: its parameter word image (word-image models and
// the RM350) and its numbered blocks (RM-HUB, and block 3 of the RM350),
// with the starting configuration of each model and the state file.
#include <map>
#include <string>

#include "Options.h"

namespace gwsim {

struct Configuration {
    // The image words' bytes, low byte first; empty for the RM-HUB.
    std::string image;
    // Held blocks by number, data bytes only (not padded).
    std::map<int, std::string> blocks;
    // RM350 device information records set by the state file, by number
    // (1 identity, 2 network, 3 product model, 4 firmware version, 5
    // firmware date), sent as they are; a record not set is the built-in one.
    std::map<int, std::string> info;

    // Words in the image: 224 for the TK210 and TK230, 20 for the TKCARD and
    // RM350, 0 for the RM-HUB.
    static int ImageWords(Model model);
    // The gateway's configuration before any download (see Configuration.cpp).
    static Configuration Starting(const Options& options);

    // State file: "image HEX", "block N HEX" and "info N HEX" lines
    // (lower-case hex, no separators; N of info 1-5, any length). Load overrides the lines it finds and keeps the rest;
    // an image is zero-filled or cut to the model's size; a block line for a
    // block the gateway does not hold is ignored. false when the file cannot
    // be read or holds a malformed line (lines before it are taken).
    bool Load(const std::string& path, Model model);
    // Written to a temporary file beside it and renamed into place, so a
    // reader never sees half a file. false when it cannot be written.
    bool Save(const std::string& path) const;
};

}  // namespace gwsim
