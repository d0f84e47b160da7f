/*
 * Creates all five exit dialogs together on the first question. Each entry point asks a question
 * function which dialog fits the connection and login state, and shuts down at once when the
 * answer is none. ask announces the dialog's text through speech and then shows it centered on the
 * frame. The chosen button comes back through run_exit_action, which hands the answer to the
 * shared free function.
 */
#include "app/frame_exit_questions.h"

#include <wx/window.h>

#include "app/xirr_command_host.h"
#include "app/xirr_speech.h"
#include "ports/session_actions.h"
#include "support/debug_log.h"

void frame_exit_questions::create_dialogs()
{
    dialogs_[static_cast<int>(exit_dialog::newbie_quit)] = new xirr_newbie_quit_dialog(&frame_, *this);
    dialogs_[static_cast<int>(exit_dialog::save_quit)] = new xirr_save_quit_dialog(&frame_, *this);
    dialogs_[static_cast<int>(exit_dialog::pgm_exit)] = new xirr_pgm_exit_dialog(&frame_, *this);
    dialogs_[static_cast<int>(exit_dialog::newbie_disconnect)] = new xirr_newbie_disconnect_dialog(&frame_, *this);
    dialogs_[static_cast<int>(exit_dialog::disconnect)] = new xirr_disconnect_dialog(&frame_, *this);
}

void frame_exit_questions::ask(exit_dialog dialog)
{
    // create_dialogs makes all five at once, so a null pgm_exit means none has been made yet.
    if (!dialog_of(exit_dialog::pgm_exit))
        create_dialogs();
    // A kind with no dialog stays null, and nothing is shown for it.
    if (xirr_exit_dialog *d = dialog_of(dialog)) {
        const exit_dialog_text &t = exit_dialog_texts(dialog);
        // The announced button list always ends with Cancel after the dialog's own two answers.
        speech_.announce_dialog(t.title, t.message, {t.affirmative, t.negative, "&Cancel"});
        show_centered_dialog(frame_, *d, true);
    }
}

void frame_exit_questions::save_and_quit()
{
    if (debug_level >= log_warnings)
        debug_log("xirr_mw::menu_file_save_and_quit()\n");
    // With no question needed, the client shuts down without asking.
    exit_dialog dialog = save_and_quit_question(session_.is_connected(), host_.login_state());
    if (dialog == exit_dialog::none)
        host_.system_shutdown_handler();
    else
        ask(dialog);
}

void frame_exit_questions::verify_program_exit()
{
    if (debug_level >= log_warnings)
        debug_log("xirr_mw::verify_program_exit()\n");
    exit_dialog dialog = program_exit_question(session_.is_connected(), host_.login_state());
    switch (dialog) {
    case exit_dialog::none:
        host_.system_shutdown_handler();
        return;
    case exit_dialog::newbie_quit:
        if (debug_level >= log_warnings)
            debug_log("xirr_mw::verify_program_exit() - raising dialog for newbie create mode\n");
        break;
    default:
        // The server can warn the player in the main output while the
        // question is open.
        host_.process_command_line("quit -check", false);
        break;
    }
    ask(dialog);
}

void frame_exit_questions::verify_disconnect()
{
    if (debug_level >= log_warnings)
        debug_log("xirr_mw::verify_disconnect\n");
    exit_dialog dialog = disconnect_question(session_.is_connected(), host_.login_state());
    // When no question fits, disconnecting does nothing here.
    if (dialog != exit_dialog::none)
        ask(dialog);
}

void frame_exit_questions::run_exit_action(exit_dialog dialog, exit_action action)
{
    ::run_exit_action(host_, session_, dialog, action);
}
