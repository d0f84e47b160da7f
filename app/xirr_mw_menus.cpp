// The main frame's menu bar, its entries' frame-side actions, the exit and
// disconnect questions, the log export dialog and the server's "config"
// and "votemenu" records.
#include <wx/filedlg.h>
#include <wx/fontdlg.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/client_looks.h"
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
#include "text/xirr_main_window.h"

void xirr_mw::build_menus()
{
    // The palette is applied before the menu bar is built.
    looks_.apply_palette(config().get_font_colors_setting());
    menu_model_.sync(config());
    menu_bar_.reset(new xirr_menu_bar(*this, menu_model_, vote_menu_items(config()), config().voting_reminders != 0));
    // One binding routes every id from connect through popup_extra to on_menu.
    Bind(wxEVT_MENU, &xirr_mw::on_menu, this, menu_id::connect, menu_id::popup_extra);
    // trust_certificate is bound on its own, outside that id range.
    Bind(wxEVT_MENU, &xirr_mw::on_menu, this, menu_id::trust_certificate);
}

// The popup manager's own ids (6111-6128) go to it first.
void xirr_mw::on_menu(wxCommandEvent &event)
{
    // The popup manager gets the first chance at each id. An id it handles ends dispatch there.
    if (popup_manager_.get() && popup_manager_->menu_command(event.GetId())) {
        transfer_focus_main();
        return;
    }
    // A time(nullptr) timestamp is passed with the id. An id no action handles is skipped, so
    // other handlers can still receive the event.
    if (!run_menu_action(menu_targets_of_frame(), *output_, config(), event.GetId(), time(nullptr)))
        event.Skip();
    // Focus returns to the main output whether or not the entry was handled.
    transfer_focus_main();
}

// --- questions before leaving -------------------------------------------------

menu_targets xirr_mw::menu_targets_of_frame()
{
    // The frame fills several target roles itself, and menu_actions_ fills two.
    return {*this, *session_, *this, *this, *menu_actions_, *menu_actions_, looks_};
}

void xirr_mw::verify_program_exit()
{
    exit_questions_->verify_program_exit();
}

// --- the log ---------------------------------------------------------------------

// --- fonts -------------------------------------------------------------------------

void xirr_mw::set_main_font_size(int size)
{
    // Changes the shared main_font in place. The output is unlocked, then apply_fonts pushes the
    // new size to every text panel.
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
    // With no main_font, or when smaller_font_size gives zero or less, nothing is changed.
    int size = main_font ? smaller_font_size(main_font->GetPointSize()) : 0;
    if (size > 0)
        set_main_font_size(size);
}

// --- the automap ------------------------------------------------------------------

// --- help texts and marks ------------------------------------------------------------

// --- the server's records -------------------------------------------------------------

void xirr_mw::check_vote_reminder()
{
    // Gathers the login state, menu presence and timestamps, then leaves the decision to the free
    // function ::check_vote_reminder. Its global qualifier keeps it apart from this member of the
    // same name.
    vote_reminder_facts facts;
    facts.logged_in = login_state() == login_status::logged_in;
    facts.has_vote_menu = menu_bar_->has_vote_menu();
    facts.now = time(nullptr);
    facts.login_time = login_time_;
    facts.last_command_time = last_command_time_;
    ::check_vote_reminder(config(), *output_, facts);
}
