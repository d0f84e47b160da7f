#ifndef SKIFF_PANELS_AUTOMAP_MAP_IMAGE_H
#define SKIFF_PANELS_AUTOMAP_MAP_IMAGE_H

#include "draw/rgb_color.h"
#include "panels/automap_grid.h"

class xirr_bitmap;

// The automap's map image, painted from the grid at scale s (odd, at least
// 5) into a surface of s x 23 + 1 pixels square: terrain squares with
// blended seams and a sparse texture, diagonal bands and wall corners,
// roads, room markers, and connector lines.  Every pseudo-random draw comes
// from a generator re-seeded from the rooms' seeds, so the same grid always
// gives the same image.  GUI thread (or any thread with its own surface).

// The image's side for scale s.
inline int automap_image_side(int s)
{
    return s * 23 + 1;
}

// Clears the image to black and, when connected, paints the five layers.
void build_automap_image(xirr_bitmap &image, const xirr_automap_grid &grid, int s, bool connected);

// The compass arrow: centre (x, y), angle in degrees clockwise from up, size
// d, with a black halo, then filled and outlined.
void draw_automap_arrow(xirr_bitmap &surface, int x, int y, double angle, int d, const rgb_color &outline,
                        const rgb_color &fill);

#endif
