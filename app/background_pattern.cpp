#include "app/background_pattern.h"

#include <algorithm>
#include <cstdint>

#include "draw/rgb_color.h"
#include "draw/xirr_bitmap.h"
#include "support/xirr_random.h"

static int round_past_256(int v)
{
    return (v & ~255) + 256;
}

bool background_needs_rebuild(const background_record &old, int w, int h, int style, int theme,
                              bool force, int *new_width, int *new_height)
{
    bool keep = !force && old.exists && old.width >= w && old.height >= h && old.style == style &&
                old.theme == theme;
    if (keep)
        return false;
    *new_width = round_past_256(std::max(w, old.width));
    *new_height = round_past_256(std::max(h, old.height));
    return true;
}

// One maze stroke: the six pixels from (x, y) on in steps of (sx, sy),
// as DrawLine gives them for a straight or diagonal line of length 5,
// written straight into the rows when all of them are inside; DrawLine's
// set-up and clipping cost more than the pixels of so short a line.
static void maze_stroke(xirr_bitmap &surface, int x, int y, int sx, int sy, const rgb_color &c)
{
    int x_end = x + 5 * sx, y_end = y + 5 * sy;
    if (std::min(x, x_end) < 0 || std::max(x, x_end) >= surface.GetWidth() || std::min(y, y_end) < 0 ||
        std::max(y, y_end) >= surface.GetHeight()) {
        surface.DrawLine(x, y, x_end, y_end, c);
        return;
    }
    for (int k = 0; k <= 5; k++) {
        unsigned char *p = surface.row(y + k * sy) + 4 * (x + k * sx);
        p[0] = c.red;
        p[1] = c.green;
        p[2] = c.blue;
    }
}

// Every row of the pattern starts from the generator's initial state with
// its own seed, so the picture depends only on the arguments.  Each drawing
// has its own generator, so a background can be drawn on any thread.
static void start_row(xirr_random &draws, uint32_t seed)
{
    draws.restore();
    draws.mix(seed);
}

// Maze1, Maze2 and Maze3: one short line per 5 x 5 cell.
static void draw_maze(xirr_bitmap &surface, int style, const rgb_color &c0, const rgb_color &c1)
{
    surface.Clear(color_black);
    xirr_random draws;
    for (int y = 0; y < surface.GetHeight(); y += 5) {
        start_row(draws, static_cast<uint32_t>(y));
        for (int x = 0; x < surface.GetWidth(); x += 5) {
            uint32_t r = draws.next();
            if (style == 5) {
                const rgb_color &c = (r & 2) ? c1 : c0;
                if (r & 1)
                    maze_stroke(surface, x, y, 1, 1, c);
                else
                    maze_stroke(surface, x + 5, y, -1, 1, c);
                continue;
            }
            const rgb_color &c = (style == 2 || (r & 0x1C)) ? c1 : c0;
            static const int sx[4] = {1, 0, -1, 0};
            static const int sy[4] = {0, 1, 0, -1};
            maze_stroke(surface, x, y, sx[r & 3], sy[r & 3], c);
        }
    }
}

// Bubbles: four passes of rings, the last passes on top.
static void draw_bubbles(xirr_bitmap &surface, const rgb_color &c0, const rgb_color &c1,
                         const rgb_color &c2)
{
    const rgb_color *pass_colors[4] = {&c2, &c2, &c1, &c0};
    surface.Clear(color_black);
    xirr_random draws;
    for (uint32_t p = 0; p < 4; p++) {
        for (int y = 0; y < surface.GetHeight(); y += 16) {
            start_row(draws, (static_cast<uint32_t>(y) + 137) * (p + 1234567));
            for (int x = -16; x < surface.GetWidth(); x += 16) {
                int a = static_cast<int>(draws.next() & 15);
                int b = static_cast<int>(draws.next() & 15);
                int s = static_cast<int>((draws.next() >> 2) & 3);
                surface.DrawFilledCircle(x + a, y + b, s + 2, *pass_colors[p]);
                surface.DrawFilledCircle(x + a, y + b, s + 1, color_black);
            }
        }
    }
}

void draw_background_pattern(xirr_bitmap &surface, int style, const rgb_color &c0,
                             const rgb_color &c1, const rgb_color &c2)
{
    if (!surface.IsOk())
        return;
    switch (style) {
    case 0:
        surface.Clear(color_black);
        break;
    case 1:
        surface.Clear(c2);
        break;
    case 4:
        draw_bubbles(surface, c0, c1, c2);
        break;
    case 2:
    case 5:
        draw_maze(surface, style, c0, c1);
        break;
    default:
        draw_maze(surface, 3, c0, c1);
        break;
    }
}
