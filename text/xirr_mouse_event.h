#ifndef SKIFF_TEXT_XIRR_MOUSE_EVENT_H
#define SKIFF_TEXT_XIRR_MOUSE_EVENT_H

// A mouse event as a scrollback view sees it, whatever toolkit delivered it.
struct xirr_mouse_event {
    enum kind_t { other, left_down, left_up, motion, wheel };
    kind_t kind = other;
    int x = 0, y = 0;
    bool left_held = false, middle_held = false, right_held = false;
    int wheel_rotation = 0;
    int wheel_delta = 120;
};

#endif
