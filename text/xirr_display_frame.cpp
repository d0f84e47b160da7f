/*
 * Draws a two-line frame around a display and blinks it through a ticker: start_blink starts the
 * blink, advance moves it on by the elapsed milliseconds and reports whether steps remain, and
 * paint picks the colours, which are the blink level while steps remain, red when locked, and grey
 * inside white otherwise.
 */
#include "text/xirr_display_frame.h"

#include "draw/xirr_bitmap.h"

bool xirr_display_frame::start_blink()
{
    ticker_.start(16, 200);
    return ticker_.take_change();
}

bool xirr_display_frame::advance(int elapsed_ms, bool *changed)
{
    ticker_.advance(elapsed_ms);
    *changed = ticker_.take_change();
    // True while the blink still has steps, so the caller keeps advancing it.
    return ticker_.steps_left() > 0;
}

void xirr_display_frame::paint(xirr_bitmap &s, int W, int H, bool locked)
{
    rgb_color inner(128, 128, 128), outer(255, 255, 255);
    // The blink and lock colours apply only with border_ set or a change pending; otherwise the
    // default grey and white are drawn.
    if (border_ || ticker_.take_change()) {
        if (ticker_.steps_left() > 0) {
            // An odd number of steps left draws white and an even number black, so the frame
            // flashes.
            int level = (ticker_.steps_left() & 1) ? 255 : 0;
            inner = outer = rgb_color(level, level, level);
        } else if (locked) {
            inner = rgb_color(192, 0, 0);
            outer = rgb_color(255, 0, 0);
        }
    }
    // The inner lines are inset by one pixel and the outer lines run along the edge.
    s.DrawLine(1, 1, W - 1, 1, inner);
    s.DrawLine(1, 1, 1, H - 1, inner);
    s.DrawLine(1, H - 2, W - 1, H - 2, inner);
    s.DrawLine(W - 2, 1, W - 2, H - 1, inner);
    s.DrawLine(0, 0, W, 0, outer);
    s.DrawLine(0, 0, 0, H, outer);
    s.DrawLine(0, H - 1, W, H - 1, outer);
    s.DrawLine(W - 1, 0, W - 1, H, outer);
}
