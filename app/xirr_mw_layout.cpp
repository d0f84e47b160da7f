// The main frame's panel layout and background picture.
#include <wx/window.h>

#include "app/background_ahead.h"
#include "app/client_looks.h"
#include "app/frame_automap.h"
#include "app/panel_layout.h"
#include "app/xirr_mw.h"
#include "config/skiff_config.h"
#include "draw/themes.h"
#include "input/xirr_direction_buttons.h"
#include "input/xirr_fkey_manager.h"
#include "input/xirr_hint_buttons.h"
#include "input/xirr_input_window.h"
#include "panels/xirr_group_display.h"
#include "panels/xirr_status_bar.h"
#include "panels/xirr_status_display.h"
#include "panels/xirr_automap_display.h"
#include "panels/xirr_popup_manager.h"
#include "text/xirr_channel_window.h"
#include "text/xirr_main_window.h"
#include "text/xirr_textctrl.h"

// Moves one embedded panel to its computed rectangle. A null panel is skipped, and so is a
// rectangle the layout left unplaced, which keeps that panel where it was.
static void place_panel(xirr_embedded_window *panel, const panel_rect &r)
{
    if (panel && r.placed)
        panel->place(r.x, r.y, r.width, r.height);
}

// Does the same for a button group or bar, which takes its rectangle through set_rect instead of
// place.
static void place_group(xirr_transparent_window *group, const panel_rect &r)
{
    if (group && r.placed)
        group->set_rect(r.x, r.y, r.width, r.height);
}

// Each button group's visibility follows its own option. The option must be nonzero, so any
// nonzero value shows it.
void xirr_mw::apply_button_visibility()
{
    SkiffConfig &c = config();
    direction_buttons_->set_visible(c.get_direction_button_enable() != 0);
    hint_buttons_->set_visible(c.get_hint_button_enable() != 0);
    fkey_bar_->set_visible(c.get_fkey_button_display() != 0);
    popup_manager_->set_visible(c.get_popup_display() != 0);
}

// Collects the client size, the options and the panels' wanted sizes into one input for
// compute_panel_layout, then applies the result.
void xirr_mw::layout_panels()
{
    rebuild_background(false);
    apply_button_visibility();
    SkiffConfig &c = config();
    panel_layout_input in;
    in.width = client_width();
    in.height = client_height();
    // If either dimension of the client area reads zero, both are taken from the remembered size,
    // so width and height always come from the same source.
    if (in.width == 0 || in.height == 0) {
        in.width = remembered_width_;
        in.height = remembered_height_;
    }
    in.current_layout = c.get_current_layout();
    // Refits the floating automap before its fitted width and height are read below.
    automap_->fit_floating_frame();
    in.automap_docked_shown = automap_->docked_shown();
    in.automap_width = automap_->display()->fitted_width();
    in.automap_height = automap_->display()->fitted_height();
    in.direction_buttons = c.get_direction_button_enable() != 0;
    in.hint_buttons = c.get_hint_button_enable() != 0;
    in.fkey_bar = c.get_fkey_button_display() != 0;
    in.popup_buttons = c.get_popup_display() != 0;
    in.input_height = c.get_input_height();
    // The channel window takes space only while logged in and enabled. In every other case
    // place_panels hides it.
    in.channel_window = login_state() == login_status::logged_in && c.get_channel_window_enable() != 0;
    in.status_bar = c.get_status_bar() != 0;
    in.hpbar = c.get_hpbar_enable() != 0;
    in.exp_display = c.get_exp_display() != 0;
    in.enemy_hpbar = c.get_enemy_hpbar_enable() != 0;
    in.group_display = c.get_group_status_display() != 0;
    // The group display reports the height it needs, and the layout reserves that much.
    in.group_height = group_display_->group_needed_height();
    status_display_->edge_flags = 15;
    status_display_->set_show_flags(in.hpbar, in.exp_display, in.enemy_hpbar);
    status_bar_->edge_flags = 15;
    in.channel_window_height = c.get_channel_window_height();
    // The layout is computed only after the status display's show flags are set above.
    place_panels(compute_panel_layout(in));
    main_output_->unlock_scrollback();
}

void xirr_mw::place_panels(const panel_layout &layout)
{
    place_group(direction_buttons_.get(), layout.direction_buttons);
    place_group(hint_buttons_.get(), layout.hint_buttons);
    place_group(fkey_bar_.get(), layout.fkey_bar);
    place_panel(status_bar_, layout.status_bar);
    // A floating automap has another parent and is left alone here. Only the docked one gets the
    // layout's rectangle.
    if (automap_->display()->GetParent() == this)
        place_panel(automap_->display(), layout.automap);
    place_group(popup_manager_.get(), layout.popup_buttons);
    place_panel(input_window_, layout.input);
    place_panel(status_display_, layout.status_display);
    // In layout 0 the group display sits in the main output's corner with the text view as its
    // parent, so it is placed here only when it belongs to the frame.
    if (layout.group_display.placed && group_display_->GetParent() == this) {
        place_panel(group_display_, layout.group_display);
        group_display_->redraw_now();
    }
    // The find bar gets its share of the main output's rectangle first. The main output is placed
    // in the rectangle that place_find_bar returns.
    place_panel(main_output_, scrollback_->place_find_bar(layout.main_output));
    place_group(channel_window_.get(), layout.channel_window);
    // Visibility follows placement, so an unplaced channel window is hidden.
    channel_window_->set_visible(layout.channel_window.placed);
}

// Reparenting comes before layout_panels, because that function checks each panel's parent to
// decide whether to place it.
void xirr_mw::reapply_layout()
{
    place_automap();
    place_group_display();
    rebuild_background(false);
    layout_panels();
    Refresh();
}

// Layouts 1 and 2 keep the group display in the frame's side column, layout
// 0 in the main output's corner.
void xirr_mw::place_group_display()
{
    int layout = config().get_current_layout();
    bool side = layout == 1 || layout == 2;
    // The side layouts parent the group display to the frame. Layout 0 parents it to the main
    // output's text view.
    wxWindow *parent = side ? static_cast<wxWindow *>(this) : main_output_->get_text_view();
    // Reparents only when the parent actually changes.
    if (group_display_->GetParent() != parent)
        group_display_->Reparent(parent);
    group_display_->set_placement(side ? xirr_group_display::side_column
                                       : xirr_group_display::main_output_corner);
    // Keep-bottom is turned on only in layout 2.
    group_display_->set_keep_bottom(layout == 2);
}

void xirr_mw::place_automap()
{
    automap_->place();
}

void xirr_mw::apply_automap_visibility()
{
    automap_->apply_visibility();
}

void xirr_mw::rebuild_background(bool force)
{
    SkiffConfig &c = config();
    int style = c.get_theme_bg_setting();
    int theme = c.get_current_background_theme();
    int w = 0, h = 0;
    // Returns early when the size, style and theme still match the last drawing, unless force is
    // set. Otherwise it fills in the size to draw.
    if (!background_needs_rebuild(background_, client_width(), client_height(), style, theme, force, &w, &h))
        return;
    const background_theme colors = frame_background_colors(looks_.draw, theme);
    // Uses a surface drawn ahead when one fits the size, style and colors. When none fits, it
    // draws the pattern here.
    background_surface_ = take_background_drawn_ahead(w, h, style, colors);
    if (!background_surface_) {
        background_surface_.reset(new xirr_bitmap(w, h));
        draw_background_pattern(*background_surface_, style, colors.c0, colors.c1, colors.c2);
    }
    // Clears background_pieces_, since it was tracked against the previous surface.
    background_pieces_.forget();
    // Records what was drawn, for the next rebuild check to compare against.
    background_ = {true, w, h, style, theme};
}
