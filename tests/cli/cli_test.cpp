// zorvex-cli run as a user runs it, against zorvex-gwsim over a
// pseudo-terminal: its upload against the wizard's own save of the same
// gateway, a download verified against a healthy gateway and one that
// ignores writes, diff naming exactly the settings that differ, the exit
// statuses of a silent gateway, a refused, foreign or garbage file, a port
// that cannot be opened and a bad option; and the ports table's lock test.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRadioButton>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "app/helpers/Controls.h"
#include "app/state/AppState.h"
#include "app/state/ProductCatalogue.h"
#include "cli/Ports.h"
#include "config/CfgFile.h"
#include "config/ParameterImage.h"
#include "models/rm350/ui/Configuration_RM350.h"
#include "models/rmhub/RmHubConfig.h"
#include "models/rmhub/ui/Configuration_RMHUB.h"
#include "models/tk210/Tk210Map.h"
#include "models/tk210/ui/Configuration_TK210.h"
#include "models/tk230/ui/Configuration_TK230.h"
#include "models/tkcard/ui/Configuration_TKCARD.h"
#include "models/tkfamily/TkFamilyMap.h"
#include "models/wizard/WizardFrame.h"
#include "tests/cli/RunCli.h"
#include "tests/maintenance/FirmwareFile.h"
#include "tests/support/ScriptedSeam.h"
#include "tests/support/SimProcess.h"

using namespace zorvex;
using zorvex::testing::ScriptedSeam;
using zorvex::testing::SimProcess;

namespace {

using Result = zorvex::testing::CliResult;
using zorvex::testing::RunCli;

// Copies the stream to its end instead of asking for the file size, which also works for
// /proc/locks, where the size is reported as 0. A file that cannot be opened reads as an empty
// string, so a test comparing two files must first check that one of them is not empty.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces what the file held. The temporary stream is destroyed at the end of the statement, so
// the bytes are written out before a following RunCli opens the file.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names `diff --json` (or `download --verify --json`) reports.
std::set<std::string> DifferenceNames(const std::string& json) {
    // A set, so neither the order of the report nor a repeated name matters. Output that is not
    // JSON gives an empty set through Qt's null values, and a comparison with expected names then
    // fails without a crash.
    std::set<std::string> names;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json));
    for (const QJsonValue& d : doc.object().value("differences").toArray())
        names.insert(d.toObject().value("name").toString().toStdString());
    return names;
}

// AppState as the product (and sub-model) buttons leave it, on COMn.
void ChooseProduct(const std::string& model, const std::string& variant, int com) {
    // Clears what the preceding case chose before the entries are applied on top.
    ResetAppState();
    // The first pass applies the entry that names the model and no variant, the second the entry
    // of the wanted variant, in the order a user presses the buttons. With {"TK210", ""} the
    // second pass applies nothing.
    for (const CatalogueEntry& e : ProductCatalogue())
        if (e.modelName == model && e.variant.empty()) ApplyCatalogueEntry(e);
    for (const CatalogueEntry& e : ProductCatalogue())
        if (!variant.empty() && e.variant == variant) ApplyCatalogueEntry(e);
    // The number and the text are separate fields and must agree: 27 goes with "COM27".
    AppState().ComPortNumber = com;
    AppState().ComPortSelection = "COM" + std::to_string(com);
}

// The wizard's Upload, then Finish with "Save Configuration" to `path`.
template <typename Screen>
void GuiUploadAndSave(const std::string& path) {
    ScriptedSeam seam;
    // QPointer turns null if the screen deletes itself. That is why the loop tests it, and why the
    // delete at the end is correct in both cases: deleting null does nothing.
    QPointer<Screen> wizard = new Screen;
    wizard->show();
    wizard->template findChild<ImageButton*>("UploadCmd")->Click();
    // Walks to the last page, where the same Next button finishes the wizard.
    while (wizard && wizard->Page() < wizard->LastPage()) {
        const int before = wizard->Page();
        wizard->template findChild<ImageButton*>("NextCmd")->Click();
        // A page that refuses its entries would keep the wizard where it is. The assertion returns
        // from this function then, instead of clicking for ever.
        ASSERT_GT(wizard->Page(), before) << "Next stayed on page " << before;
    }
    // Both the save option and the path must be in place before the last click, because the save
    // and its file dialog run inside that click.
    wizard->SaveOpt()->setChecked(true);
    seam.paths.push_back(path);
    wizard->template findChild<ImageButton*>("NextCmd")->Click();
    delete wizard.data();
}

// Gives each test an empty folder for its files. TearDown runs after a failed assertion too, so
// the next test can use the same folder name again.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test programs running at the same time out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() / ("zorvex-cli-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;
};

struct UploadCase {
    std::string model;
    // Empty for a model without sub-models; no --variant is passed then and ChooseProduct applies
    // the model's entry alone.
    std::string variant;
    // The GuiUploadAndSave instance for the model's screen class. Both RM-HUB variants share one
    // class, so what sets them apart is the AppState that ChooseProduct leaves.
    std::function<void(const std::string&)> guiSave;
};

// Within one case the command line and the wizard read the same running simulator one after the
// other, so their files must match byte for byte. The simulator goes out of scope with its case,
// before the next one takes COM27.
TEST_F(CliTest, UploadWritesTheFileTheWizardSaves) {
    const std::vector<UploadCase> cases = {
        {"TK210", "", GuiUploadAndSave<Configuration_TK210>},
        {"TK230", "", GuiUploadAndSave<Configuration_TK230>},
        {"TKCARD", "", GuiUploadAndSave<Configuration_TKCARD>},
        {"RM-HUB", kRmHubAsciiVariant, GuiUploadAndSave<Configuration_RMHUB>},
        {"RM-HUB", kRmHubModbusVariant, GuiUploadAndSave<Configuration_RMHUB>},
        {"RM350", "", GuiUploadAndSave<Configuration_RM350>},
    };
    for (const UploadCase& c : cases) {
        SCOPED_TRACE(c.model + " " + c.variant);
        std::vector<std::string> simArgs = {"--model", c.model};
        if (!c.variant.empty()) simArgs.insert(simArgs.end(), {"--variant", c.variant});
        SimProcess sim(simArgs, 27);
        ASSERT_TRUE(sim.Start());

        std::vector<std::string> args = {"upload", "--model", c.model,         "--port",
                                         "COM27",  "-o",      Path("cli.cfg"), "--yes"};
        if (!c.variant.empty()) args.insert(args.end(), {"--variant", c.variant});
        const Result r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // The request to press the button appears even with --yes, and on standard error, which
        // leaves standard output to the results.
        EXPECT_NE(r.err.find("Press the Configure button on the " + c.model), std::string::npos);

        // RunCli has waited for the program to end, so the wizard does not compete with it for the
        // port.
        ChooseProduct(c.model, c.variant, 27);
        c.guiSave(Path("gui.cfg"));
        const std::string gui = ReadFile(Path("gui.cfg"));
        // A missing file reads as empty, so without this check two missing files would pass as
        // equal.
        ASSERT_FALSE(gui.empty());
        EXPECT_EQ(ReadFile(Path("cli.cfg")), gui);

        // What `show` lists is what the file holds, page by page.
        const Result shown = RunCli({"show", Path("cli.cfg")});
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_NE(shown.out.find("Page 1"), std::string::npos);

        // The file goes back and reads back the same; the gateway then
        // differs from it in nothing.
        const Result verified = RunCli({"download", "--port", "COM27", Path("cli.cfg"), "--verify", "--yes"});
        // Status 1 here would mean that the read-back differs from the file.
        EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
        const Result again = RunCli({"diff", "--port", "COM27", Path("cli.cfg"), "--yes"});
        EXPECT_EQ(again.status, 0) << again.out << again.err;
    }
}

// A TK210 file edited from `base`: channel A's speed (page 1), the station
// address (page 2) and slot 1's start address (page 3).
std::string EditedTk210File(const std::string& base) {
    CfgReader reader(base);
    std::string model, type;
    EXPECT_TRUE(TkFamilyMap::OpenFile(model, type, reader));
    Tk210Map::Table().Find("ChaSpeedLst")->coding.write("4800");
    Tk210Map::Encode(Tk210Map::Setting::StationAddress, "42");
    EXPECT_TRUE(TkFamilyMap::EncodeMapping(0, TkFamilyMap::MappingField::Start, "40002"));
    CfgWriter writer;
    EXPECT_TRUE(TkFamilyMap::SaveFile(model, type, writer));
    return writer.Bytes();
}

// A name that is not valid UTF-8 is kept byte for byte from argv to the
// file: two uploads to names that differ in that byte write two files,
// the message names the file written, and it opens again.
TEST_F(CliTest, ANameThatIsNotUtf8IsKeptByteForByte) {
    SimProcess sim({"--model", "TK210"}, 27);
    ASSERT_TRUE(sim.Start());
    for (const char* name : {"caf\xE9.cfg", "caf\xE8.cfg"}) {
        const Result r = RunCli({"upload", "--model", "TK210", "--port", "COM27", "-o", Path(name), "--yes"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("saved " + Path(name) + "\n"), std::string::npos) << r.err;
    }
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"caf\xE9.cfg", "caf\xE8.cfg"}));
    const Result shown = RunCli({"show", Path("caf\xE9.cfg")});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(RunCli({"diff", Path("caf\xE9.cfg"), Path("caf\xE8.cfg")}).status, 0);
}

// "AB Ethernet, Modbus" shows no Channel B and its file does not hold it:
// against a gateway whose Channel B is not at its defaults, show names no
// Channel B setting and diff --port right after the upload finds nothing.
TEST_F(CliTest, TheModbusVariantNeitherShowsNorComparesChannelB) {
    // Channel B enabled, 38400, 7 data bits, 2 stop bits, odd parity.
    SimProcess sim({"--model", "RM-HUB", "--variant", kRmHubModbusVariant}, 27,
                   "block 2 01009600070201000000"
                   "00\n");
    ASSERT_TRUE(sim.Start());
    ASSERT_EQ(RunCli({"upload", "--model", "RM-HUB", "--variant", kRmHubModbusVariant, "--port", "COM27", "-o",
                      Path("m.cfg"), "--yes"})
                  .status,
              0);
    const Result shown = RunCli({"show", Path("m.cfg")});
    EXPECT_EQ(shown.status, 0) << shown.err;
    for (const char* channelB : {"SerBaudLst(1)", "SerParityLst(1)", "EnableCHBLst", "SerProtoLst(1)"})
        EXPECT_EQ(shown.out.find(channelB), std::string::npos) << channelB << "\n" << shown.out;
    const Result diff = RunCli({"diff", "--port", "COM27", Path("m.cfg"), "--yes"});
    EXPECT_EQ(diff.status, 0) << diff.out << diff.err;
    EXPECT_EQ(diff.out, "");
}

// The first block makes a.cfg and b.cfg, which the second reuses with a new simulator. Each
// simulator has its own block because both take COM27.
TEST_F(CliTest, DownloadVerifyAndDiff) {
    // The names diff gives to the three edits of EditedTk210File; a change to the edits needs the
    // same change here.
    const std::set<std::string> edited = {"ChaSpeedLst", "ChaDf1StationAddrLst", "Slot 1 Modbus Start Address"};
    {
        SimProcess sim({"--model", "TK210"}, 27);
        ASSERT_TRUE(sim.Start());
        ASSERT_EQ(RunCli({"upload", "--model", "TK210", "--port", "COM27", "-o", Path("a.cfg"), "--yes"}).status, 0);
        WriteFile(Path("b.cfg"), EditedTk210File(ReadFile(Path("a.cfg"))));

        // diff of two files names exactly the settings edited, one per page.
        const Result diff = RunCli({"diff", Path("a.cfg"), Path("b.cfg"), "--json"});
        // Status 1 means that the comparison worked and found differences.
        EXPECT_EQ(diff.status, 1) << diff.err;
        EXPECT_EQ(DifferenceNames(diff.out), edited);
        EXPECT_EQ(RunCli({"diff", Path("a.cfg"), Path("a.cfg")}).status, 0);

        // A healthy gateway takes it, and then holds nothing else.
        const Result verified = RunCli({"download", "--port", "COM27", Path("b.cfg"), "--verify", "--yes"});
        EXPECT_EQ(verified.status, 0) << verified.err;
        // A separate run reads the gateway again, so this result does not rest on the comparison
        // that download made itself.
        const Result again = RunCli({"diff", "--port", "COM27", Path("b.cfg"), "--yes"});
        EXPECT_EQ(again.status, 0) << again.out << again.err;
        // Without --json, two equal configurations print nothing at all.
        EXPECT_EQ(again.out, "");
    }
    {
        // A gateway that acknowledges the download and keeps its old
        // configuration: the read-back names the settings that differ.
        SimProcess sim({"--model", "TK210", "--ignore-writes"}, 27);
        ASSERT_TRUE(sim.Start());
        const Result r = RunCli({"download", "--port", "COM27", Path("b.cfg"), "--verify", "--yes", "--json"});
        // Status 1 and not 3: the exchange itself went through. This fresh simulator still has the
        // settings a.cfg was read from, so the same three names come back.
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(DifferenceNames(r.out), edited);
    }
}

TEST_F(CliTest, ExitStatuses) {
    // A silent gateway: the GUI's message after the 3 s read time-out.
    {
        SimProcess sim({"--model", "TK230", "--silent"}, 27);
        ASSERT_TRUE(sim.Start());
        const Result r = RunCli({"upload", "--model", "TK230", "--port", "COM27", "-o", Path("x.cfg"), "--yes"});
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find("A timeout or error has occured while communicating to the TK230"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(Path("x.cfg")));
    }
    // Files: garbage, missing, another model's, one the wizard refuses.
    WriteFile(Path("garbage.cfg"), std::string("\x01\x02\xff garbage\r\n", 13));
    EXPECT_EQ(RunCli({"show", Path("garbage.cfg")}).status, 4);
    EXPECT_EQ(RunCli({"show", Path("missing.cfg")}).status, 4);
    // Files that are no files: refused at once, never read (a FIFO without
    // a writer would hang the read, /dev/zero would fill the memory).
    ASSERT_EQ(::mkfifo(Path("fifo.cfg").c_str(), 0600), 0);
    for (const std::string& noFile : {Path("fifo.cfg"), std::string("/dev/zero"), dir.string()}) {
        const Result r = RunCli({"show", noFile});
        EXPECT_EQ(r.status, 4) << noFile;
        EXPECT_NE(r.err.find("The configuration file " + noFile + " cannot be read."), std::string::npos) << r.err;
    }
    ::mkfifo(Path("fifo.rom").c_str(), 0600);
    for (const std::string& noFile : {Path("fifo.rom"), std::string("/dev/zero"), dir.string()}) {
        const Result r = RunCli({"firmware", "--port", "COM9", noFile, "--yes"});
        EXPECT_EQ(r.status, 4) << noFile;
        EXPECT_NE(r.err.find("The selected file is not a valid firmware file."), std::string::npos) << r.err;
    }
    for (const char* model : {"TK210", "TK230"}) {
        SimProcess sim({"--model", model}, 27);
        ASSERT_TRUE(sim.Start());
        const std::string file = Path(model == std::string("TK210") ? "a.cfg" : "c.cfg");
        ASSERT_EQ(RunCli({"upload", "--model", model, "--port", "COM27", "-o", file, "--yes"}).status, 0);
    }
    EXPECT_EQ(RunCli({"diff", Path("a.cfg"), Path("c.cfg")}).status, 4);
    {
        // A port another program holds, and one whose device does not exist:
        // 5 with the driver's text at once, before any Configure prompt, for
        // every command that talks to a gateway.
        SimProcess sim({"--model", "TK210"}, 27);
        ASSERT_TRUE(sim.Start());
        std::filesystem::create_symlink(sim.dir() + "/gone", sim.dir() + "/COM26");
        WriteFile(Path("fw.rom"), zorvex::testing::FirmwareBytes(100));
        const int holder = ::open(sim.linkPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        const std::pair<std::string, std::string> ports[] = {
            {"COM27", "Error (16): CommOpen (CreateFile) - Device or resource busy"},
            {"COM26", "Error (2): CommOpen (CreateFile) - No such file or directory"}};
        for (const auto& [port, error] : ports) {
            for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                     {"upload", "--model", "TK210", "--port", port, "-o", Path("x.cfg")},
                     {"download", "--port", port, Path("a.cfg"), "--verify"},
                     {"diff", "--port", port, Path("a.cfg")},
                     {"info", "--port", port},
                     {"firmware", "--port", port, Path("fw.rom")}}) {
                SCOPED_TRACE(args[0] + " " + port);
                const Result r = RunCli(args);
                EXPECT_EQ(r.status, 5);
                EXPECT_NE(r.err.find("zorvex-cli: " + error + "\n"), std::string::npos) << r.err;
                EXPECT_EQ(r.err.find("Press the Configure button"), std::string::npos) << r.err;
            }
        }
        ::close(holder);
        EXPECT_FALSE(std::filesystem::exists(Path("x.cfg")));
    }
    {
        // A start address outside the Modbus ranges: the mapping page's
        // refusal, and nothing sent (no gateway on COM9 to open).
        CfgReader reader(ReadFile(Path("a.cfg")));
        std::string model, type;
        ASSERT_TRUE(TkFamilyMap::OpenFile(model, type, reader));
        ASSERT_TRUE(TkFamilyMap::EncodeMapping(0, TkFamilyMap::MappingField::Start, "20000"));
        CfgWriter writer;
        ASSERT_TRUE(TkFamilyMap::SaveFile(model, type, writer));
        WriteFile(Path("refused.cfg"), writer.Bytes());
        const Result r = RunCli({"download", "--port", "COM9", Path("refused.cfg"), "--yes"});
        EXPECT_EQ(r.status, 4);
        // A failed check reads "error", and no Configure prompt came.
        EXPECT_EQ(r.err, "zorvex-cli: error: Invalid Entry Detected\n");
    }
    {
        // An RM-HUB file whose IP address the Ethernet page refuses.
        {
            SimProcess sim({"--model", "RM-HUB", "--variant", kRmHubAsciiVariant}, 27);
            ASSERT_TRUE(sim.Start());
            ASSERT_EQ(RunCli({"upload", "--model", "RM-HUB", "--variant", kRmHubAsciiVariant, "--port", "COM27", "-o",
                              Path("hub.cfg"), "--yes"})
                          .status,
                      0);
        }
        std::string bytes = ReadFile(Path("hub.cfg"));
        const size_t at = bytes.find("\"192.168.1.50\"");
        ASSERT_NE(at, std::string::npos);
        WriteFile(Path("hub.cfg"), bytes.replace(at, 14, "\"192.168.1\""));
        const Result r = RunCli({"download", "--port", "COM9", Path("hub.cfg"), "--yes"});
        EXPECT_EQ(r.status, 4);
        EXPECT_NE(r.err.find("An Invalid IP Address has been Entered."), std::string::npos) << r.err;
    }
    // Usage errors: the problem on one line, then where the help is.
    struct UsageCase {
        std::vector<std::string> args;
        std::string problem, help;
    };
    const std::vector<UsageCase> usage = {
        {{"upload", "--bogus"}, "unknown option --bogus", "zorvex-cli upload --help"},
        {{"frobnicate"}, "unknown command frobnicate", "zorvex-cli --help"},
        {{}, "no command", "zorvex-cli --help"},
        {{"upload", "--model", "TK210", "--port", "COM99", "-o", "x.cfg"},
         "not a port: COM99 (not a port (COM1 to COM32, a device path or rfc2217:// or tcp://HOST:PORT))",
         "zorvex-cli upload --help"},
        {{"upload", "--model", "RM-HUB", "--port", "COM27", "-o", "x.cfg"},
         "RM-HUB needs --variant",
         "zorvex-cli upload --help"},
        {{"show", "--json=yes", "a.cfg"}, "--json takes no value", "zorvex-cli show --help"},
        {{"download", "a.cfg", "--port"}, "--port needs a value", "zorvex-cli download --help"},
        {{"ports", "-hx"}, "unknown option -hx", "zorvex-cli ports --help"},
        {{"--bogus", "upload", "--yes=1"}, "unknown option --bogus", "zorvex-cli upload --help"},
    };
    for (const UsageCase& c : usage) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.status, 2) << c.problem;
        EXPECT_EQ(r.err, "zorvex-cli: " + c.problem + "\ntry '" + c.help + "'\n");
        EXPECT_EQ(r.out, "");
    }
    // -h/--help and -V/--version anywhere on the line.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"upload", "-h"}, {"diff", "a.cfg", "--help"}}) {
        const Result help = RunCli(args);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind("Usage: zorvex-cli", 0), 0u) << help.out;
    }
    EXPECT_NE(RunCli({"upload", "-h"}).out.find("upload --model M"), std::string::npos);
    EXPECT_EQ(RunCli({"upload", "-h"}).out.find("show FILE.cfg"), std::string::npos);
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--version"}, {"-V"}, {"upload", "--port", "COM5", "--version"}})
        EXPECT_EQ(RunCli(args).out, "zorvex-cli " + VersionNumberText() + "\n");
}

// Every message on standard error reads "zorvex-cli: " and the program's
// text (a refusal of the wizard's checks "zorvex-cli: error: ", in
// ExitStatuses); every --json is JSON; options take "--name=value", and a
// port is a COM name or a device path.
TEST_F(CliTest, ConventionsOfTheCommandLine) {
    SimProcess sim({"--model", "TK210"}, 27);
    ASSERT_TRUE(sim.Start());
    const Result up =
        RunCli({"upload", "--model=TK210", "--port=" + sim.linkPath(), "-o" + Path("a.cfg"), "--yes", "--json"});
    ASSERT_EQ(up.status, 0) << up.err;
    QJsonParseError error{};
    const QJsonObject uploaded = QJsonDocument::fromJson(QByteArray::fromStdString(up.out), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << up.out;
    EXPECT_EQ(uploaded.value("file").toString().toStdString(), Path("a.cfg"));
    EXPECT_EQ(uploaded.value("model").toString(), "TK210");
    // Every line of a message begins with the program's name, or continues
    // the message before it (the Configure prompt's LED pattern).
    EXPECT_EQ(up.err.rfind("zorvex-cli: Press the Configure button on the TK210", 0), 0u) << up.err;
    EXPECT_NE(up.err.find("\nzorvex-cli: saved " + Path("a.cfg") + "\n"), std::string::npos) << up.err;
    EXPECT_EQ(up.err.find("Error!"), std::string::npos);

    // A device path, the COM name of the same device, and "--" before a
    // file name: the same gateway, no difference.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"diff", "--port", sim.linkPath(), Path("a.cfg"), "--yes", "--json"},
                                               {"diff", "--yes", "--json", "--port=COM27", "--", Path("a.cfg")}}) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(
            QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object().value("differences").toArray().size(), 0)
            << r.out;
    }
    // A device path with nothing behind it cannot be opened.
    const Result missing = RunCli({"diff", "--port", Path("no-such-device"), Path("a.cfg"), "--yes"});
    EXPECT_EQ(missing.status, 5);
    EXPECT_NE(missing.err.find("zorvex-cli: Error (2): "), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("No such file or directory"), std::string::npos) << missing.err;
    const Result down = RunCli({"download", "--port", sim.linkPath(), Path("a.cfg"), "--yes", "--json"});
    EXPECT_EQ(down.status, 0) << down.err;
    EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(down.out)).object().value("downloaded").toBool())
        << down.out;

    // ports --json: the table as JSON, the simulator's link among it.
    const Result ports = RunCli({"ports", "--json"});
    EXPECT_EQ(ports.status, 0);
    const QJsonArray rows =
        QJsonDocument::fromJson(QByteArray::fromStdString(ports.out)).object().value("ports").toArray();
    ASSERT_EQ(rows.size(), 32) << ports.out;
    EXPECT_EQ(rows[26].toObject().value("name").toString(), "COM27");
    EXPECT_EQ(rows[26].toObject().value("device").toString().toStdString(), sim.linkPath());
    EXPECT_TRUE(rows[26].toObject().value("exists").toBool());
}

TEST_F(CliTest, InfoShowsTheDeviceInformationScreensFields) {
    {
        SimProcess sim({"--model", "RM350"}, 27);
        ASSERT_TRUE(sim.Start());
        const Result r = RunCli({"info", "--port", "COM27", "--yes"});
        EXPECT_EQ(r.status, 0) << r.err;
        for (const char* caption : {"Serial Number: ", "EMAC Address: ", "Product Model: ", "Date: "})
            EXPECT_NE(r.out.find(caption), std::string::npos) << caption << "\n" << r.out;
        // --json: one object, a field by the box that shows it.
        const Result json = RunCli({"info", "--port", "COM27", "--yes", "--json"});
        QJsonParseError error{};
        const QJsonObject fields = QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error).object();
        EXPECT_EQ(error.error, QJsonParseError::NoError) << json.out;
        EXPECT_EQ(fields.value("SerialTxt").toString(), "123456") << json.out;
    }
    SimProcess silent({"--model", "RM350", "--silent"}, 27);
    ASSERT_TRUE(silent.Start());
    const Result r = RunCli({"info", "--port", "COM27", "--yes"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("zorvex-cli: A timeout or error has occured while communicating to the RM350"),
              std::string::npos);
}

TEST_F(CliTest, FirmwareInstallsWhatTheFileHolds) {
    const std::string rom = zorvex::testing::FirmwareBytes(3000);
    WriteFile(Path("fw.rom"), rom);
    {
        SimProcess sim({"--model", "RM-HUB", "--firmware-out", Path("out.rom")}, 27);
        ASSERT_TRUE(sim.Start());
        const Result r = RunCli({"firmware", "--port", "COM27", Path("fw.rom"), "--yes"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "Firmware has been successfully installed.\n");
    }
    EXPECT_EQ(ReadFile(Path("out.rom")), rom);
    // A line that hangs up mid-stream: the failure text on standard error,
    // nothing on standard output.
    {
        SimProcess sim({"--model", "RM-HUB", "--hangup-after", "1000"}, 27);
        ASSERT_TRUE(sim.Start());
        const Result r = RunCli({"firmware", "--port", "COM27", Path("fw.rom"), "--yes"});
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("An error has occured while installing firmware.\n"), std::string::npos) << r.err;
    }
    // A gateway whose menu does not answer: the screen's probe message.
    {
        SimProcess sim({"--model", "RM-HUB", "--silent"}, 27);
        ASSERT_TRUE(sim.Start());
        const Result r = RunCli({"firmware", "--port", "COM27", Path("fw.rom"), "--yes"});
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find("Press the Configuration Button on the RM-HUB"), std::string::npos) << r.err;
    }
    // A file that is no firmware file is refused before any exchange.
    WriteFile(Path("bad.rom"), "hello");
    const Result r = RunCli({"firmware", "--port", "COM9", Path("bad.rom"), "--yes"});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("The selected file is not a valid firmware file."), std::string::npos) << r.err;
}

TEST_F(CliTest, PortsTableSeesAHeldPortWithoutOpeningIt) {
    SimProcess sim({"--model", "TK210"}, 5);
    ASSERT_TRUE(sim.Start());
    // PortRows judges from the text it is given, so the kernel's lock table is read anew for each
    // call.
    auto locks = [] { return ReadFile("/proc/locks"); };
    // Rows start with COM1 at index 0, so COM5 is at index 4; at() throws if the table is shorter.
    auto row = [&](const std::vector<Cli::PortRow>& rows) { return rows.at(4); };
    Cli::PortRow com5 = row(Cli::PortRows(locks()));
    EXPECT_EQ(com5.name, "COM5");
    EXPECT_EQ(com5.device, sim.linkPath());
    EXPECT_TRUE(com5.exists);
    EXPECT_TRUE(com5.mayOpen);
    // The simulator is running on its end of the pseudo-terminal, but that is no lock and must not
    // count as a holder.
    EXPECT_FALSE(com5.held);
    // Another program holds it as Zorvex does: an exclusive flock.
    const int fd = ::open(sim.linkPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes the call fail at once if something else has the lock, instead of stalling the
    // test.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(row(Cli::PortRows(locks())).held);
    ::close(fd);
    // Closing the one descriptor that carried the flock released it, so the row must show the port
    // as free again.
    EXPECT_FALSE(row(Cli::PortRows(locks())).held);
    // The table itself.
    const Result r = RunCli({"ports"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("COM5   " + sim.linkPath()), std::string::npos) << r.out;
}

// --trace -: every unit as a row on standard error, a silent gateway's
// time-out row last before the close; a trace that cannot be written is a
// usage error, and nothing is sent.
TEST_F(CliTest, TraceShowsTheUnitsAndWhyTheExchangeFailed) {
    SimProcess sim({"--model", "RM-HUB", "--silent"}, 27);
    ASSERT_TRUE(sim.Start());
    const std::vector<std::string> upload = {"upload", "--model", "RM-HUB", "--variant",   kRmHubAsciiVariant,
                                             "--port", "COM27",   "-o",     Path("x.cfg"), "--yes"};
    std::vector<std::string> args = upload;
    args.insert(args.end(), {"--trace", "-"});
    const Result r = RunCli(args);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("->  block-read               A5 CE 06 F5 00 01 00 40 CA (9)  block 1  [checksum ok]"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("--  time-out                 no reply within 3000 ms"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");

    args = upload;
    args.insert(args.end(), {"--trace", Path("no/such/folder/trace.pcapng")});
    const Result refused = RunCli(args);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("cannot write the trace"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find("Press the Configure button"), std::string::npos);
}

}  // namespace
