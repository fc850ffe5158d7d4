/*
 * Turns argv into a filled Options by looking each argument up in tables whose rows say which
 * field to write and what to print when the value is missing or out of range. ParseOptions walks
 * the arguments, ApplyOption handles one option and moves the shared index past its value, and
 * ParseOptions then checks model and variant names. Rules that involve several options wait until
 * the loop has ended, since options may come in any order. The first mistake ends parsing through
 * Fail and leaves Options partly filled.
 */
#include "Options.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>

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

// The result is false in every case, so a caller can print the message with the usage text and
// give up in one return statement.
bool Fail(const std::string& message) {
    std::fprintf(stderr, "zorvex-gwsim: %s\n%s", message.c_str(), kUsage);
    return false;
}

// Accepts a decimal number only if strtol used the whole text: "12x" fails because end stops at
// the x, "" because end never moved, and "-1" because of its sign. The value is written even when
// the result is false, so test the result first.
bool ReadNumber(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= 0;
}

// The options that take a text, with the message when the text is missing.
struct TextOption {
    const char* name;
    // A pointer to member lets one loop in ApplyOption fill whichever string field the row names.
    std::string Options::*field;
    const char* needs;
};
const TextOption kTextOptions[] = {
    {"--model", &Options::modelName, "--model needs a model name"},
    {"--variant", &Options::variant, "--variant needs a variant text"},
    {"--link", &Options::linkPath, "--link needs a path"},
    {"--log", &Options::logPath, "--log needs a file"},
    {"--state", &Options::statePath, "--state needs a file"},
    {"--firmware-out", &Options::firmwareOut, "--firmware-out needs a file"},
};

// The options that stand alone.
struct FlagOption {
    const char* name;
    bool Options::*field;
};
const FlagOption kFlagOptions[] = {
    {"--silent", &Options::silent},
    {"--nak", &Options::nak},
    {"--line-rate", &Options::lineRate},
    {"--xmodem-crc", &Options::xmodemCrc},
    {"--ignore-writes", &Options::ignoreWrites},
    {"--wrong-start", &Options::wrongStart},
    {"--no-erase-ack", &Options::noEraseAck},
    {"--final-nak", &Options::finalNak},
};

// The options that take a whole number of at least 0 within [least, most],
// with the message when it is missing or outside them.
struct NumberOption {
    const char* name;
    long least;
    long most;
    const char* needs;
    // A setter instead of a member pointer, because the targets are a mix of int and long. The
    // rows that cast to int have an upper limit that fits, such as 600000, so the cast loses
    // nothing; keep that true for new rows.
    void (*set)(Options&, long);
};
// No long is greater than LONG_MAX, so the upper range test never rejects a number in these rows.
constexpr long kNoLimit = LONG_MAX;
const NumberOption kNumberOptions[] = {
    {"--cut-reply", 0, kNoLimit, "--cut-reply needs a byte count", [](Options& o, long n) { o.cutReply = n; }},
    {"--bad-checksum-block", 0, 255, "--bad-checksum-block needs a block number 0-255",
     [](Options& o, long n) { o.badChecksumBlock = static_cast<int>(n); }},
    {"--reply-delay", 0, 600000, "--reply-delay needs milliseconds",
     [](Options& o, long n) { o.replyDelayMs = static_cast<int>(n); }},
    {"--hangup-after", 0, kNoLimit, "--hangup-after needs a byte count", [](Options& o, long n) { o.hangupAfter = n; }},
    {"--xmodem-nak-blocks", 0, 1000000, "--xmodem-nak-blocks needs a block count",
     [](Options& o, long n) { o.xmodemNakBlocks = static_cast<int>(n); }},
    {"--xmodem-cancel-after", 0, 1000000, "--xmodem-cancel-after needs a block count",
     [](Options& o, long n) { o.xmodemCancelAfter = static_cast<int>(n); }},
    {"--xoff-after", 0, kNoLimit, "--xoff-after needs a byte count", [](Options& o, long n) { o.xoffAfter = n; }},
    {"--tx-queue", 16, 16 * 1024 * 1024, "--tx-queue needs a byte count (16 or more)",
     [](Options& o, long n) { o.txQueue = n; }},
    {"--drain-rate", 1, kNoLimit, "--drain-rate needs bytes per second", [](Options& o, long n) { o.drainRate = n; }},
};

// The model names --model takes.
struct ModelName {
    const char* name;
    Model model;
};
const ModelName kModels[] = {{"TK210", Model::TK210},
                             {"TK230", Model::TK230},
                             {"TKCARD", Model::TKCARD},
                             {"RM350", Model::RM350},
                             {"RM-HUB", Model::RMHUB}};
// Compared as whole strings, so the commas and spaces count and the shell must pass the text as
// one argument.
const char* const kVariants[] = {"AB Ethernet, ASCII, DF1", "AB Ethernet, Modbus"};

// Applies one option at argv[i] (stepping over its value); false with the
// message written on a mistake.
bool ApplyOption(int argc, char** argv, int& i, Options& options) {
    const std::string arg = argv[i];
    for (const TextOption& o : kTextOptions) {
        if (arg != o.name) continue;
        if (i + 1 >= argc) return Fail(o.needs);
        // The index belongs to ParseOptions: with "--link" at 1 this reads argv[2] and leaves i at
        // 2, and the loop's own step goes on to 3. The value is taken as it stands, even if it
        // looks like an option.
        options.*o.field = argv[++i];
        return true;
    }
    for (const FlagOption& o : kFlagOptions) {
        if (arg != o.name) continue;
        options.*o.field = true;
        return true;
    }
    for (const NumberOption& o : kNumberOptions) {
        if (arg != o.name) continue;
        long n = 0;
        // The order of the tests matters: argv is read only once a next argument is known to
        // exist, and n is compared only after it has parsed. "--tx-queue 8" parses but fails,
        // since 8 is below the row's least of 16.
        if (i + 1 >= argc || !ReadNumber(argv[++i], n) || n < o.least || n > o.most) return Fail(o.needs);
        o.set(options, n);
        return true;
    }
    return Fail("unknown option \"" + arg + "\"");
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options) {
    bool haveModel = false, haveVariant = false;
    for (int i = 1; i < argc; ++i) {
        // Copied before ApplyOption runs, because afterwards argv[i] may be the option's value and
        // no longer its name.
        const std::string arg = argv[i];
        if (!ApplyOption(argc, argv, i, options)) return false;
        if (arg == "--model") {
            const auto known = std::find_if(std::begin(kModels), std::end(kModels),
                                            [&](const ModelName& m) { return options.modelName == m.name; });
            if (known == std::end(kModels)) return Fail("unknown model \"" + options.modelName + "\"");
            options.model = known->model;
            haveModel = true;
        } else if (arg == "--variant") {
            if (std::find(std::begin(kVariants), std::end(kVariants), options.variant) == std::end(kVariants))
                return Fail("unknown variant \"" + options.variant + "\"");
            // Records that the option was given; the field alone can't show it, because it starts
            // with a valid variant as its default.
            haveVariant = true;
        }
    }
    if (!haveModel) return Fail("--model is required");
    if (options.linkPath.empty()) return Fail("--link is required");
    // Tested after the loop because --variant may stand before --model, when options.model still
    // has its default.
    if (haveVariant && options.model != Model::RMHUB)
        return Fail("--variant is for the RM-HUB only, not the " + options.modelName);
    // Zero can only mean that no rate was given, as the table demands at least 1. It has to wait
    // for the final model: the TK210 gets 9600 / 10 = 960 bytes per second, the others 19200 / 10
    // = 1920.
    if (options.drainRate == 0) options.drainRate = options.LinkSpeed() / 10;
    return true;
}

}  // namespace gwsim
