// Whole panels against golden pictures (tests/golden/*.png); a changed
// picture is written next to the golden one as NAME.actual.png.
#include <gtest/gtest.h>

#include "draw/builtin_images.h"
#include "draw/themes.h"
#include "draw/xirr_bitmap.h"
#include "draw/xirr_flash_ticker.h"
#include "panels/xirr_group_display_model.h"
#include "panels/xirr_sky_bar_model.h"
#include "panels/xirr_status_bar_model.h"
#include "panels/xirr_status_display_model.h"
#include "tests/common/golden_image.h"
#include "tests/common/test_font.h"

// All inputs are fixed, so the picture is repeatable. relayout runs first with the same 700 x 42
// size the surface and render use.
TEST(panel_golden, status_display_two_rows)
{
    test_font font;
    xirr_status_display_model m;
    m.set_show_flags(true, true, true);
    xirr_bitmap s(700, 42);
    m.relayout(font, 700, 42);
    m.parse_hp("250 400 37 90 110 110");
    m.parse_xpp("730 450 120");
    m.parse_enemyhp("64 a grumpy goose");
    xirr_flash_ticker blink;
    m.render(s, font, 700, 42, 15, blink);
    EXPECT_EQ(compare_with_golden("status_display", s), "");
}

TEST(panel_golden, status_bar_and_dawn_sky)
{
    test_font font;
    xirr_status_bar_model bar;
    bar.relayout(font, 400, 21);
    bar.add_ping(87);
    sky_state state;
    // The assert stops the test here if the sky line fails to parse, since the sky drawing below
    // needs the filled state.
    ASSERT_TRUE(bar.parse_skystate("110 1 400 6:40 am", &state));
    xirr_status_icons no_images;
    xirr_flash_ticker blink;
    xirr_bitmap s(400, 21);
    bar.render(s, font, 400, 21, false, no_images, 15, blink);
    // The sky bar in its place, with a fixed star field.
    xirr_sky_bar_model sky;
    // Star positions and colours come from i by fixed formulas, so the golden picture does not
    // change between runs. For example, star 3 sits at x 111 / 200 = 0.555 and y 59 / 100 = 0.59.
    for (int i = 0; i < xirr_sky_bar_model::star_count; i++) {
        sky_star &star = sky.star(i);
        star.x_fraction = (i * 37 % 200) / 200.0f;
        star.y_fraction = (i * 53 % 100) / 100.0f;
        star.red = 200 + i % 50;
        star.green = 210;
        star.blue = 255 - i % 40;
    }
    sky.update(state);
    const status_bar_layout &l = bar.layout();
    xirr_bitmap sky_surface(l.sky_width, l.sky_height);
    sky.render(sky_surface);
    // The sky is rendered on its own surface at the size the bar's layout gives. It is then copied
    // onto the bar at the layout's sky position.
    s.DrawBitmap(sky_surface, l.sky_x, l.sky_y);
    EXPECT_EQ(compare_with_golden("status_bar", s), "");
}

TEST(panel_golden, group_display_both_modes)
{
    // The theme tables are built first, because button_themes is read below to get the frame
    // colour.
    build_theme_tables();
    test_font font(6, 11);
    xirr_group_display_model m;
    m.measure(font);
    // Four members: plain, plain, dotted and dashed, so every marker appears in the picture.
    m.parse_group("180 250 40 120 90 110 Vudedu\n60 160 200 200 140 140 Alice\n80 80 0 0 150 150 .Rex.\n"
                  "10 40 0 0 30 30 -spirit-", 200);
    int h = m.needed_height();
    // The surface is twice the model's height. The top half shows horizontal normal bars and the
    // bottom half vertical inverted ones. Both are rendered into the same half surface and copied
    // into place one after the other.
    xirr_bitmap s(160, 2 * h);
    xirr_bitmap half(160, h);
    const rgb_color frame = (*button_themes[theme_blue])[theme_group_frame];
    m.render(half, font, group_bar_mode::horizontal, false, frame);
    s.DrawBitmap(half, 0, 0);
    m.render(half, font, group_bar_mode::vertical, true, frame);
    s.DrawBitmap(half, 0, h);
    EXPECT_EQ(compare_with_golden("group_display", s), "");
}
