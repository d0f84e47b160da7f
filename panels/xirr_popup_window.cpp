/*
 * Builds the floating frame around one xirr_ansi_display and routes its events. A close that can
 * be vetoed becomes a call on the controller button. A resize refits the display to the client
 * area, and restoring the frame from the task bar also restores the main frame. The destructor
 * tells the controller, so the button drops its pointer to the window.
 */
#include "panels/xirr_popup_window.h"

#include <wx/frame.h>

#include "panels/xirr_popup_button.h"
#include "support/debug_log.h"
#include "text/xirr_ansi_display.h"

namespace {

const long popup_style = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                         wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW | wxCLIP_CHILDREN;

}  // namespace

xirr_popup_window::xirr_popup_window(wxWindow *parent, const wxString &title, const text_context &looks,
                                     xirr_focus_hand_off *hand_off)
    : xirr_frame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, popup_style)
{
    SetName(wxString("popup window ") + title);
    SetBackgroundColour(*wxBLACK);
    display_ = new xirr_ansi_display(this, wxID_ANY, looks, hand_off);
    display_->SetName(wxString("popup window ") + title + " display");
    Bind(wxEVT_CLOSE_WINDOW, &xirr_popup_window::on_close, this);
    Bind(wxEVT_SIZE, &xirr_popup_window::on_size, this);
    Bind(wxEVT_ICONIZE, &xirr_popup_window::on_iconize, this);
}

xirr_popup_window::~xirr_popup_window()
{
    if (controller)
        controller->unlink_window(this);
}

void xirr_popup_window::on_close(wxCloseEvent &event)
{
    // A close that cannot be vetoed is let through, so the frame is destroyed as asked.
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    // Otherwise the frame stays: through its button, the manager hides it and tells the server.
    event.Veto();
    if (controller) {
        controller->close_from_window();
        return;
    }
    if (debug_level >= log_warnings)
        debug_log("Error in xirr_popup_window::close_handler(), no controller?\n");
    // With no button to report to, the window is only hidden.
    Hide();
}

void xirr_popup_window::on_size(wxSizeEvent &event)
{
    wxSize client = GetClientSize();
    // The display gets at least 24 pixels of height even when the client area is shorter; its
    // width follows the client area exactly.
    int height = client.GetHeight() < 24 ? 24 : client.GetHeight();
    display_->place(0, 0, client.GetWidth(), height);
}

// A popup brought back from the task bar brings a minimised game window
// back with it.
void xirr_popup_window::on_iconize(wxIconizeEvent &event)
{
    // Skipped first so the default iconize handling still runs.
    event.Skip();
    if (event.IsIconized())
        return;
    wxFrame *main = wxDynamicCast(GetParent(), wxFrame);
    if (main && main->IsIconized())
        main->Iconize(false);
}
