// Zorvex start-up: the application, the Qt side of the message-box seam,
// the event-loop hook of the waits, and the splash screen.
#include <QApplication>

#include "app/helpers/AppHooks.h"
#include "app/helpers/QtUiSeam.h"
#include "app/state/UiSeam.h"
#include "app/ui/Splash.h"
#include "link/ui/DownloadingMsg.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(zorvex::Seam::kApplicationName));
    zorvex::QtUiSeam seam;
    zorvex::Seam::Install(&seam);
    zorvex::InstallEventLoopHook();
    zorvex::InstallDownloadingMsg();

    (new zorvex::Splash)->show();
    const int status = QApplication::exec();
    zorvex::Seam::Install(nullptr);
    return status;
}
