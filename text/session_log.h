#ifndef SKIFF_TEXT_SESSION_LOG_H
#define SKIFF_TEXT_SESSION_LOG_H

#include <ctime>
#include <sys/types.h>
#include <string>

// The session log: every line the main output shows, as plain text with a
// "[HH:MM:SS] " stamp of local time, appended to DIR/NAME-YYYY-MM-DD.txt
// (the date of opening).  Lines are buffered and written by flush(), which
// the owner calls at least once a second and at the end; add_line() flushes
// by itself once a second has passed.  A write that fails (disk full,
// read-only) closes the log and reports why; what was written before stays
// in the file.  Main thread only.
class session_log {
public:
    session_log() = default;
    ~session_log();
    session_log(const session_log &) = delete;
    session_log &operator=(const session_log &) = delete;

    // Opens (creating the directory, mode 0700, and the file, mode 0600)
    // the log of `character` for the day of `now`.  False with *error set
    // when it cannot.
    bool open(const std::string &directory, const std::string &character, time_t now, std::string *error);
    // Queues one line (without its newline; bytes kept as they are).  False
    // with *error set when a flush this caused failed: the log is closed.
    bool add_line(const char *text, time_t now, std::string *error);
    // Writes what is queued.  False with *error set when the write failed:
    // the log is then closed.
    bool flush(std::string *error);
    // Flushes and closes; false as flush.
    bool close(std::string *error);

    bool is_open() const { return fd_ >= 0; }
    const std::string &path() const { return path_; }
    // The file name for a character on the day of `now`.
    static std::string file_name(const std::string &character, time_t now);

private:
    bool fail(const char *what, int error_number, std::string *error);

    int fd_ = -1;
    std::string path_;
    std::string pending_;
    time_t last_flush_ = 0;
    off_t good_size_ = -1;  // the file's size after the last whole flush; -1 unknown
};

#endif
