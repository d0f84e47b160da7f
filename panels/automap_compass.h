#ifndef SKIFF_PANELS_AUTOMAP_COMPASS_H
#define SKIFF_PANELS_AUTOMAP_COMPASS_H

#include "draw/rgb_color.h"

class xirr_bitmap;
class xirr_glyph_font;

// The automap's compass: the pointer zones of a square view of V pixels
// at scale s, and the ten arrows drawn over the map while the pointer is
// inside it.  Any thread (no state).

// Pointer zones.  0 is the centre (no action).
enum automap_zone {
    zone_none = 0,
    zone_east = 1,
    zone_southeast = 2,
    zone_south = 3,
    zone_southwest = 4,
    zone_west = 5,
    zone_northwest = 6,
    zone_north = 7,
    zone_northeast = 8,
    zone_down = 9,
    zone_up = 10,
    automap_zone_count = 11,
};

// The zone under the pointer (x, y) of the view.
int automap_zone_at(int view, int s, int x, int y);

// The move command of a zone ("east" ... "up"); null for zone 0 and
// anything outside 1 to 10.
const char *automap_zone_command(int zone);

// One arrow of the compass, for a view of V pixels.
struct automap_arrow {
    int zone;
    int exit_bit;     // the exit in the "dirs" mask
    int x, y;         // centre
    int angle;        // degrees clockwise from up
    int size;
    const char *label;
    bool diagonal;    // the label is centred with the extent of "NW", else of "W"
};
const int automap_arrow_count = 10;
// The ten arrows in drawing order (north, south, east, west, down, up, then
// the diagonals).
void automap_arrows(int view, automap_arrow out[automap_arrow_count]);

// Outline, fill and label colours of an arrow.
struct automap_arrow_colors {
    rgb_color outline, fill, label;
};
automap_arrow_colors automap_arrow_look(bool exit_present, bool hovered);

// Draws the ten arrows with their labels in `font` (labels are skipped
// without one).
void draw_automap_compass(xirr_bitmap &surface, int view, int exit_bits, int hovered_zone,
                          const xirr_glyph_font *font);

#endif
