/*
 * Holds the undocked automap in a black tool window that floats over its parent; fit_to sets its
 * client size.
 */
#include "panels/xirr_automap_frame.h"

#include <wx/frame.h>

#include "panels/xirr_automap_host.h"

const char *const xirr_automap_frame::title = "Veymoor Map";

xirr_automap_frame::xirr_automap_frame(wxWindow *parent, xirr_automap_host &host)
    : xirr_frame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                 wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxFRAME_FLOAT_ON_PARENT |
                     wxFRAME_TOOL_WINDOW | wxCLIP_CHILDREN),
      host_(host)
{
    SetBackgroundColour(*wxBLACK);
    Bind(wxEVT_CLOSE_WINDOW, &xirr_automap_frame::on_close, this);
}

void xirr_automap_frame::fit_to(int width, int height)
{
    SetClientSize(width, height);
}

void xirr_automap_frame::on_close(wxCloseEvent &event)
{
    // A close that cannot be vetoed proceeds as usual; any other is refused so the frame lives on,
    // and the host is told instead.
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    event.Veto();
    host_.automap_closed();
}
