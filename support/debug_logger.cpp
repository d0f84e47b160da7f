#include "support/debug_logger.h"

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char *const debug_logger::default_path = "/tmp/veymoor_logfile.txt";

// The log lives in a world-writable directory, where another user could
// plant a symbolic link, a FIFO (an open for writing would hang) or a file
// of their own that they can read: refuse all of these, and keep a file we
// create private.
FILE *debug_logger::open_append_private(const char *path)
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
    file_size_ = st.st_size;
    return f;
}

void debug_logger::close_locked()
{
    if (file_)
        fclose(file_);
    file_ = nullptr;
}

void debug_logger::open_locked(const char *path)
{
    if (file_)
        return;
    if (!path)
        path = default_path;
    if (name_.empty())
        name_.set(path);
    file_ = open_append_private(path);
    if (file_) {
        name_.set(path);
        disabled_ = false;
    } else {
        disabled_ = true;
    }
}

void debug_logger::open_file(const char *path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    open_locked(path);
}

bool debug_logger::change_file(const char *path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    close_locked();
    file_ = path ? open_append_private(path) : nullptr;
    if (file_) {
        name_.set(path);
        disabled_ = false;
        return true;
    }
    // With no earlier file there is nothing to go back to: the next message
    // opens the default file as usual.
    if (name_.empty())
        return false;
    file_ = open_append_private(name_.c_str());
    disabled_ = file_ == nullptr;
    return false;
}

void debug_logger::reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    close_locked();
    name_.clear();
    disabled_ = false;
    limiter_ = debug_log_limiter();
}

void debug_logger::reset_repeats()
{
    std::lock_guard<std::mutex> lock(mutex_);
    limiter_ = debug_log_limiter();
}

void debug_logger::disable_file()
{
    std::lock_guard<std::mutex> lock(mutex_);
    disabled_ = true;
}

std::string debug_logger::file_name() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return name_.c_str();
}

bool debug_logger::file_disabled() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return disabled_;
}

// A file past the limit is moved aside to "<name>.old" (replacing the one
// before) and a fresh one started.  Where the move is refused (another
// user's ".old" in a sticky directory) the file is emptied instead.
void debug_logger::rotate_if_full()
{
    if (!file_ || file_size_ < file_limit || name_.empty())
        return;
    std::string old = std::string(name_.c_str()) + ".old";
    fflush(file_);
    if (rename(name_.c_str(), old.c_str()) == 0) {
        close_locked();
        file_ = open_append_private(name_.c_str());
        disabled_ = file_ == nullptr;
    } else if (ftruncate(fileno(file_), 0) == 0) {
        file_size_ = 0;
    }
}

void debug_logger::emit(const char *format, va_list ap)
{
    if (to_stdout.load(std::memory_order_relaxed)) {
        va_list copy;
        va_copy(copy, ap);
        vfprintf(stdout, format, copy);
        va_end(copy);
        fflush(stdout);
    }
    if (disabled_)
        return;
    if (!file_) {
        open_locked(default_path);
        if (!file_) {
            disabled_ = true;
            return;
        }
    }
    int n = vfprintf(file_, format, ap);
    fflush(file_);
    if (n > 0)
        file_size_ += n;
    rotate_if_full();
}

void debug_logger::emit_formatted(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    emit(format, ap);
    va_end(ap);
}

static long long steady_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A message that a server can make the client repeat thousands of times a
// second is written a few times and then counted, so logging never holds up
// the client.
void debug_logger::write(const void *site, const char *label, const char *format, va_list ap)
{
    std::lock_guard<std::mutex> lock(mutex_);
    long long now = steady_ms();
    bool admitted = limiter_.admit(site, label, now);
    const char *quiet = nullptr;
    while (int n = limiter_.take_suppressed(now, &quiet))
        emit_formatted("Warning in debug_log(), suppressed %d similar messages like '%s'.\n", n, quiet);
    if (admitted)
        emit(format, ap);
}
