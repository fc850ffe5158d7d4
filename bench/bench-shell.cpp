// bench-shell: how soon the program shows its splash and how much memory it
// holds at the device main menu. Runs the program's own start-up (on the
// display it finds, or offscreen without one), then passes the splash and
// chooses TK210 as a user would. Prints, one figure a line:
//   start_to_splash_ms: from the process's start (exec, libraries, Qt) to
//                       the splash's first paint; 10 ms steps, as the
//                       system counts a process's start time
//   rss_at_product_menu_mb: resident memory with "TK210 Main Menu" shown
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/helpers/AppHooks.h"
#include "app/helpers/Controls.h"
#include "app/helpers/QtUiSeam.h"
#include "app/state/UiSeam.h"
#include "app/ui/Splash.h"

namespace {

// Seconds since this process started.
double SecondsSinceStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;  // field 22: start time in clock ticks since boot
    const double started = std::stod(field) / double(sysconf(_SC_CLK_TCK));
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - started;
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            std::printf("start_to_splash_ms: %.0f\n", SecondsSinceStart() * 1000.0);
        }
        return false;
    }
    bool seen = false;
};

QWidget* Screen(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zorvex::QtUiSeam seam;
    zorvex::Seam::Install(&seam);
    zorvex::InstallEventLoopHook();

    FirstPaint firstPaint;
    auto* splash = new zorvex::Splash;
    splash->installEventFilter(&firstPaint);
    splash->show();

    // Past the splash (its 1800 ms are not the program's cost), then TK210.
    QTimer::singleShot(300, [] {
        QWidget* s = Screen("Splash");
        if (!s) return;
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(s->mapToGlobal(QPoint(5, 5))),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(s, &click);
    });
    QTimer::singleShot(500, [] {
        QWidget* menu = Screen("MainMenu");
        auto* tk210 = menu ? menu->findChild<zorvex::ImageButton*>(QStringLiteral("TK210Cmd")) : nullptr;
        if (tk210) tk210->Click();
    });
    QTimer::singleShot(1000, [] {
        QWidget* productMenu = Screen("ProductMenu");
        if (productMenu && productMenu->windowTitle() == QLatin1String("TK210 Main Menu"))
            std::printf("rss_at_product_menu_mb: %.1f\n", ResidentMegabytes());
        else
            std::printf("rss_at_product_menu_mb: (the device main menu did not open)\n");
        QCoreApplication::exit(0);
    });
    const int status = QApplication::exec();
    zorvex::Seam::Install(nullptr);
    return status;
}
