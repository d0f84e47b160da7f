#ifndef SKIFF_APP_XIRR_COMMAND_PROCESSOR_H
#define SKIFF_APP_XIRR_COMMAND_PROCESSOR_H

class break_sender;
class certificate_actions;
class connection_control;
class main_output_port;
class ping_sender;
class session_actions;
class xirr_command_host;

// The session's ports the commands reach, one job each; the session core
// implements them all.
struct command_session {
    session_actions &lines;
    connection_control &connection;
    break_sender &breaks;
    ping_sender &pings;
    certificate_actions &certificate;
};

// The single entry for a command line from any source: echoes it when asked
// (and local echo is on and input is not hidden), runs a "//" client
// command, else sends the line to the server while connected, else runs one
// of the disconnected commands or drops the line.  A null text counts as
// empty.  Main thread only.
void process_command_line(xirr_command_host &host, const command_session &session, main_output_port &out,
                          const char *text, bool echo);

// The //help text: keyboard shortcuts (function keys only when logged in).
void show_keyboard_help(xirr_command_host &host, main_output_port &out);

// The //version text; asks the server for its version when logged in.
void show_version(xirr_command_host &host, session_actions &session, main_output_port &out);

// A line of =- in bold yellow, then plain white.
void print_separator(main_output_port &out);

#endif
