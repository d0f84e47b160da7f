/*
 * Paints the automap from the grid in five layers, in a fixed order: terrain (room squares,
 * gradient seams, 3 x 3 blended corner blocks, speckle textures), then diagonal bands or wall
 * joints at each corner cell, then roads between flagged rooms, room markers, and door and wall
 * lines. image_painter holds the surface, the grid, the scale s, the half-scale h and one
 * repeatable_draws generator. Every textured or wandering feature reseeds that generator from room
 * seeds before use, so the picture depends only on the grid. Each layer paints over the earlier
 * ones, so the call order in build_automap_image decides what stays visible. draw_automap_arrow is
 * separate and draws one haloed seven-point arrow.
 */
#include "panels/automap_map_image.h"

#include <cmath>

#include "draw/xirr_bitmap.h"
#include "panels/automap_terrain.h"
#include "support/xirr_random.h"

namespace {

// The index of the last row and column, 22.
const int last_cell = automap_grid_size - 1;

// The generator behind textures and roads: back to its initial state and
// stirred with the seed before every use, so a map rebuilds identically.
class repeatable_draws {
public:
    void reseed(int seed)
    {
        random_.restore();
        random_.mix(static_cast<uint32_t>(seed));
    }
    // Drops the 17 low bits of a draw. Textures scale the result by span and shift it by 15, and
    // roads test its bits.
    int next15() { return static_cast<int>(random_.next() >> 17); }

private:
    xirr_random random_;
};

// Everything the layers share for one build.
struct image_painter {
    xirr_bitmap &image;
    const xirr_automap_grid &grid;
    // s is the pixel size of one cell and h is s / 2, so for s = 7, h is 3 and column c's centre
    // pixel is c * 7 + 4.
    int s;
    int h;
    repeatable_draws draws;

    image_painter(xirr_bitmap &image_, const xirr_automap_grid &grid_, int s_)
        : image(image_), grid(grid_), s(s_), h(s_ / 2)
    {
    }

    // With s = 7, column 1 centres at pixel 11 and column 21 at 151, inside the 162-pixel image.
    int centre_x(int c) const { return c * s + h + 1; }
    int centre_y(int r) const { return r * s + h + 1; }
    bool present(int r, int c) const { return grid.room_present(r, c); }
    // The room's base colour, black where there is no room.
    rgb_color base(int r, int c) const
    {
        return present(r, c) ? automap_terrain(grid.terrain(r, c)).base : color_black;
    }

    void terrain_layer();
    void room_squares();
    void seams();
    void corner_blends();
    void corner_blend(int r, int c);
    void textures();

    void diagonal_layer();
    void corner_cell(int r, int c);
    bool falling_band(int r, int c, int d1);
    bool rising_band(int r, int c, int d2);
    void wall_through_corner(int r, int c);

    void road_layer();
    void horizontal_road(int r, int c);
    void vertical_road(int r, int c);
    void rising_road(int r, int c);
    void falling_road(int r, int c);

    void marker_layer();
    void star(int x, int y, int t);

    void connector_layer();
};

// --- layer 1: terrain --------------------------------------------------------------

void image_painter::terrain_layer()
{
    room_squares();
    seams();
    corner_blends();
    textures();
}

void image_painter::room_squares()
{
    for (int r = 1; r < automap_grid_size; r += 2)
        for (int c = 1; c < automap_grid_size; c += 2) {
            if (!present(r, c))
                continue;
            // The square is 2s pixels wide and starts h pixels before its cell, so it covers half
            // of each neighbouring connector: s = 7 and c = 1 give x from 5 to 18 around centre
            // 11.
            int x = c * s + 1 - h, y = r * s + 1 - h;
            image.DrawFilledRectangle(x, y, x + 2 * s - 1, y + 2 * s - 1, base(r, c));
        }
}

void image_painter::seams()
{
    // This is a three-pixel strip along the boundary between the rooms above and below, shaded top
    // to bottom from one room's colour to the other's. A missing room contributes black, and the
    // strip is skipped only when both rooms are missing.
    for (int r = 2; r <= 20; r += 2)
        for (int c = 1; c < automap_grid_size; c += 2) {
            if (!present(r - 1, c) && !present(r + 1, c))
                continue;
            int x = centre_x(c), y = centre_y(r);
            image.DrawYGradientRectangle(x - s + 2, y - 1, x + s - 2, y + 1, base(r - 1, c), base(r + 1, c));
        }
    // This is the same strip for the boundary between left and right rooms, shaded left to right.
    for (int r = 1; r < automap_grid_size; r += 2)
        for (int c = 2; c <= 20; c += 2) {
            if (!present(r, c - 1) && !present(r, c + 1))
                continue;
            int x = centre_x(c), y = centre_y(r);
            image.DrawXGradientRectangle(x - 1, y - s + 2, x + 1, y + s - 2, base(r, c - 1), base(r, c + 1));
        }
}

void image_painter::corner_blends()
{
    for (int r = 2; r <= 20; r += 2)
        for (int c = 2; c <= 20; c += 2)
            if (present(r - 1, c - 1) || present(r - 1, c + 1) || present(r + 1, c - 1) || present(r + 1, c + 1))
                corner_blend(r, c);
}

// A quarter of the difference per step, every division truncating towards
// zero, so the block never quite reaches the far colours.
int blend_step(int from, int to, int steps)
{
    // From 0 to 255 the step is 63, so steps 1 to 3 give 63, 126 and 189. From 255 to 0 they give
    // 192, 129 and 66.
    return from + steps * ((to - from) / 4);
}

rgb_color blend(const rgb_color &from, const rgb_color &to, int steps)
{
    return rgb_color(blend_step(from.red, to.red, steps), blend_step(from.green, to.green, steps),
                     blend_step(from.blue, to.blue, steps));
}

void image_painter::corner_blend(int r, int c)
{
    rgb_color tl = base(r - 1, c - 1), tr = base(r - 1, c + 1);
    rgb_color bl = base(r + 1, c - 1), br = base(r + 1, c + 1);
    // x0, y0 is one pixel up and left of the corner's centre, so the block is centred on it. Row a
    // blends top to bottom by a + 1 quarters, then each pixel blends left to right by b + 1
    // quarters.
    int x0 = c * s + h, y0 = r * s + h;
    for (int a = 0; a < 3; a++) {
        rgb_color left = blend(tl, bl, a + 1), right = blend(tr, br, a + 1);
        for (int b = 0; b < 3; b++)
            image.SetPixel(x0 + b, y0 + a, blend(left, right, b + 1));
    }
}

void image_painter::textures()
{
    // span is the room interior's width, 2s - 3, which is 11 for s = 7, giving n = 121 / 32 = 3
    // dots per colour. (span * p) >> 15 maps a draw below 32768 to 0 to span - 1.
    int span = 2 * s - 3;
    int n = span * span / 32;
    for (int r = 1; r < automap_grid_size; r += 2)
        for (int c = 1; c < automap_grid_size; c += 2) {
            if (!present(r, c))
                continue;
            const automap_terrain_colors &colors = automap_terrain(grid.terrain(r, c));
            int ox = c * s - h + 2, oy = r * s - h + 2;
            // Reseeding for each room makes its dots depend only on its own seed, not on how many
            // rooms were drawn before it.
            draws.reseed(grid.seed(r, c));
            // The n light dots come first and then n dark ones from the same sequence, so dark
            // dots may cover light ones.
            for (int pass = 0; pass < 2; pass++) {
                const rgb_color &ink = pass == 0 ? colors.light : colors.dark;
                for (int i = 0; i < n; i++) {
                    int p = draws.next15();
                    int q = draws.next15();
                    image.SetPixel(ox + ((span * p) >> 15), oy + ((span * q) >> 15), ink);
                }
            }
        }
}

// --- layer 2: diagonals and wall corners --------------------------------------------

void image_painter::diagonal_layer()
{
    // Every even/even cell is visited, edges included, because neighbours outside the grid read as
    // missing rooms and 0 connectors.
    for (int r = 0; r < automap_grid_size; r += 2)
        for (int c = 0; c < automap_grid_size; c += 2)
            corner_cell(r, c);
}

void image_painter::corner_cell(int r, int c)
{
    // Both bands may be drawn at one corner. The straight wall joint appears only when neither
    // band is drawn, for example when each diagonal is a solid wall or lacks both of its rooms.
    bool falling = falling_band(r, c, grid.diagonal_1(r, c));
    bool rising = rising_band(r, c, grid.diagonal_2(r, c));
    if (!falling && !rising)
        wall_through_corner(r, c);
}

const rgb_color &door_color(int value)
{
    return value == automap_green_door ? automap_door_green : automap_door_red;
}

bool is_door(int value)
{
    return value == automap_green_door || value == automap_red_door;
}

// The band from the top-left room to the bottom-right one, with white edges
// on each side that has no room or is walled off.
bool image_painter::falling_band(int r, int c, int d1)
{
    // One missing end still gets a band, which fades to black on that side.
    if (d1 == automap_solid_wall || (!present(r - 1, c - 1) && !present(r + 1, c + 1)))
        return false;
    int X = centre_x(c), Y = centre_y(r), q = h / 2;
    rgb_color a = base(r - 1, c - 1), b = base(r + 1, c + 1);
    int above = grid.connector(r - 1, c), below = grid.connector(r + 1, c);
    int left = grid.connector(r, c - 1), right = grid.connector(r, c + 1);
    // A side gets a white edge and gradient fill when its room is missing or is cut off from both
    // band rooms. The connector above separates it from the top-left room and the one to the right
    // from the bottom-right room, and both must be non-zero. An openly joined room keeps its
    // terrain there.
    bool upper_right = !present(r - 1, c + 1) || (above != 0 && right != 0);
    bool lower_left = !present(r + 1, c - 1) || (below != 0 && left != 0);
    if (upper_right) {
        // Four one-pixel diagonals, the last shifted one pixel outward, form the white edge on the
        // top-right side.
        image.DrawLine(X, Y - h, X + h, Y, color_white);
        image.DrawLine(X + 1, Y - h, X + h, Y - 1, color_white);
        image.DrawLine(X + 2, Y - h, X + h, Y - 2, color_white);
        image.DrawLine(X + 2, Y - h - 1, X + h + 1, Y - 2, color_white);
        // This fills the top-right half up to the edge with lines shaded from a to b. Each row
        // from Y - h to Y - 1 runs from just left of centre to (e, Y + 1), with e stepping from X
        // + h down to X + 1.
        int e = X + h;
        for (int y = Y - h; y <= Y - 1; y++, e--)
            image.DrawGradientLine(X - 1, y, e, Y + 1, a, b);
    }
    if (lower_left) {
        image.DrawLine(X - h, Y, X, Y + h, color_white);
        image.DrawLine(X - h, Y + 1, X - 1, Y + h, color_white);
        image.DrawLine(X - h, Y + 2, X - 2, Y + h, color_white);
        image.DrawLine(X - h - 1, Y + 2, X - 2, Y + h + 1, color_white);
        int e = Y + h;
        for (int x = X - h; x <= X - 1; x++, e--)
            image.DrawGradientLine(x, Y - 1, X + 1, e, a, b);
    }
    // Door marks go only on a band edged on both sides: two adjacent lines crossing it at right
    // angles through the centre, reaching about h / 2 each way.
    if (upper_right && lower_left && is_door(d1)) {
        const rgb_color &door = door_color(d1);
        image.DrawLine(X + q - 1, Y - q + 1, X - q + 1, Y + q - 1, door);
        image.DrawLine(X + q, Y - q + 1, X - q + 1, Y + q, door);
    }
    // This returns true even when neither side needed an edge, so an openly joined band still
    // suppresses the wall joint.
    return true;
}

// The mirrored band, from the top-right room to the bottom-left one.
bool image_painter::rising_band(int r, int c, int d2)
{
    if (d2 == automap_solid_wall || (!present(r - 1, c + 1) && !present(r + 1, c - 1)))
        return false;
    int X = centre_x(c), Y = centre_y(r), q = h / 2;
    rgb_color a = base(r - 1, c + 1), b = base(r + 1, c - 1);
    int above = grid.connector(r - 1, c), below = grid.connector(r + 1, c);
    int left = grid.connector(r, c - 1), right = grid.connector(r, c + 1);
    // Mirrors falling_band: the top-left room is edged off when it is missing or is separated by
    // non-zero connectors above and to the left.
    bool upper_left = !present(r - 1, c - 1) || (above != 0 && left != 0);
    bool lower_right = !present(r + 1, c + 1) || (below != 0 && right != 0);
    if (upper_left) {
        image.DrawLine(X - h, Y, X, Y - h, color_white);
        image.DrawLine(X - h, Y - 1, X - 1, Y - h, color_white);
        image.DrawLine(X - h, Y - 2, X - 2, Y - h, color_white);
        image.DrawLine(X - h - 1, Y - 2, X - 2, Y - h - 1, color_white);
        int e = Y - h;
        for (int x = X - h; x <= X - 1; x++, e++)
            image.DrawGradientLine(x, Y + 1, X + 1, e, b, a);
    }
    if (lower_right) {
        image.DrawLine(X, Y + h, X + h, Y, color_white);
        image.DrawLine(X + 1, Y + h, X + h, Y + 1, color_white);
        image.DrawLine(X + 2, Y + h, X + h, Y + 2, color_white);
        image.DrawLine(X + 2, Y + h + 1, X + h + 1, Y + 2, color_white);
        int e = Y + h;
        for (int x = X + h; x >= X + 1; x--, e--)
            image.DrawGradientLine(X - 1, e, x, Y - 1, b, a);
    }
    if (upper_left && lower_right && is_door(d2)) {
        const rgb_color &door = door_color(d2);
        image.DrawLine(X - q + 1, Y - q + 1, X + q - 1, Y + q - 1, door);
        image.DrawLine(X - q + 1, Y - q, X + q, Y + q - 1, door);
    }
    return true;
}

// Walls on the orthogonal connectors meet in the corner.
void image_painter::wall_through_corner(int r, int c)
{
    // Each non-zero connector around the corner extends a triple white line from the centre to
    // that side. The middle stroke runs one pixel further at both ends, so meeting arms join
    // without gaps.
    int X = centre_x(c), Y = centre_y(r);
    if (r > 0 && grid.connector(r - 1, c) != 0) {
        image.DrawLine(X - 1, Y - h, X - 1, Y, color_white);
        image.DrawLine(X + 1, Y - h, X + 1, Y, color_white);
        image.DrawLine(X, Y - h - 1, X, Y + 1, color_white);
    }
    if (r < last_cell && grid.connector(r + 1, c) != 0) {
        image.DrawLine(X - 1, Y, X - 1, Y + h, color_white);
        image.DrawLine(X + 1, Y, X + 1, Y + h, color_white);
        image.DrawLine(X, Y - 1, X, Y + h + 1, color_white);
    }
    if (c > 0 && grid.connector(r, c - 1) != 0) {
        image.DrawLine(X - h, Y - 1, X, Y - 1, color_white);
        image.DrawLine(X - h, Y + 1, X, Y + 1, color_white);
        image.DrawLine(X - h - 1, Y, X + 1, Y, color_white);
    }
    if (c < last_cell && grid.connector(r, c + 1) != 0) {
        image.DrawLine(X, Y - 1, X + h, Y - 1, color_white);
        image.DrawLine(X, Y + 1, X + h, Y + 1, color_white);
        image.DrawLine(X - 1, Y, X + h + 1, Y, color_white);
    }
}

// --- layer 3: roads ----------------------------------------------------------------

const int road_flags = automap_flag_paved | automap_flag_dirt;

// The sideways wander of a road: a small state machine stepped by the
// generator after every column, giving an offset of 0, 1 or 2.
class road_wander {
public:
    int offset() const { return offset_; }
    void step(repeatable_draws &draws)
    {
        // k is the draw's low four bits: 0 to 3 moves the state down, 12 to 15 moves it up, and
        // anything else keeps it. States 0 to 6 give offsets 0, 0, 1, 1, 1, 2, 2. For example,
        // state 3 with k = 13 becomes 4 (offset 1), and then k = 12 makes it 6 (offset 2).
        int k = draws.next15() & 15;
        if (k <= 3 && state_ > 0)
            state_ = state_ == 5 ? 3 : state_ == 2 ? 0 : state_ - 1;
        else if (k >= 12 && state_ <= 5)
            state_ = state_ == 1 ? 3 : state_ == 4 ? 6 : state_ + 1;
        offset_ = state_ < 2 ? 0 : state_ <= 4 ? 1 : 2;
    }

private:
    // The middle state gives offset 1, so every road starts on its centre row.
    int state_ = 3;
    int offset_ = 1;
};

bool image_painter_has_road(const image_painter &p, int r1, int c1, int r2, int c2)
{
    // Both rooms must exist and each must carry the paved or dirt flag. paved() is asked only
    // after this holds.
    return p.present(r1, c1) && p.present(r2, c2) && (p.grid.flags(r1, c1) & road_flags) &&
           (p.grid.flags(r2, c2) & road_flags);
}

bool paved(const image_painter &p, int r1, int c1, int r2, int c2)
{
    // A road is paved only when both of its rooms are paved, so one dirt end makes the whole road
    // dirt.
    return (p.grid.flags(r1, c1) & automap_flag_paved) && (p.grid.flags(r2, c2) & automap_flag_paved);
}

void image_painter::road_layer()
{
    // A solid-wall connector blocks a road. Any other value, doors included, lets it through.
    for (int r = 1; r < automap_grid_size; r += 2)
        for (int c = 2; c <= 20; c += 2)
            if (grid.connector(r, c) != automap_solid_wall && image_painter_has_road(*this, r, c - 1, r, c + 1))
                horizontal_road(r, c);
    for (int r = 2; r <= 20; r += 2)
        for (int c = 1; c < automap_grid_size; c += 2)
            if (grid.connector(r, c) != automap_solid_wall && image_painter_has_road(*this, r - 1, c, r + 1, c))
                vertical_road(r, c);
    // c runs to 22, where the missing right-hand rooms make has_road false.
    for (int r = 2; r <= 20; r += 2)
        for (int c = 2; c <= last_cell; c += 2) {
            if (grid.diagonal_1(r, c) != automap_solid_wall &&
                image_painter_has_road(*this, r - 1, c + 1, r + 1, c - 1))
                rising_road(r, c);
            if (grid.diagonal_2(r, c) != automap_solid_wall &&
                image_painter_has_road(*this, r - 1, c - 1, r + 1, c + 1))
                falling_road(r, c);
        }
}

void image_painter::horizontal_road(int r, int c)
{
    int X = centre_x(c), Y = centre_y(r);
    bool is_paved = paved(*this, r, c - 1, r, c + 1);
    // Seeding from both rooms makes the road repeat across rebuilds. The wander and, for dirt
    // roads, the gaps share this one sequence.
    draws.reseed(grid.seed(r, c + 1) ^ grid.seed(r, c - 1));
    road_wander wander;
    if (is_paved)
        image.SetPixel(X - s - 1, Y, automap_road_dark);
    // The road covers 2s pixels, from the left room's centre X - s to one pixel before the right
    // room's centre. y is Y + 1, Y or Y - 1 as the offset is 0, 1 or 2.
    for (int x = X - s; x <= X + s - 1; x++) {
        int y = Y + 1 - wander.offset();
        if (is_paved) {
            image.SetPixel(x, y - 1, automap_road_light);
            image.SetPixel(x, y + 1, automap_road_light);
            image.SetPixel(x, y, automap_road_dark);
        } else {
            // A dirt road's first two and last two pixels are pinned to row Y, so it meets both
            // room centres.
            if (x < X - s + 2 || x > X + s - 3)
                y = Y;
            // A dirt pixel is skipped when bits 4 to 7 of the draw are all zero, leaving gaps.
            // Paved roads take no such draw, so the same seeds wander differently on paved and
            // dirt roads.
            if (draws.next15() & 0xF0)
                image.SetPixel(x, y, automap_road_dark);
        }
        wander.step(draws);
    }
    // The far end gets a full column at X + s and one dark pixel beyond it, matching the dark
    // pixel drawn before the start at X - s - 1.
    if (is_paved) {
        image.SetPixel(X + s, Y - 1, automap_road_light);
        image.SetPixel(X + s, Y + 1, automap_road_light);
        image.SetPixel(X + s, Y, automap_road_dark);
        image.SetPixel(X + s + 1, Y, automap_road_dark);
    }
}

void image_painter::vertical_road(int r, int c)
{
    int X = centre_x(c), Y = centre_y(r);
    bool is_paved = paved(*this, r - 1, c, r + 1, c);
    // Doubling the upper seed means equal seeds above and below still mix to a non-zero value.
    draws.reseed(grid.seed(r + 1, c) ^ (grid.seed(r - 1, c) * 2));
    road_wander wander;
    for (int y = Y - s; y <= Y + s - 1; y++) {
        int x = X + 1 - wander.offset();
        if (is_paved) {
            image.SetPixel(x - 1, y, automap_road_light);
            image.SetPixel(x + 1, y, automap_road_light);
            image.SetPixel(x, y, automap_road_dark);
        } else {
            if (y < Y - s + 2 || y > Y + s - 3)
                x = X;
            if (draws.next15() & 0xF0)
                image.SetPixel(x, y, automap_road_dark);
        }
        wander.step(draws);
    }
    // Only the far end, at the lower room's centre, gets a cap.
    if (is_paved) {
        image.SetPixel(X - 1, Y + s, automap_road_light);
        image.SetPixel(X + 1, Y + s, automap_road_light);
        image.SetPixel(X, Y + s, automap_road_dark);
        image.SetPixel(X, Y + s + 1, automap_road_dark);
    }
}

void image_painter::rising_road(int r, int c)
{
    int X = centre_x(c), Y = centre_y(r);
    draws.reseed(grid.seed(r + 1, c - 1) ^ (grid.seed(r - 1, c + 1) * 2));
    if (paved(*this, r - 1, c + 1, r + 1, c - 1)) {
        // A paved diagonal gets two light lines, one on each side of the dark centre line.
        image.DrawLine(X - s - 1, Y + s, X + s, Y - s - 1, automap_road_light);
        image.DrawLine(X - s, Y + s + 1, X + s + 1, Y - s, automap_road_light);
    }
    // The line runs from the bottom-left room's centre (X - s, Y + s) up and right for 2s steps.
    // Each step marks the centre pixel and, by the draw's low bit, either its right or its upper
    // neighbour, making a ragged two-pixel line. The top-right centre is marked last.
    int x = X - s, y = Y + s;
    for (int i = 0; i < 2 * s; i++, x++, y--) {
        if ((draws.next15() & 1) == 0)
            image.SetPixel(x + 1, y, automap_road_dark);
        else
            image.SetPixel(x, y - 1, automap_road_dark);
        image.SetPixel(x, y, automap_road_dark);
    }
    image.SetPixel(x, y, automap_road_dark);
}

void image_painter::falling_road(int r, int c)
{
    int X = centre_x(c), Y = centre_y(r);
    draws.reseed(grid.seed(r + 1, c + 1) ^ (grid.seed(r - 1, c - 1) * 2));
    if (paved(*this, r - 1, c - 1, r + 1, c + 1)) {
        image.DrawLine(X + s + 1, Y + s, X - s, Y - s - 1, automap_road_light);
        image.DrawLine(X + s, Y + s + 1, X - s - 1, Y - s, automap_road_light);
    }
    // This is the mirror image: from the bottom-right room's centre up and left, with the extra
    // pixel going left or up.
    int x = X + s, y = Y + s;
    for (int i = 0; i < 2 * s; i++, x--, y--) {
        if ((draws.next15() & 1) == 0)
            image.SetPixel(x - 1, y, automap_road_dark);
        else
            image.SetPixel(x, y - 1, automap_road_dark);
        image.SetPixel(x, y, automap_road_dark);
    }
    image.SetPixel(x, y, automap_road_dark);
}

// --- layer 4: room markers ----------------------------------------------------------

void image_painter::marker_layer()
{
    // t reaches from the centre to near the room's edge, and e sets the chevron arm length: s = 7
    // gives t = 5 and arms two pixels long.
    int t = s - 2, e = s / 3 + 1;
    for (int r = 1; r < automap_grid_size; r += 2)
        for (int c = 1; c < automap_grid_size; c += 2) {
            if (!present(r, c))
                continue;
            int X = centre_x(c), Y = centre_y(r), flags = grid.flags(r, c);
            // A star replaces the stair marks, so a room flagged star and up or down shows only
            // the star.
            if (flags & automap_flag_star) {
                star(X, Y, t);
                continue;
            }
            // Each chevron is drawn twice, one pixel apart, for a two-pixel stroke. The up mark
            // sits at the top and the down mark at the bottom, and a room can show both.
            for (int k = 0; k < 2; k++) {
                if (flags & automap_flag_up) {
                    int y = Y - t + k;
                    image.DrawLine(X, y, X - e + 1, y + e - 1, color_black);
                    image.DrawLine(X, y, X + e - 1, y + e - 1, color_black);
                }
                if (flags & automap_flag_down) {
                    int y = Y + t - k;
                    image.DrawLine(X, y, X - e + 1, y - e + 1, color_black);
                    image.DrawLine(X, y, X + e - 1, y - e + 1, color_black);
                }
            }
        }
}

// Eight strokes, each turning 135 degrees: an eight-pointed star.
void image_painter::star(int x, int y, int t)
{
    const double degree = 3.14159265358979323846 / 180.0;
    // The star starts at the top point. Turning 135 degrees each time visits all eight points
    // once, and the eighth stroke closes at 1080 degrees. The casts truncate toward zero, so a
    // point can fall a pixel inside radius t.
    int px = x, py = y - t;
    for (int i = 1; i <= 8; i++) {
        double a = i * 135 * degree;
        int nx = x - static_cast<int>(t * std::sin(a));
        int ny = y - static_cast<int>(t * std::cos(a));
        image.DrawLine(px, py, nx, ny, color_black);
        px = nx;
        py = ny;
    }
}

// --- layer 5: connector lines -------------------------------------------------------

void image_painter::connector_layer()
{
    for (int r = 0; r < automap_grid_size; r++)
        for (int c = (r & 1) ? 0 : 1; c < automap_grid_size; c += 2) {
            int value = grid.connector(r, c);
            // Open boundaries and openings draw nothing here; only doors and solid walls get
            // lines.
            if (value < automap_green_door || value > automap_solid_wall)
                continue;
            // x0, y0 is the cell's top-left pixel. Lines run the cell's length at offset h, its
            // middle.
            int x0 = c * s + 1, y0 = r * s + 1;
            bool across = (r & 1) == 0;  // a vertical connector carries a horizontal line
            auto line = [&](int offset, int from, int to, const rgb_color &color) {
                if (across)
                    image.DrawLine(x0 + from, y0 + h + offset, x0 + to, y0 + h + offset, color);
                else
                    image.DrawLine(x0 + h + offset, y0 + from, x0 + h + offset, y0 + to, color);
            };
            // A wall is three lines, the middle one a pixel longer at each end. A door is a single
            // line in its colour.
            if (value == automap_solid_wall) {
                line(-1, 0, s - 1, color_white);
                line(1, 0, s - 1, color_white);
                line(0, -1, s, color_white);
            } else {
                line(0, 0, s - 1, door_color(value));
            }
        }
}

}  // namespace

void build_automap_image(xirr_bitmap &image, const xirr_automap_grid &grid, int s, bool connected)
{
    // Without a connection only the black background is drawn.
    image.Clear(color_black);
    if (!connected)
        return;
    image_painter painter(image, grid, s);
    painter.terrain_layer();
    painter.diagonal_layer();
    painter.road_layer();
    painter.marker_layer();
    painter.connector_layer();
}

void draw_automap_arrow(xirr_bitmap &surface, int x, int y, double angle, int d, const rgb_color &outline,
                        const rgb_color &fill)
{
    // d / 4 is an integer division done before the conversion, so d = 22 gives u = 5, the same as
    // d = 20.
    double u = d / 4;
    double a = angle * 3.14159265358979323846 / 180.0;
    auto round = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    // At angle 0, u1 is (u, 0) and u2 is (0, u), which points down on screen, so the tip at -4 u2
    // points up. Larger angles turn both clockwise. floor(v + 0.5) rounds halves upward.
    int u1x = round(u * std::cos(a)), u1y = round(u * std::sin(a));
    int u2x = round(-u * std::sin(a)), u2y = round(u * std::cos(a));
    // The points are the tip, right barb, shaft right top and bottom, shaft left bottom and top,
    // and left barb. For d = 20 at angle 0 they are (0, -20), (20, 0), (10, 0), (10, 15), (-10,
    // 15), (-10, 0), (-20, 0).
    xirr_point p[7] = {
        {-4 * u2x, -4 * u2y},
        {4 * u1x, 4 * u1y},
        {2 * u1x, 2 * u1y},
        {2 * u1x + 3 * u2x, 2 * u1y + 3 * u2y},
        {-2 * u1x + 3 * u2x, -2 * u1y + 3 * u2y},
        {-2 * u1x, -2 * u1y},
        {-4 * u1x, -4 * u1y},
    };
    // Each edge is drawn in black shifted one pixel in all eight directions, leaving a one-pixel
    // halo once the polygon is painted over it.
    static const int halo[8][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int i = 0; i < 7; i++) {
        const xirr_point &from = p[i], &to = p[(i + 1) % 7];
        for (const auto &o : halo)
            surface.DrawLine(x + from.x + o[0], y + from.y + o[1], x + to.x + o[0], y + to.y + o[1], color_black);
    }
    surface.DrawPolygon(7, p, x, y, outline, fill);
}
