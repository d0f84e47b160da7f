#include "support/debug_log.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/debug_log_limiter.h"

int debug_level = 3;
bool debug_to_stdout = true;
fixed_text debug_file_name;
bool debug_file_disabled = false;
bool report_enabled = true;
int report_mask = 0;
const char *const default_debug_file = "/tmp/veymoor_logfile.txt";

const long long debug_file_limit = 10LL * 1024 * 1024;

static FILE *debug_file = nullptr;
// Bytes in the open file, counted as they are written.
static long long debug_file_size = 0;
// Serialises the limiter, the size count and a file move between the main
// thread and the updater's workers.
static std::mutex log_mutex;
static debug_log_limiter limiter;

// The log lives in a world-writable directory, where another user could
// plant a symbolic link, a FIFO (an open for writing would hang) or a file
// of their own that they can read: refuse all of these, and keep a file we
// create private.
static FILE *open_append_private(const char *path)
{
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, O_APPEND);
    FILE *f = fdopen(fd, "ab");
    if (!f) {
        close(fd);
        return nullptr;
    }
    debug_file_size = st.st_size;
    return f;
}

void open_debug_file(const char *path)
{
    if (debug_file)
        return;
    if (!path)
        path = default_debug_file;
    if (debug_file_name.empty())
        debug_file_name.set(path);
    debug_file = open_append_private(path);
    if (debug_file) {
        debug_file_name.set(path);
        debug_file_disabled = false;
    } else {
        debug_file_disabled = true;
    }
}

bool change_debug_file(const char *path)
{
    if (debug_file) {
        fclose(debug_file);
        debug_file = nullptr;
    }
    debug_file = path ? open_append_private(path) : nullptr;
    if (debug_file) {
        debug_file_name.set(path);
        debug_file_disabled = false;
        return true;
    }
    // With no earlier file there is nothing to go back to: the next message
    // opens the default file as usual.
    if (debug_file_name.empty())
        return false;
    debug_file = open_append_private(debug_file_name.c_str());
    debug_file_disabled = debug_file == nullptr;
    return false;
}

void reset_debug_file()
{
    if (debug_file)
        fclose(debug_file);
    debug_file = nullptr;
    debug_file_name.clear();
    debug_file_disabled = false;
    std::lock_guard<std::mutex> lock(log_mutex);
    limiter = debug_log_limiter();
}

void reset_debug_log_repeats()
{
    std::lock_guard<std::mutex> lock(log_mutex);
    limiter = debug_log_limiter();
}

// A file past the limit is moved aside to "<name>.old" (replacing the one
// before) and a fresh one started.  Where the move is refused (another
// user's ".old" in a sticky directory) the file is emptied instead.
static void rotate_if_full()
{
    if (debug_file_size < debug_file_limit || debug_file_name.empty())
        return;
    std::string old = std::string(debug_file_name.c_str()) + ".old";
    fflush(debug_file);
    if (rename(debug_file_name.c_str(), old.c_str()) == 0) {
        fclose(debug_file);
        debug_file = open_append_private(debug_file_name.c_str());
        debug_file_disabled = debug_file == nullptr;
    } else if (ftruncate(fileno(debug_file), 0) == 0) {
        debug_file_size = 0;
    }
}

static void write_message(const char *format, va_list ap)
{
    if (debug_to_stdout) {
        va_list copy;
        va_copy(copy, ap);
        vfprintf(stdout, format, copy);
        va_end(copy);
        fflush(stdout);
    }
    if (debug_file_disabled)
        return;
    if (!debug_file) {
        open_debug_file(default_debug_file);
        if (!debug_file) {
            debug_file_disabled = true;
            return;
        }
    }
    int n = vfprintf(debug_file, format, ap);
    fflush(debug_file);
    if (n > 0)
        debug_file_size += n;
    rotate_if_full();
}

static void write_formatted(const char *format, ...) __attribute__((format(printf, 1, 2)));
static void write_formatted(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    write_message(format, ap);
    va_end(ap);
}

static long long steady_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// site identifies the call site for the limiter: a message that a server can
// make the client repeat thousands of times a second is written a few times
// and then counted, so logging never holds up the client.
static void log_from_site(const void *site, const char *label, const char *format, va_list ap)
{
    std::lock_guard<std::mutex> lock(log_mutex);
    long long now = steady_ms();
    bool admitted = limiter.admit(site, label, now);
    const char *quiet = nullptr;
    while (int n = limiter.take_suppressed(now, &quiet))
        write_formatted("Warning in debug_log(), suppressed %d similar messages like '%s'.\n", n, quiet);
    if (admitted)
        write_message(format, ap);
}

static void log_at_site(const char *site, const char *format, ...) __attribute__((format(printf, 2, 3)));
static void log_at_site(const char *site, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    log_from_site(site, site, format, ap);
    va_end(ap);
}

void debug_log(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    log_from_site(format, format, format, ap);
    va_end(ap);
}

void xirr_report(const char *message, int category)
{
    if (!report_enabled || (category & ~report_mask) == 0 || debug_level <= 0)
        return;
    const char *text = message ? message : "(null)";
    // Reports share one format, so the message itself names the site.
    log_at_site(text, "%s\n", text);
}
