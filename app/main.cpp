// Zorvex start-up: the models' drivers and wizards, the command line (read
// before any window can exist), the application, the Qt side of the message-box seam, the event-loop hook of
// the waits, and the first screen.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <string>

#include "app/helpers/AppHooks.h"
#include "app/helpers/BusyCursor.h"
#include "app/helpers/Look.h"
#include "app/helpers/QtUiSeam.h"
#include "app/state/CommandLine.h"
#include "app/state/UiSeam.h"
#include "app/ui/StartUp.h"
#include "link/ui/DownloadingMsg.h"
#include "maintenance/ui/TrafficWindow.h"
#include "models/registry/RegisterModels.h"
#include "models/registry/ui/RegisterWizards.h"

namespace {

// Adds no line end: the version and problem texts get one appended by the caller, while HelpText()
// already ends with its own.
void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

}  // namespace

int main(int argc, char** argv) {
    zorvex::RegisterModels();
    zorvex::RegisterWizards();
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const zorvex::CommandLine line = zorvex::ParseCommandLine(arguments);
    // The file's name as its bytes stand, before QApplication takes its own
    // options out of argv.
    const std::string file = zorvex::FileArgumentBytes(line, argc, argv);
    switch (line.action) {
        case zorvex::CommandLine::Action::PrintHelp:
            Print(stdout, zorvex::HelpText());
            return 0;
        case zorvex::CommandLine::Action::PrintVersion:
            Print(stdout, zorvex::VersionLine() + QLatin1Char('\n'));
            return 0;
        case zorvex::CommandLine::Action::Refuse:
            Print(stderr, QStringLiteral("zorvex: ") + line.problem + QLatin1Char('\n') + zorvex::HelpText());
            return 2;
        case zorvex::CommandLine::Action::Start:
        case zorvex::CommandLine::Action::OpenFile:
            break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(zorvex::Seam::kApplicationName));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.varnholt.Zorvex"));
    QIcon icon;
    for (const char* size : {"48", "128", "256"})
        icon.addFile(QStringLiteral(":/icons/zorvex-%1.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);
    zorvex::Look::Install();
    zorvex::QtUiSeam seam;
    zorvex::Seam::Install(&seam);
    zorvex::InstallEventLoopHook();
    zorvex::BusyCursor::Install();
    zorvex::InstallDownloadingMsg();
    zorvex::InstallTraffic();

    if (line.action == zorvex::CommandLine::Action::OpenFile)
        zorvex::StartWithFile(file);
    else
        zorvex::StartOnSplash();
    const int status = QApplication::exec();
    zorvex::Seam::Install(nullptr);
    return status;
}
