/*
 * Connects the status display model to its window. Each record is parsed by the model, which
 * reports whether anything visible changed, and only then is a repaint requested; enemy records
 * may also recheck whether the panel shows. set_show_flags only stores the flags, so visibility
 * and layout change only when update_visibility and relayout run.
 */
#include "panels/xirr_status_display.h"

#include <wx/window.h>

#include "draw/draw_context.h"
#include "panels/panel_tooltip.h"

xirr_status_display::xirr_status_display(wxWindow *parent, const draw_context &looks, xirr_focus_hand_off *hand_off)
    : xirr_status_display_base(parent, "main status display", hand_off), looks_(looks)
{
    Bind(wxEVT_MOTION, &xirr_status_display::on_mouse, this);
    Bind(wxEVT_ENTER_WINDOW, &xirr_status_display::on_mouse, this);
    Bind(wxEVT_LEFT_DOWN, &xirr_status_display::on_mouse, this);
    Hide();
    reset();
}

void xirr_status_display::reset()
{
    model_.reset();
    Hide();
}

// A changed record asks the toolkit for a repaint rather than blitting at
// once: a burst of records then costs one blit per pass of the event loop
// instead of one per record, which would slow the text down.
void xirr_status_display::hp_record(const char *payload)
{
    if (model_.parse_hp(payload))
        Refresh(false);
}

void xirr_status_display::xpp_record(const char *payload)
{
    if (model_.parse_xpp(payload))
        Refresh(false);
}

void xirr_status_display::enemyhp_record(const char *payload)
{
    int wants = model_.parse_enemyhp(payload);
    // Both bits may be set at once: a changed enemy both repaints and rechecks visibility.
    if (wants & xirr_status_display_model::enemy_repaint)
        Refresh(false);
    if (wants & xirr_status_display_model::enemy_check_visibility)
        update_visibility();
}

void xirr_status_display::set_show_flags(bool hp_bars, bool exp_bar, bool enemy_bar)
{
    // Nothing is laid out again or shown here.
    model_.set_show_flags(hp_bars, exp_bar, enemy_bar);
}

void xirr_status_display::update_visibility()
{
    Show(model_.any_shown());
}

void xirr_status_display::relayout(bool recreated)
{
    // The layout depends on the font, the size and the show flags, so it is computed before the
    // immediate redraw.
    model_.relayout(looks_.labels(), backing_surface.GetWidth(), backing_surface.GetHeight());
    redraw_now();
}

void xirr_status_display::repaint_internal(xirr_bitmap &surface)
{
    model_.render(surface, looks_.labels(), surface.GetWidth(), surface.GetHeight(), edge_flags,
                  flash_ticker);
}

void xirr_status_display::on_mouse(wxMouseEvent &event)
{
    event.Skip();
    // Skip passes the event on. The tooltip uses both coordinates because the bars may sit in two
    // rows.
    set_panel_tooltip(this, model_.tooltip_at(event.GetX(), event.GetY()), tooltip_);
}

void xirr_status_display::handle_records(record_registry &records)
{
    records_.push_back(records.add("hp", [this](const tagged_record &r) { return hp_record(r.payload), true; }));
    records_.push_back(records.add("xpp", [this](const tagged_record &r) { return xpp_record(r.payload), true; }));
    records_.push_back(
        records.add("enemyhp", [this](const tagged_record &r) { return enemyhp_record(r.payload), true; }));
    // Leaving combat also clears the enemy's health bar.
    records_.push_back(records.add("ncombat", [this](const tagged_record &) { return enemyhp_record(""), true; }));
}
