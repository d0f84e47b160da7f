#ifndef SKIFF_PANELS_XIRR_STATUS_DISPLAY_BASE_H
#define SKIFF_PANELS_XIRR_STATUS_DISPLAY_BASE_H

#include <wx/window.h>

#include "draw/xirr_embedded_window.h"

// What the status display and the status bar share: the bevel edges the
// main frame chooses (edge_flags: 1 top, 2 right, 4 bottom, 8 left), the
// blink of those edges, and handing the keyboard focus back to the input
// line.  GUI thread only.
class xirr_status_display_base : public xirr_embedded_window {
public:
    // hand_off takes the keyboard focus the panel gets (may be null).
    xirr_status_display_base(wxWindow *parent, const wxString &name, xirr_focus_hand_off *hand_off);

    // Blinks the edges for 3.2 seconds.
    void flash();
    // One blink step; true while steps are left.
    bool animation_callback(int elapsed_ms) override;

    int display_mode = 0;
    int edge_flags = 0;
};

#endif
