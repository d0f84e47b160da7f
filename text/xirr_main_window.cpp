/*
 * Lays out the main output's scrollbar and top-right corner panels, and passes each completed line
 * to the rebuild hook and listeners. relayout() matches the scrollbar to the option, then places
 * the automap in the corner and the group display beneath it; only panels whose parent is the text
 * view are moved.
 */
#include "text/xirr_main_window.h"

#include <wx/window.h>

#include "config/skiff_config.h"

namespace {

// Keeps placed sizes positive: a 4-pixel-wide view gives a corner 4 / 5 = 0 wide, placed as 1.
int at_least_1(int v)
{
    return v < 1 ? 1 : v;
}

} // namespace

xirr_main_window::xirr_main_window(wxWindow *parent, wxWindowID id, SkiffConfig &options,
                                   const text_context &looks, xirr_focus_hand_off *hand_off)
    : xirr_ansi_display(parent, id, looks, hand_off), options_(options)
{
    set_options(&options);
    SetName("");
}

void xirr_main_window::relayout(bool recreated)
{
    // show_scrollbar lays the panel out through this function again.
    if (in_relayout_)
        return;
    in_relayout_ = true;
    int want = options_.get_mw_scrollbar_enable() ? 1 : 0;
    // A show_scrollbar from outside has already changed the flag before it
    // comes here, so the flag alone would not tell that the view still has
    // the old width.
    if (scrollbar_shown() != want || recreated || !layout_matches_scrollbar()) {
        show_scrollbar(want);
        xirr_ansi_display::relayout(recreated);
    }
    place_corner_panels();
    in_relayout_ = false;
}

void xirr_main_window::place_corner_panels()
{
    wxSize view = get_text_view()->GetClientSize();
    // Example: an 800-wide view gives x = 800 - 160 - 10 = 630, y = 10; a 200 x 150 map at scale 3
    // gives x = 800 - 200 - 6 = 594, y = 6.
    main_window_corner corner = corner_of_text_area(view.GetWidth(), view.GetHeight());
    xirr_embedded_window *map = automap_ ? automap_->automap_panel() : nullptr;
    if (map) {
        wxSize size = map->GetClientSize();
        corner = corner_with_automap(view.GetWidth(), automap_->automap_scale(), size.GetWidth(),
                                     size.GetHeight());
    }
    // The group display starts 10 pixels below a shown map (6 + 150 + 10 = 166), else at the
    // corner's top.
    int top = corner.y + place_automap(corner);
    place_group_display(corner, top);
}

int xirr_main_window::place_automap(const main_window_corner &corner)
{
    xirr_embedded_window *map = automap_ ? automap_->automap_panel() : nullptr;
    if (!map || map->GetParent() != get_text_view())
        return 0;
    map->place(corner.x, corner.y, at_least_1(corner.width), at_least_1(corner.height));
    bool logged_in = host_ && host_->login_state() == login_status::logged_in;
    bool shown = logged_in && options_.get_automap_display() != 0;
    map->Show(shown);
    return shown ? corner.height + 10 : 0;
}

void xirr_main_window::place_group_display(const main_window_corner &corner, int top)
{
    xirr_embedded_window *panel = group_ ? group_->group_panel() : nullptr;
    if (!panel || panel->GetParent() != get_text_view())
        return;
    // A disabled or empty group display is hidden but still placed.
    if (options_.get_group_status_display() == 0 ||
        group_->group_member_count() == 0)
        panel->Hide();
    panel->place(corner.x, top, at_least_1(corner.width),
                 at_least_1(group_->group_needed_height()));
}

void xirr_main_window::on_line(const char *text)
{
    // The hook sees each line before the speech and session-log listeners.
    main_window_line_hook(text, host_);
    if (speech_line_listener_)
        speech_line_listener_(text);
    if (line_listener_)
        line_listener_(text);
}
