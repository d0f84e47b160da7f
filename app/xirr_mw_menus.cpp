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

void xirr_mw::menu_file_save_and_quit()
{
    exit_questions_->save_and_quit();
}

void xirr_mw::verify_program_exit()
{
    exit_questions_->verify_program_exit();
}

void xirr_mw::verify_disconnect()
{
    exit_questions_->verify_disconnect();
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

// --- the server's records -------------------------------------------------------------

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
