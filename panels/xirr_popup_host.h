#ifndef SKIFF_PANELS_XIRR_POPUP_HOST_H
#define SKIFF_PANELS_XIRR_POPUP_HOST_H

#include <functional>

#include "draw/xirr_focus_hand_off.h"
#include "ports/frame_services.h"

// What the popup windows need from the main frame: its services
// (process_command_line sends "sklwindow ..." and the open commands, the
// selection and links go through them), the keyboard focus back to the
// input line, and the usable screen area found at start-up (asked when
// needed: it is read after the frame is made).  Main thread only.
struct xirr_popup_host {
    frame_services &frame;
    xirr_focus_hand_off &focus;
    std::function<void(int *width, int *height)> usable_display_size;
};

#endif
