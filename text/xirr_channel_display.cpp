/*
 * Channel display whose repaint clears to black, draws the base display's text and frame, then
 * cuts the frame where its tab sits.
 */
#include "text/xirr_channel_display.h"

#include <wx/window.h>

#include "text/xirr_channel_button.h"
#include "text/xirr_channel_looks.h"

xirr_channel_display::xirr_channel_display(wxWindow *parent, xirr_channel_button *tab, const text_context &looks,
                                           xirr_focus_hand_off *hand_off)
    : xirr_ansi_display(parent, wxID_ANY, looks, hand_off), tab_(tab)
{
}

void xirr_channel_display::repaint_internal(xirr_bitmap &surface)
{
    surface.Clear(color_black);
    xirr_ansi_display::repaint_internal(surface);
    if (!tab_ || !tab_->IsShown())
        return;
    wxSize size = GetClientSize();
    // Both windows share a parent, so this is the tab's x relative to the display; a tab at 40
    // over a display at 10 gives 30.
    int offset = tab_->GetPosition().x - GetPosition().x;
    cut_channel_frame_gap(surface, size.GetWidth() - scrollbar_width_taken(), size.GetHeight(), offset,
                          tab_->GetSize().GetWidth());
}
