#ifndef SKIFF_PANELS_XIRR_AUTOMAP_FRAME_H
#define SKIFF_PANELS_XIRR_AUTOMAP_FRAME_H

#include <wx/event.h>

#include "draw/xirr_frame.h"

class xirr_automap_host;

// The small floating frame, "Veymoor Map", that holds the automap display
// while it is not docked.  Created hidden with a black background; no
// resize border.  Closing it switches the automap off (through the host)
// instead of destroying it.  GUI thread only.
class xirr_automap_frame : public xirr_frame {
public:
    static const char *const title;

    xirr_automap_frame(wxWindow *parent, xirr_automap_host &host);

    // Sizes the client area to hold the display.
    void fit_to(int width, int height);

private:
    void on_close(wxCloseEvent &event);

    xirr_automap_host &host_;
};

#endif
