// main() of the screen tests: a QApplication on the offscreen platform
// with the application's look, and the event-loop hook the application
// itself installs.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "app/helpers/AppHooks.h"
#include "app/helpers/Look.h"
#include "link/ui/DownloadingMsg.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zorvex::Look::Install();
    zorvex::InstallEventLoopHook();
    zorvex::InstallDownloadingMsg();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
