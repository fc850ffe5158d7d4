// The configuration file dialogs against real files: the model check and its
// messages, the dispatch after opening, the atomic save, the firmware
// chooser and the image text build.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/state/AppState.h"
#include "app/state/ScreenInterfaces.h"
#include "config/CfgFile.h"
#include "config/OpenSave.h"
#include "config/ParameterImage.h"
#include "tests/support/ScriptedSeam.h"

using namespace zorvex;
using zorvex::testing::ScriptedSeam;

namespace {

// A wizard's file methods in small: a header and three numbers.
class FakeScreen : public FileScreen {
public:
    // Written one number to a record by SaveFile; its size is also how many numbers OpenFile
    // expects.
    std::vector<int> body{8, 0, 40001};
    std::string extraText;         // written as a last record when not empty
    bool failAfterHeader = false;  // SaveFile reports failure mid-way
    // Grows with each OpenFile and is not cleared, so a test that compares it opens one file only.
    std::vector<int> bodyRead;
    // The calls in the order they came, which shows both the dispatch and that a refused file
    // never reached the screen.
    std::vector<std::string> calls;

    QTimer* TimeOutTmr() override { return nullptr; }
    void Parameter_Setup_TK() override { calls.push_back("Parameter_Setup_TK"); }
    void Parameter_Setup_RM() override { calls.push_back("Parameter_Setup_RM"); }

    bool SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) override {
        calls.push_back("SaveFile");
        file.WriteText(modelName);
        file.WriteText(typeText);
        // The header is already in the writer at this point, so a caller that stored the bytes
        // regardless would leave a half-written configuration.
        if (failAfterHeader) return false;
        for (int v : body) file.WriteNumber(v);
        // SaveFile still returns true when the writer refuses this text, so SaveConfigFile has to
        // learn of the refusal in another way than from the result.
        if (!extraText.empty()) file.WriteText(extraText);
        return true;
    }
    // Hands back the model and type found in the file without judging them; comparing them with
    // the wizard's is left to OpenConfigFile.
    bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) override {
        calls.push_back("OpenFile");
        if (!file.ReadText(modelName) || !file.ReadText(typeText)) return false;
        for (size_t i = 0; i < body.size(); ++i) {
            int32_t v = 0;
            // The range is given because 40001 does not fit the 16-bit default of ReadInteger.
            if (!file.ReadInteger(v, 0, 65535)) return false;
            bodyRead.push_back(v);
        }
        return true;
    }
};

class OpenSaveTest : public ::testing::Test {
protected:
    // The application state and the parameter image are global, so each test has to start them
    // afresh or it would see what an earlier one left.
    void SetUp() override {
        ResetAppState();
        ClearImage();
        AppState().ModelName = "TK210";
        ASSERT_TRUE(dir.isValid());
    }
    // The name's bytes as they stand (the folder's path is plain ASCII).
    std::string PathIn(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A marker instead of an empty string, so that a missing file is not taken for an empty
        // one.
        if (!in) return "<unreadable>";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::string& path, const std::string& bytes) {
        // WriteOnly empties an existing file first, so a test may write the same path again and
        // again.
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // A FIFO (no writer: a plain open would block for good), a socket, a
    // folder and an endless device, named as configuration files.
    std::vector<std::string> NoFiles() {
        // mkfifo fails on a name that exists, so NoFiles can be called once per test; each test
        // has its own folder.
        const std::string fifo = PathIn("fifo.cfg");
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const std::string socketPath = PathIn("socket.cfg");
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a small fixed array; snprintf stays within it and ends the path with a NUL.
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // bind creates the socket's entry in the folder, and the entry stays after the descriptor
        // is closed.
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        EXPECT_TRUE(QDir(dir.path()).mkdir("folder.cfg"));
        // /dev/zero opens and reads without error but has no end, so reading it whole would never
        // finish.
        return {PathIn("missing.cfg"), PathIn("folder.cfg"), fifo, socketPath, "/dev/zero"};
    }
    QStringList Entries() const {
        // Hidden entries are listed too, so a leftover temporary file with a leading dot would
        // show. The names come sorted, which lets tests compare the list directly.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // Stands in for the user: each dialog takes the next entry of paths, each question the next of
    // answers, and what was asked or shown is recorded in dialogs and messages.
    ScriptedSeam seam;
    FakeScreen screen;
    QTemporaryDir dir;
};

TEST_F(OpenSaveTest, SaveWritesTheRecordsAndOpenShowsThem) {
    const std::string path = PathIn("tk210.cfg");
    // Queued before the call, because the dialog is answered from the queue while SaveConfigFile
    // runs.
    seam.paths.push_back(path);
    EXPECT_EQ(OpenSave::SaveConfigFile(screen, "TK210", "DMX"), kTrue);
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_TRUE(seam.dialogs[0].save);
    EXPECT_EQ(seam.dialogs[0].request.title, "Save Configuration File");
    EXPECT_EQ(seam.dialogs[0].request.filter, "TK210 Configuration Files (*.cfg)|*.cfg");
    EXPECT_EQ(seam.dialogs[0].request.initialName, "");
    // The type text passed to SaveConfigFile becomes the second record, after the model;
    // OpenConfigFile compares both when the file is opened.
    EXPECT_EQ(Contents(path), "\"TK210\"\r\n\"DMX\"\r\n8\r\n0\r\n40001\r\n");
    EXPECT_EQ(Entries(), QStringList{"tk210.cfg"});  // no temporary file left

    seam.paths.push_back(path);
    EXPECT_EQ(OpenSave::OpenConfigFile(screen, "TK210", "DMX"), kTrue);
    EXPECT_FALSE(seam.dialogs[1].save);
    EXPECT_EQ(seam.dialogs[1].request.title, "Select Configuration File");
    // Opening also offers all files, while saving offers the model's own filter only.
    EXPECT_EQ(seam.dialogs[1].request.filter, "TK210 Configuration Files (*.cfg)|*.cfg|All Files (*.*)|*.*");
    EXPECT_EQ(seam.dialogs[1].request.initialName, "");
    EXPECT_EQ(screen.bodyRead, (std::vector<int>{8, 0, 40001}));
    // The setup call comes after OpenFile, so the screen is shown from values that have already
    // been read.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"SaveFile", "OpenFile", "Parameter_Setup_TK"}));
    EXPECT_TRUE(seam.messages.empty());
}

struct OpenCase {
    const char* name;
    std::string appModel, model, type;  // the wizard's
    std::string fileBytes;
    int16_t result;
    std::string message;  // empty: none
    Seam::Icon icon;
    std::vector<std::string> setupCalls;
};

// Takes the fixture's helpers and adds the parameter, so the table cases run with the same seam,
// screen and folder.
class OpenConfigTable : public OpenSaveTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenConfigTable, ChecksTheModelAndDispatches) {
    const OpenCase& c = GetParam();
    AppState().ModelName = c.appModel;
    const std::string path = PathIn("chosen.cfg");
    Write(path, c.fileBytes);
    seam.paths.push_back(path);
    EXPECT_EQ(OpenSave::OpenConfigFile(screen, c.model, c.type), c.result);
    // OpenFile is left out, since this table is about which setup methods follow and in what
    // order.
    std::vector<std::string> setupCalls;
    for (const auto& call : screen.calls)
        if (call != "OpenFile") setupCalls.push_back(call);
    EXPECT_EQ(setupCalls, c.setupCalls);
    if (c.message.empty()) {
        // Without a message the icon of the case is not looked at; the successful cases carry
        // Icon::None as a filler.
        EXPECT_TRUE(seam.messages.empty());
    } else {
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, c.message);
        EXPECT_EQ(seam.messages[0].title, "Error!");
        EXPECT_EQ(seam.messages[0].icon, c.icon);
        EXPECT_EQ(seam.messages[0].buttons, Seam::Buttons::Ok);
    }
}

// Three numbers, as many as FakeScreen reads; with fewer, a case would end in the read error
// instead of the result it is after.
const std::string kBody = "8\r\n0\r\n40001\r\n";
const std::string kReadError = "An error occured while attempting to open the configuration file.";
const std::string kAsciiDf1 = "AB Ethernet, ASCII, DF1";
const std::string kModbus = "AB Ethernet, Modbus";
using Calls = std::vector<std::string>;

// A file that reads well but names another model or type gets the exclamation. When reading fails,
// the type text decides: the file headed TK230 and DMX gets the read error because DMX matches,
// while the empty and the binary file get the model message. On success the TKCARD calls the TK
// setup, the RM-HUB the RM setup, and the RM350 both, RM first. The binary bytes carry their
// length because of the NUL, and are split so that the E is not taken into the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenConfigTable,
    ::testing::Values(
        OpenCase{"TK230 file in the TK210", "TK210", "TK210", "DMX", "\"TK230\"\r\n\"Modbus\"\r\n" + kBody, kFalse,
                 "The selected configuration file is not for the TK210.", Seam::Icon::Exclamation, Calls{}},
        OpenCase{"other RM-HUB variant", "RM-HUB", "RM-HUB", kAsciiDf1, "\"RM-HUB\"\r\n\"" + kModbus + "\"\r\n" + kBody,
                 kFalse, "The selected configuration file is not for the RM-HUB.", Seam::Icon::Exclamation, Calls{}},
        OpenCase{"cut short after the header", "TK210", "TK210", "DMX", "\"TK210\"\r\n\"DMX\"\r\n8\r\n", kFalse,
                 kReadError, Seam::Icon::Critical, Calls{}},
        OpenCase{"unreadable item, type matching", "TK210", "TK210", "DMX", "\"TK230\"\r\n\"DMX\"\r\n8\r\nx\r\n",
                 kFalse, kReadError, Seam::Icon::Critical, Calls{}},
        OpenCase{"binary file", "TK210", "TK210", "DMX",
                 std::string("\x7F"
                             "ELF\0\x01",
                             6),
                 kFalse, "The selected configuration file is not for the TK210.", Seam::Icon::Exclamation, Calls{}},
        OpenCase{"empty file", "TK210", "TK210", "DMX", "", kFalse,
                 "The selected configuration file is not for the TK210.", Seam::Icon::Exclamation, Calls{}},
        OpenCase{"type text differs only in case", "TK230", "TK230", "Modbus", "\"TK230\"\r\n\"MODBUS\"\r\n" + kBody,
                 kFalse, "The selected configuration file is not for the TK230.", Seam::Icon::Exclamation, Calls{}},
        OpenCase{"TKCARD", "TKCARD", "TKCARD", "DF1-DHP-DH485", "\"TKCARD\"\r\n\"DF1-DHP-DH485\"\r\n" + kBody, kTrue,
                 "", Seam::Icon::None, Calls{"Parameter_Setup_TK"}},
        OpenCase{"RM-HUB", "RM-HUB", "RM-HUB", kModbus, "\"RM-HUB\"\r\n\"" + kModbus + "\"\r\n" + kBody, kTrue, "",
                 Seam::Icon::None, Calls{"Parameter_Setup_RM"}},
        OpenCase{"RM350", "RM350", "RM350", "DHP-ABEthernet", "\"RM350\"\r\n\"DHP-ABEthernet\"\r\n" + kBody, kTrue, "",
                 Seam::Icon::None, Calls{"Parameter_Setup_RM", "Parameter_Setup_TK"}}));

TEST_F(OpenSaveTest, AFileThatCannotBeReadIsNotHandedToTheScreen) {
    // A plain open of the FIFO would hang the test here, so coming back at all is part of what is
    // checked.
    std::vector<std::string> paths = NoFiles();
    // A name the dialog could not give back as its bytes.
    paths.push_back(Seam::LostName(PathIn("caf\xEF\xBF\xBD.cfg")));
    for (const std::string& path : paths) {
        // Cleared for each path, so that the count below belongs to this file alone.
        seam.messages.clear();
        seam.paths.push_back(path);
        EXPECT_EQ(OpenSave::OpenConfigFile(screen, "TK210", "DMX"), kFalse) << path;
        ASSERT_EQ(seam.messages.size(), 1u) << path;
        EXPECT_EQ(seam.messages[0].text, kReadError);
        EXPECT_EQ(seam.messages[0].title, "Error!");
        EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);
    }
    // OpenFile was never called: these paths are turned down before the screen gets a reader.
    EXPECT_TRUE(screen.calls.empty());
}

TEST_F(OpenSaveTest, CancellingEitherDialogDoesNothing) {
    EXPECT_EQ(OpenSave::SaveConfigFile(screen, "TK210", "DMX"), kFalse);  // no path queued: cancelled
    seam.paths.push_back(std::string());                                  // an empty name counts as cancel
    EXPECT_EQ(OpenSave::SaveConfigFile(screen, "TK210", "DMX"), kFalse);
    // The queue is empty again, so the open dialog counts as cancelled as well.
    EXPECT_EQ(OpenSave::OpenConfigFile(screen, "TK210", "DMX"), kFalse);
    // All three dialogs were shown, so the calls ended at the user's choice and not before it.
    EXPECT_EQ(seam.dialogs.size(), 3u);
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_TRUE(Entries().isEmpty());
}

// A failed save says why: one critical message naming the path, then the
// system's reason; the old file and the folder are as they were.
TEST_F(OpenSaveTest, AFailedSaveLeavesTheOldFileAndSaysWhy) {
    const std::string old = PathIn("old.cfg");
    Write(old, "OLD CONFIGURATION");
    // A folder under the chosen name, which a save must neither replace nor remove.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.cfg"));
    struct Case {
        std::string path;
        bool screenFails;
        std::string lastText;  // a text record the screen writes last
        std::string reason;
    };
    // When only the screen reports failure there is no system error to quote, and the general
    // sentence about the disk is shown. A refused text is quoted as it stands, line break
    // included. The last two reasons are the system's own texts.
    const std::vector<Case> cases = {
        {old, true, "", "The disk may be full or write-protected."},  // the screen fails part-way
        {old, false, "A \"B\"",
         "The text \"A \"B\"\" holds a quote, CR or LF, which a configuration file cannot hold."},
        {old, false, "two\r\nlines",
         "The text \"two\r\nlines\" holds a quote, CR or LF, which a configuration file cannot hold."},
        {PathIn("taken.cfg"), false, "", "Is a directory"},
        {PathIn("no/such/folder/x.cfg"), false, "", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.lastText);
        seam.messages.clear();
        // Both settings are assigned in every round, so nothing carries over from the case before.
        screen.failAfterHeader = c.screenFails;
        screen.extraText = c.lastText;
        seam.paths.push_back(c.path);
        EXPECT_EQ(OpenSave::SaveConfigFile(screen, "TK210", "DMX"), kFalse);
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, "The configuration could not be saved to " + c.path + ".\r\n" + c.reason);
        EXPECT_EQ(seam.messages[0].title, "Error!");
        EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);
        EXPECT_EQ(seam.messages[0].buttons, Seam::Buttons::Ok);
    }
    // Three of the cases aimed at this file, one after another, and none may have touched it.
    EXPECT_EQ(Contents(old), "OLD CONFIGURATION");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(PathIn("taken.cfg"))).isDir());
    EXPECT_EQ(Entries(), (QStringList{"old.cfg", "taken.cfg"}));  // no temporary file left behind
}

// The system refuses the save part-way or from the start: a file size limit
// cuts the write short, as a full disk would; a folder the user may not
// write to refuses the temporary file. The save fails and says why, and the
// old file keeps every byte. Each runs in a child process, so that the limit
// or the lesser user binds nothing else.
TEST_F(OpenSaveTest, ASaveTheSystemRefusesLeavesTheOldFileWhole) {
    const std::string old = PathIn("old.cfg");
    // Longer than the new configuration, so writing over it in place would show as a changed
    // beginning or a changed length.
    const std::string oldBytes(1101, 'o');
    // 29 bytes: 9 and 7 for the two header records, then 3, 3 and 7 for the numbers.
    const size_t written = std::string("\"TK210\"\r\n\"DMX\"\r\n8\r\n0\r\n40001\r\n").size();
    constexpr rlim_t kLimit = 16;
    // The limit has to be below the new size or the write would succeed. At 16 bytes it stops just
    // behind the header records.
    ASSERT_LT(kLimit, written);
    struct Case {
        const char* name;
        bool readOnlyFolder;            // others may enter the folder, nobody may write to it
        std::function<bool()> inChild;  // false: the child could not be set up
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"file size limit", false,
         [] {
             // By default this signal ends the process, and the child could then report nothing.
             signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
             const rlimit lowered{kLimit, kLimit};
             // The limit applies to files and not to pipes, so the child can still send its
             // message to the parent.
             return setrlimit(RLIMIT_FSIZE, &lowered) == 0;
         },
         "File too large"},
        {"folder not writable", true,
         [] { return geteuid() != 0 || setuid(65534) == 0; },  // root writes anywhere: save as nobody
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written in each round before the folder is closed to writing.
        Write(old, oldBytes);
        // Kept so that the folder can be opened up again after the child has finished.
        const QFile::Permissions folderPermissions = QFile(dir.path()).permissions();
        // Reading and entering stay allowed for others, because the child may run as another user
        // and must still reach the file.
        const QFile::Permissions enterOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::ExeOther;
        ASSERT_TRUE(!c.readOnlyFolder || QFile::setPermissions(dir.path(), enterOnly));
        // The child's seam is its own copy after the fork, so the message it was shown has to come
        // back through a pipe.
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit on every path. A normal return would run the rest of the
        // test twice and let the child's QTemporaryDir delete the folder the parent is still
        // using.
        if (child == 0) {
            ::close(report[0]);
            // The exit codes tell the failures apart: 2 for the setup, 3 for the pipe, 1 for a
            // save that did not return kFalse.
            if (!c.inChild()) _exit(2);
            seam.paths.push_back(old);
            const int16_t result = OpenSave::SaveConfigFile(screen, "TK210", "DMX");
            // The marker makes the comparison in the parent fail when there was no message or more
            // than one.
            const std::string shown = seam.messages.size() == 1 ? seam.messages[0].text : "<not one message>";
            if (::write(report[1], shown.data(), shown.size()) != static_cast<ssize_t>(shown.size())) _exit(3);
            _exit(result == kFalse ? 0 : 1);
        }
        ::close(report[1]);
        std::string shown;
        char buffer[512];
        // Ends when read returns 0, which happens only after every write end is closed; that is
        // why the parent closes its own first. Reading comes before waitpid so that the child
        // cannot block on a full pipe while the parent waits for it.
        for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
            shown.append(buffer, static_cast<size_t>(n));
        ::close(report[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Restored before the checks, since a failing ASSERT returns at once and the folder could
        // then not be cleaned up.
        QFile::setPermissions(dir.path(), folderPermissions);
        // A child ended by a signal has no exit code to compare.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "SaveConfigFile did not return 0";
        EXPECT_EQ(shown, "The configuration could not be saved to " + old + ".\r\n" + c.reason);
        EXPECT_EQ(Contents(old), oldBytes);
        EXPECT_EQ(Entries(), QStringList{"old.cfg"});  // no temporary file left
    }
}

TEST_F(OpenSaveTest, ANameWithoutExtensionGetsCfg) {
    seam.paths.push_back(PathIn("mine"));
    EXPECT_EQ(OpenSave::SaveConfigFile(screen, "TK210", "DMX"), kTrue);
    // An extension that is already there stays, even if it is not cfg.
    seam.paths.push_back(PathIn("other.txt"));
    EXPECT_EQ(OpenSave::SaveConfigFile(screen, "TK210", "DMX"), kTrue);
    EXPECT_EQ(Entries(), (QStringList{"mine.cfg", "other.txt"}));
    EXPECT_TRUE(seam.messages.empty());

    // The dialog never saw "mine.cfg", so replacing it is asked here.
    screen.body = {1, 2, 3};
    // The body was changed first, so the contents show which save took effect. A name chosen with
    // its extension brings no such question: the saves over old.cfg above see the failure message
    // only.
    seam.paths.push_back(PathIn("mine"));
    seam.answers.push_back(Seam::Answer::No);
    // Answering No counts as a cancelled save: kFalse, and no error message after the question.
    EXPECT_EQ(OpenSave::SaveConfigFile(screen, "TK210", "DMX"), kFalse);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].buttons, Seam::Buttons::YesNo);
    EXPECT_EQ(Contents(PathIn("mine.cfg")), "\"TK210\"\r\n\"DMX\"\r\n8\r\n0\r\n40001\r\n");

    seam.paths.push_back(PathIn("mine"));
    seam.answers.push_back(Seam::Answer::Yes);
    EXPECT_EQ(OpenSave::SaveConfigFile(screen, "TK210", "DMX"), kTrue);
    // After Yes the new numbers replace the old ones completely.
    EXPECT_EQ(Contents(PathIn("mine.cfg")), "\"TK210\"\r\n\"DMX\"\r\n1\r\n2\r\n3\r\n");
}

TEST_F(OpenSaveTest, ChooseFirmwareFile) {
    AppState().ModelName = "RM-HUB";
    const std::string rom = PathIn("fw.rom");
    Write(rom, ":1000");
    // One usable file, one cancelled dialog, then the names that must be refused; every call below
    // takes the next one.
    seam.paths = {rom, std::nullopt};
    for (const std::string& path : NoFiles()) seam.paths.push_back(path);
    seam.paths.push_back(Seam::LostName(PathIn("fw\xEF\xBF\xBD.rom")));
    EXPECT_EQ(OpenSave::ChooseFirmwareFile(), rom);
    EXPECT_EQ(seam.dialogs[0].request.title, "Select Firmware File");
    EXPECT_EQ(seam.dialogs[0].request.filter, "RM-HUB Firmware Files (*.rom)|*.rom|All Files (*.*)|*.*");
    EXPECT_EQ(seam.dialogs[0].request.initialName, "");
    EXPECT_FALSE(seam.dialogs[0].save);
    // Cancelling returns the same empty string as a refusal; only the message tells them apart.
    EXPECT_EQ(OpenSave::ChooseFirmwareFile(), "");
    EXPECT_TRUE(seam.messages.empty());
    // Each refused at once, never opened in a way that could block.
    while (!seam.paths.empty()) {
        // The loop ends because each call uses up one path. Six are left: the five from NoFiles
        // and the lost name.
        seam.messages.clear();
        EXPECT_EQ(OpenSave::ChooseFirmwareFile(), "");
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, "The selected firmware file cannot be opened for reading.");
        EXPECT_EQ(seam.messages[0].title, "Error!");
        EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);
    }
}

// A name that is not valid UTF-8 is the file's name byte for byte: it is
// saved under exactly those bytes, opens again, and a second name that
// differs in that byte is another file. A dialog's name that does not come
// back as its bytes is refused with the save failure message; nothing is
// created.
TEST_F(OpenSaveTest, ANameThatIsNotUtf8IsKeptByteForByte) {
    // E9 and E8 before a dot are not valid UTF-8. A conversion to text and back would turn both
    // into the same replacement character, and the second save would overwrite the first.
    const std::string e9 = PathIn("caf\xE9.cfg");
    const std::string e8 = PathIn("caf\xE8.cfg");
    seam.paths = {e9, e8};
    EXPECT_EQ(OpenSave::SaveConfigFile(screen, "TK210", "DMX"), kTrue);
    // Different numbers, so the two files can be told apart by their contents.
    screen.body = {9, 0, 40002};
    EXPECT_EQ(OpenSave::SaveConfigFile(screen, "TK210", "DMX"), kTrue);
    EXPECT_EQ(Contents(e9), "\"TK210\"\r\n\"DMX\"\r\n8\r\n0\r\n40001\r\n");
    EXPECT_EQ(Contents(e8), "\"TK210\"\r\n\"DMX\"\r\n9\r\n0\r\n40002\r\n");
    // Nothing else in the folder: no replacement-character name.
    std::vector<std::string> names;
    // Read through std::filesystem, which gives the names as bytes; Entries goes through QString
    // and could not show them faithfully.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path().toStdString()))
        names.push_back(entry.path().filename().string());
    // The directory gives its entries in no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"caf\xE8.cfg", "caf\xE9.cfg"}));
    seam.paths.push_back(e9);
    EXPECT_EQ(OpenSave::OpenConfigFile(screen, "TK210", "DMX"), kTrue);
    // The numbers of the first save, so the name led to its own file and not to its neighbour.
    EXPECT_EQ(screen.bodyRead, (std::vector<int>{8, 0, 40001}));
    EXPECT_TRUE(seam.messages.empty());

    const std::string lost = PathIn("caf\xEF\xBF\xBD.cfg");
    seam.paths.push_back(Seam::LostName(lost));
    EXPECT_EQ(OpenSave::SaveConfigFile(screen, "TK210", "DMX"), kFalse);
    ASSERT_EQ(seam.messages.size(), 1u);
    // A match at position 0 means the message starts with this text; the reason after it is left
    // open.
    EXPECT_EQ(seam.messages[0].text.rfind("The configuration could not be saved to " + lost + ".\r\n", 0), 0u)
        << seam.messages[0].text;
    EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);
    // Still the two files from above, so the refused name created nothing, not even a temporary
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST_F(OpenSaveTest, BuildImageTextRefusesAByteOutsideARange) {
    // A known text, to show that a refused build leaves the last image as it was.
    ParameterImage().ImageText = "previous";
    // One more than a byte can hold; the field itself is wider, so the value stays until
    // BuildImageText checks it.
    Word(12).high = 256;
    EXPECT_FALSE(OpenSave::BuildImageText(224));
    EXPECT_EQ(ParameterImage().ImageText, "previous");
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_NE(seam.messages[0].text.find("Word 12 "), std::string::npos) << seam.messages[0].text;
    EXPECT_EQ(seam.messages[0].title, "Error!");
    EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);

    // The largest value that is accepted, in the same word, so the range check is tested on both
    // sides of its edge.
    Word(12).high = 255;
    EXPECT_TRUE(OpenSave::BuildImageText(224));
    // 224 words of two bytes each.
    EXPECT_EQ(ParameterImage().ImageText.size(), 448u);
    // Word 12 takes bytes 24 and 25, counted from 0, with the high byte second.
    EXPECT_EQ(static_cast<unsigned char>(ParameterImage().ImageText[25]), 255);
}

TEST_F(OpenSaveTest, ModelOfAFileIsTheModelAndVariantItsHeaderNames) {
    // Only the RM-HUB has its variant returned as a sub-model; for the others the type text is
    // checked and the sub-model stays empty. The RM350 header has a version record in front, and
    // that record is required there and refused for the TK210.
    const struct {
        std::string bytes;
        std::string model;  // empty: no model, with the message
        std::string subModel;
    } cases[] = {
        {"\"TK210\"\r\n\"DMX\"\r\n8,0\r\n", "TK210", ""},
        {"\"TK230\"\r\n\"Modbus\"\r\n", "TK230", ""},
        {"\"TKCARD\"\r\n\"DF1-DHP-DH485\"\r\n1,0\r\n", "TKCARD", ""},
        {"\"2.7.13\"\r\n\"RM350\"\r\n\"DHP-ABEthernet\"\r\n", "RM350", ""},
        {"\"RM-HUB\"\r\n\"AB Ethernet, ASCII, DF1\"\r\n", "RM-HUB", "AB Ethernet, ASCII, DF1"},
        {"\"RM-HUB\"\r\n\"AB Ethernet, Modbus\"\r\n", "RM-HUB", "AB Ethernet, Modbus"},
        {"\"RM-HUB\"\r\n\"AB Ethernet\"\r\n", "", ""},      // no such variant
        {"\"TK210\"\r\n\"Modbus\"\r\n", "", ""},            // another model's type text
        {"\"RM350\"\r\n\"DHP-ABEthernet\"\r\n", "", ""},    // without its version record
        {"\"1.0.0\"\r\n\"TK210\"\r\n\"DMX\"\r\n", "", ""},  // a version record the TK210 never writes
        {"\"tk210\"\r\n\"DMX\"\r\n", "", ""},               // names are exact
        {"", "", ""},
        {"[section]\nkey=value\n", "", ""},
    };
    const std::string path = PathIn("given.cfg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        Write(path, c.bytes);
        seam.messages.clear();
        // This predicate accepts every model, so the header alone decides the result.
        const auto found = OpenSave::ModelOfConfigFile(path, [](const std::string&) { return true; });
        EXPECT_EQ(found ? found->modelName : std::string(), c.model);
        EXPECT_EQ(found ? found->subModelName : std::string(), c.subModel);
        EXPECT_EQ(seam.messages.size(), c.model.empty() ? 1u : 0u);
    }
    // The messages are cleared per case, so this is the one from the last case, the file with the
    // section line.
    EXPECT_EQ(seam.messages[0].text,
              "The file " + path + " is not a configuration file of a gateway model that this program configures.");
    EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Exclamation);

    // A model the program cannot configure yet counts as no model.
    Write(path, "\"TK230\"\r\n\"Modbus\"\r\n");
    seam.messages.clear();
    // The same header was accepted in the table; here only the predicate turns it down.
    EXPECT_FALSE(OpenSave::ModelOfConfigFile(path, [](const std::string& model) { return model == "TK210"; }));
    EXPECT_EQ(seam.messages.size(), 1u);

    // A file that cannot be read: a missing one, a folder, a FIFO, a
    // socket, a device (never read).
    for (const std::string& unreadable : NoFiles()) {
        seam.messages.clear();
        EXPECT_FALSE(OpenSave::ModelOfConfigFile(unreadable, [](const std::string&) { return true; }));
        ASSERT_EQ(seam.messages.size(), 1u);
        // Other words and another icon than for a file that was read but names no model, so the
        // user can tell the two apart.
        EXPECT_EQ(seam.messages[0].text, "The configuration file " + unreadable + " cannot be read.");
        EXPECT_EQ(seam.messages[0].title, "Error!");
        EXPECT_EQ(seam.messages[0].icon, Seam::Icon::Critical);
    }
}

}  // namespace
