#ifndef SKIFF_BENCH_X_LAUNCH_H
#define SKIFF_BENCH_X_LAUNCH_H

// Starting a window program on the benchmark's X display and timing it to
// its first paint, watched from the X server's side (the DAMAGE extension),
// so the client and the hello-world it is held against are measured by the
// same stopwatch; plus the /proc readings the memory benchmarks print.
//
// Everything here runs on the benchmark's main thread.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "skiff_test_paths.h"

namespace bench_x {

typedef std::chrono::steady_clock clock;

inline double seconds_since(clock::time_point start)
{
    return std::chrono::duration<double>(clock::now() - start).count();
}

// The content of /proc/<pid>/<name> ("" when it cannot be read).
inline std::string proc_file(pid_t pid, const char *name)
{
    std::string path = pid > 0 ? "/proc/" + std::to_string(pid) + "/" + name : std::string("/proc/") + name;
    std::string out;
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f)
        return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    std::fclose(f);
    return out;
}

// A "Name:   123 kB" field of /proc/<pid>/status in KiB, -1 when missing.
inline long status_kib(pid_t pid, const char *field)
{
    std::string status = proc_file(pid, "status");
    std::string key = std::string("\n") + field + ":";
    size_t at = status.find(key);
    return at == std::string::npos ? -1 : std::strtol(status.c_str() + at + key.size(), nullptr, 10);
}

inline long resident_kib(pid_t pid) { return status_kib(pid, "VmRSS"); }

// User plus system time the process has used, in seconds (-1 when unknown).
// Less at the mercy of a loaded machine than the wall clock.
inline double cpu_seconds(pid_t pid)
{
    std::string stat = proc_file(pid, "stat");
    const char *p = std::strrchr(stat.c_str(), ')');
    unsigned long utime = 0, stime = 0;
    if (!p || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2)
        return -1;
    return static_cast<double>(utime + stime) / sysconf(_SC_CLK_TCK);
}

// The one-minute load average, so a timing can be read against it.
inline double load_average()
{
    std::string s = proc_file(0, "loadavg");
    return s.empty() ? -1 : std::strtod(s.c_str(), nullptr);
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Starts argv[0] with HOME and the working directory set to home and its
// output thrown away.  Returns the process id (-1 when fork fails).
inline pid_t spawn(const std::vector<std::string> &argv, const std::string &home)
{
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        setenv("HOME", home.c_str(), 1);
        if (chdir(home.c_str()) != 0)
            _exit(126);
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

inline void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

inline int ignore_x_error(Display *, XErrorEvent *) { return 0; }

// A connection to $DISPLAY that sees every top-level window created after it
// opened and reports the first drawing into one that is on screen.
class paint_watch {
public:
    paint_watch()
    {
        XSetErrorHandler(ignore_x_error);
        // The X server resets whenever its last client leaves, and refuses
        // connections while it does: one connection stays open for the
        // whole run so that starts one after another find it ready.
        static Display *keep_server_up = XOpenDisplay(nullptr);
        (void)keep_server_up;
        display_ = XOpenDisplay(nullptr);
        int error_base = 0;
        if (display_ && !XDamageQueryExtension(display_, &damage_event_, &error_base)) {
            XCloseDisplay(display_);
            display_ = nullptr;
        }
        if (display_) {
            XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
            XSync(display_, False);
        }
    }
    ~paint_watch()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    bool ok() const { return display_ != nullptr; }

    // Seconds from start to the first drawing into a mapped top-level
    // window (the server's own background fill of a newly mapped window
    // does not count), -1 after timeout_s without one.
    double wait_first_paint(clock::time_point start, double timeout_s)
    {
        int fd = ConnectionNumber(display_);
        while (seconds_since(start) < timeout_s) {
            while (XPending(display_)) {
                XEvent ev;
                XNextEvent(display_, &ev);
                double t = seconds_since(start);
                if (ev.type == CreateNotify && ev.xcreatewindow.parent == DefaultRootWindow(display_) &&
                    !ev.xcreatewindow.override_redirect) {
                    XDamageCreate(display_, ev.xcreatewindow.window, XDamageReportNonEmpty);
                } else if (ev.type == MapNotify && !ev.xmap.override_redirect) {
                    map_seconds = t;
                } else if (ev.type == damage_event_ + XDamageNotify) {
                    auto *d = reinterpret_cast<XDamageNotifyEvent *>(&ev);
                    XDamageSubtract(display_, d->damage, None, None);
                    if (std::getenv("BENCH_X_TRACE"))
                        std::printf("  damage at %.1f ms: %dx%d+%d+%d\n", t * 1000, d->area.width,
                                    d->area.height, d->area.x, d->area.y);
                    if (map_seconds >= 0)
                        return t;
                }
            }
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 5);
        }
        return -1;
    }

    // Throws away the drawing reported so far, then waits for the next:
    // seconds from start to it, -1 when none came before timeout_s.  Called
    // once the last of a burst is known to be taken in, it is the moment
    // that burst's end is on screen.
    double wait_next_paint(clock::time_point start, double timeout_s)
    {
        XSync(display_, False);
        while (XPending(display_))
            take_event();
        int fd = ConnectionNumber(display_);
        while (seconds_since(start) < timeout_s) {
            while (XPending(display_))
                if (take_event())
                    return seconds_since(start);
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 2);
        }
        return -1;
    }

    double map_seconds = -1;

private:
    // Handles one event; true when it reports drawing.
    bool take_event()
    {
        XEvent ev;
        XNextEvent(display_, &ev);
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == DefaultRootWindow(display_) &&
            !ev.xcreatewindow.override_redirect)
            XDamageCreate(display_, ev.xcreatewindow.window, XDamageReportNonEmpty);
        if (ev.type != damage_event_ + XDamageNotify)
            return false;
        XDamageSubtract(display_, reinterpret_cast<XDamageNotifyEvent *>(&ev)->damage, None, None);
        return true;
    }

    Display *display_ = nullptr;
    int damage_event_ = 0;
};

// The main of a benchmark that needs an X display: without one it runs
// itself again under the project's private Xvfb.
inline int run_benchmarks_on_a_display(int argc, char **argv)
{
    if (!std::getenv("DISPLAY")) {
        std::vector<char *> args;
        std::string runner = std::string(SKIFF_SOURCE_DIR) + "/scripts/with_xvfb";
        args.push_back(&runner[0]);
        for (int i = 0; i < argc; i++)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execv(runner.c_str(), args.data());
        std::perror("with_xvfb");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_x

#endif
