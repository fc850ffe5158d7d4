#include "cli/Commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/state/AppState.h"
#include "app/state/Busy.h"
#include "app/state/EventHook.h"
#include "app/state/ModelFacts.h"
#include "app/state/ProductCatalogue.h"
#include "cli/CliModels.h"
#include "cli/Console.h"
#include "cli/Json.h"
#include "cli/Ports.h"
#include "cli/Trace.h"
#include "config/OpenSave.h"
#include "link/ConfigMod.h"
#include "link/PortNames.h"
#include "link/RMComSubs.h"
#include "maintenance/DeviceInformation.h"
#include "maintenance/FirmwareInstall.h"

namespace zorvex::Cli {

namespace {

// Each command's lines of the usage text.
struct CommandUsage {
    // The exact word typed on the command line; UsageText compares with it to pick one command's
    // lines.
    const char* command;
    // Whole lines with their final newline, since UsageText joins the entries with nothing between
    // them.
    const char* lines;
};
const CommandUsage kCommands[] = {
    {"show", "  show FILE.cfg [--json]                  every setting of a configuration file\n"},
    {"diff",
     "  diff A.cfg B.cfg [--json]               the settings that differ between two files\n"
     "  diff --port COMn A.cfg [--json]         ... between a file and the gateway on COMn\n"},
    {"upload",
     "  upload --model M [--variant V] --port COMn -o FILE.cfg [--json]\n"
     "                                          the gateway's configuration into a file\n"},
    {"download",
     "  download --port COMn FILE.cfg [--verify] [--json]\n"
     "                                          a file into the gateway (--verify reads it back)\n"},
    {"info", "  info --port COMn [--json]               the RM350's device information\n"},
    {"firmware", "  firmware --port COMn FILE.rom [--json]  installs RM-HUB firmware\n"},
    {"ports", "  ports [--json]                          the COM1-COM32 table\n"},
};

const char* const kOptionsText =
    "\n"
    "Options may stand anywhere, as --name VALUE or --name=VALUE (-o FILE or -oFILE);\n"
    "\"--\" ends them. A port (COMn above) is COM1 to COM32, a device path (/dev/ttyUSB0)\n"
    "or a serial device server's rfc2217://HOST:PORT or tcp://HOST:PORT.\n"
    "\n"
    "Options:\n"
    "  --yes          do not wait for Enter at the Configure prompts\n"
    "  --json         results for machines, as JSON\n"
    "  --trace FILE   every frame on the line into a pcapng capture (- : as text on standard error)\n"
    "  -h, --help     this text (after a command: that command's)\n"
    "  -V, --version  the program's version\n";

bool IsCommand(const std::string& command) {
    for (const CommandUsage& c : kCommands)
        if (command == c.command) return true;
    return false;
}

// The usage text: every command's, or only `command`'s when it is one.
std::string UsageText(const std::string& command = std::string()) {
    std::string commands;
    for (const CommandUsage& c : kCommands)
        if (!IsCommand(command) || command == c.command) commands += c.lines;
    return std::string("Usage: zorvex-cli COMMAND [OPTIONS]\n\nCommands:\n") + commands + kOptionsText;
}

struct Args {
    std::string command;
    std::vector<std::string> positional;
    std::optional<std::string> model, variant, port, output, trace;
    bool json = false, verify = false, yes = false, help = false, version = false;
};

// A usage error: the problem on one line, then where the help is; exit 2.
int Usage(const Args& args, const std::string& problem) {
    Say(problem);
    std::cerr << "try 'zorvex-cli " << (IsCommand(args.command) ? args.command + " " : std::string()) << "--help'\n";
    return kUsage;
}

// Parses argv into `args`; the first problem's text when it is not a command
// line (the rest is still read, so that the command is known for the hint).
// Options may stand anywhere: "--name VALUE", "--name=VALUE", "-o FILE",
// "-oFILE"; after "--" every word is an argument.
std::optional<std::string> Parse(int argc, char** argv, Args& args) {
    const std::map<std::string, std::optional<std::string> Args::*> valued = {
        {"--model", &Args::model}, {"--variant", &Args::variant}, {"--port", &Args::port},
        {"-o", &Args::output},     {"--output", &Args::output},   {"--trace", &Args::trace}};
    const std::map<std::string, bool Args::*> flags = {
        {"--json", &Args::json}, {"--verify", &Args::verify},   {"--yes", &Args::yes}, {"--help", &Args::help},
        {"-h", &Args::help},     {"--version", &Args::version}, {"-V", &Args::version}};
    bool options = true;
    std::optional<std::string> problem;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!options || arg.size() < 2 || arg[0] != '-') {
            if (args.command.empty())
                args.command = arg;
            else
                args.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options = false;
            continue;
        }
        // The option's name, and a value written into the same word.
        std::string name = arg;
        std::optional<std::string> attached;
        if (arg[1] == '-') {
            if (const size_t equals = arg.find('='); equals != std::string::npos) {
                name = arg.substr(0, equals);
                attached = arg.substr(equals + 1);
            }
        } else if (arg.size() > 2) {
            name = arg.substr(0, 2);
            attached = arg.substr(2);
        }
        std::string wrong;
        if (const auto v = valued.find(name); v != valued.end()) {
            if (!attached && i + 1 >= argc)
                wrong = name + " needs a value";
            else
                args.*(v->second) = attached ? *attached : std::string(argv[++i]);
        } else if (const auto f = flags.find(name); f != flags.end() && !(attached && arg[1] != '-')) {
            if (attached)
                wrong = name + " takes no value";
            else
                args.*(f->second) = true;
        } else {
            wrong = "unknown option " + arg;
        }
        if (!wrong.empty() && !problem) problem = wrong;
    }
    return problem;
}

// The port argument (COMn, a device path or a URL, see PortNames) into
// AppState's ComPortNumber; a path or URL is opened as COM32 for this run.
// Empty, or what is wrong with the argument.
std::string SelectPort(const std::string& port) {
    constexpr int32_t kDirectPort = 32;
    std::string problem;
    const int32_t n = PortNames::ResolvePortArgument(port, kDirectPort, problem);
    if (n == 0) return "not a port: " + port + " (" + problem + ")";
    AppState().ComPortNumber = n;
    AppState().ComPortSelection = port;
    return {};
}

// AppState as the product buttons leave it for `model` (and its variant).
bool SelectModel(const std::string& model, const std::string& variant) {
    // Two entries may be needed: the model's own, which has an empty variant, and the one of the
    // variant asked for. Both are looked up before anything is applied, so an unknown model or
    // variant returns false with AppState untouched.
    const CatalogueEntry* product = nullptr;
    const CatalogueEntry* sub = nullptr;
    for (const CatalogueEntry& entry : ProductCatalogue()) {
        if (entry.modelName != model) continue;
        if (entry.variant.empty()) product = &entry;
        if (!variant.empty() && entry.variant == variant) sub = &entry;
    }
    if (!product || (!variant.empty() && !sub)) return false;
    // The model's entry goes first and the variant's on top of it, as pressing the two buttons in
    // turn would do; the other order could let the general entry override the variant's.
    ApplyCatalogueEntry(*product);
    if (sub) ApplyCatalogueEntry(*sub);
    return true;
}

// ---- output ---------------------------------------------------------------------

std::string Label(const Setting& s) {
    if (s.caption.empty() || s.caption == s.name) return s.name;
    return s.caption + " (" + s.name + ")";
}

// The screen of the device information exchange: its TimeOutTmr.
class InfoScreen : public TimedScreen {
public:
    // `owner` has to outlive the screen, which keeps only a plain pointer to the timer; Info
    // declares the owner first, so it is destroyed last.
    explicit InfoScreen(QObject* owner) : timer_(RMComSubs::MakeTimeOutTimer(owner, 2000)) {}
    QTimer* TimeOutTmr() override { return timer_; }

private:
    QTimer* timer_;
};

// The firmware screen's side of the installation on a console: the erase
// timer, the progress on standard error, and Ctrl-C as the cancel
// question's Yes.
// The waits sleep in the event loop, which a signal does not wake: the
// handler also writes a byte to a pipe whose notifier does, so that Ctrl-C
// is seen at once, not at the wait's next timer.
std::atomic<bool> gCancelled{false};
int gInterruptPipe[2] = {-1, -1};
extern "C" void OnInterrupt(int) {
    gCancelled = true;
    const char wake = 1;
    if (gInterruptPipe[1] >= 0) (void)!::write(gInterruptPipe[1], &wake, 1);
}

// Ctrl-C as the cancel question's Yes while it lives.
class InterruptAsCancel {
public:
    InterruptAsCancel() {
        if (::pipe2(gInterruptPipe, O_NONBLOCK | O_CLOEXEC) == 0) {
            notifier_ = new QSocketNotifier(gInterruptPipe[0], QSocketNotifier::Read);
            QObject::connect(notifier_, &QSocketNotifier::activated, [] {
                char drained[16];
                while (::read(gInterruptPipe[0], drained, sizeof drained) > 0) {
                }
            });
        }
        previous_ = std::signal(SIGINT, OnInterrupt);
    }
    ~InterruptAsCancel() {
        std::signal(SIGINT, previous_);
        delete notifier_;
        for (int& fd : gInterruptPipe) {
            if (fd >= 0) ::close(fd);
            fd = -1;
        }
    }
    InterruptAsCancel(const InterruptAsCancel&) = delete;
    InterruptAsCancel& operator=(const InterruptAsCancel&) = delete;

private:
    QSocketNotifier* notifier_ = nullptr;
    void (*previous_)(int) = SIG_DFL;
};

// On a terminal the progress is drawn in place: the line it is on ends
// before the next message.
void EndProgressLine() {
    if (::isatty(STDERR_FILENO)) std::cerr << "\n";
}

class ConsoleFirmwareScreen : public FirmwareScreen {
public:
    explicit ConsoleFirmwareScreen(QObject* owner)
        : timer_(RMComSubs::MakeTimeOutTimer(owner, 3000)), erase_(new QTimer(owner)) {
        erase_->setInterval(FirmwareInstall::kEraseTickMs);
        QObject::connect(erase_, &QTimer::timeout, [this] { FirmwareInstall::EraseTick(*this); });
    }
    QTimer* TimeOutTmr() override { return timer_; }
    QTimer* FirmEraseTmr() override { return erase_; }
    void ShowProgressInfo(const std::string& text) override {
        EndProgressLine();
        Say(text);
    }
    void ShowProgress(int value) override {
        progress_ = value;
        std::cerr << (::isatty(STDERR_FILENO) ? "\rzorvex-cli: " : "zorvex-cli: ") << value / 10 << "%"
                  << (::isatty(STDERR_FILENO) ? "" : "\n") << std::flush;
    }
    int Progress() const override { return progress_; }
    bool CancelAnswered() const override { return gCancelled; }

private:
    QTimer* timer_;
    QTimer* erase_;
    int progress_ = 0;
};

// ---- the data ---------------------------------------------------------------------

struct Loaded {
    // Points at the entry FindModel returned and is not owned. Diff compares these pointers to
    // tell whether two files are of the same model.
    const ModelEntry* model = nullptr;
    std::string variant;
    // A copy taken when the file was loaded, so it stays valid when the model's data is filled
    // again.
    Settings settings;
};

// Reads a .cfg file as the wizard opens it (model and variant from its
// header); kBadFile after the wizard's message when it cannot.
int LoadFile(const std::string& path, Loaded& loaded) {
    const std::optional<OpenSave::FileModel> fileModel = OpenSave::ModelOfConfigFile(path, Configurable);
    if (!fileModel) return kBadFile;
    loaded.model = FindModel(fileModel->modelName);
    loaded.variant = fileModel->subModelName;
    SelectModel(loaded.model->modelName, loaded.variant);
    loaded.model->prepare(loaded.variant);
    ConsoleScreen screen(*loaded.model, loaded.variant);
    if (!OpenSave::OpenChosenConfigFile(screen, path, AppState().ModelName, CurrentTypeText())) return kBadFile;
    loaded.settings = loaded.model->shown(loaded.variant);
    return kSuccess;
}

// The port proof before the Configure prompt: a port that does not open is
// said at once with the driver's error text, and nothing is waited for.
int ProveChosenPort() {
    std::string error;
    if (ConfigMod::ProvePort(error)) return kSuccess;
    Say(error);
    return kPortUnopened;
}

// The wizard's Finish checks and build (see ModelEntry::finish): a refusal
// reads "zorvex-cli: error: " and its message.
bool Finish(const ModelEntry& model, const std::string& variant, ConsoleSeam& seam) {
    ConsoleSeam::CheckScope checking(seam);
    return model.finish(variant);
}

// What a failed exchange exits with: 5 when its port did not open (taken
// since the proof), 3 otherwise.
int FailedExchange() { return ConfigMod::OpenFailureText().empty() ? kTransferFailed : kPortUnopened; }

// Uploads the gateway into the model's data as the wizard's Upload does,
// after the Configure prompt; kTransferFailed when it failed.
int UploadInto(const ModelEntry& model, const std::string& variant, bool yes) {
    model.prepare(variant);
    if (const int status = ProveChosenPort()) return status;
    ConfigurePrompt(yes);
    ConsoleScreen screen(model, variant);
    model.upload(screen);
    // Every part of the model's data must have come: its blocks, its image.
    const ModelFacts* facts = FindModelFacts(model.modelName);
    const bool blocks = facts->family != TransferFamily::Image;
    const bool image = facts->family != TransferFamily::Blocks;
    if (AppState().TransferFailed != 0 || (blocks && !screen.BlocksShown()) || (image && !screen.ImageShown())) {
        // The sequence has said why, in the GUI's words.
        return FailedExchange();
    }
    return kSuccess;
}

// What an upload shows once the wizard's Finish has collected it (the
// save after an upload holds the same): the RM-HUB's EtherNet/IP clients,
// for one, are taken from its routes.
Settings GatewaySettings(const ModelEntry& model, const std::string& variant, ConsoleSeam& seam) {
    Finish(model, variant, seam);
    return model.shown(variant);
}

// The settings that differ, by name, in A's order (then those B alone has).
struct Difference {
    std::string name, caption, a, b;
};
// Matches by name only, so captions and pages do not count. With Baud=9600, Parity=None in A and
// Baud=19200, Stop=1 in B the result is Baud 9600/19200, Parity None/empty, Stop empty/1.
std::vector<Difference> Compare(const Settings& a, const Settings& b) {
    // Holds pointers into `b`, which stays unchanged for the whole call. If a name occurs twice in
    // B, the later setting is the one compared.
    std::map<std::string, const Setting*> inB;
    for (const Setting& s : b) inB[s.name] = &s;
    std::vector<Difference> out;
    std::set<std::string> seen;
    for (const Setting& s : a) {
        seen.insert(s.name);
        const auto it = inB.find(s.name);
        const std::string other = it == inB.end() ? std::string() : it->second->value;
        // A setting missing from B is reported even when A's value is empty; comparing the values
        // alone would take the two for equal.
        if (it == inB.end() || other != s.value) out.push_back({s.name, s.caption, s.value, other});
    }
    for (const Setting& s : b)
        if (!seen.count(s.name)) out.push_back({s.name, s.caption, std::string(), s.value});
    return out;
}

// As JSON it prints an object even when nothing differs, with an empty list, so a reader always
// has something to parse. As text, no differences means no output, and the exit status carries the
// answer.
void PrintDifferences(const std::vector<Difference>& differences, bool json, const std::string& aName,
                      const std::string& bName) {
    if (json) {
        std::cout << "{\"a\": " << Json(aName) << ", \"b\": " << Json(bName) << ", \"differences\": [";
        for (size_t i = 0; i < differences.size(); ++i) {
            const Difference& d = differences[i];
            std::cout << (i ? ",\n  " : "\n  ") << "{\"name\": " << Json(d.name) << ", \"caption\": " << Json(d.caption)
                      << ", \"a\": " << Json(d.a) << ", \"b\": " << Json(d.b) << "}";
        }
        std::cout << (differences.empty() ? "]}\n" : "\n]}\n");
        return;
    }
    // Label reads only the name and the caption, so the page and value of the temporary Setting
    // are fillers.
    for (const Difference& d : differences)
        std::cout << Label({0, d.name, d.caption, {}}) << ": " << d.a << " | " << d.b << "\n";
}

// ---- the commands -----------------------------------------------------------------

int Show(const Args& args) {
    if (args.positional.size() != 1) return Usage(args, "show takes one file");
    Loaded loaded;
    if (const int status = LoadFile(args.positional[0], loaded)) return status;
    if (args.json) {
        std::cout << "{\"model\": " << Json(loaded.model->modelName) << ", \"variant\": " << Json(loaded.variant)
                  << ", \"settings\": [";
        for (size_t i = 0; i < loaded.settings.size(); ++i) {
            const Setting& s = loaded.settings[i];
            std::cout << (i ? ",\n  " : "\n  ") << "{\"page\": " << s.page << ", \"name\": " << Json(s.name)
                      << ", \"caption\": " << Json(s.caption) << ", \"value\": " << Json(s.value) << "}";
        }
        std::cout << "\n]}\n";
        return kSuccess;
    }
    std::cout << loaded.model->modelName << (loaded.variant.empty() ? "" : ", " + loaded.variant) << "\n";
    int page = -1;
    for (const Setting& s : loaded.settings) {
        if (s.page != page) std::cout << "Page " << (page = s.page) << "\n";
        std::cout << "  " << Label(s) << ": " << s.value << "\n";
    }
    return kSuccess;
}

int Diff(const Args& args, ConsoleSeam& seam) {
    const size_t files = args.port ? 1 : 2;
    if (args.positional.size() != files)
        return Usage(args, args.port ? "diff --port takes one file" : "diff takes two files");
    Loaded a;
    if (const int status = LoadFile(args.positional[0], a)) return status;
    Loaded b;
    std::string bName;
    if (args.port) {
        if (const std::string problem = SelectPort(*args.port); !problem.empty()) return Usage(args, problem);
        bName = *args.port;
        b = a;
        if (const int status = UploadInto(*a.model, a.variant, args.yes)) return status;
        b.settings = GatewaySettings(*a.model, a.variant, seam);
    } else {
        bName = args.positional[1];
        if (const int status = LoadFile(bName, b)) return status;
        if (b.model != a.model || b.variant != a.variant) {
            Say(bName + " is not a configuration of the same model as " + args.positional[0]);
            return kBadFile;
        }
    }
    const std::vector<Difference> differences = Compare(a.settings, b.settings);
    PrintDifferences(differences, args.json, args.positional[0], bName);
    return differences.empty() ? kSuccess : kDifferent;
}

int Upload(const Args& args, ConsoleSeam& seam) {
    if (!args.model || !args.port || !args.output || !args.positional.empty())
        return Usage(args, "upload needs --model, --port and -o");
    const ModelEntry* model = FindModel(*args.model);
    const ModelFacts* facts = FindModelFacts(*args.model);
    if (!model || !facts) return Usage(args, "not a model this program configures: " + *args.model);
    const std::string variant = args.variant.value_or(std::string());
    if (!facts->variants.empty() && variant.empty()) return Usage(args, *args.model + " needs --variant");
    if (!SelectModel(*args.model, variant)) return Usage(args, "not a variant of " + *args.model + ": " + variant);
    if (const std::string problem = SelectPort(*args.port); !problem.empty()) return Usage(args, problem);
    if (const int status = UploadInto(*model, variant, args.yes)) return status;
    // The wizard's "Save Configuration" after the upload: its Finish build,
    // then the save.
    if (!Finish(*model, variant, seam)) return kBadFile;
    ConsoleScreen screen(*model, variant);
    seam.AnswerSaveWith(*args.output);
    if (!IsTrue(OpenSave::SaveConfigFile(screen, AppState().ModelName, CurrentTypeText()))) return kBadFile;
    Say("saved " + *args.output);
    if (args.json)
        std::cout << "{\"model\": " << Json(model->modelName) << ", \"variant\": " << Json(variant)
                  << ", \"port\": " << Json(*args.port) << ", \"file\": " << Json(*args.output) << "}\n";
    return kSuccess;
}

int Download(const Args& args, ConsoleSeam& seam) {
    if (!args.port || args.positional.size() != 1) return Usage(args, "download needs --port and one file");
    if (const std::string problem = SelectPort(*args.port); !problem.empty()) return Usage(args, problem);
    Loaded loaded;
    if (const int status = LoadFile(args.positional[0], loaded)) return status;
    const ModelEntry& model = *loaded.model;
    // Finish's checks and build: a refused file is never sent.
    if (!Finish(model, loaded.variant, seam)) return kBadFile;
    const Settings sent = model.shown(loaded.variant);
    if (const int status = ProveChosenPort()) return status;
    ConfigurePrompt(args.yes);
    ConsoleScreen screen(model, loaded.variant);
    Say("downloading to " + *args.port);
    if (!model.download(screen, DownloadOption::Download)) return FailedExchange();
    Say("Configuration has been downloaded to the " + model.modelName);
    if (!args.verify) {
        if (args.json)
            std::cout << "{\"file\": " << Json(args.positional[0]) << ", \"port\": " << Json(*args.port)
                      << ", \"downloaded\": true}\n";
        return kSuccess;
    }
    // The gateway may have left its configuration mode: prompt again.
    if (const int status = UploadInto(model, loaded.variant, args.yes)) return status;
    const std::vector<Difference> differences = Compare(sent, GatewaySettings(model, loaded.variant, seam));
    PrintDifferences(differences, args.json, args.positional[0], *args.port);
    if (!differences.empty()) {
        Say("The gateway does not hold what was sent.");
        return kDifferent;
    }
    Say("verified: the gateway holds what was sent");
    return kSuccess;
}

// The RM350's device information, as the device information screen shows it.
int Info(const Args& args) {
    if (!args.port || !args.positional.empty()) return Usage(args, "info needs --port");
    if (const std::string problem = SelectPort(*args.port); !problem.empty()) return Usage(args, problem);
    SelectModel("RM350", std::string());
    if (const int status = ProveChosenPort()) return status;
    ConfigurePrompt(args.yes);
    QObject owner;
    InfoScreen screen(&owner);
    DeviceInformation::Records records;
    if (!DeviceInformation::Exchange(screen, records)) return FailedExchange();
    const DeviceInformation::Fields fields = DeviceInformation::Decode(records);
    const auto& rows = DeviceInformation::FieldRows();
    if (args.json) {
        std::cout << "{";
        for (size_t i = 0; i < rows.size(); ++i)
            std::cout << (i ? ",\n " : "\n ") << Json(rows[i].box) << ": " << Json(fields.*(rows[i].field));
        std::cout << "\n}\n";
        return kSuccess;
    }
    for (const DeviceInformation::FieldRow& row : rows) {
        if (row.heading) std::cout << row.heading << "\n";
        std::cout << "  " << row.caption << ": " << fields.*(row.field) << "\n";
    }
    return kSuccess;
}

// The RM-HUB's firmware install, with the firmware screen's checks,
// exchange and result texts. Ctrl-C while it streams is the cancel
// question's Yes: no further chunk is sent, and the gateway has to be sent
// the firmware again.
int Firmware(const Args& args) {
    if (!args.port || args.positional.size() != 1) return Usage(args, "firmware needs --port and one file");
    if (const std::string problem = SelectPort(*args.port); !problem.empty()) return Usage(args, problem);
    SelectModel("RM-HUB", std::string());
    std::string firmware;
    const FirmwareInstall::FileCheck check = FirmwareInstall::CheckFile(args.positional[0], firmware);
    if (check != FirmwareInstall::FileCheck::Valid) {
        FirmwareInstall::ShowFileMessage(check);
        return kBadFile;
    }
    if (const int status = ProveChosenPort()) return status;
    ConfigurePrompt(args.yes);
    QObject owner;
    ConsoleFirmwareScreen screen(&owner);
    FirmwareInstall::Outcome outcome = FirmwareInstall::Outcome::NoEraseAck;
    {
        Busy::TransferScope busy;
        if (!FirmwareInstall::Probe(screen)) {
            Say(FirmwareInstall::ProbeFailedText());
            return kTransferFailed;
        }
        InterruptAsCancel interrupt;
        outcome = FirmwareInstall::Install(firmware, screen);
    }
    const bool installed = outcome == FirmwareInstall::Outcome::Installed;
    EndProgressLine();
    // The result on standard output, a failure on standard error as every
    // other failure.
    if (!installed) {
        Say(FirmwareInstall::kFailedText);
        return kTransferFailed;
    }
    if (args.json)
        std::cout << "{\"installed\": true, \"text\": " << Json(FirmwareInstall::kInstalledText) << "}\n";
    else
        std::cout << FirmwareInstall::kInstalledText << "\n";
    return kSuccess;
}

}  // namespace

int Run(int argc, char** argv) {
    Args args;
    if (const auto problem = Parse(argc, argv, args)) return Usage(args, *problem);
    if (args.version) {
        std::cout << "zorvex-cli " << VersionNumberText() << "\n";
        return kSuccess;
    }
    if (args.help) {
        std::cout << UsageText(args.command);
        return kSuccess;
    }
    if (args.command.empty()) return Usage(args, "no command");

    std::unique_ptr<Trace> trace;
    if (args.trace) {
        std::string problem;
        if (!(trace = Trace::Start(*args.trace, problem))) return Usage(args, problem);
    }
    ConsoleSeam seam;
    Seam::Install(&seam);
    EventHook::InstallQtEventLoop();
    ConfigMod::InstallDownloadDialog({[](int32_t ms) {
                                          std::ostringstream text;
                                          text << "waiting up to " << ms / 1000.0
                                               << " s for the gateway to take the configuration";
                                          Say(text.str());
                                      },
                                      [] {}});
    int status = kUsage;
    if (args.command == "show")
        status = Show(args);
    else if (args.command == "diff")
        status = Diff(args, seam);
    else if (args.command == "upload")
        status = Upload(args, seam);
    else if (args.command == "download")
        status = Download(args, seam);
    else if (args.command == "ports")
        status = !args.positional.empty() ? Usage(args, "ports takes no arguments")
                 : args.json              ? PrintPortsJson(std::cout)
                                          : PrintPorts(std::cout);
    else if (args.command == "info")
        status = Info(args);
    else if (args.command == "firmware")
        status = Firmware(args);
    else
        status = Usage(args, "unknown command " + args.command);
    Seam::Install(nullptr);
    trace.reset();
    return status;
}

}  // namespace zorvex::Cli
