// Starting with a file (a .cfg opened from the desktop): the file's model is
// chosen, its device main menu names the file and Configure opens it in the
// wizard; any other file gives its message and the product menu. And the
// command line itself, against the real program with no display at all.
#include <sys/stat.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <fstream>
#include <optional>
#include <string>

#include "app/state/CommandLine.h"
#include "app/state/ModelFacts.h"
#include "app/state/ProductCatalogue.h"
#include "app/ui/StartUp.h"
#include "config/CfgFile.h"
#include "models/tk210/Tk210Map.h"
#include "models/tkfamily/TkFamilyMap.h"
#include "models/wizard/WizardFrame.h"
#include "tests/shell/ShellFixture.h"

using namespace zorvex;
using namespace zorvex::testing;

namespace {

class OpenByArgumentTest : public ShellTest {
protected:
    // Writes `bytes` to `name` in the test's folder; nullopt writes nothing.
    std::string File(const char* name, const std::optional<std::string>& bytes) {
        const QString path = dir.filePath(QLatin1String(name));
        // An empty string still creates a file, of no length, while nullopt leaves only a path
        // that names nothing. The two lead to different messages later.
        if (bytes) {
            // The file is closed at the end of this block, so its bytes are on disk before the
            // path is handed out. It is opened without text mode, so line ends are kept as given.
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes->data(), static_cast<qint64>(bytes->size()));
        }
        return path.toStdString();
    }
    // Removed with its contents when the test object is destroyed, so each test has a folder of
    // its own.
    QTemporaryDir dir;
};

// A TK210 file as its wizard saves it, with station address 17 on channel A.
std::string SavedTk210File() {
    // The map functions work on one shared image, so it is reset first and the address is then
    // written over the defaults. The fixed words are set last, just before the image is saved.
    Tk210Map::LoadDefaultImage();
    Tk210Map::Encode(Tk210Map::Setting::StationAddress, "17");
    Tk210Map::SetFixedWords();
    CfgWriter writer;
    EXPECT_TRUE(TkFamilyMap::SaveFile("TK210", TypeText("TK210", ""), writer));
    Tk210Map::LoadDefaultImage();  // what is shown must come from the file
    return writer.Bytes();
}

TEST_F(OpenByArgumentTest, Tk210FileOpensOnItsMainMenuAndConfigureReadsIt) {
    const std::string path = File("plant 3.cfg", SavedTk210File());
    StartWithFile(path);
    Settle();
    EXPECT_TRUE(seam.messages.empty());
    // The product is known from the file, so the screen for choosing one is passed over.
    EXPECT_EQ(FindScreen("MainMenu"), nullptr);
    QWidget* menu = FindScreen("ProductMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(AppState().ModelName, "TK210");
    EXPECT_EQ(AppState().LinkSpeedText, "9600");
    EXPECT_EQ(AppState().ComPortSelection, "None");
    EXPECT_EQ(Child<QLabel>(menu, "DeviceLbl")->text(), "TK210 Main Menu");
    auto* fileLbl = Child<QLabel>(menu, "OpenFileLbl");
    EXPECT_TRUE(fileLbl->isVisibleTo(menu));
    // The label shows only the file's name; the tool tip checked below holds the full path, which
    // tells apart files of the same name.
    EXPECT_EQ(fileLbl->text(), "Configure opens this configuration file:\nplant 3.cfg");
    EXPECT_EQ(fileLbl->toolTip().toStdString(), path);

    Click(menu, "ConfigureCmd");
    auto* wizard = qobject_cast<WizardFrame*>(FindScreen("Configuration_TK210"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(seam.dialogs.empty()) << "no file dialog: the file was chosen already";
    EXPECT_TRUE(seam.messages.empty());
    // The wizard comes up as if the user had ticked the box and picked the file: the box is
    // checked, the page is 1 and the lists hold the file's values.
    EXPECT_TRUE(wizard->OpenConfigChk()->isChecked());
    EXPECT_EQ(wizard->Page(), 1);
    EXPECT_EQ(Child<DropDownList>(wizard, "ChaDf1StationAddrLst")->Text(), "17");
    // Configure has used up the file, so the menu no longer offers it although it stays open.
    EXPECT_FALSE(fileLbl->isVisibleTo(menu));
    EXPECT_TRUE(menu->isVisible());
}

// `zorvex FILE` keeps the name's bytes from argv to open(2): a name that is
// not valid UTF-8 opens that file. A FIFO named as the file is refused at
// once (never read: nothing writes to it), with the read message.
TEST_F(OpenByArgumentTest, TheFileIsTheBytesGivenAndAFifoIsNeverRead) {
    const std::string path = dir.path().toStdString() + "/caf\xE9.cfg";
    std::ofstream(path, std::ios::binary) << SavedTk210File();
    // The arguments are kept in strings of their own because argv holds pointers to writable
    // characters; the strings must outlive every use of argv.
    std::string program = "zorvex";
    std::string argument = path;
    char* argv[] = {program.data(), argument.data()};
    // Decodes the arguments to QString as a Qt program receives them. The byte E9 does not survive
    // this, which is what makes the raw argv necessary.
    const QStringList arguments = {QString::fromLocal8Bit(argv[0]), QString::fromLocal8Bit(argv[1])};
    const CommandLine line = ParseCommandLine(arguments);
    ASSERT_EQ(line.action, CommandLine::Action::OpenFile);
    EXPECT_NE(line.file.toStdString(), path) << "the decoded name names another file";
    // The parsed line tells that a file was given, and argv supplies its name byte for byte. This
    // is asserted before the start, so a wrong name is not mistaken for a file that cannot be
    // read.
    ASSERT_EQ(FileArgumentBytes(line, 2, argv), path);
    StartWithFile(FileArgumentBytes(line, 2, argv));
    Settle();
    EXPECT_TRUE(seam.messages.empty());
    QWidget* menu = FindScreen("ProductMenu");
    ASSERT_NE(menu, nullptr);
    Click(menu, "ConfigureCmd");
    auto* wizard = qobject_cast<WizardFrame*>(FindScreen("Configuration_TK210"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(Child<DropDownList>(wizard, "ChaDf1StationAddrLst")->Text(), "17");
    // Both windows are closed before the second start, so that a screen found afterwards belongs
    // to that start.
    wizard->close();
    menu->close();
    Settle();

    const std::string fifo = dir.path().toStdString() + "/fifo.cfg";
    // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing
    // does here, so a program that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The first half left the TK210 chosen, and the second start has to begin without a model.
    ResetAppState();
    StartWithFile(fifo);
    Settle();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, "The configuration file " + fifo + " cannot be read.");
    EXPECT_NE(FindScreen("MainMenu"), nullptr);
}

TEST_F(OpenByArgumentTest, AnyOtherFileGivesItsMessageThenTheProductMenu) {
    const struct {
        const char* name;
        // Tells apart a file that is empty from one that is missing: the first is read and found
        // to be no configuration, the second cannot be read at all. They differ in both message
        // and icon.
        std::optional<std::string> bytes;
        const char* message;  // before and after the path
        const char* messageEnd;
        Seam::Icon icon;
    } cases[] = {
        {"unknown model", "\"TK999\"\r\n\"DMX\"\r\n8,0\r\n", "The file ",
         " is not a configuration file of a gateway model that this program configures.", Seam::Icon::Exclamation},
        {"empty file", std::string(), "The file ",
         " is not a configuration file of a gateway model that this program configures.", Seam::Icon::Exclamation},
        {"missing path", std::nullopt, "The configuration file ", " cannot be read.", Seam::Icon::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the state and the recorded messages are cleared for
        // each; otherwise the count of one message would fail from the second case on.
        ResetAppState();
        seam.messages.clear();
        const std::string path = File(c.name, c.bytes);
        const QDir folder(dir.path());
        // Taken after the case's own file is written and before the start, so any difference later
        // comes from the program.
        const QStringList before = folder.entryList(QDir::Files);
        StartWithFile(path);
        Settle();
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, c.message + path + c.messageEnd);
        EXPECT_EQ(seam.messages[0].title, "Error!");
        EXPECT_EQ(seam.messages[0].icon, c.icon);
        EXPECT_EQ(FindScreen("ProductMenu"), nullptr);
        QWidget* mainMenu = FindScreen("MainMenu");
        ASSERT_NE(mainMenu, nullptr);
        EXPECT_TRUE(mainMenu->isVisible());
        EXPECT_TRUE(Shown(mainMenu, "TK210Cmd"));
        // A refused file must leave no model behind, or the menu would start with a device the
        // user never chose.
        EXPECT_EQ(AppState().ModelName, "");
        EXPECT_EQ(folder.entryList(QDir::Files), before) << "nothing is written";
        // The list of names would not show a file that was cut or extended, so its size is
        // compared too. The missing path has no file to measure.
        if (c.bytes) {
            EXPECT_EQ(QFileInfo(QString::fromStdString(path)).size(), static_cast<qint64>(c.bytes->size()));
        }
        mainMenu->close();
        Settle();
    }
}

// Runs the real program as a separate process for each case. Success writes to standard output
// alone and exits with 0; a wrong command line writes to standard error alone and exits with 2.
TEST(CommandLine, PrintsAndExitsWithoutADisplay) {
    const struct {
        QStringList arguments;
        int exitCode;
        const char* standardOutput;  // its start; "" for none at all
        const char* standardError;   // its start; "" for none at all
    } cases[] = {
        {{"--version"}, 0, "zorvex ", ""},
        {{"-v"}, 0, "zorvex ", ""},
        {{"--help"}, 0, "Usage: zorvex [FILE]\n", ""},
        {{"--frobnicate"}, 2, "", "zorvex: Unknown option 'frobnicate'.\nUsage: zorvex [FILE]\n"},
        {{"one.cfg", "two.cfg"}, 2, "", "zorvex: Only one file can be opened.\nUsage: zorvex [FILE]\n"},
    };
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is kept, as the program may need it to start. The platform
    // variable goes too, since a value set for the tests would let Qt run without a display and
    // hide a dependence on one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) noDisplay.remove(QLatin1String(name));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        QProcess zorvex;
        zorvex.setProcessEnvironment(noDisplay);
        zorvex.start(QStringLiteral(ZORVEX_APP), c.arguments);
        // The wait is limited to 30 seconds, so a program that opens a window instead of exiting
        // fails the test and does not block it.
        ASSERT_TRUE(zorvex.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(zorvex.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(zorvex.readAllStandardError());
        // A crash is reported apart from the exit code, so both are checked.
        EXPECT_EQ(zorvex.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(zorvex.exitCode(), c.exitCode) << err.toStdString();
        // Every text starts with the empty string, so an expected "" needs its own rule: the
        // output must then be empty.
        auto opens = [](const QString& text, const char* start) {
            return *start ? text.startsWith(QLatin1String(start)) : text.isEmpty();
        };
        EXPECT_TRUE(opens(out, c.standardOutput)) << out.toStdString();
        EXPECT_TRUE(opens(err, c.standardError)) << err.toStdString();
    }
    QProcess version;
    version.setProcessEnvironment(noDisplay);
    version.start(QStringLiteral(ZORVEX_APP), {QStringLiteral("--version")});
    ASSERT_TRUE(version.waitForFinished(30000));
    // The loop compares only the start of the output. Here it is compared whole: the name, the
    // version number and one line end, with nothing after it.
    EXPECT_EQ(version.readAllStandardOutput().toStdString(), "zorvex " + VersionNumberText() + "\n");
}

}  // namespace
