/*
 * Offers the focus to hand_off on each focus event, and lets the default handling run through Skip
 * only when hand_off is null or transfer_focus_main returns false.
 */
#include "text/xirr_ansi_scrollbar.h"

#include <wx/event.h>

#include "draw/xirr_focus_hand_off.h"

xirr_ansi_scrollbar::xirr_ansi_scrollbar(wxWindow *parent, xirr_focus_hand_off *hand_off)
    : wxScrollBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL,
                  wxDefaultValidator, "scrollBar"),
      hand_off_(hand_off)
{
    Bind(wxEVT_SET_FOCUS, &xirr_ansi_scrollbar::on_set_focus, this);
}

void xirr_ansi_scrollbar::on_set_focus(wxFocusEvent &event)
{
    if (!hand_off_ || !hand_off_->transfer_focus_main(this))
        event.Skip();
}
