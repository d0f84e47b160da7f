/*
 * Serializes an automap grid into a "map" payload string: the slide code, then vertical
 * connectors, horizontal connectors, both corner diagonal layers and rooms, each grid row ending
 * in a line feed, then the optional zoom code. The builder methods fill the same grid cells that
 * the writer later reads.
 */
#include "tools/lib/automap_payload_writer.h"

namespace {

char encoded(int value)
{
    // Shifts each value by 64 into one character; for example, 1 becomes 'A' and 0 becomes '@'.
    return static_cast<char>(value + 64);
}

}  // namespace

std::string write_automap_payload(const xirr_automap_grid &grid, char slide_code, char zoom_code)
{
    std::string out(1, slide_code);
    const int n = automap_grid_size;
    for (int r = 0; r < n; r += 2) {  // vertical connectors
        for (int c = 1; c < n; c += 2)
            out += encoded(grid.connector(r, c));
        out += '\n';
    }
    for (int r = 1; r < n; r += 2) {  // horizontal connectors
        for (int c = 0; c < n; c += 2)
            out += encoded(grid.connector(r, c));
        out += '\n';
    }
    for (int layer = 0; layer < 2; layer++)  // the two corner layers
        for (int r = 0; r < n; r += 2) {
            // Corners sit at even row and even column; layer 0 writes every diagonal_1 row before
            // layer 1 writes diagonal_2.
            for (int c = 0; c < n; c += 2)
                out += encoded(layer == 0 ? grid.diagonal_1(r, c) : grid.diagonal_2(r, c));
            out += '\n';
        }
    for (int r = 1; r < n; r += 2) {  // rooms
        // Each room cell emits all four of its fields in order.
        for (int c = 1; c < n; c += 2)
            for (int field = 0; field < 4; field++)
                out += encoded(grid.cells[r][c][field]);
        out += '\n';
    }
    // A zero zoom code adds nothing.
    if (zoom_code)
        out += zoom_code;
    return out;
}

automap_grid_builder &automap_grid_builder::room(int r, int c, int terrain, int flags, int seed)
{
    grid.cells[r][c][room_terrain] = terrain;
    grid.cells[r][c][room_flags] = flags;
    grid.cells[r][c][room_seed] = seed;
    return *this;
}

automap_grid_builder &automap_grid_builder::between(int r1, int c1, int r2, int c2, int value)
{
    // The midpoint of two neighbouring rooms is the cell between them; rooms (1,1) and (1,3) give
    // cell (1,2).
    grid.cells[(r1 + r2) / 2][(c1 + c2) / 2][cell_connector] = value;
    return *this;
}

automap_grid_builder &automap_grid_builder::corner(int r, int c, int diagonal_1, int diagonal_2)
{
    // Packs diagonal_1 into bits 0 to 5 and diagonal_2 into bits 16 to 21; for example, 5 and 7
    // give 5 | (7 << 16).
    grid.cells[r][c][cell_connector] = (diagonal_1 & 63) | ((diagonal_2 & 63) << 16);
    return *this;
}
