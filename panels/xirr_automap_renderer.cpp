/*
 * Puts the toolkit-free automap core in an embedded window: paints go to the core with the label
 * font, and enter, leave, motion and left-down events become the core's pointer calls, redrawing
 * at once whenever one of them reports a change.
 */
#include "panels/xirr_automap_renderer.h"

#include <wx/window.h>

xirr_automap_renderer::xirr_automap_renderer(wxWindow *parent, const wxString &name, xirr_automap_host &host,
                                             int scale, xirr_focus_hand_off *hand_off)
    : xirr_embedded_window(parent, wxID_ANY, name), core_(host, *this, scale)
{
    hand_off_focus(hand_off);
    for (auto type : {wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOTION, wxEVT_LEFT_DOWN})
        Bind(type, &xirr_automap_renderer::on_mouse, this);
}

void xirr_automap_renderer::repaint_internal(xirr_bitmap &surface)
{
    core_.repaint(surface, label_font_);
}

void xirr_automap_renderer::on_mouse(wxMouseEvent &event)
{
    event.Skip();
    bool redraw;
    wxEventType type = event.GetEventType();
    // On entry the bitwise or runs both calls, so the compass is shown and the zone under the
    // pointer is found; || would skip the second call.
    if (type == wxEVT_ENTER_WINDOW)
        redraw = core_.pointer_entered() | core_.pointer_moved(event.GetX(), event.GetY());
    else if (type == wxEVT_LEAVE_WINDOW)
        redraw = core_.pointer_left();
    else if (type == wxEVT_LEFT_DOWN)
        redraw = core_.pointer_clicked(event.GetX(), event.GetY());
    else
        redraw = core_.pointer_moved(event.GetX(), event.GetY());
    if (redraw)
        redraw_now();
}
