#ifndef SKIFF_PANELS_XIRR_POPUP_HOST_H
#define SKIFF_PANELS_XIRR_POPUP_HOST_H

#include "ports/frame_services.h"

// What the popup windows need from the main frame beyond its services
// (process_command_line sends "sklwindow ..." and the open commands): the
// keyboard focus back to the input line and the usable screen area found
// at start-up.  Main thread only.
class xirr_popup_host : public virtual frame_services {
public:
    virtual void transfer_focus_main() = 0;
    virtual void usable_display_size(int *width, int *height) = 0;
};

#endif
