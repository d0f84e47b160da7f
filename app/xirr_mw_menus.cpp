// The main frame's menu bar, its entries' frame-side actions, the exit and
// disconnect questions, the log export dialog and the server's "config"
// and "votemenu" records.
#include <wx/filedlg.h>
#include <wx/fontdlg.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/frame_automap.h"
#include "app/save_logfile.h"
#include "app/shared_fonts.h"
#include "app/xirr_command_processor.h"
#include "app/xirr_menu_bar.h"
#include "app/xirr_speech.h"
#include "app/xirr_mw.h"
#include "config/skiff_config.h"
#include "draw/xirr_font.h"
#include "input/xirr_hint_buttons.h"
#include "input/xirr_input_window.h"
#include "panels/xirr_automap_display.h"
#include "panels/xirr_popup_manager.h"
#include "panels/xirr_status_display.h"
#include "support/debug_log.h"
#include "text/xirr_ansi_palette.h"
#include "text/xirr_main_window.h"

void xirr_mw::build_menus()
{
    set_ansi_palette(config().get_font_colors_setting());
    menu_model_.sync(config());
    menu_bar_.reset(new xirr_menu_bar(*this, menu_model_, vote_menu_items(config()), config().voting_reminders != 0));
    Bind(wxEVT_MENU, &xirr_mw::on_menu, this, menu_id::connect, menu_id::popup_extra);
    Bind(wxEVT_MENU, &xirr_mw::on_menu, this, menu_id::trust_certificate);
}

void xirr_mw::create_dialogs()
{
    exit_dialogs_[static_cast<int>(exit_dialog::newbie_quit)] = new xirr_newbie_quit_dialog(this, *this);
    exit_dialogs_[static_cast<int>(exit_dialog::save_quit)] = new xirr_save_quit_dialog(this, *this);
    exit_dialogs_[static_cast<int>(exit_dialog::pgm_exit)] = new xirr_pgm_exit_dialog(this, *this);
    exit_dialogs_[static_cast<int>(exit_dialog::newbie_disconnect)] = new xirr_newbie_disconnect_dialog(this, *this);
    exit_dialogs_[static_cast<int>(exit_dialog::disconnect)] = new xirr_disconnect_dialog(this, *this);
}

xirr_exit_dialog *xirr_mw::exit_dialog_of(exit_dialog kind) const
{
    return exit_dialogs_[static_cast<int>(kind)];
}

// The popup manager's own ids (6111-6128) go to it first.
void xirr_mw::on_menu(wxCommandEvent &event)
{
    if (popup_manager_ && popup_manager_->menu_command(event.GetId())) {
        transfer_focus_main();
        return;
    }
    if (!run_menu_action(*this, *output_, config(), event.GetId(), time(nullptr)))
        event.Skip();
    transfer_focus_main();
}

// --- questions before leaving -------------------------------------------------

void xirr_mw::ask(exit_dialog dialog)
{
    // The questions are made when the first is asked, so the window does
    // not wait for five hidden dialogs at start-up.
    if (!exit_dialog_of(exit_dialog::pgm_exit))
        create_dialogs();
    if (xirr_exit_dialog *d = exit_dialog_of(dialog)) {
        const exit_dialog_text &t = exit_dialog_texts(dialog);
        speech_->announce_dialog(t.title, t.message, {t.affirmative, t.negative, "&Cancel"});
        show_centered_dialog(*this, *d, true);
    }
}

void xirr_mw::menu_file_save_and_quit()
{
    if (debug_level > 1)
        debug_log("xirr_mw::menu_file_save_and_quit()\n");
    exit_dialog dialog = save_and_quit_question(is_connected(), login_state());
    if (dialog == exit_dialog::none)
        system_shutdown_handler();
    else
        ask(dialog);
}

void xirr_mw::verify_program_exit()
{
    if (debug_level > 1)
        debug_log("xirr_mw::verify_program_exit()\n");
    exit_dialog dialog = program_exit_question(is_connected(), login_state());
    switch (dialog) {
    case exit_dialog::none:
        system_shutdown_handler();
        return;
    case exit_dialog::newbie_quit:
        if (debug_level > 1)
            debug_log("xirr_mw::verify_program_exit() - raising dialog for newbie create mode\n");
        break;
    default:
        // The server can warn the player in the main output while the
        // question is open.
        process_command_line("quit -check", false);
        break;
    }
    ask(dialog);
}

void xirr_mw::verify_disconnect()
{
    if (debug_level > 1)
        debug_log("xirr_mw::verify_disconnect\n");
    exit_dialog dialog = disconnect_question(is_connected(), login_state());
    if (dialog != exit_dialog::none)
        ask(dialog);
}

void xirr_mw::run_exit_action(exit_dialog dialog, exit_action action)
{
    ::run_exit_action(*this, dialog, action);
}

// --- the log ---------------------------------------------------------------------

void xirr_mw::menu_file_save_logfile()
{
    static std::string last_folder;  // of this run
    wxString folder(suggested_logfile_folder(last_folder, getenv("HOME")).c_str(), wxConvISO8859_1);
    wxString name(suggested_logfile_name(time(nullptr), logfile_format::html).c_str(), wxConvISO8859_1);
    wxFileDialog dialog(this, "Save Logfile", folder, name, "Save as HTML|*.html|Save as Plain Text|*.txt",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return;
    last_folder = std::string(dialog.GetDirectory().mb_str(wxConvISO8859_1));
    std::string path(dialog.GetPath().mb_str(wxConvISO8859_1));
    logfile_format format = dialog.GetFilterIndex() != 0 ? logfile_format::plain_text : logfile_format::html;
    save_logfile(*main_output_, *output_, path.c_str(), format);
}

// --- fonts -------------------------------------------------------------------------

void xirr_mw::set_main_font_size(int size)
{
    main_font->SetPointSize(size);
    output_->unlock();
    apply_fonts();
}

void xirr_mw::bigger_font()
{
    if (main_font)
        set_main_font_size(bigger_font_size(main_font->GetPointSize()));
}

void xirr_mw::smaller_font()
{
    int size = main_font ? smaller_font_size(main_font->GetPointSize()) : 0;
    if (size > 0)
        set_main_font_size(size);
}

void xirr_mw::change_font()
{
    if (!main_font)
        return;
    wxFontData data;
    data.SetInitialFont(*main_font);
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    main_font->copy_font_from(dialog.GetFontData().GetChosenFont());
    apply_fonts();
}

// The function-key captions take the chosen font, the button labels the
// same font two points larger.
void xirr_mw::change_button_font()
{
    if (!small_fixed_font || !fixed_font)
        return;
    wxFontData data;
    data.SetInitialFont(*small_fixed_font);
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxFont chosen = dialog.GetFontData().GetChosenFont();
    small_fixed_font->copy_font_from(chosen);
    fixed_font->copy_font_from(chosen);
    fixed_font->SetPointSize(chosen.GetPointSize() + 2);
    apply_fonts();
    apply_themes(false);
}

// --- the automap ------------------------------------------------------------------

void xirr_mw::toggle_automap_docked()
{
    automap_->toggle_docked();
}

void xirr_mw::set_automap_size(int scale)
{
    automap_->set_size(scale);
}

// --- help texts and marks ------------------------------------------------------------

void xirr_mw::show_keyboard_help()
{
    ::show_keyboard_help(*this, *output_);
}

void xirr_mw::show_version()
{
    ::show_version(*this, *output_);
}

void xirr_mw::set_voting_reminders_mark(bool on)
{
    menu_bar_->set_checked(menu_id::voting_reminders, on);
}

void xirr_mw::system_audio_changed(int enable)
{
    menu_model_.system_audio_changed(enable);
}

// --- the server's records -------------------------------------------------------------

void xirr_mw::blink(blink_target target)
{
    switch (target) {
    case blink_target::hint_buttons:
        hint_buttons_->flash_hints();
        break;
    case blink_target::main_window:
        main_output_->flash_border();
        break;
    case blink_target::input_window:
        input_window_->flash_input();
        break;
    case blink_target::automap:
        automap_->display()->flash();
        break;
    case blink_target::status_display:
        status_display_->flash();
        break;
    case blink_target::popup_buttons:
        popup_manager_->flash_buttons();
        break;
    }
}

void xirr_mw::check_vote_reminder()
{
    vote_reminder_facts facts;
    facts.logged_in = login_state() == login_status::logged_in;
    facts.has_vote_menu = menu_bar_->has_vote_menu();
    facts.now = time(nullptr);
    facts.login_time = login_time_;
    facts.last_command_time = last_command_time_;
    ::check_vote_reminder(config(), *output_, facts);
}
