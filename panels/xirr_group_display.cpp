/*
 * Shows the group panel: each "group" record is parsed by the model, which also measures and draws
 * the rows, and the panel then resizes to the rows and shows itself only when it has members and
 * the configured mode is not zero.
 */
#include "panels/xirr_group_display.h"

#include <wx/window.h>

#include "config/skiff_config.h"
#include "draw/draw_context.h"
#include "draw/themes.h"
#include "panels/panel_tooltip.h"

namespace {

int group_mode(SkiffConfig &options)
{
    return options.get_group_status_display();
}

}  // namespace

xirr_group_display::xirr_group_display(wxWindow *parent, SkiffConfig &options, const draw_context &looks,
                                       xirr_focus_hand_off *hand_off)
    : xirr_embedded_window(parent, wxID_ANY, "main group display"), options_(options), looks_(looks)
{
    hand_off_focus(hand_off);
    for (auto type : {wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEFT_DOWN})
        Bind(type, &xirr_group_display::on_mouse, this);
    model_.measure(looks_.labels());
    // Rows are measured before any record can arrive, and reset leaves the new panel hidden and
    // empty.
    reset();
}

void xirr_group_display::reset()
{
    Hide();
    model_.clear();
}

void xirr_group_display::group_record(const char *payload, int length)
{
    // An empty or unparsable record hides the panel and skips the resize.
    if (model_.parse_group(payload, length) == 0) {
        Hide();
        return;
    }
    fit_height();
    update_visibility();
    Refresh(false);
}

void xirr_group_display::update_visibility()
{
    Show(!model_.members().empty() && group_mode(options_) != 0);
}

void xirr_group_display::restyle()
{
    model_.measure(looks_.labels());
    fit_height();
    Refresh(false);
}

void xirr_group_display::fit_height()
{
    int needed = model_.needed_height();
    wxSize size = GetClientSize();
    if (size.GetHeight() == needed)
        return;
    wxPoint at = GetPosition();
    int y = at.y;
    // Keeping the bottom moves the top by the height change: height 40 at y 100 growing to 52 puts
    // y at 88, so the bottom stays at 140.
    if (keep_bottom_ && placement_ == side_column)
        y = at.y + size.GetHeight() - needed;
    place(at.x, y, size.GetWidth(), needed);
}

void xirr_group_display::relayout(bool recreated)
{
    redraw_now();
}

void xirr_group_display::repaint_internal(xirr_bitmap &surface)
{
    model_.render(surface, looks_.labels(), static_cast<group_bar_mode>(group_mode(options_)),
                  options_.get_group_status_inverted_bars() != 0,
                  looks_.buttons()[theme_group_frame]);
}

void xirr_group_display::on_mouse(wxMouseEvent &event)
{
    event.Skip();
    // The tooltip names the member whose row is under the pointer, or is empty past the last row.
    std::string tip = model_.tooltip_at(event.GetY());
    set_panel_tooltip(this, tip.c_str(), tooltip_);
}

void xirr_group_display::handle_records(record_registry &records)
{
    // The comma expression calls group_record and hands true back to the registry.
    records_.push_back(
        records.add("group", [this](const tagged_record &r) { return group_record(r.payload, r.length), true; }));
}
