/*
 * Keeps the automap panel's title band state (area name and combat flag) and paints the band and
 * frame onto a surface. set_area_name and reset change the state, and repaint reads it together
 * with the connection, frame colour and blink passed in by the caller.
 */
#include "panels/xirr_automap_display_core.h"

#include "draw/xirr_bitmap.h"
#include "draw/xirr_glyph_font.h"

namespace {

const rgb_color combat_color(255, 128, 128);

}  // namespace

void xirr_automap_display_core::set_area_name(const char *payload, int length)
{
    area_name_.clear();
    // Copying stops at length, a zero byte or a line feed, and after max_area_name characters:
    // "Forest\nx" keeps "Forest".
    for (int i = 0; payload && i < length && payload[i] && payload[i] != '\n'; i++) {
        if (static_cast<int>(area_name_.size()) == max_area_name)
            break;
        area_name_ += payload[i];
    }
}

void xirr_automap_display_core::reset()
{
    area_name_.clear();
    in_combat_ = false;
}

void xirr_automap_display_core::repaint(xirr_bitmap &surface, const xirr_glyph_font *font, bool connected,
                                        const rgb_color &frame, int blink_steps_left) const
{
    int w = surface.GetWidth(), h = surface.GetHeight();
    surface.DrawFilledRectangle(1, 1, w - 2, 20, color_black);
    if (font) {
        int tw = 0, th = 0;
        // Centring is measured on "Combat!" for both centred texts, and the area name is drawn at
        // x = 4 instead. Example: w 200 and tw 56 give x 72; th 12 gives y 5.
        glyph_text_extent(font, "Combat!", &tw, &th);
        int y = (20 - th) / 2 + 1;
        int x = w / 2 - tw / 2;
        if (x < 5)
            x = 5;
        if (!connected)
            surface.DrawText(*font, "  Map  ", x, y, color_white, color_black);
        else if (in_combat_)
            surface.DrawText(*font, "Combat!", x, y, combat_color, color_black);
        else
            surface.DrawText(*font, area_name_.c_str(), 4, y, color_white, color_black);
    }
    rgb_color line = frame;
    // Odd step counts draw white and even ones black.
    if (blink_steps_left > 0)
        line = (blink_steps_left & 1) ? color_white : color_black;
    surface.DrawLine(0, 0, w - 1, 0, line);
    surface.DrawLine(0, h - 1, w - 1, h - 1, line);
    surface.DrawLine(0, 0, 0, h - 1, line);
    surface.DrawLine(w - 1, 0, w - 1, h - 1, line);
    // Separates the 20-row band from the area below.
    surface.DrawLine(0, 21, w - 1, 21, line);
    // The four corner pixels are set black after the frame lines are drawn.
    surface.SetPixel(0, 0, color_black);
    surface.SetPixel(w - 1, 0, color_black);
    surface.SetPixel(0, h - 1, color_black);
    surface.SetPixel(w - 1, h - 1, color_black);
}
