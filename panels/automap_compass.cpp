/*
 * Lays out and draws the automap compass. It places ten direction arrows around the view centre
 * plus up and down arrows in the right-hand corners, maps a point in the view to the zone it falls
 * in, and gives each zone's movement command. Each arrow's exit bit decides its colours.
 */
#include "panels/automap_compass.h"

#include "draw/xirr_bitmap.h"
#include "draw/xirr_glyph_font.h"
#include "panels/automap_map_image.h"
#include "support/numbers.h"

namespace {

const char *const zone_commands[automap_zone_count] = {
    nullptr, "east", "southeast", "south", "southwest", "west", "northwest", "north", "northeast", "down", "up",
};

}  // namespace

int automap_zone_at(int view, int s, int x, int y)
{
    // The corner zones take priority: for a 250-pixel view, x ≥ 210 with y ≥ 210 gives down, and x
    // ≥ 210 with y ≤ 40 gives up.
    if (x >= view * 84 / 100) {
        if (y >= view * 84 / 100)
            return zone_down;
        if (y <= view * 16 / 100)
            return zone_up;
    }
    int dx = x - view / 2, dy = y - view / 2;
    // A square with half-size s+1 around the centre belongs to no zone: with view 250 and s 5, dx
    // and dy from -6 to 6.
    if (dx >= -(s + 1) && dx <= s + 1 && dy >= -(s + 1) && dy <= s + 1)
        return zone_none;
    // Each sector is 45 wide and offset by 22, so an angle of 100 gives 122 / 45 = 2, which is
    // zone 3, "south". Sector 8 wraps back to east.
    int sector = (angle_of(dx, dy) + 22) / 45;
    return sector < 8 ? sector + 1 : zone_east;
}

const char *automap_zone_command(int zone)
{
    // Zone 0 and out-of-range zones have no command.
    return zone > 0 && zone < automap_zone_count ? zone_commands[zone] : nullptr;
}

void automap_arrows(int view, automap_arrow out[automap_arrow_count])
{
    // k is l times 0.71, close to 1/√2, so the diagonal arrows sit on the same circle as the
    // straight ones; for view 250 this gives c 125, l 102, k 72, near 20 and far 230.
    int c = view / 2, l = view * 41 / 100, k = l * 71 / 100;
    int straight = view * 20 / 250, slanted = view / 10;
    int near = view * 8 / 100, far = view * 92 / 100;
    const automap_arrow arrows[automap_arrow_count] = {
        {zone_north, 1, c, c - l, 0, straight, "N", false},
        {zone_south, 16, c, c + l, 180, straight, "S", false},
        {zone_east, 4, c + l, c, 90, straight, "E", false},
        {zone_west, 64, c - l, c, 270, straight, "W", false},
        {zone_down, 512, far, far, 180, straight, "D", false},
        {zone_up, 256, far, near, 0, straight, "U", false},
        {zone_northwest, 128, c - k, c - k, -45, slanted, "NW", true},
        {zone_northeast, 2, c + k, c - k, 45, slanted, "NE", true},
        {zone_southwest, 32, c - k, c + k, -135, slanted, "SW", true},
        {zone_southeast, 8, c + k, c + k, 135, slanted, "SE", true},
    };
    for (int i = 0; i < automap_arrow_count; i++)
        out[i] = arrows[i];
}

automap_arrow_colors automap_arrow_look(bool exit_present, bool hovered)
{
    // Exits are drawn in white with green, brighter when hovered; a hovered zone with no exit
    // shows red, and the rest are grey.
    if (exit_present)
        return {color_white, hovered ? rgb_color(64, 160, 64) : rgb_color(32, 64, 32), color_white};
    if (hovered)
        return {color_grey128, rgb_color(64, 32, 32), color_white};
    return {rgb_color(96, 96, 96), rgb_color(32, 32, 32), rgb_color(96, 96, 96)};
}

void draw_automap_compass(xirr_bitmap &surface, int view, int exit_bits, int hovered_zone,
                          const xirr_glyph_font *font)
{
    automap_arrow arrows[automap_arrow_count];
    automap_arrows(view, arrows);
    int w_width = 0, w_height = 0, nw_width = 0, nw_height = 0;
    if (font) {
        // Labels are measured only once; diagonal labels are centred on the "NW" extent and the
        // others on "W".
        glyph_text_extent(font, "W", &w_width, &w_height);
        glyph_text_extent(font, "NW", &nw_width, &nw_height);
    }
    for (const automap_arrow &a : arrows) {
        automap_arrow_colors look = automap_arrow_look((exit_bits & a.exit_bit) != 0, a.zone == hovered_zone);
        draw_automap_arrow(surface, a.x, a.y, a.angle, a.size, look.outline, look.fill);
        // Without a font the arrows are still drawn, but without labels.
        if (!font)
            continue;
        int half_w = (a.diagonal ? nw_width : w_width) / 2, half_h = (a.diagonal ? nw_height : w_height) / 2;
        surface.DrawTextTransparent(*font, a.label, a.x - half_w, a.y - half_h, look.label);
    }
}
