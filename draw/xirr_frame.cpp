/*
 * Builds each top-level frame under the window name "xirr frame " plus its title.
 */
#include "draw/xirr_frame.h"

#include <wx/app.h>
#include <wx/frame.h>

#include "support/debug_log.h"

xirr_frame::xirr_frame(wxWindow *parent, wxWindowID id, const wxString &title,
                       const wxPoint &pos, const wxSize &size, long style)
    : wxFrame(parent, id, title, pos, size, style, wxString("xirr frame ") + title)
{
    // Only floating frames are checked; a null or any other parent is logged, and the frame is
    // still built.
    if ((style & wxFRAME_FLOAT_ON_PARENT) && (!parent || parent != wxApp::GetMainTopWindow()) &&
        debug_level >= log_warnings)
        debug_log("Warning in xirr_frame() - frame created without main window as parent.\n");
}
