#ifndef SKIFF_PANELS_AUTOMAP_GRID_H
#define SKIFF_PANELS_AUTOMAP_GRID_H

#include <cstdint>

// The automap's grid: 23 x 23 cells, (row, column) 0 to 22.  The parity of a
// cell's coordinates gives its kind: rooms at odd/odd (11 x 11 rooms),
// vertical connectors at even/odd (between the rooms above and below),
// horizontal connectors at odd/even, corners at even/even.
//
// A room uses the first four ints (terrain, flags, texture seed, a fourth
// value that is kept but not drawn); a seed of 0 means there is no room.
// Connectors and corners use the fifth.  A corner holds two diagonal values,
// one in bits 0 to 5 and one in bits 16 to 21.  Any thread (plain data).

const int automap_grid_size = 23;
const int automap_centre_cell = 11;

// Room flag bits.
enum automap_room_flag {
    automap_flag_star = 1,
    automap_flag_paved = 2,
    automap_flag_dirt = 4,
    automap_flag_up = 8,
    automap_flag_down = 16,
};

// Orthogonal connector values (and the diagonal values of a corner).
enum automap_connector {
    automap_open = 0,         // no boundary: the rooms merge
    automap_opening = 1,      // wall pieces only at both corners
    automap_green_door = 2,   // an opening with a green door line
    automap_red_door = 3,     // an opening with a red door line
    automap_solid_wall = 4,   // a triple white line; for a diagonal: no passage
};

enum automap_cell_field { room_terrain = 0, room_flags = 1, room_seed = 2, room_extra = 3, cell_connector = 4 };

struct xirr_automap_grid {
    int32_t cells[automap_grid_size][automap_grid_size][5];

    xirr_automap_grid() { clear(); }
    void clear();

    static bool inside(int r, int c)
    {
        return r >= 0 && c >= 0 && r < automap_grid_size && c < automap_grid_size;
    }
    // A room with a non-zero seed at (r, c); false outside the grid and for
    // cells that are not rooms.
    bool room_present(int r, int c) const
    {
        return inside(r, c) && (r & 1) && (c & 1) && cells[r][c][room_seed] != 0;
    }
    int terrain(int r, int c) const { return cells[r][c][room_terrain]; }
    int flags(int r, int c) const { return cells[r][c][room_flags]; }
    int seed(int r, int c) const { return cells[r][c][room_seed]; }
    // The connector value at (r, c); 0 outside the grid.
    int connector(int r, int c) const { return inside(r, c) ? cells[r][c][cell_connector] : 0; }
    // The two diagonal values of a corner.
    int diagonal_1(int r, int c) const { return connector(r, c) & 63; }
    int diagonal_2(int r, int c) const { return (connector(r, c) >> 16) & 63; }
};

#endif
