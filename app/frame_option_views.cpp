/*
 * Acts as the configuration's listener. option_changed updates the menu marks for every option and
 * then does that option's own work: reapply the layout, sync the themes, show or hide a panel and
 * relayout the frame, or forward the option to other_option. option_views_sync handles a whole new
 * option set in order: menu, palette, scroll bar, automap, layout, and finally options_loaded. The
 * audio and popup calls are thin wrappers.
 */
#include "app/frame_option_views.h"

#include <wx/window.h>

#include "app/frame_automap.h"
#include "app/xirr_menu_model.h"
#include "config/skiff_config.h"
#include "panels/xirr_group_display.h"
#include "panels/xirr_popup_manager.h"
#include "panels/xirr_status_bar.h"
#include "panels/xirr_status_display.h"
#include "ports/frame_services.h"
#include "ports/layout_request.h"
#include "sound/audio_output.h"
#include "text/xirr_ansi_palette.h"
#include "text/xirr_main_window.h"

void frame_option_views::option_changed(char_option option, int value)
{
    // Menu marks follow every option, including those forwarded to other_option.
    menu_model_.option_changed(option, value);
    switch (option) {
    case char_option::current_layout:
        requests_.reapply_layout();
        break;
    case char_option::theme_bg_setting:
    case char_option::current_background_theme:
    case char_option::current_theme:
        theme_views_sync();
        break;
    case char_option::status_bar:
        // The status bar shows only when the option is on and a character is logged in.
        panels_.status_bar->Show(value != 0 && frame_.login_state() == login_status::logged_in);
        layout_.relayout_frame(true);
        break;
    case char_option::sky_bar:
        panels_.status_bar->show_sky_bar(value != 0);
        break;
    case char_option::exp_display:
    case char_option::hpbar_enable:
    case char_option::enemy_hpbar_enable:
        // All three flags are read from the configuration rather than from value, because a change
        // to any one of them resets all three.
        panels_.status_display->set_show_flags(config_.get_hpbar_enable() != 0, config_.get_exp_display() != 0,
                                               config_.get_enemy_hpbar_enable() != 0);
        panels_.status_display->update_visibility();
        layout_.relayout_frame(true);
        break;
    case char_option::group_status_display:
        panels_.group_display->update_visibility();
        layout_.relayout_frame(true);
        break;
    case char_option::group_status_inverted_bars:
        panels_.group_display->Refresh(false);
        break;
    case char_option::hint_button_enable:
    case char_option::direction_button_enable:
    // These options change only which panels take space, so a frame relayout is enough.
    case char_option::fkey_button_display:
    case char_option::popup_display:
    case char_option::input_height:
    case char_option::channel_window_enable:
    case char_option::channel_window_height:
    case char_option::automap_docked:
    case char_option::automap_display:
        layout_.relayout_frame(true);
        break;
    case char_option::mw_scrollbar_enable:
        panels_.main_output->show_scrollbar(value);
        break;
    default:
        // other_option is optional; when it is unset, unmatched options stop here.
        if (requests_.other_option)
            requests_.other_option(option, value);
        break;
    }
}

void frame_option_views::option_views_sync()
{
    menu_model_.sync(config_);
    set_ansi_palette(config_.get_font_colors_setting());
    panels_.main_output->show_scrollbar(config_.get_mw_scrollbar_enable());
    // The automap takes its scale and place before reapply_layout lays the frame out.
    panels_.automap->sync_options();
    requests_.reapply_layout();
    if (requests_.options_loaded)
        requests_.options_loaded();
}

void frame_option_views::theme_views_sync()
{
    requests_.apply_themes(true);
}

bool frame_option_views::start_audio_output()
{
    // Only a return of 1 from start_audio counts as started.
    return start_audio() == 1;
}

void frame_option_views::stop_audio_output()
{
    stop_audio();
}

void frame_option_views::system_audio_changed(int enable)
{
    menu_model_.system_audio_changed(enable);
}

void frame_option_views::record_popup_positions()
{
    panels_.popup_manager->record_positions();
}
