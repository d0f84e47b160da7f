/*
 * Exposes the single process-wide debug_logger through free functions and aliases; debug_log and
 * xirr_report both reach its write, which limits how often each site writes.
 */
#include "support/debug_log.h"

#include <cstdarg>

// Constant-initialised, so it works before any other static object is made.
debug_logger the_debug_log;
// These are references into the logger, so setting them changes the logger's own atomics.
std::atomic<int> &debug_level = the_debug_log.level;
std::atomic<bool> &debug_to_stdout = the_debug_log.to_stdout;
std::atomic<bool> report_enabled{true};
std::atomic<int> report_mask{0};

const long long debug_file_limit = debug_logger::file_limit;
const char *const default_debug_file = debug_logger::default_path;

void open_debug_file(const char *path)
{
    the_debug_log.open_file(path);
}

bool change_debug_file(const char *path)
{
    return the_debug_log.change_file(path);
}

void reset_debug_file()
{
    the_debug_log.reset();
}

void reset_debug_log_repeats()
{
    the_debug_log.reset_repeats();
}

std::string debug_file_path()
{
    return the_debug_log.file_name();
}

bool debug_file_is_disabled()
{
    return the_debug_log.file_disabled();
}

void debug_log(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    // The format's address is the limiter's site key, and its text is the summary label.
    the_debug_log.write(format, format, format, ap);
    va_end(ap);
}

static void log_at_site(const char *site, const char *format, ...) __attribute__((format(printf, 2, 3)));
static void log_at_site(const char *site, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    the_debug_log.write(site, site, format, ap);
    va_end(ap);
}

void xirr_report(const char *message, int category)
{
    // A report is skipped when every bit of category is in report_mask: category 2 with mask 2 is
    // dropped, and 0x82 with mask 2 is written. Category 0 is always dropped.
    if (!report_enabled || (category & ~report_mask) == 0 || debug_level < log_errors)
        return;
    const char *text = message ? message : "(null)";
    // Reports share one format, so the message itself names the site.
    log_at_site(text, "%s\n", text);
}
