#ifndef SKIFF_APP_XIRR_COMMAND_HOST_H
#define SKIFF_APP_XIRR_COMMAND_HOST_H

#include "ports/frame_services.h"
#include "ports/output_clearing.h"
#include "ports/record_sink.h"

// What the command processor and the help texts need from the main frame
// beyond its services, the main output's port and the session's ports:
// the main output's contents, the settings and the frame's own operations.
// The main frame implements it.  Main thread only.
class xirr_command_host : public virtual frame_services,
                          public virtual output_clearing,
                          public virtual record_sink {
public:
    // --- the main output -------------------------------------------------
    virtual void debug_fill() = 0;

    // --- settings and state ------------------------------------------------
    virtual bool local_echo() = 0;
    virtual bool cmd_separator() = 0;
    virtual bool hidden_input() = 0;
    // Remembered for the vote reminder.
    virtual void note_command_time() = 0;

    // --- the frame -----------------------------------------------------------
    virtual void system_shutdown_handler() = 0;
    virtual void show_history() = 0;
    // //log on|off: the session log.
    virtual void session_log_command(const char *argument) {}
    // //speech with the rest of the line; without speech it does nothing.
    virtual void speech_command(const char *args) {}
};

#endif
