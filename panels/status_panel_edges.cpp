/*
 * Draws status bevels, blinking while the ticker has steps left, and computes value-bar fill
 * widths.
 */
#include "panels/status_panel_edges.h"

#include <algorithm>

#include "draw/xirr_bitmap.h"
#include "draw/xirr_flash_ticker.h"

void draw_status_edges(xirr_bitmap &surface, int w, int h, int edge_flags,
                       const xirr_flash_ticker &blink)
{
    if (edge_flags == 0)
        return;
    if (blink.steps_left() > 0) {
        rgb_color c = blink.steps_left_odd() ? color_white : color_black;
        // The top edge is added so that every edge blinks, in one colour.
        surface.DrawEdgeLines(w, h, edge_flags | xirr_bitmap::edge_top, &c);
        return;
    }
    surface.DrawEdgeLines(w, h, edge_flags);
}

int bar_fill_width(int width, int value, int maximum)
{
    // 64-bit math avoids overflow in width * value. Example: width 100, value 30, maximum 0 gives
    // 100 * 30 / 1 = 3000, which is clamped to 100; a negative value gives 0.
    long long fill = static_cast<long long>(width) * value / std::max(maximum, 1);
    return static_cast<int>(std::max(0LL, std::min<long long>(fill, width)));
}
