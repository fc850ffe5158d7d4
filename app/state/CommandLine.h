#pragma once
// Zorvex's command line: `zorvex [FILE]`, `zorvex --help`, `zorvex --version`.
// It is read before the QApplication exists, so that --help and --version
// need no display; nothing here touches Qt's GUI.
#include <QString>
#include <QStringList>
#include <string>

namespace zorvex {

struct CommandLine {
    enum class Action {
        Start,         // no argument: the splash, then the product menu
        OpenFile,      // one FILE: start on that file's model (file)
        PrintHelp,     // -h, --help: HelpText() on standard output, exit 0
        PrintVersion,  // -v, --version: VersionLine() on standard output, exit 0
        Refuse,        // an unknown option or a second FILE: problem, then
                       // HelpText() on standard error, exit 2
    };
    Action action = Action::Start;
    QString file;
    QString problem;
};

// `arguments` as main() receives them, the program's name first.
CommandLine ParseCommandLine(const QStringList& arguments);

// The FILE of an OpenFile line as its bytes stand in argv: the argument
// whose local decoding is `line.file`. A name that is not valid UTF-8 loses
// bytes in the decoding; these are the bytes that name the file.
std::string FileArgumentBytes(const CommandLine& line, int argc, char** argv);

QString HelpText();
// "zorvex 1.8.11"
QString VersionLine();

}  // namespace zorvex
