#include "app/browser_launch.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/debug_log.h"

// Runs in the grandchild between fork and exec, so only async-signal-safe
// calls: the browser gets default signal handling (the client ignores
// SIGPIPE), a session of its own, and the errno of a failed exec goes back
// through the pipe that a successful exec closes.
[[noreturn]] static void exec_browser(char *const argv[], int report_fd)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    setsid();
    execvp(argv[0], argv);
    int error = errno;
    ssize_t ignored = write(report_fd, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

// Waits for the middle child, which exits as soon as it has forked.
static void reap(pid_t pid)
{
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// 0 when the exec succeeded (the pipe closed with nothing in it), else the
// exec's errno.
static int read_exec_result(int fd)
{
    int error = 0;
    ssize_t n;
    do
        n = read(fd, &error, sizeof error);
    while (n < 0 && errno == EINTR);
    return n == (ssize_t)sizeof error ? error : 0;
}

// Forks twice so that the browser belongs to init, not to us: nothing is
// left to wait for and no zombie stays behind, without a SIGCHLD handler.
// 0 when the browser runs, else an errno value.
static int start_detached(char *const argv[])
{
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return errno;
    pid_t middle = fork();
    if (middle < 0) {
        int error = errno;
        close(report[0]);
        close(report[1]);
        return error;
    }
    if (middle == 0) {
        close(report[0]);
        pid_t browser = fork();
        if (browser == 0)
            exec_browser(argv, report[1]);
        int error = errno;
        if (browser < 0) {
            ssize_t ignored = write(report[1], &error, sizeof error);
            (void)ignored;
        }
        _exit(0);
    }
    close(report[1]);
    reap(middle);
    int error = read_exec_result(report[0]);
    close(report[0]);
    return error;
}

bool run_browser(const char *url)
{
    if (!url || url[0] == '-')
        return false;
    std::string argument(url);
    if (argument.size() > static_cast<size_t>(browser_url_limit))
        argument.resize(browser_url_limit);
    // Without firefox, the desktop's own choice of browser.
    static const char *const programs[] = {"firefox", "xdg-open"};
    for (const char *name : programs) {
        std::string program(name);
        char *argv[] = {&program[0], &argument[0], nullptr};
        int error = start_detached(argv);
        if (error == 0)
            return true;
        if (debug_level >= log_warnings)
            debug_log("Warning in launch_browser(), unable to start %s (error %d).\n", name, error);
    }
    return false;
}

std::string browser_failure_message(const char *url)
{
    std::string text = "\n\nSorry, but I can't seem invoke the FireFox browser.  This is the only browser I "
                       "currently trust.\nYou can try to get to the link manually by going to:\n\n";
    return text + (url ? url : "") + "\n\n";
}
