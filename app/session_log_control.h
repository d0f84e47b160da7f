#ifndef SKIFF_APP_SESSION_LOG_CONTROL_H
#define SKIFF_APP_SESSION_LOG_CONTROL_H

#include <ctime>
#include <string>

#include "text/session_log.h"

class main_output_port;

// When the session log is written: from login to logout while the
// character's option "Log Session to File" (session_log) is on, into
// LOGS/NAME-YYYY-MM-DD.txt.  Each line the main output completes is handed
// to line_shown(); the frame's timer calls tick() so the buffer reaches the
// disk at least once a second.  When the disk fails, the log stops, the
// option is switched off through the callback and one message says why.
// Toolkit-free; main thread only.
class session_log_control {
public:
    // Called with the option's new value when this switches it off.
    using option_setter = void (*)(void *context, int value);

    session_log_control(main_output_port &out, const std::string &logs_directory);
    void set_option_setter(option_setter setter, void *context)
    {
        setter_ = setter;
        setter_context_ = context;
    }

    // The character logged in (with the option's value) or out.
    void logged_in(const std::string &character, bool option_on, time_t now);
    void logged_out();
    // The same, with the main output's unfinished last line (such as a
    // prompt; null or empty: none), which goes into the log stamped with
    // `now` before it closes, since no newline will complete it there.
    void logged_out(const char *unfinished, time_t now);
    // The option changed (menu, //log or a loaded character).
    void option_changed(bool on, time_t now);
    void line_shown(const char *text, time_t now);
    // Flushes the log and reports a failure found since the last tick.
    void tick(time_t now);

    // The //log command's argument: "on", "off" or nothing (the state).
    // Answers the value the option should take (-1: unchanged) and prints
    // what happened.
    int command(const char *argument);

    bool is_logging() const { return log_.is_open(); }
    const session_log &log() const { return log_; }

private:
    void start(time_t now);
    void stop();
    void failed(const std::string &error);
    void report_failure();

    main_output_port &out_;
    std::string directory_;
    std::string character_;
    bool logged_in_ = false;
    bool option_on_ = false;
    session_log log_;
    std::string failure_;  // reported at the next tick
    option_setter setter_ = nullptr;
    void *setter_context_ = nullptr;
};

#endif
