/*
 * Shared base of the two status panels. It hands the focus off at construction, and its flash
 * starts the ticker and the animation, redrawing only on steps where the ticker reports a change.
 */
#include "panels/xirr_status_display_base.h"

#include <wx/window.h>

xirr_status_display_base::xirr_status_display_base(wxWindow *parent, const wxString &name,
                                                   xirr_focus_hand_off *hand_off)
    : xirr_embedded_window(parent, wxID_ANY, name)
{
    hand_off_focus(hand_off);
}

void xirr_status_display_base::flash()
{
    flash_ticker.start();
    start_animation();
    // Redraws at once if starting the ticker changed the edges, without waiting for the first
    // tick.
    if (flash_ticker.take_change())
        redraw_now();
}

bool xirr_status_display_base::animation_callback(int elapsed_ms)
{
    flash_ticker.advance(elapsed_ms);
    if (flash_ticker.take_change())
        redraw_now();
    return flash_ticker.steps_left() > 0;
}
