/*
 * Opens the session log only while the character is logged in and the option is on, and closes it
 * when either ends. Completed lines and timer ticks pass to the open log. Any open, write, flush
 * or close error goes to failed(), which clears the option and keeps the text. Only tick() reports
 * that text, printing it once and handing 0 to the option setter. start() names the file from
 * character_, so option_changed opens a log only after logged_in.
 */
#include "app/session_log_control.h"

#include <strings.h>

#include "ports/main_output_port.h"

session_log_control::session_log_control(main_output_port &out, const std::string &logs_directory)
    : out_(out), directory_(logs_directory)
{
}

void session_log_control::logged_in(const std::string &character, bool option_on, time_t now)
{
    // The option is kept even when it is off, so option_changed(true) can still start the log
    // during this login.
    character_ = character;
    logged_in_ = true;
    option_on_ = option_on;
    if (option_on_)
        start(now);
}

void session_log_control::logged_out()
{
    logged_out(nullptr, 0);
}

void session_log_control::logged_out(const char *unfinished, time_t now)
{
    if (unfinished && *unfinished)
        line_shown(unfinished, now);
    logged_in_ = false;
    stop();
}

void session_log_control::option_changed(bool on, time_t now)
{
    option_on_ = on;
    // The is_open check keeps a repeated "on" from reopening the log; "off" closes it whether the
    // character is logged in or not.
    if (on && logged_in_ && !log_.is_open())
        start(now);
    else if (!on)
        stop();
}

void session_log_control::line_shown(const char *text, time_t now)
{
    std::string error;
    if (log_.is_open() && !log_.add_line(text, now, &error))
        failed(error);
}

void session_log_control::tick(time_t now)
{
    std::string error;
    if (log_.is_open() && !log_.flush(&error))
        failed(error);
    // Reporting comes after the flush, so a flush failure found in this tick is printed now.
    report_failure();
}

// The message waits for the tick: a failure found while the main output
// hands over a line must not print into it from inside that call.
void session_log_control::report_failure()
{
    if (failure_.empty())
        return;
    std::string text = "\nSession log stopped, it cannot be written: " + failure_ + "\n";
    failure_.clear();
    out_.begin_message();
    out_.print(text.c_str());
    out_.refresh();
    if (setter_)
        setter_(setter_context_, 0);
}

int session_log_control::command(const char *argument)
{
    // Null reads as empty, which asks for the state; case is ignored, so "ON" returns 1.
    const char *a = argument ? argument : "";
    int value = -1;
    if (strcasecmp(a, "on") == 0)
        value = 1;
    else if (strcasecmp(a, "off") == 0)
        value = 0;
    out_.begin_message();
    if (value < 0 && *a) {
        out_.print("\nUsage: //log on|off");
    } else if (value < 0) {
        if (log_.is_open())
            out_.print(("\nThe session is being logged to " + log_.path() + ".").c_str());
        else
            out_.print(option_on_ ? "\nSession logging is on; it starts at the next login."
                                  : "\nSession logging is off.");
    } else {
        out_.print(value ? "\nSession logging on." : "\nSession logging off.");
    }
    out_.print("\n");
    out_.refresh();
    return value;
}

void session_log_control::start(time_t now)
{
    std::string error;
    if (!log_.open(directory_, character_, now, &error))
        failed(error);
}

void session_log_control::stop()
{
    std::string error;
    if (!log_.close(&error))
        failed(error);
}

void session_log_control::failed(const std::string &error)
{
    option_on_ = false;
    // Only the latest error is kept until the next tick prints it.
    failure_ = error;
}
