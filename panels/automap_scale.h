#ifndef SKIFF_PANELS_AUTOMAP_SCALE_H
#define SKIFF_PANELS_AUTOMAP_SCALE_H

#include "config/char_options.h"

// The automap's scale s (pixels per grid position) and the sizes that follow
// from it.  s is odd, at least 5 and at most automap_size_ceiling.
// Any thread (no state).

const int automap_scale_floor = 5;
const int automap_scale_ceiling = automap_size_ceiling;

// The three presets of the map size menu.
enum automap_preset { automap_big = 15, automap_medium = 11, automap_small = 7 };

// A value made a usable scale: forced odd (value OR 1), then kept within
// the floor and the ceiling.
int sane_automap_scale(int value);
// "Increase Map Size" and "Decrease Map Size": two steps up or down, never
// beyond the ceiling or below the floor.
int larger_automap_scale(int s);
int smaller_automap_scale(int s);

// The renderer's square view, and the display around it (a frame line on
// each side and the title band above).
inline int automap_view_size(int s)
{
    return s * 18 + 3;
}
inline int automap_display_width(int s)
{
    return automap_view_size(s) + 2;
}
inline int automap_display_height(int s)
{
    return automap_view_size(s) + 23;
}

#endif
