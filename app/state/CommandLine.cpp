/*
 * Sorts the program's arguments into one action, with the file to open or the problem to report,
 * and holds the help and version texts. ParseCommandLine only fills in the result and leaves
 * printing and exiting to its caller. FileArgumentBytes needs that result together with the raw
 * argv, because the decoded name may have lost bytes.
 */
#include "app/state/CommandLine.h"

#include <QCommandLineParser>

#include "app/state/ProductCatalogue.h"

namespace zorvex {

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // The descriptions stay empty because HelpText is written by hand; a new option has to be
    // added there too.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);

    // Action::Start remains when no branch below applies. Their order decides mixed input: an
    // unknown option refuses even beside -h, while "-h a b" prints the help despite the second
    // file.
    CommandLine line;
    // parse(), not process(): process() would print and exit 1 on its own.
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Refuse;
        line.problem = parser.errorText();
    } else if (parser.isSet(help)) {
        line.action = CommandLine::Action::PrintHelp;
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Action::PrintVersion;
    } else if (parser.positionalArguments().size() > 1) {
        line.action = CommandLine::Action::Refuse;
        line.problem = QStringLiteral("Only one file can be opened.");
    } else if (parser.positionalArguments().size() == 1) {
        line.action = CommandLine::Action::OpenFile;
        line.file = parser.positionalArguments().constFirst();
    }
    return line;
}

std::string FileArgumentBytes(const CommandLine& line, int argc, char** argv) {
    if (line.action != CommandLine::Action::OpenFile) return std::string();
    // The one positional argument: the last argument that decodes to it
    // (an option's value cannot be it, there are none with values).
    for (int i = argc - 1; i >= 1; --i)
        if (QString::fromLocal8Bit(argv[i]) == line.file) return argv[i];
    // No argument decoded to the name, so its UTF-8 form is returned.
    return line.file.toStdString();
}

QString HelpText() {
    return QStringLiteral(
        "Usage: zorvex [FILE]\n"
        "Configure Varnholt protocol gateways over a serial port.\n"
        "\n"
        "With FILE, a configuration file saved by Zorvex, Zorvex starts on that\n"
        "model's main menu; Configure then opens the wizard with the file read.\n"
        "\n"
        "Options:\n"
        "  -h, --help     Print this help and exit.\n"
        "  -v, --version  Print the version and exit.\n");
}

QString VersionLine() { return QStringLiteral("zorvex ") + QString::fromStdString(VersionNumberText()); }

}  // namespace zorvex
