// bench-shell: how soon the real zorvex shows its first window, side by
// side with a minimal Qt Widgets program (bench/reference/MinimalWindow.cpp,
// the same Qt, the same compiler). Both run as processes under an X server:
// the one in DISPLAY, or an Xvfb of the bench's own when there is none. The
// time of a run is from fork() to the X server's MapNotify of the program's
// first top-level window (the bench watches the root window's
// substructure; a bare Xvfb has no window manager, so the program's own
// window is the child of the root). The two programs alternate, seven
// pairs; each pair gives one ratio. Prints, one figure a line:
//   first_window_ratio: zorvex's time over the minimal program's, median of
//                       the pairs
//   first_window_ms, minimal_window_ms: the medians of the two times
//   rss_at_first_window_mb: zorvex's resident memory when its window mapped
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPairs = 7;
constexpr int kMapLimitMs = 20000;

struct Run {
    double ms = 0;
    double rssMb = 0;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ResidentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

// Starts an Xvfb on a display it picks itself (-displayfd); its display
// name, or empty.
std::string StartXvfb(pid_t& pid) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    pollfd p{fds[0], POLLIN, 0};
    ssize_t n = 0;
    if (poll(&p, 1, 10000) > 0) n = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (n <= 0) return {};
    return ":" + std::string(number, static_cast<size_t>(n - (number[n - 1] == '\n' ? 1 : 0)));
}

class MapWatch {
public:
    explicit MapWatch(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr)) {
        if (xcb_connection_has_error(connection_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        ok_ = true;
    }
    ~MapWatch() { xcb_disconnect(connection_); }
    bool ok() const { return ok_; }

    // Waits for the next MapNotify; false after `ms`.
    bool WaitForMap(int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
                std::free(event);
                if (mapped) return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(left));
        }
    }
    // Drops what came since (the last run's unmaps and destroys).
    void Drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    }

private:
    xcb_connection_t* connection_;
    bool ok_ = false;
};

std::optional<Run> RunOnce(const char* program, const std::string& display, MapWatch& watch) {
    watch.Drain();
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<Run> run;
    if (watch.WaitForMap(kMapLimitMs)) {
        run = Run{std::chrono::duration<double, std::milli>(Clock::now() - start).count(), ResidentMegabytes(pid)};
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return run;
}

}  // namespace

int main() {
    pid_t xvfb = -1;
    std::string display;
    if (const char* d = std::getenv("DISPLAY"); d && *d) display = d;
    std::optional<MapWatch> watch;
    if (!display.empty()) watch.emplace(display);
    if (!watch || !watch->ok()) {
        display = StartXvfb(xvfb);
        if (display.empty()) {
            std::fprintf(stderr, "bench-shell: no X server (DISPLAY unset and Xvfb did not start)\n");
            return 1;
        }
        watch.emplace(display);
    }
    int status = 1;
    if (watch->ok()) {
        std::vector<double> ratios, zorvexMs, minimalMs;
        double rss = 0;
        for (int i = 0; i < kPairs; ++i) {
            const auto ours = RunOnce(ZORVEX_APP, display, *watch);
            const auto minimal = RunOnce(ZORVEX_MINIMAL_WINDOW, display, *watch);
            if (!ours || !minimal) {
                std::fprintf(stderr, "bench-shell: pair %d: a window did not map\n", i + 1);
                continue;
            }
            ratios.push_back(ours->ms / minimal->ms);
            zorvexMs.push_back(ours->ms);
            minimalMs.push_back(minimal->ms);
            rss = std::max(rss, ours->rssMb);
            std::fprintf(stderr, "pair %d: zorvex %.1f ms, minimal %.1f ms\n", i + 1, ours->ms, minimal->ms);
        }
        if (!ratios.empty()) {
            std::printf("first_window_ratio: %.3f\n", Median(ratios));
            std::printf("first_window_ms: %.1f\n", Median(zorvexMs));
            std::printf("minimal_window_ms: %.1f\n", Median(minimalMs));
            std::printf("rss_at_first_window_mb: %.1f\n", rss);
            status = 0;
        }
    } else {
        std::fprintf(stderr, "bench-shell: cannot connect to %s\n", display.c_str());
    }
    watch.reset();
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    return status;
}
