#ifndef SKIFF_APP_EXIT_QUESTIONS_H
#define SKIFF_APP_EXIT_QUESTIONS_H

#include "ports/client_state.h"

class frame_services;
class session_actions;
class xirr_command_host;

// Leaving the game safely, without a toolkit: which confirmation dialog a
// request needs, what the dialogs say, and what their buttons send.  A
// character left in the game when the client goes stays in the world
// without a player, so the client asks first while one is logged in or
// being created.  Main thread only.

enum class exit_dialog {
    none,               // no question: go ahead at once
    newbie_quit,        // xirr_newbie_quit_dialog
    save_quit,          // xirr_save_quit_dialog
    pgm_exit,           // xirr_pgm_exit_dialog
    newbie_disconnect,  // xirr_newbie_disconnect_dialog
    disconnect,         // xirr_disconnect_dialog
};

// "Save and &Quit": none means system_shutdown_handler at once.
exit_dialog save_and_quit_question(bool connected, login_status state);
// Closing the program: none means system_shutdown_handler at once; before
// pgm_exit the client sends "quit -check" so the server can warn the player.
exit_dialog program_exit_question(bool connected, login_status state);
// "&Disconnect" while connected and logged in or creating; none while not
// connected (nothing happens).
exit_dialog disconnect_question(bool connected, login_status state);

// What a dialog shows.  negative is null for the two-button dialogs;
// bordered tells whether the button row has a 10-pixel border (else none,
// and a 12-pixel space below it).
struct exit_dialog_text {
    const char *class_name;
    const char *title;
    const char *message;
    const char *affirmative;
    const char *negative;
    bool bordered;
};
const exit_dialog_text &exit_dialog_texts(exit_dialog dialog);

// The dialogs' buttons.
enum class exit_button { affirmative, negative };
enum class exit_action { none, logoff, quit, disconnect };
exit_action exit_button_action(exit_dialog dialog, exit_button button);

// logoff_handler: the lines that log the character off, through
// process_command_line: an empty line, "recall", "quit -f", "recall",
// "quit -f"; from the disconnect dialog "quit" instead of "quit -f", and
// the last "quit" echoed.  The client stays; the server ends the session.
void send_logoff_commands(frame_services &frame, exit_dialog dialog);

// A dialog's button handler, logged as "<dialog class>::<handler>()":
// logoff_handler sends the logoff lines, quit_handler starts the exit
// countdown (nothing is sent first), disconnect_handler runs
// "//disconnect".
void run_exit_action(xirr_command_host &host, session_actions &session, exit_dialog dialog, exit_action action);

#endif
