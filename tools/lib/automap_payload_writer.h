#ifndef SKIFF_TOOLS_LIB_AUTOMAP_PAYLOAD_WRITER_H
#define SKIFF_TOOLS_LIB_AUTOMAP_PAYLOAD_WRITER_H

#include <string>

#include "panels/automap_grid.h"

// The server's side of the automap: a grid written as a "map" record's
// payload, the slide code first, then the five sections as full lines, then
// the zoom code (none when 0).  Values are written as character - 64 (the
// corners' two diagonal values as their low six bits), so they must lie in
// -63 .. 191 and must not make a line feed.  Used by the demo server, the
// tests and the benchmark.
std::string write_automap_payload(const xirr_automap_grid &grid, char slide_code, char zoom_code);

// A small grid editor for building test and demo maps.
struct automap_grid_builder {
    xirr_automap_grid grid;

    // A room at (r, c) (both odd).
    automap_grid_builder &room(int r, int c, int terrain, int flags, int seed);
    // The connector between two rooms next to each other, given by the two
    // rooms' cells (the cell between them gets the value).
    automap_grid_builder &between(int r1, int c1, int r2, int c2, int value);
    // A corner's two diagonal values.
    automap_grid_builder &corner(int r, int c, int diagonal_1, int diagonal_2);
};

#endif
