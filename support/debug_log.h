#ifndef SKIFF_SUPPORT_DEBUG_LOG_H
#define SKIFF_SUPPORT_DEBUG_LOG_H

#include <atomic>
#include <string>

#include "support/debug_logger.h"

// The process-wide debug log, one debug_logger shared by every thread.
// Callers test the level themselves with the named levels:
//   debug_level >= log_errors  errors,  >= log_warnings  warnings and
//   ordinary trace,  >= log_verbose  verbose.
// Every message goes to standard output (flushed) and to the debug file,
// which is opened lazily on the first message.  One formatted write and a
// flush per message; any thread may call any function here.  A call site
// (one format text, or one report text) writes at most ten messages a
// second; the rest are counted and summed up in one "suppressed N similar
// messages" line.  The file is moved to "<name>.old" once it passes
// debug_file_limit bytes.
extern debug_logger the_debug_log;
extern std::atomic<int> &debug_level;       // the_debug_log.level
extern std::atomic<bool> &debug_to_stdout;  // the_debug_log.to_stdout
extern std::atomic<bool> report_enabled;
extern std::atomic<int> report_mask;

extern const long long debug_file_limit;

// The debug file used when none has been chosen.
extern const char *const default_debug_file;

void debug_log(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Support-library report: message + "\n" through debug_log, when reports are
// enabled, the category has a bit outside report_mask and the level is at
// least log_errors.
// Categories: 1 allocation failure, 2 misuse/internal error/IO, 4 bad
// argument, 8 overlong hash chain, 0x80 connection failure, 0x100 connection
// closed or shut down (also argument-word misuse and allocation notes).
void xirr_report(const char *message, int category);

// Opens the debug file for appending unless one is open.  The file is created
// with mode 0600; a symbolic link, anything but a regular file, or a file of
// another user counts as a file that cannot be opened (the default file sits
// in world-writable /tmp).
void open_debug_file(const char *path);

// Switches the debug file; false (and the previous file reopened) on failure.
bool change_debug_file(const char *path);

// Closes the debug file and forgets its state and the repeat counts (used by
// tests).
void reset_debug_file();

// Forgets the repeat counts only, so the next messages are written whatever
// came before (the test mains call it before every test).
void reset_debug_log_repeats();

// The debug file's name: the open one, or the one that failed while file
// logging is disabled; empty before any.
std::string debug_file_path();

// Whether file logging is off because the debug file could not be opened.
bool debug_file_is_disabled();

#endif
