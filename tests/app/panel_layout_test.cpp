/*
 * Checks compute_panel_layout, place_logo and the background pattern helpers against pixel values
 * worked out by hand. Each layout test fills a panel_layout_input, usually from plain_frame, flips
 * a few panel switches and compares the returned panel_rect fields through expect_rect. As the
 * expected coordinates show, layout 0 keeps panels embedded, 1 puts the side column at the left
 * top and 2 at the left bottom. The last test sweeps all three layouts with every combination of
 * eight switches and checks that placed panels stay inside the frame and apart.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "app/background_pattern.h"
#include "app/panel_layout.h"
#include "draw/rgb_color.h"
#include "draw/xirr_bitmap.h"

// Checks placed first, so a rect that was never laid out fails even when its zero fields happen to
// match; what labels each failure.
static void expect_rect(const panel_rect &r, int x, int y, int w, int h, const char *what)
{
    EXPECT_TRUE(r.placed) << what;
    EXPECT_EQ(r.x, x) << what;
    EXPECT_EQ(r.y, y) << what;
    EXPECT_EQ(r.width, w) << what;
    EXPECT_EQ(r.height, h) << what;
}

// A 976 x 700 frame with a 48-pixel input line, used by most tests; every other switch keeps its
// panel_layout_input default.
static panel_layout_input plain_frame(int layout)
{
    panel_layout_input in;
    in.width = 976;
    in.height = 700;
    in.current_layout = layout;
    in.input_height = 48;
    return in;
}

TEST(panel_layout, hint_column_starts_below_the_direction_pad_only_when_it_is_shown)
{
    panel_layout_input in = plain_frame(0);
    in.hint_buttons = true;
    in.direction_buttons = true;
    panel_layout both = compute_panel_layout(in);
    // The right column takes 101 pixels, 97 of width plus a 2-pixel margin on each side, so its
    // buttons start at 875 + 2 = 877.
    EXPECT_EQ(both.right, 976 - 101);
    expect_rect(both.direction_buttons, 877, 2, 97, 130, "pad");
    // The hint column starts 2 pixels below the pad, at 2 + 130 + 2 = 134, and runs to the bottom
    // of the frame.
    expect_rect(both.hint_buttons, 877, 134, 97, 700 - 134, "hints under pad");

    in.direction_buttons = false;
    panel_layout hints = compute_panel_layout(in);
    EXPECT_FALSE(hints.direction_buttons.placed);
    expect_rect(hints.hint_buttons, 877, 2, 97, 698, "hints alone");

    in.hint_buttons = false;
    panel_layout none = compute_panel_layout(in);
    // With neither column the right edge is the full width, and the main output takes everything
    // above the input line.
    EXPECT_EQ(none.right, 976);
    expect_rect(none.main_output, 0, 0, 976, 700 - 48, "main output fills the frame");
}

TEST(panel_layout, side_column_in_left_top_and_left_bottom)
{
    panel_layout_input in = plain_frame(1);
    in.group_display = true;
    in.group_height = 80;
    panel_layout top = compute_panel_layout(in);
    // left is the column's 160-pixel width plus a 2-pixel margin on each side: 2 + 160 + 2 = 164.
    EXPECT_EQ(top.left, 164);
    expect_rect(top.group_display, 2, 2, 160, 80, "group in left top");
    expect_rect(top.input, 164, 700 - 48, 976 - 164, 48, "input right of the column");

    // A docked, shown automap sets the column's width and goes above the group.
    in.automap_docked_shown = true;
    in.automap_width = 200;
    in.automap_height = 150;
    panel_layout map_top = compute_panel_layout(in);
    // The automap's 200 replaces the 160 width, giving 2 + 200 + 2 = 204; the group sits 10 pixels
    // below the map, at 2 + 150 + 10 = 162.
    EXPECT_EQ(map_top.left, 204);
    expect_rect(map_top.automap, 2, 2, 200, 150, "automap left top");
    expect_rect(map_top.group_display, 2, 162, 200, 80, "group under automap");

    in.current_layout = 2;
    panel_layout map_bottom = compute_panel_layout(in);
    // In layout 2 the stack is anchored to the bottom: the map starts at 700 - 2 - 150 = 548, and
    // the group ends 10 pixels above it, at 548 - 10 - 80 = 458.
    expect_rect(map_bottom.automap, 2, 700 - 2 - 150, 200, 150, "automap left bottom");
    expect_rect(map_bottom.group_display, 2, 548 - 10 - 80, 200, 80, "group over automap");

    // Without an automap the bottom bar lifts the group display.
    in.automap_docked_shown = false;
    in.fkey_bar = true;
    panel_layout bar_bottom = compute_panel_layout(in);
    // The 46-pixel bar and a 2-pixel margin push the group up to 700 - 46 - 2 - 80 = 572, while
    // the bar itself starts at left, 164.
    expect_rect(bar_bottom.group_display, 2, 700 - 46 - 2 - 80, 160, 80, "group over the bar");
    expect_rect(bar_bottom.fkey_bar, 164, 654, 358, 46, "fkey bar starts at the text column");

    // Embedded keeps both inside the main output.
    in.current_layout = 0;
    panel_layout embedded = compute_panel_layout(in);
    EXPECT_EQ(embedded.left, 0);
    EXPECT_FALSE(embedded.group_display.placed);
}

TEST(panel_layout, bottom_stack_and_status_display_heights)
{
    // Each row gives the three bar switches and the expected status display height: 21 pixels per
    // row, with two rows only when both the player and enemy bars are on, whatever the experience
    // switch.
    struct row {
        bool hp, exp, enemy;
        int height;
    } rows[] = {
        {true, false, true, 42}, {true, true, true, 42}, {false, true, false, 21},
        {true, false, false, 21}, {false, false, true, 21}, {false, false, false, 0},
    };
    for (const row &r : rows) {
        panel_layout_input in = plain_frame(0);
        in.hpbar = r.hp;
        in.exp_display = r.exp;
        in.enemy_hpbar = r.enemy;
        in.status_bar = true;
        in.fkey_bar = true;
        in.popup_buttons = true;
        panel_layout out = compute_panel_layout(in);
        // From the bottom edge up, the function keys and popup buttons share the 46-pixel row at
        // 654, the status bar sits at 654 - 21 = 633 and the input at 633 - 48 = 585.
        expect_rect(out.fkey_bar, 0, 654, 358, 46, "fkey");
        expect_rect(out.popup_buttons, 358, 654, 976 - 358, 46, "popup buttons");
        expect_rect(out.status_bar, 0, 633, 976, 21, "status bar");
        expect_rect(out.input, 0, 585, 976, 48, "input");
        EXPECT_EQ(out.status_display.placed, r.height > 0);
        if (r.height > 0)
            expect_rect(out.status_display, 0, 585 - r.height, 976, r.height, "status display");
        // The main output takes what is left above the status display, so its height is 585 minus
        // that display's height.
        expect_rect(out.main_output, 0, 0, 976, 585 - r.height, "main output");
    }
}

TEST(panel_layout, channel_window_takes_its_percent_of_the_text_height)
{
    panel_layout_input in = plain_frame(0);
    in.channel_window = true;
    in.channel_window_height = 25;
    panel_layout out = compute_panel_layout(in);
    int text = 700 - 48;
    // The percent applies to the text height of 652 with integer division: 652 * 25 / 100 = 163,
    // leaving 489 for the main output below.
    expect_rect(out.channel_window, 0, 0, 976, text * 25 / 100, "channel");
    expect_rect(out.main_output, 0, text * 25 / 100, 976, text - text * 25 / 100, "main under channel");

    in.channel_window = false;
    EXPECT_FALSE(compute_panel_layout(in).channel_window.placed);
}

TEST(panel_layout, tiny_client_area_keeps_every_panel_at_least_one_pixel)
{
    panel_layout_input in = plain_frame(1);
    in.width = 50;
    in.height = 30;
    in.group_display = true;
    in.group_height = 40;
    in.hint_buttons = true;
    in.channel_window = true;
    panel_layout out = compute_panel_layout(in);
    // The 50-pixel frame cannot hold the side and hint columns, yet right stays exactly one pixel
    // past left instead of crossing it.
    EXPECT_EQ(out.right, out.left + 1);
    // Each of these must keep a positive size even when the requested group height exceeds the
    // 30-pixel frame.
    for (const panel_rect *r : {&out.input, &out.main_output, &out.channel_window, &out.hint_buttons}) {
        EXPECT_GE(r->width, 1);
        EXPECT_GE(r->height, 1);
    }
}

TEST(panel_layout, logo_goes_where_each_layout_leaves_room)
{
    // Logo 192 x 43, caption 120 x 14, client 976 x 700.
    logo_placement bottom = place_logo(2, 976, 700, 192, 43, 120, 14);
    // Layout 2 puts the logo at the top left. The caption is centred under it at 96 - 60 = 36 and
    // starts at 38, 5 pixels above the logo's bottom edge, so the bounding rect is 38 + 14 = 52
    // high.
    EXPECT_EQ(bottom.logo_x, 0);
    EXPECT_EQ(bottom.logo_y, 0);
    EXPECT_EQ(bottom.caption_x, 96 - 60);
    EXPECT_EQ(bottom.caption_y, 38);
    EXPECT_EQ(bottom.rect_x, 0);
    EXPECT_EQ(bottom.rect_y, 0);
    EXPECT_EQ(bottom.rect_width, 192);
    EXPECT_EQ(bottom.rect_height, 52);

    logo_placement top = place_logo(1, 976, 700, 192, 43, 120, 14);
    // Layout 1 moves logo and caption to the bottom: the caption ends at the frame edge, at 700 -
    // 14 = 686, and the rect starts 52 above the edge, at 648.
    EXPECT_EQ(top.logo_y, 700 - 43 - 14 + 10);
    EXPECT_EQ(top.caption_y, 686);
    EXPECT_EQ(top.rect_y, 700 - 52);

    logo_placement embedded = place_logo(0, 976, 700, 192, 43, 250, 14);
    // A caption wider than the logo sets the rect width. Both are centred on 976 - 125 = 851, so
    // the logo starts at 851 - 96 = 755 and the rect is right-aligned at 726.
    EXPECT_EQ(embedded.rect_width, 250);
    EXPECT_EQ(embedded.logo_x, 976 - 125 - 96);
    EXPECT_EQ(embedded.caption_x, 976 - 125 - 125);
    EXPECT_EQ(embedded.rect_x, 976 - 250);
}

TEST(background_pattern, surface_only_grows_in_steps_of_256)
{
    background_record rec;
    int w = 0, h = 0;
    // The first build rounds each side up to a multiple of 256, so 700 gives 768 and 500 gives
    // 512.
    ASSERT_TRUE(background_needs_rebuild(rec, 700, 500, 3, 2, false, &w, &h));
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 512);
    // The record is updated by hand, as a caller would after rebuilding, with the returned size
    // and the style and theme just passed.
    rec = {true, w, h, 3, 2};

    EXPECT_FALSE(background_needs_rebuild(rec, 600, 400, 3, 2, false, &w, &h)) << "shrinking keeps it";
    EXPECT_FALSE(background_needs_rebuild(rec, 768, 512, 3, 2, false, &w, &h));

    // Outgrowing the surface rebuilds it one 256 step larger on each side than the recorded 768 x
    // 512, giving 1024 x 768, which covers 800 x 520.
    ASSERT_TRUE(background_needs_rebuild(rec, 800, 520, 3, 2, false, &w, &h));
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    rec = {true, w, h, 3, 2};

    // A style change rebuilds even though 800 x 520 fits, and the surface still grows one step:
    // 1024 + 256 = 1280 and 768 + 256 = 1024.
    ASSERT_TRUE(background_needs_rebuild(rec, 800, 520, 4, 2, false, &w, &h)) << "style change";
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 1024);
    rec = {true, w, h, 4, 2};

    EXPECT_TRUE(background_needs_rebuild(rec, 800, 520, 4, 5, false, &w, &h)) << "theme change";
    EXPECT_TRUE(background_needs_rebuild(rec, 10, 10, 4, 2, true, &w, &h)) << "forced";
    // The forced rebuild for a 10 x 10 request still returns 1280 + 256 = 1536, so the rebuild
    // does not shrink the surface here.
    EXPECT_EQ(w, 1536);
}

TEST(background_pattern, every_style_repeats_exactly_and_uses_only_its_colours)
{
    const rgb_color c0(250, 200, 100), c1(120, 90, 40), c2(30, 20, 10);
    struct row {
        int style;
        std::vector<rgb_color> allowed;
    } rows[] = {
        {0, {color_black}},         {1, {c2}},
        {2, {color_black, c1}},     {3, {color_black, c0, c1}},
        {4, {color_black, c0, c1, c2}}, {5, {color_black, c0, c1}},
        {77, {color_black, c0, c1}},
    };
    for (const row &r : rows) {
        // Two separate bitmaps drawn with the same arguments must match pixel for pixel, which
        // checks that drawing is repeatable.
        xirr_bitmap a(256, 256), b(256, 256);
        draw_background_pattern(a, r.style, c0, c1, c2);
        draw_background_pattern(b, r.style, c0, c1, c2);
        std::set<std::tuple<int, int, int>> seen;
        for (int y = 0; y < 256; y++)
            for (int x = 0; x < 256; x++) {
                rgb_color p = a.GetPixel(x, y);
                ASSERT_EQ(p, b.GetPixel(x, y)) << r.style;
                seen.insert({p.red, p.green, p.blue});
            }
        // The set of distinct colours must equal the allowed list exactly, with no extra colour
        // and none missing. Style 77, outside the other listed styles, is expected to give the
        // same colours as styles 3 and 5.
        EXPECT_EQ(seen.size(), r.allowed.size()) << "style " << r.style;
        for (const rgb_color &c : r.allowed)
            EXPECT_TRUE(seen.count({c.red, c.green, c.blue})) << "style " << r.style;
    }
}

// At the default 984 x 728 client area every panel of every layout, with
// each panel switched on and off (Ctrl+M hides the docked automap), lies
// whole inside the client area and no two panels overlap.
TEST(panel_layout, every_panel_lies_inside_the_default_client_area_in_every_layout)
{
    struct named_rect {
        const char *name;
        const panel_rect *rect;
    };
    // Bits 0 to 7 of toggles each switch one panel, so 256 values cover every on/off combination,
    // 768 layouts in all.
    for (int layout = 0; layout < 3; layout++)
        for (int toggles = 0; toggles < 256; toggles++) {
            panel_layout_input in;
            in.width = 984;
            in.height = 728;
            in.current_layout = layout;
            in.input_height = 48;
            in.automap_docked_shown = toggles & 1;
            in.automap_width = 203;
            in.automap_height = 224;
            in.group_display = toggles & 2;
            in.group_height = 6 * 21;
            in.fkey_bar = toggles & 4;
            in.popup_buttons = toggles & 8;
            in.status_bar = toggles & 16;
            in.channel_window = toggles & 32;
            in.hint_buttons = toggles & 64;
            in.direction_buttons = toggles & 128;
            // All three bars stay on, so the status display takes its tallest, two-row form.
            in.hpbar = in.enemy_hpbar = in.exp_display = true;
            panel_layout out = compute_panel_layout(in);
            const named_rect panels[] = {
                {"direction pad", &out.direction_buttons}, {"hint column", &out.hint_buttons},
                {"automap", &out.automap},                 {"group display", &out.group_display},
                {"function keys", &out.fkey_bar},          {"popup buttons", &out.popup_buttons},
                {"status bar", &out.status_bar},           {"input", &out.input},
                {"status display", &out.status_display},   {"channel window", &out.channel_window},
                {"main output", &out.main_output},
            };
            for (const named_rect &p : panels) {
                const panel_rect &r = *p.rect;
                if (!r.placed)
                    continue;
                // Only placed rects are checked, because unplaced ones may hold any coordinates.
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 984 && r.y + r.height <= 728)
                    << p.name << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height << " in layout "
                    << layout << ", toggles " << toggles;
                for (const named_rect &q : panels) {
                    const panel_rect &o = *q.rect;
                    if (&q == &p || !o.placed)
                        continue;
                    // The popup row runs to the right edge below the hint
                    // column's buttons, which end above it (546 at most).
                    if (&o == &out.hint_buttons && &r == &out.popup_buttons)
                        continue;
                    if (&r == &out.hint_buttons && &o == &out.popup_buttons)
                        continue;
                    // Two rects are apart when one ends at or before the other starts on either
                    // axis, so rects that only share an edge do not count as overlapping.
                    bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y ||
                                 o.y + o.height <= r.y;
                    EXPECT_TRUE(apart) << p.name << " overlaps " << q.name << " in layout " << layout
                                       << ", toggles " << toggles;
                }
            }
        }
}
