// The main frame's side of the interfaces its panels, the connection, the
// parser and the tag dispatch talk to.
#include <wx/utils.h>

#include <ctime>
#include <string>

#include "app/frame_automap.h"
#include "app/xirr_command_processor.h"
#include "app/shared_fonts.h"
#include "app/xirr_mw.h"
#include "app/xirr_speech.h"
#include "app/config_directory.h"
#include "app/primary_selection.h"
#include "config/skiff_config.h"
#include "draw/themes.h"
#include "draw/xirr_font.h"
#include "input/xirr_direction_buttons.h"
#include "input/xirr_fkey_manager.h"
#include "input/xirr_hint_buttons.h"
#include "input/xirr_input_window.h"
#include "panels/xirr_group_display.h"
#include "panels/xirr_sky_bar.h"
#include "panels/xirr_status_bar.h"
#include "panels/xirr_status_display.h"
#include "panels/xirr_popup_manager.h"
#include "sound/audio_output.h"
#include "sound/xirr_soundpack.h"
#include "text/xirr_ansi_palette.h"
#include "panels/xirr_automap_display.h"
#include "support/words.h"
#include "text/xirr_channel_window.h"
#include "text/xirr_main_window.h"

// --- commands --------------------------------------------------------------

void xirr_mw::process_command_line(const char *text, bool echo)
{
    // The one session object fills each of the five references command_session takes. The struct
    // is built again on every call.
    command_session session{*session_, *session_, *session_, *session_, *session_};
    ::process_command_line(*this, session, *output_, text, echo);
}

void xirr_mw::process_tagged_data(const char *name, const char *payload, int length)
{
    session_->process_tagged_data(name, payload, length);
}

login_status xirr_mw::login_state() const
{
    return session_->login_state();
}

// --- xirr_command_host -----------------------------------------------------------

void xirr_mw::clear_main_output()
{
    // speech_ can be null. Only when it exists is the speech controller told that the main output
    // was cleared.
    main_output_->clear_display();
    if (speech_)
        speech_->controller().main_output_cleared();
}

void xirr_mw::debug_fill()
{
    main_output_->debug_fill();
}

bool xirr_mw::local_echo()
{
    // The config stores these flags as ints, and any nonzero value counts as on.
    return config().get_local_echo() != 0;
}

bool xirr_mw::cmd_separator()
{
    return config().get_cmd_separator() != 0;
}

bool xirr_mw::hidden_input()
{
    return input_window_->is_hidden_input();
}

void xirr_mw::note_command_time()
{
    // Kept as whole seconds, the same way note_login_time keeps its time.
    last_command_time_ = static_cast<long>(time(nullptr));
}

void xirr_mw::trust_available(bool pending)
{
    menu_model_.set_trust_pending(pending);
}

void xirr_mw::show_history()
{
    input_window_->show_history();
}

void xirr_mw::clear_channels()
{
    channel_window_->clear_channels();
}

// --- xirr_input_host ----------------------------------------------------------------

bool xirr_mw::main_output_following()
{
    return main_output_->is_following() != 0;
}

void xirr_mw::lock_main_output()
{
    main_output_->lock_scrollback();
}

void xirr_mw::page_up_main_output()
{
    main_output_->page_up();
}

void xirr_mw::page_down_main_output()
{
    main_output_->page_down();
}

void xirr_mw::scroll_main_output_up(int rows)
{
    main_output_->scroll_up(rows);
}

void xirr_mw::scroll_main_output_down(int rows)
{
    main_output_->scroll_down(rows);
}

bool xirr_mw::main_output_has_selection()
{
    return main_output_->has_selection() != 0;
}

void xirr_mw::clear_main_output_selection()
{
    main_output_->clear_selection();
}

void xirr_mw::copy_main_output_to_clipboard()
{
    std::string text;
    // selected_text reports whether there was a selection. Without one, the clipboard is left as
    // it was.
    if (main_output_->text_view()->selected_text(&text))
        set_clipboard_selection(text.c_str());
}

bool xirr_mw::get_clipboard_text(char *buffer, int size)
{
    // size is the capacity of buffer.
    return get_clipboard_selection(buffer, size);
}

bool xirr_mw::channel_window_following()
{
    return channel_window_->is_current_following() != 0;
}

void xirr_mw::unlock_channel_window()
{
    channel_window_->unlock_current();
}

void xirr_mw::clear_channel_window_selection()
{
    channel_window_->clear_current_selection();
}

// The menu actions behind these keys join the client with the menus.
void xirr_mw::toggle_automap()
{
    automap_->toggle_display();
}

void xirr_mw::increase_automap_size()
{
    automap_->increase_size();
}

void xirr_mw::decrease_automap_size()
{
    automap_->decrease_size();
}

// The one layout request the other parts of the client make.
void xirr_mw::relayout_frame(bool repaint)
{
    // The panels are always laid out again. A repaint happens only when the caller asks for one.
    layout_panels();
    if (repaint)
        Refresh();
}

// --- xirr_connection_host ------------------------------------------------------------

void xirr_mw::select_history_set(history_set set)
{
    input_window_->select_history_set(set);
}

void xirr_mw::show_connect_hints()
{
    hint_buttons_->show_connect_hints();
}

void xirr_mw::direction_buttons_off()
{
    direction_buttons_->directions_off();
}

void xirr_mw::set_frame_title(const char *title)
{
    // A null title becomes an empty one instead of being passed to bytes_to_wx.
    SetTitle(bytes_to_wx(title ? title : ""));
}

void xirr_mw::show_logged_out_panels()
{
    // Undoes show_logged_in_panels: the panels are reset, the automap's visibility is applied
    // again, and the function keys are made inactive (0 here, 1 on login).
    status_display_->reset();
    status_bar_->reset();
    group_display_->reset();
    apply_automap_visibility();
    fkey_bar_->set_keys_active(0);
}

void xirr_mw::clear_automap()
{
    automap_->clear();
}

// --- xirr_tag_host ------------------------------------------------------------------------

void xirr_mw::set_normal_input()
{
    input_window_->set_normal_input();
}

void xirr_mw::select_character_config(const char *name)
{
    config().switch_char_config(name);
    // apply_fonts runs after the switch, so the fonts are pushed to every view and recorded in the
    // configuration that is current after the switch.
    apply_fonts();
}

void xirr_mw::note_login_time()
{
    login_time_ = static_cast<long>(time(nullptr));
}

void xirr_mw::show_logged_in_panels()
{
    SkiffConfig &c = config();
    // Each panel's visibility comes from its own config flag, read again at every login.
    status_bar_->Show(c.get_status_bar() != 0);
    status_bar_->show_sky_bar(c.get_sky_bar() != 0);
    status_display_->set_show_flags(c.get_hpbar_enable() != 0, c.get_exp_display() != 0,
                                    c.get_enemy_hpbar_enable() != 0);
    status_display_->update_visibility();
    fkey_bar_->set_keys_active(1);
}

void xirr_mw::request_status_report()
{
    config().request_status_report();
}

void xirr_mw::set_direction_buttons(bool on)
{
    if (on)
        direction_buttons_->directions_on();
    else
        direction_buttons_->directions_off();
}

void xirr_mw::set_exit_mask(int mask)
{
    // The direction buttons and the automap get the same exit mask, so they always show the same
    // exits.
    direction_buttons_->set_exit_mask(mask);
    automap_->set_exit_mask(mask);
}

bool xirr_mw::colorflash_enabled()
{
    return config().get_colorflash_enable() != 0;
}

void xirr_mw::parse_colorflash(const char *arguments)
{
    main_output_->parse_colorflash(arguments);
}

void xirr_mw::show_ping_time(long long elapsed_ms)
{
    status_bar_->add_ping(elapsed_ms);
}

bool xirr_mw::clear_hints()
{
    // Always returns true.
    hint_buttons_->clear_hints();
    return true;
}

void xirr_mw::restyle_views(bool rebuild)
{
    // The background is rebuilt first, only on request. Layout and Refresh come last, so they draw
    // every view already restyled.
    if (rebuild)
        rebuild_background(true);
    hint_buttons_->restyle_buttons();
    direction_buttons_->restyle_buttons();
    fkey_bar_->restyle_buttons();
    popup_manager_->restyle_buttons();
    channel_window_->restyle_buttons();
    // Refresh(false) repaints the group display without erasing its background.
    group_display_->Refresh(false);
    automap_->display()->restyle();
    layout_panels();
    Refresh();
}

void xirr_mw::apply_fonts()
{
    // With no main font, nothing is applied or recorded.
    if (!main_font)
        return;
    main_output_->set_display_font(main_font);
    input_window_->set_input_font(*main_font);
    channel_window_->set_channel_font(main_font);
    automap_->set_label_font(main_font);
    popup_manager_->change_font(main_font);
    // Each font description is converted with ISO 8859-1 into a byte string for the config, along
    // with its point size.
    std::string description(main_font->GetNativeFontInfoDesc().mb_str(wxConvISO8859_1));
    config().record_main_font(description.c_str(), main_font->GetPointSize());
    std::string button(small_fixed_font->GetNativeFontInfoDesc().mb_str(wxConvISO8859_1));
    config().record_button_font(button.c_str(), small_fixed_font->GetPointSize());
}


// --- the automap ---------------------------------------------------------------------------

void xirr_mw::parse_cmd_automap(const char *word)
{
    automap_->parse_cmd(word);
}
