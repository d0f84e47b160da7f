/*
 * Decides from the connection and login state which confirmation dialog a quit, program exit or
 * disconnect request needs, and maps each dialog's buttons to an action. exit_dialog_texts indexes
 * a table by the enum's value, so the table rows follow the enum order. run_exit_action carries
 * the action out through the command host. A logoff sends the quit lines through
 * send_logoff_commands, a quit calls system_shutdown_handler, and a disconnect runs
 * "//disconnect".
 */
#include "app/exit_questions.h"

#include "app/xirr_command_host.h"
#include "support/debug_log.h"
#include "ports/frame_services.h"
#include "ports/session_actions.h"

exit_dialog save_and_quit_question(bool connected, login_status state)
{
    if (!connected)
        return exit_dialog::none;
    // Only character creation and a logged-in character need a question; any other state, even
    // while connected, returns none.
    if (state == login_status::creating_character)
        return exit_dialog::newbie_quit;
    if (state == login_status::logged_in)
        return exit_dialog::save_quit;
    return exit_dialog::none;
}

exit_dialog program_exit_question(bool connected, login_status state)
{
    if (!connected)
        return exit_dialog::none;
    if (state == login_status::creating_character)
        return exit_dialog::newbie_quit;
    if (state == login_status::logged_in)
        return exit_dialog::pgm_exit;
    return exit_dialog::none;
}

exit_dialog disconnect_question(bool connected, login_status state)
{
    if (!connected)
        return exit_dialog::none;
    // Unlike the two quit questions, every connected state except character creation gets the full
    // disconnect dialog.
    return state == login_status::creating_character ? exit_dialog::newbie_disconnect : exit_dialog::disconnect;
}

const exit_dialog_text &exit_dialog_texts(exit_dialog dialog)
{
    // Row k belongs to the exit_dialog value k, so a new dialog needs its row in the same
    // position; the none row is all empty strings.
    static const exit_dialog_text texts[] = {
        {"", "", "", "", nullptr, false},
        {"xirr_newbie_quit_dialog", "Quit Veymoor?",
         "Your new character is not yet fully created.\nIf you quit now, your work may be lost.\n\nAre you sure?",
         "&Quit", nullptr, false},
        {"xirr_save_quit_dialog", "Save and Leave Veymoor?", "Log off and save your character?", "&Save and Quit",
         nullptr, true},
        {"xirr_pgm_exit_dialog", "Logoff Warning",
         "You are currently connected to the game.\n\nLog off and save your character?", "&Logoff", "&Exit Program",
         true},
        {"xirr_newbie_disconnect_dialog", "Disconnect Warning",
         "If you disconnect now, your new character may be lost!\n\nAre you sure?", "&Disconnect", nullptr, false},
        {"xirr_disconnect_dialog", "Disconnect Warning",
         "You are currently connected to the game.\n\nIf possible, you should 'recall' and 'quit'\nto log off your "
         "character instead of disconnecting.\nOtherwise, your character may be stranded in\nthe game world without "
         "you controlling it.\n\nTo try to log off the game, click the 'Logoff' button.\nIf you really just want to "
         "disconnect, click 'Disconnect'.",
         "&Logoff", "&Disconnect", false},
    };
    return texts[static_cast<int>(dialog)];
}

exit_action exit_button_action(exit_dialog dialog, exit_button button)
{
    // Any button other than affirmative counts as the negative one.
    bool yes = button == exit_button::affirmative;
    switch (dialog) {
    case exit_dialog::newbie_quit:
        return yes ? exit_action::quit : exit_action::none;
    case exit_dialog::save_quit:
        return yes ? exit_action::logoff : exit_action::none;
    case exit_dialog::pgm_exit:
        // In pgm_exit the negative button is "Exit Program", which quits without logging off.
        return yes ? exit_action::logoff : exit_action::quit;
    case exit_dialog::newbie_disconnect:
        return yes ? exit_action::disconnect : exit_action::none;
    case exit_dialog::disconnect:
        // In the disconnect dialog the affirmative button is "Logoff" and the negative one is
        // "Disconnect".
        return yes ? exit_action::logoff : exit_action::disconnect;
    case exit_dialog::none:
        break;
    }
    return exit_action::none;
}

void send_logoff_commands(frame_services &frame, exit_dialog dialog)
{
    // Only the disconnect dialog sends plain "quit"; the other dialogs send "quit -f".
    const char *quit = dialog == exit_dialog::disconnect ? "quit" : "quit -f";
    // Each quit is preceded by "recall", and the pair is sent twice; only the very last line from
    // the disconnect dialog passes true.
    frame.process_command_line("", false);
    frame.process_command_line("recall", false);
    frame.process_command_line(quit, false);
    frame.process_command_line("recall", false);
    frame.process_command_line(quit, dialog == exit_dialog::disconnect);
}

void run_exit_action(xirr_command_host &host, session_actions &session, exit_dialog dialog, exit_action action)
{
    // The handler name is used only in the log lines.
    const char *handler = action == exit_action::logoff ? "logoff_handler"
                          : action == exit_action::quit ? "quit_handler"
                                                        : "disconnect_handler";
    if (action != exit_action::none && debug_level >= log_warnings)
        debug_log("%s::%s()\n", exit_dialog_texts(dialog).class_name, handler);
    switch (action) {
    case exit_action::logoff:
        // Once the server has closed the connection, the logoff's "quit"
        // lines would be read as the client's own quit and end the program.
        if (session.is_connected())
            send_logoff_commands(host, dialog);
        else if (debug_level >= log_warnings)
            debug_log("%s::%s() - not connected, nothing to log off.\n", exit_dialog_texts(dialog).class_name,
                      handler);
        break;
    case exit_action::quit:
        // Nothing is sent to the server before shutdown starts.
        host.system_shutdown_handler();
        break;
    case exit_action::disconnect:
        host.process_command_line("//disconnect", false);
        break;
    case exit_action::none:
        break;
    }
}
