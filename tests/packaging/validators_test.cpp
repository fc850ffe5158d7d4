// What the package ships, checked without installing it: the desktop entry
// and the metainfo by the desktop's own validators, and the configuration
// file type by a private MIME database asked through QMimeDatabase as
// Zorvex's users' file managers would ask it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string>

#include "app/state/ModelFacts.h"
#include "app/state/ProductCatalogue.h"
#include "config/CfgFile.h"
#include "config/ParameterImage.h"
#include "models/tk210/Tk210Map.h"
#include "models/tkfamily/TkFamilyMap.h"

using namespace zorvex;

namespace {

// Checks the packaging sources where they lie in the source tree, using external tools and the
// program's own version and type texts. RunTool reduces a validator's run to an exit code and its
// output, and ReadText supplies the text from which regular expressions pick versions and icon
// names. The last test compiles the MIME description into a temporary folder, points the XDG
// variables there and asks Qt for the type of sample files. Those samples come partly from the
// program's own writer and partly from hand-written near misses.
const QString kPackaging = QStringLiteral(ZORVEX_SOURCE_DIR "/packaging/");
const QString kAppId = QStringLiteral("example.varnholt.Zorvex");
const QString kType = QStringLiteral("application/x-zorvex-configuration");

struct ToolRun {
    // Stays -1 when the tool cannot start, runs too long or crashes, so a comparison with 0 fails
    // in each of these cases.
    int exitCode = -1;
    QString output;  // standard output and error together
};

ToolRun RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    // Complaints on standard error have to land in output too, since the desktop entry test
    // demands that it be empty.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    // False both when the program could not be started and when it is still running after 60
    // seconds.
    if (!process.waitForFinished(60000)) {
        run.output = program + QStringLiteral(" did not run: ") + process.errorString();
        return run;
    }
    run.output = QString::fromLocal8Bit(process.readAll());
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// An unreadable file gives an empty string, so a missing file shows up as a failed match in the
// caller.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(Validators, DesktopEntryPassesWithoutWarnings) {
    const ToolRun run = RunTool(QStringLiteral("desktop-file-validate"), {kPackaging + kAppId + ".desktop"});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // The exit code is not enough here, because the validator can print warnings and still return
    // 0.
    EXPECT_TRUE(run.output.trimmed().isEmpty()) << run.output.toStdString();
}

TEST(Validators, MetainfoPassesAndNamesThisRelease) {
    const QString metainfo = kPackaging + kAppId + ".metainfo.xml";
    // Without network access the result does not depend on whether the links in the metainfo can
    // be reached.
    const ToolRun run = RunTool(QStringLiteral("appstreamcli"), {"validate", "--no-net", metainfo});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();

    // The project's version is the newest release of the metainfo and of the
    // Debian changelog (whose entry adds the Debian revision).
    const QString version = QString::fromStdString(VersionNumberText());
    // match() stops at the first release element, so the newest release has to be listed first.
    const auto release = QRegularExpression(QStringLiteral("<release version=\"([^\"]+)\"")).match(ReadText(metainfo));
    EXPECT_EQ(release.captured(1), version);
    // Without the multiline option ^ matches only at the start of the file, which is the top
    // changelog entry. The capture ends at a hyphen or bracket, so "zorvex (1.2.3-1)" would give
    // 1.2.3.
    const auto entry =
        QRegularExpression(QStringLiteral("^zorvex \\(([^-)]+)")).match(ReadText(kPackaging + "changelog"));
    EXPECT_EQ(entry.captured(1), version);
    // The Ansible collection's version is the program's.
    const auto collection =
        QRegularExpression(QStringLiteral("(?m)^version: (\\S+)$")).match(ReadText(kPackaging + "ansible/galaxy.yml"));
    EXPECT_EQ(collection.captured(1), version);
}

TEST(Validators, MetainfoProvidesBothProgramsAndTheFileTypeHasItsOwnIcon) {
    const QString metainfo = ReadText(kPackaging + kAppId + ".metainfo.xml");
    for (const char* binary : {"zorvex", "zorvex-cli", "zorvex-gwsim"})
        EXPECT_TRUE(metainfo.contains(QStringLiteral("<binary>%1</binary>").arg(QLatin1String(binary)))) << binary;
    const QString type = ReadText(kPackaging + kAppId + ".mime.xml");
    const auto icon = QRegularExpression(QStringLiteral("<icon name=\"([^\"]+)\"/>")).match(type);
    // Ends the test on failure, because the captured name is used to build the picture's path.
    ASSERT_TRUE(icon.hasMatch());
    EXPECT_EQ(icon.captured(1), QStringLiteral("application-x-zorvex-configuration"));
    const QString picture = ReadText(kPackaging + "icons/" + icon.captured(1) + ".svg");
    EXPECT_TRUE(picture.contains(QStringLiteral("<svg "))) << icon.captured(1).toStdString();
    // The install rules put it where the file type's icon name is looked up.
    EXPECT_TRUE(ReadText(kPackaging + "CMakeLists.txt").contains(QStringLiteral("icons/hicolor/scalable/mimetypes")));
}

// The start of a file as the model's wizard writes it: the RM350's version
// record, then the header, then a body record.
std::string HeaderFile(const std::string& model, const std::string& subModel) {
    CfgWriter writer;
    if (model == "RM350") writer.WriteText(VersionNumberText());
    writer.WriteText(model);
    writer.WriteText(TypeText(model, subModel));
    // A body record, like the 8,0 line in the hand-written cases further down.
    writer.WriteNumbers(8, 0);
    return writer.Bytes();
}

std::string SavedTk210File() {
    // SaveFile is handed no image, so the shared one is filled first and the file does not depend
    // on what ran earlier.
    Tk210Map::LoadDefaultImage();
    Tk210Map::SetFixedWords();
    CfgWriter writer;
    // EXPECT and not ASSERT, since ASSERT needs a function that returns void.
    EXPECT_TRUE(TkFamilyMap::SaveFile("TK210", TypeText("TK210", ""), writer));
    return writer.Bytes();
}

TEST(Validators, ConfigurationFilesAreKnownByTheirHeaderAlone) {
    QTemporaryDir data;
    // Stands in for the user's data folder, so that types installed on the machine's account
    // cannot change the answers.
    QTemporaryDir emptyHome;
    ASSERT_TRUE(data.isValid() && emptyHome.isValid());
    // update-mime-database reads its sources from a packages folder inside the directory it is
    // given.
    ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("mime/packages")));
    ASSERT_TRUE(QFile::copy(kPackaging + kAppId + ".mime.xml", data.filePath("mime/packages/" + kAppId + ".xml")));
    const ToolRun update = RunTool(QStringLiteral("update-mime-database"), {data.filePath(QStringLiteral("mime"))});
    ASSERT_EQ(update.exitCode, 0) << update.output.toStdString();
    // Before the first QMimeDatabase of this process, which reads them once.
    qputenv("XDG_DATA_DIRS", (data.path() + QStringLiteral(":/usr/share")).toLocal8Bit());
    // The system's /usr/share stays in the search path above for the standard types such as
    // text/plain, while the user's own folder is replaced by an empty one.
    qputenv("XDG_DATA_HOME", emptyHome.path().toLocal8Bit());

    const QString desktopEntry = ReadText(kPackaging + kAppId + ".desktop");
    // The leading newline ties the key to the start of a line, and the ending allows no second
    // type after this one.
    EXPECT_TRUE(desktopEntry.contains(QStringLiteral("\nMimeType=") + kType + ";\n"));

    const QString plain = QStringLiteral("text/plain");
    // The last two cases each miss by one detail: a type text that belongs to another model, and
    // lines ending in LF instead of CR LF. Both must remain plain text.
    const struct {
        const char* name;
        std::string bytes;
        QString expected;
    } cases[] = {
        {"TK210 saved by its wizard", SavedTk210File(), kType},
        {"TK230", HeaderFile("TK230", ""), kType},
        {"TKCARD", HeaderFile("TKCARD", ""), kType},
        {"RM350, version record first", HeaderFile("RM350", ""), kType},
        {"RM-HUB AB Ethernet, ASCII, DF1", HeaderFile("RM-HUB", "AB Ethernet, ASCII, DF1"), kType},
        {"RM-HUB AB Ethernet, Modbus", HeaderFile("RM-HUB", "AB Ethernet, Modbus"), kType},
        {"another program's [section] file", "[section]\nkey=value\n", plain},
        {"a model with another model's type text", "\"TK210\"\r\n\"Modbus\"\r\n8,0\r\n", plain},
        {"a header without CR", "\"TK210\"\n\"DMX\"\n8,0\n", plain},
    };
    QMimeDatabase mime;
    for (const auto& c : cases) {
        // Every case uses the same file name, so only the bytes can make the answers differ.
        const QString path = data.filePath(QStringLiteral("settings.cfg"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
        // Closing writes out the buffered bytes before the database reads the file by its path.
        file.close();
        const QMimeType type = mime.mimeTypeForFile(path);
        EXPECT_EQ(type.name(), c.expected) << c.name;
        if (c.expected == kType) {
            EXPECT_EQ(type.comment(), QStringLiteral("Zorvex gateway configuration")) << c.name;
            // Being a kind of plain text lets programs that open text files handle it as well.
            EXPECT_TRUE(type.inherits(plain)) << c.name;
        }
    }
}

}  // namespace
