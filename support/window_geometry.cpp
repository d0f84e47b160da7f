/*
 * Places a remembered window rectangle on the current displays. overlap measures how much of the
 * saved place each display covers, the largest wins, and clamp_into then moves each axis so the
 * shrunk window lies inside that display. Sums are widened to long long so far-off coordinates
 * cannot overflow int.
 */
#include "support/window_geometry.h"

namespace {

long long overlap(const screen_rect &a, const screen_rect &b)
{
    long long left = a.x > b.x ? a.x : b.x;
    long long right = (long long)a.x + a.width < (long long)b.x + b.width ? (long long)a.x + a.width
                                                                            : (long long)b.x + b.width;
    long long top = a.y > b.y ? a.y : b.y;
    long long bottom = (long long)a.y + a.height < (long long)b.y + b.height ? (long long)a.y + a.height
                                                                               : (long long)b.y + b.height;
    // Zero when the rectangles only touch or are apart: {0,0,100,100} and {100,0,50,50} give right
    // == left == 100.
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

int clamp_into(int start, int size, int area_start, int area_size)
{
    // The far edge is pulled back first, then the near-edge check wins: start 950, size 200 in
    // area 0..1000 gives 800.
    if (start + (long long)size > (long long)area_start + area_size)
        start = area_start + area_size - size;
    return start < area_start ? area_start : start;
}

} // namespace

bool place_saved_window(const screen_rect &saved, const std::vector<screen_rect> &displays, screen_rect *placed)
{
    if (saved.width < 1 || saved.height < 1)
        return false;
    const screen_rect *best = nullptr;
    long long best_overlap = 0;
    for (const screen_rect &d : displays) {
        long long o = overlap(saved, d);
        // Strictly greater keeps the first display on a tie; best stays null when nothing
        // overlaps.
        if (o > best_overlap) {
            best_overlap = o;
            best = &d;
        }
    }
    if (!best)
        return false;
    screen_rect r = saved;
    if (r.width > best->width)
        r.width = best->width;
    if (r.height > best->height)
        r.height = best->height;
    r.x = clamp_into(r.x, r.width, best->x, best->width);
    r.y = clamp_into(r.y, r.height, best->y, best->height);
    *placed = r;
    return true;
}
