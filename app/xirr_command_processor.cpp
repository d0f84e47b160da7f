/*
 * Turns one command line into an action. process_command_line notes the time, echoes the line when
 * asked, and tries the client commands first. A line that is not one goes to the server while
 * connected; otherwise it is matched against the few disconnected commands. Commands reach the
 * frame through xirr_command_host and the session through the command_session ports, and they
 * print through main_output_port, refreshing after their output. The keyboard-help and version
 * texts build on print_separator, which the menu actions also use.
 */
#include "app/xirr_command_processor.h"

#include <cstring>
#include <string>

#include "app/client_commands.h"
#include "app/command_line.h"
#include "app/config_directory.h"
#include "app/debug_commands.h"
#include "app/xirr_command_host.h"
#include "ports/break_sender.h"
#include "ports/certificate_actions.h"
#include "ports/connection_control.h"
#include "ports/ping_sender.h"
#include "ports/session_actions.h"
#include "ports/ansi_color_code.h"
#include "support/version.h"
#include "ports/main_output_port.h"

namespace {

// SGR parameters passed to apply_sgr: 1 selects bold, 0 normal intensity.
const int sgr_bold = 1;
const int sgr_plain = 0;

// Shows the line as >text< with bold yellow brackets. With the separator setting on and a
// non-empty line, it adds a blank line before and a white dashed rule after. An empty line never
// gets the separator, so pressing Enter on nothing shows just "><".
void echo_line(xirr_command_host &host, main_output_port &out, const char *text)
{
    bool separate = host.cmd_separator() && text[0];
    // Attributes are reset before anything is printed, so colours left by earlier output do not
    // tint the echo.
    out.reset_attributes();
    out.print("\n");
    if (separate)
        out.print("\n");
    out.apply_sgr(sgr_bold, ansi_yellow);
    out.print(">");
    out.reset_attributes();
    out.print(text);
    out.apply_sgr(sgr_bold, ansi_yellow);
    out.print("<");
    if (separate) {
        out.apply_sgr(sgr_bold, ansi_white);
        out.print("\n-------------------------------------------------------------------------");
    }
    // Reset again so later output does not start in bold yellow or white.
    out.reset_attributes();
    out.refresh();
}

void print_and_refresh(xirr_command_host &host, main_output_port &out, const std::string &text)
{
    out.print(text.c_str());
    out.refresh();
}

void show_commands_help(xirr_command_host &host, main_output_port &out)
{
    out.reset_attributes();
    print_and_refresh(host, out, client_commands_help_text());
}

// The rest of the typed line handled as if the server had sent it.
void run_as_record(xirr_command_host &host, main_output_port &out, const char *name, const char *text)
{
    // The record handler gets the argument and its byte length, counted up to the argument's
    // terminating NUL.
    const char *rest = command_argument(text);
    host.process_tagged_data(name, rest, static_cast<int>(std::strlen(rest)));
}

// Runs the client command; false when the line is none.
bool run_client_command(xirr_command_host &host, const command_session &session, main_output_port &out,
                        const char *text)
{
    // The matcher gets the login state as well as the text, so whether a line counts as a client
    // command can depend on being logged in. A result of none hands the line back to the caller.
    switch (match_client_command(text, host.login_state() == login_status::logged_in)) {
    case client_command::none:
        return false;
    case client_command::commands:
        show_commands_help(host, out);
        break;
    case client_command::help:
        show_keyboard_help(host, out);
        break;
    case client_command::version:
        show_version(host, session.lines, out);
        break;
    case client_command::send_break:
        session.breaks.send_break();
        break;
    // Actions that change the output without printing through out refresh it explicitly.
    case client_command::history:
        host.show_history();
        out.refresh();
        break;
    case client_command::quit:
        host.system_shutdown_handler();
        break;
    case client_command::disconnect:
        session.connection.close_connection("Disconnecting.");
        break;
    case client_command::clear:
        host.clear_main_output();
        out.refresh();
        break;
    case client_command::chanclear:
        host.clear_channels();
        break;
    case client_command::ping:
        session.pings.send_ping();
        break;
    case client_command::echo:
        // Prints the argument on a fresh line, locally only; nothing is sent to the server.
        print_and_refresh(host, out, std::string("\n") + command_argument(text));
        break;
    case client_command::debuglevel:
        print_and_refresh(host, out, debug_level_command(text));
        break;
    case client_command::debugfilename:
        print_and_refresh(host, out, debug_filename_command(text));
        break;
    case client_command::debugfill:
        host.debug_fill();
        out.refresh();
        break;
    case client_command::icons:
        run_as_record(host, out, "icons", text);
        break;
    case client_command::soundtest:
        run_as_record(host, out, "sound", text);
        break;
    case client_command::speech:
        host.speech_command(command_argument(text));
        break;
    case client_command::trust:
        session.certificate.trust_server_certificate();
        break;
    case client_command::certificate:
        session.certificate.show_server_certificate();
        break;
    case client_command::log:
        host.session_log_command(command_argument(text));
        break;
    }
    // Every matched command is consumed here, even one whose action does nothing visible, so it
    // never reaches the server.
    return true;
}

void run_disconnected_command(xirr_command_host &host, const command_session &session, const char *text)
{
    // match_disconnected_command may store a port through the pointer; connect uses that value, or
    // 0 if none was stored.
    int port = 0;
    switch (match_disconnected_command(text, 0, &port)) {
    case disconnected_command::connect:
        session.connection.socket_connect(port);
        break;
    case disconnected_command::quit:
        host.system_shutdown_handler();
        break;
    // Any other line typed while disconnected is dropped without a message.
    case disconnected_command::none:
        break;
    }
}

}  // namespace

void process_command_line(xirr_command_host &host, const command_session &session, main_output_port &out,
                          const char *text, bool echo)
{
    // A null line becomes empty, so later steps can safely read text[0] and take its length.
    if (!text)
        text = "";
    // The time is noted for every line, including client commands and dropped lines, before
    // anything runs.
    host.note_command_time();
    // echo is only the caller's request. The line is shown only if local echo is also on and input
    // is not hidden, so hidden input never appears in the output.
    if (echo && host.local_echo() && !host.hidden_input())
        echo_line(host, out, text);
    // A matched client command is never sent to the server, even while connected.
    if (run_client_command(host, session, out, text))
        return;
    if (session.lines.is_connected())
        session.lines.send_line(text);
    else
        run_disconnected_command(host, session, text);
}

void print_separator(main_output_port &out)
{
    out.apply_sgr(sgr_bold, ansi_yellow);
    out.print("\n=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=");
    out.apply_sgr(sgr_plain, ansi_white);
}

// Opens a message block and prints a separator, the general keys, and then the speech keys, which
// are always listed under their own heading. The function-key line follows only when logged in,
// then the history keys and a closing separator.
void show_keyboard_help(xirr_command_host &host, main_output_port &out)
{
    static const char *const lines[] = {
        "\nKeyboard controls you can use with this client:",
        "\n",
        "\nPgUp/PgDn         - lock and scroll the screen (any other key to unlock)",
        "\nEscape            - erase current line",
        "\nControl C         - (break) erase current line and stop all aliases",
        "\nControl \\         - (abort) erase current line and stop all aliases",
        "\nControl K         - erase/kill current line",
        "\nControl M         - toggle automap window",
        "\nControl P         - toggle hitpoint display bar",
        "\nControl S         - freeze screen scrolling",
        "\nControl Z         - freeze screen scrolling",
        "\nControl Q         - unfreeze screen scrolling",
        "\nControl -         - decrease font size",
        "\nControl +         - increase font size",
        "\nControl [         - decrease automap size",
        "\nControl ]         - increase automap size",
        "\nControl {         - decrease input window size",
        "\nControl }         - increase input window size",
        "\nControl 1-9       - quick open/close of popup windows",
        "\nControl-Shift 1-9 - quick enable/disable of various features",
        "\nControl F         - find in the scrollback (Enter: older, Shift+Enter: newer, Escape: close)",
        "\nControl-Shift C   - copy the selected output to the clipboard (also Control C, Control Insert)",
        "\nControl V         - paste the clipboard (the selection when the clipboard is empty)",
        "\nShift Insert      - paste the selection (also the middle button)",
    };
    // The speech keys hold only while speech is on (//speech on).
    static const char *const speech_lines[] = {
        "\n",
        "\nWith speech on (Preferences, Speak Game Text, or //speech on):",
        "\nControl alone     - stop speaking",
        "\nAlt Up/Down       - read the previous/next line of the output",
        "\nAlt Home/End      - read the oldest/newest line kept",
        "\nAlt 1-9           - read the last nine lines of the current channel",
        "\nAlt S             - read hp, mana, move, exp and enemy",
        "\nAlt G             - read the group",
        "\nAlt C             - read the game time and ping",
    };
    out.begin_message();
    out.print("\n");
    print_separator(out);
    for (const char *line : lines)
        out.print(line);
    for (const char *line : speech_lines)
        out.print(line);
    if (host.login_state() == login_status::logged_in)
        out.print("\nF1-F12            - trigger aliases 'f01' through 'f12'");
    out.print("\nUp/Down           - look through previous commands");
    print_separator(out);
    out.print("\n");
    out.refresh();
}

// Prints the client version, then the launcher version only when that string is non-empty, then
// the config directory (empty when it is null). Last, it either sends "version" to the server or
// prints a note that it cannot.
void show_version(xirr_command_host &host, session_actions &session, main_output_port &out)
{
    out.begin_message();
    out.print("\n");
    print_separator(out);
    out.print("\nVeymoor Client Version: ");
    out.print(client_version);
    if (launcher_version[0]) {
        out.print("\nLauncher Version:          ");
        out.print(launcher_version);
    }
    out.print("\nClient config directory:   ");
    out.print(config_directory ? config_directory : "");
    out.print("\n");
    print_separator(out);
    out.print("\n");
    // Both conditions are required: a player who is connected but not logged in gets the "Unable
    // to retrieve" note.
    if (session.is_connected() && host.login_state() == login_status::logged_in)
        session.send_line("version");
    else
        out.print("\nUnable to retrieve server version.");
    out.refresh();
}
