#include "Options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gwsim {

namespace {

const char* const kUsage =
    "usage: zorvex-gwsim --model TK210|TK230|TKCARD|RM350|RM-HUB\n"
    "                    [--variant \"AB Ethernet, ASCII, DF1\"|\"AB Ethernet, Modbus\"]\n"
    "                    --link PATH [--log FILE] [--state FILE] [--firmware-out FILE]\n"
    "  faults: --silent --nak --bad-checksum-block N --reply-delay MS --line-rate [--tx-queue N]\n"
    "          --hangup-after N --xmodem-nak-blocks N --xmodem-cancel-after N --xmodem-crc\n"
    "          --drain-rate BYTES_PER_S --cut-reply N --wrong-start\n"
    "          --ignore-writes --no-erase-ack --xoff-after N --final-nak\n";

bool Fail(const std::string& message) {
    std::fprintf(stderr, "zorvex-gwsim: %s\n%s", message.c_str(), kUsage);
    return false;
}

bool ReadNumber(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= 0;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options) {
    bool haveModel = false, haveVariant = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        auto number = [&](long& out) {
            const char* text = nullptr;
            return value(text) && ReadNumber(text, out);
        };
        const char* text = nullptr;
        long n = 0;
        if (arg == "--model") {
            if (!value(text)) return Fail("--model needs a model name");
            options.modelName = text;
            if (options.modelName == "TK210")
                options.model = Model::TK210;
            else if (options.modelName == "TK230")
                options.model = Model::TK230;
            else if (options.modelName == "TKCARD")
                options.model = Model::TKCARD;
            else if (options.modelName == "RM350")
                options.model = Model::RM350;
            else if (options.modelName == "RM-HUB")
                options.model = Model::RMHUB;
            else
                return Fail("unknown model \"" + options.modelName + "\"");
            haveModel = true;
        } else if (arg == "--variant") {
            if (!value(text)) return Fail("--variant needs a variant text");
            options.variant = text;
            if (options.variant != "AB Ethernet, ASCII, DF1" && options.variant != "AB Ethernet, Modbus")
                return Fail("unknown variant \"" + options.variant + "\"");
            haveVariant = true;
        } else if (arg == "--link") {
            if (!value(text)) return Fail("--link needs a path");
            options.linkPath = text;
        } else if (arg == "--log") {
            if (!value(text)) return Fail("--log needs a file");
            options.logPath = text;
        } else if (arg == "--state") {
            if (!value(text)) return Fail("--state needs a file");
            options.statePath = text;
        } else if (arg == "--firmware-out") {
            if (!value(text)) return Fail("--firmware-out needs a file");
            options.firmwareOut = text;
        } else if (arg == "--silent") {
            options.silent = true;
        } else if (arg == "--nak") {
            options.nak = true;
        } else if (arg == "--line-rate") {
            options.lineRate = true;
        } else if (arg == "--xmodem-crc") {
            options.xmodemCrc = true;
        } else if (arg == "--ignore-writes") {
            options.ignoreWrites = true;
        } else if (arg == "--wrong-start") {
            options.wrongStart = true;
        } else if (arg == "--cut-reply") {
            if (!number(n)) return Fail("--cut-reply needs a byte count");
            options.cutReply = n;
        } else if (arg == "--bad-checksum-block") {
            if (!number(n) || n > 255) return Fail("--bad-checksum-block needs a block number 0-255");
            options.badChecksumBlock = static_cast<int>(n);
        } else if (arg == "--reply-delay") {
            if (!number(n) || n > 600000) return Fail("--reply-delay needs milliseconds");
            options.replyDelayMs = static_cast<int>(n);
        } else if (arg == "--hangup-after") {
            if (!number(n)) return Fail("--hangup-after needs a byte count");
            options.hangupAfter = n;
        } else if (arg == "--xmodem-nak-blocks") {
            if (!number(n) || n > 1000000) return Fail("--xmodem-nak-blocks needs a block count");
            options.xmodemNakBlocks = static_cast<int>(n);
        } else if (arg == "--xmodem-cancel-after") {
            if (!number(n) || n > 1000000) return Fail("--xmodem-cancel-after needs a block count");
            options.xmodemCancelAfter = static_cast<int>(n);
        } else if (arg == "--no-erase-ack") {
            options.noEraseAck = true;
        } else if (arg == "--final-nak") {
            options.finalNak = true;
        } else if (arg == "--xoff-after") {
            if (!number(n)) return Fail("--xoff-after needs a byte count");
            options.xoffAfter = n;
        } else if (arg == "--tx-queue") {
            if (!number(n) || n < 16 || n > 16 * 1024 * 1024) return Fail("--tx-queue needs a byte count (16 or more)");
            options.txQueue = n;
        } else if (arg == "--drain-rate") {
            if (!number(n) || n == 0) return Fail("--drain-rate needs bytes per second");
            options.drainRate = n;
        } else {
            return Fail("unknown option \"" + arg + "\"");
        }
    }
    if (!haveModel) return Fail("--model is required");
    if (options.linkPath.empty()) return Fail("--link is required");
    if (haveVariant && options.model != Model::RMHUB)
        return Fail("--variant is for the RM-HUB only, not the " + options.modelName);
    if (options.drainRate == 0) options.drainRate = options.LinkSpeed() / 10;
    return true;
}

}  // namespace gwsim
