/*
 * Appends time-stamped lines to a per-character, per-day text file, buffering them in memory until
 * a second has passed or 64 KiB have gathered. open closes any earlier file first, and close or
 * the destructor writes what is still buffered. A failed write truncates the file back to its last
 * fully written length, closes it and drops the buffer. After that, add_line keeps answering true
 * without writing anything until open succeeds again.
 */
#include "text/session_log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes a character name may put in a file name: anything but a slash or a
// control byte (a server-made name must not leave the directory).
std::string safe_name(const std::string &name)
{
    std::string out;
    for (unsigned char c : name)
        out += (c == '/' || c < 0x20 || c == 0x7f) ? '_' : static_cast<char>(c);
    // For example, "a/b" becomes "a_b". An empty name, ".", or ".." becomes "session".
    if (out.empty() || out == "." || out == "..")
        out = "session";
    return out;
}

} // namespace

session_log::~session_log()
{
    std::string ignored;
    close(&ignored);
}

std::string session_log::file_name(const std::string &character, time_t now)
{
    struct tm t;
    localtime_r(&now, &t);
    char date[32];
    strftime(date, sizeof date, "%Y-%m-%d", &t);
    return safe_name(character) + "-" + date + ".txt";
}

bool session_log::open(const std::string &directory, const std::string &character, time_t now, std::string *error)
{
    std::string ignored;
    close(&ignored);
    // An existing directory is accepted as it is, and its mode is left unchanged.
    if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        return fail(directory.c_str(), errno, error);
    path_ = directory + "/" + file_name(character, now);
    // O_NOFOLLOW: a link planted in place of the log is not followed.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
        return fail(path_.c_str(), errno, error);
    struct stat st;
    // When fstat fails, good_size_ is -1 and a later failed write leaves the file untruncated.
    good_size_ = fstat(fd_, &st) == 0 ? st.st_size : -1;
    last_flush_ = now;
    return true;
}

bool session_log::add_line(const char *text, time_t now, std::string *error)
{
    if (fd_ < 0)
        return true;
    struct tm t;
    localtime_r(&now, &t);
    char stamp[16];
    snprintf(stamp, sizeof stamp, "[%02d:%02d:%02d] ", t.tm_hour, t.tm_min, t.tm_sec);
    pending_ += stamp;
    pending_ += text ? text : "";
    pending_ += '\n';
    // Otherwise the line only waits in pending_, so it is lost if the process dies before a later
    // flush.
    if (now - last_flush_ >= 1 || pending_.size() >= 64 * 1024) {
        last_flush_ = now;
        return flush(error);
    }
    return true;
}

bool session_log::flush(std::string *error)
{
    size_t done = 0;
    while (fd_ >= 0 && done < pending_.size()) {
        ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns zero is treated as a full disk.
            int e = n < 0 ? errno : ENOSPC;
            // Whole lines only: a line cut off by the full disk goes again.
            if (good_size_ >= 0 && ftruncate(fd_, good_size_) != 0)
                good_size_ = -1;
            return fail(path_.c_str(), e, error);
        }
        done += static_cast<size_t>(n);
    }
    // The good length grows only after every pending byte has been written.
    if (good_size_ >= 0)
        good_size_ += static_cast<off_t>(pending_.size());
    pending_.clear();
    return true;
}

bool session_log::close(std::string *error)
{
    if (fd_ < 0)
        return true;
    bool ok = flush(error);
    // A failed flush has already closed the descriptor through fail.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    return ok;
}

bool session_log::fail(const char *what, int error_number, std::string *error)
{
    *error = std::string(what) + ": " + strerror(error_number);
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    pending_.clear();
    return false;
}
