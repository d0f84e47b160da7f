#ifndef SKIFF_SUPPORT_WINDOW_GEOMETRY_H
#define SKIFF_SUPPORT_WINDOW_GEOMETRY_H

#include <vector>

// A rectangle in screen pixels.
struct screen_rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const screen_rect &o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// Where a saved window goes on the displays there are now (their work
// areas).  The saved place must overlap a display; the window then goes
// onto the display it overlaps most, shrunk to fit it and moved so all of
// it is on that display.  False when nothing was saved (width or height
// below 1) or the saved place is off every display: the caller then uses
// its default.  Any thread.
bool place_saved_window(const screen_rect &saved, const std::vector<screen_rect> &displays, screen_rect *placed);

#endif
