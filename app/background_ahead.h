#ifndef SKIFF_APP_BACKGROUND_AHEAD_H
#define SKIFF_APP_BACKGROUND_AHEAD_H

#include <memory>

#include "draw/themes.h"

class xirr_bitmap;
struct draw_context;

// The main frame's first background drawn on a worker while the frame is
// made (the toolkit's theme and the panels keep the GUI thread busy): it is
// started with what the frame's first rebuild_background will ask for and
// taken by it when it asks for exactly that.

// The colours the frame draws background theme `theme` with: the ones the
// looks hold, else the theme table's, else black.  Any thread.
background_theme frame_background_colors(const draw_context &draw, int theme);

// Starts drawing a width x height surface with draw_background_pattern's
// style and colours.  A drawing already under way is finished and dropped
// first.  GUI thread.
void draw_background_ahead(int width, int height, int style, const background_theme &colors);

// The surface drawn ahead when it was drawn for exactly this size, style
// and colours, else null; either way the drawing ahead is over (this waits
// for it).  GUI thread.
std::unique_ptr<xirr_bitmap> take_background_drawn_ahead(int width, int height, int style,
                                                         const background_theme &colors);

#endif
