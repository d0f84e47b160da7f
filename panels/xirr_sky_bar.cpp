/*
 * Wraps the sky model in a window: construction fills the star field and sets the tooltip, update
 * feeds the model and queues a repaint, and every repaint draws the model over the surface.
 */
#include "panels/xirr_sky_bar.h"

#include <wx/window.h>

#include "panels/panel_tooltip.h"

xirr_sky_bar::xirr_sky_bar(wxWindow *parent, xirr_focus_hand_off *hand_off)
    : xirr_embedded_window(parent, wxID_ANY, "sky bar")
{
    hand_off_focus(hand_off);
    // The stars must be filled before anything is drawn, since render reads their colours and
    // places.
    model_.make_stars();
    set_tooltip();
}

void xirr_sky_bar::set_tooltip()
{
    set_panel_tooltip(this, model_.tooltip(), tooltip_);
}

void xirr_sky_bar::update(const sky_state &state)
{
    model_.update(state);
    set_tooltip();
    Refresh(false);
}

void xirr_sky_bar::relayout(bool recreated)
{
    redraw_now();
}

void xirr_sky_bar::repaint_internal(xirr_bitmap &surface)
{
    model_.render(surface);
}

bool xirr_sky_bar::animation_callback(int elapsed_ms)
{
    redraw_now();
    return true;
}
