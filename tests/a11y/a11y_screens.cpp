// The screens the AT-SPI test reads, one of each kind, shown together on
// the desktop's platform with the application's look: the product menu, the
// device main menu, a configuration wizard, the Offline Manager, a table
// dialog, a message box and a file dialog. Prints "ready" once they are
// shown and runs until it is killed.
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <cstdio>

#include "app/helpers/AppHooks.h"
#include "app/helpers/Look.h"
#include "app/helpers/QtUiSeam.h"
#include "app/state/AppState.h"
#include "app/ui/MainMenu.h"
#include "app/ui/ProductMenu.h"
#include "maintenance/ui/OfflineMngr.h"
#include "models/registry/RegisterModels.h"
#include "models/registry/ui/RegisterWizards.h"
#include "models/rmhub/RmHubConfig.h"
#include "models/rmhub/ui/Route.h"
#include "models/tk210/ui/Configuration_TK210.h"

namespace {

struct Rows : zorvex::RouteTableHost {
    zorvex::RmHubTableEdit::RouteTable routes;
    zorvex::RmHubTableEdit::RouteTable& RouteRows() override { return routes; }
    bool ChannelBEnabled() const override { return true; }
    void RouteRowsChanged() override {}
};

}  // namespace

int main(int argc, char** argv) {
    zorvex::RegisterModels();
    zorvex::RegisterWizards();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvex"));
    zorvex::Look::Install();
    zorvex::QtUiSeam seam;
    zorvex::Seam::Install(&seam);
    zorvex::InstallEventLoopHook();

    zorvex::ResetAppState();
    zorvex::AppState().ModelName = "TK210";
    zorvex::AppState().LinkSpeedText = "9600";
    zorvex::AppState().ComPortSelection = "None";
    zorvex::AppState().ComPortNumber = 0;  // no port: the Offline Manager shows nothing
    zorvex::RmHubConfig() = zorvex::NewRmHubConfig(zorvex::kRmHubAsciiVariant);
    Rows rows;

    (new zorvex::MainMenu)->show();
    (new zorvex::ProductMenu)->show();
    (new zorvex::Configuration_TK210)->show();
    (new zorvex::OfflineMngr)->show();
    (new zorvex::Route(rows, zorvex::RmHubTableEdit::RouteMode::Add))->show();
    seam.ask("UNABLE TO OPEN COM PORT,  Error: Error (2): CommOpen (CreateFile) - No such file or directory",
             "INVALID COM PORT!!! Please Select Again.", zorvex::Seam::Icon::Information, zorvex::Seam::Buttons::Ok,
             {});
    QFileDialog* dialog = zorvex::QtUiSeam::MakeFileDialog(
        {"Select Configuration File", "TK210 Configuration Files (*.cfg)|*.cfg|All Files (*.*)|*.*", ""}, false,
        nullptr);
    dialog->show();
    QTimer::singleShot(500, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
