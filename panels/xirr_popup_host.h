#ifndef SKIFF_PANELS_XIRR_POPUP_HOST_H
#define SKIFF_PANELS_XIRR_POPUP_HOST_H

#include "draw/xirr_focus_hand_off.h"
#include "ports/frame_services.h"

// What the popup windows need from the main frame beyond its services
// (process_command_line sends "sklwindow ..." and the open commands): the
// keyboard focus back to the input line and the usable screen area found
// at start-up.  Main thread only.
class xirr_popup_host : public virtual frame_services, public virtual xirr_focus_hand_off {
public:
    virtual void usable_display_size(int *width, int *height) = 0;
};

#endif
