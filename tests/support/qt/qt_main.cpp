// main() of the screen tests: every model's driver registered (and, for the
// tests of the whole program, ZV_TEST_WIZARDS, every model's wizard), a
// QApplication on the offscreen platform with the application's look, and
// the event-loop hook the application itself installs.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "app/helpers/AppHooks.h"
#include "app/helpers/Look.h"
#include "link/ui/DownloadingMsg.h"
#include "models/registry/RegisterModels.h"
#ifdef ZV_TEST_WIZARDS
#include "models/registry/ui/RegisterWizards.h"
#endif

int main(int argc, char** argv) {
    zorvex::RegisterModels();
#ifdef ZV_TEST_WIZARDS
    zorvex::RegisterWizards();
#endif
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zorvex::Look::Install();
    zorvex::InstallEventLoopHook();
    zorvex::InstallDownloadingMsg();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
