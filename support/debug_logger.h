#ifndef SKIFF_SUPPORT_DEBUG_LOGGER_H
#define SKIFF_SUPPORT_DEBUG_LOGGER_H

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "support/debug_log_limiter.h"
#include "support/fixed_text.h"

// How much the debug log writes.  A guard asks for at least a level:
// `debug_level >= log_warnings`.  Values above log_verbose log everything.
enum log_level : int {
    log_nothing = 0,  // no message at all
    log_errors = 1,   // errors
    log_warnings = 2, // warnings and ordinary trace
    log_verbose = 3,  // everything
};

// The debug log: standard output plus one file, shared by the main thread and
// the soundpack updater's threads.  The level and the standard-output switch
// are atomics (read by every guard without a lock); every file operation
// (write, rotate, change of file, reset) and the repeat limiter run under one
// mutex, so a file is never closed under a writer.  Every method may be called
// from any thread.
class debug_logger {
public:
    // Files past this many bytes are moved to "<name>.old".
    static constexpr long long file_limit = 10LL * 1024 * 1024;

    constexpr debug_logger() = default;
    debug_logger(const debug_logger &) = delete;
    debug_logger &operator=(const debug_logger &) = delete;

    std::atomic<int> level{log_verbose};
    std::atomic<bool> to_stdout{true};

    // Writes one message (format and ap as vprintf) unless its site has
    // written too often lately; site and label identify the call site for
    // the limiter.  The file is opened at default_path on the first write.
    void write(const void *site, const char *label, const char *format, va_list ap);

    // Opens path for appending unless a file is open (nothing happens then).
    // On failure file logging is disabled and path is kept as the failed name.
    void open_file(const char *path);
    // Moves the log to path: true when path was opened; false and the
    // previous file reopened when it could not be.
    bool change_file(const char *path);
    // Closes the file and forgets its name, state and the repeat counts.
    void reset();
    // Forgets the repeat counts only.
    void reset_repeats();
    // Stops writing to a file (standard output goes on) until a file is
    // changed, opened after a reset, or reset.
    void disable_file();

    // The file's name (the failed one while disabled; empty before any).
    std::string file_name() const;
    // Whether file logging is off because the file could not be opened.
    bool file_disabled() const;

    // The file used when none has been chosen.
    static const char *const default_path;

private:
    mutable std::mutex mutex_;
    debug_log_limiter limiter_;
    FILE *file_ = nullptr;
    long long file_size_ = 0;  // bytes in the open file, counted as written
    bool disabled_ = false;
    fixed_text name_;

    // All of these expect mutex_ held.
    FILE *open_append_private(const char *path);
    void open_locked(const char *path);
    void close_locked();
    void rotate_if_full();
    void emit(const char *format, va_list ap);
    void emit_formatted(const char *format, ...) __attribute__((format(printf, 2, 3)));
};

#endif
