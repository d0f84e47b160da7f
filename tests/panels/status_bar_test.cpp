/*
 * Unit tests for the sky bar model and the status bar model: daylight by minute, the sky colours,
 * glows, sun, moon and stars drawn into an xirr_bitmap, star colours, and the status bar's layout,
 * pings, skystate parsing, icons, tooltips and rendering. Each test builds the models directly,
 * feeds them values or record payloads, and then checks fields, strings or single pixels. Calling
 * random_seed before make_stars makes the generated stars repeatable. relayout must run before
 * tooltip_at, unlock_hit or render, which read its layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "draw/builtin_images.h"
#include "draw/xirr_bitmap.h"
#include "draw/xirr_flash_ticker.h"
#include "panels/xirr_sky_bar_model.h"
#include "panels/xirr_status_bar_model.h"
#include "support/debug_log.h"
#include "support/random.h"
#include "tests/common/log_tail.h"
#include "tests/common/surface_text.h"
#include "tests/common/test_font.h"

namespace {

// A sky without stars in view, so the sky colour, glow and bodies show alone.
void hide_stars(xirr_sky_bar_model &sky)
{
    for (int i = 0; i < xirr_sky_bar_model::star_count; i++) {
        // Every star is placed at 0.99 of the width and height, and the pixel checks in these
        // tests stay away from that spot.
        sky.star(i).x_fraction = 0.99f;
        sky.star(i).y_fraction = 0.99f;
    }
}

// Fills only the four fields the sky tests vary. terrain keeps its default.
sky_state make_sky(int outdoors, int visible, int overcast, int minute)
{
    sky_state s;
    s.outdoors = outdoors;
    s.visible = visible;
    s.overcast = overcast;
    s.minute = minute;
    return s;
}

}  // namespace

TEST(sky_bar, daylight_by_minute)
{
    struct row {
        int minute, peak, light;
    } rows[] = {
        {0, 255, 0},    {359, 255, 0},   {360, 255, 0},   {400, 255, 136}, {434, 255, 251},
        {435, 255, 255}, {720, 208, 208}, {1124, 255, 255}, {1125, 255, 255}, {1150, 255, 170},
        {1199, 255, 3},  {1200, 255, 0},  {-5, 255, 0},    {2000000000, 255, 0},
    };
    for (const row &r : rows)
        EXPECT_EQ(xirr_sky_bar_model::daylight(r.minute, r.peak), r.light) << r.minute;
}

// "skystate 011 3 720 12:00 pm": visible and overcast, not outdoors, so
// dim: peak 208 and the sky 69,138,208 with the dimmed sun at 0.425 W.
// At noon even real stars fade into the sky.
TEST(sky_bar, overcast_noon_sky)
{
    xirr_sky_bar_model sky;
    random_seed(7);
    sky.make_stars();
    sky_state s;
    xirr_status_bar_model bar;
    // The first word gives the outdoors, visible and overcast digits. It is followed by the
    // terrain, the minute, and the time text.
    ASSERT_TRUE(bar.parse_skystate("011 3 720 12:00 pm", &s));
    EXPECT_EQ(s.outdoors, 0);
    EXPECT_EQ(s.visible, 1);
    EXPECT_EQ(s.overcast, 1);
    EXPECT_EQ(s.terrain, 3);
    EXPECT_EQ(s.minute, 720);
    sky.update(s);
    EXPECT_STREQ(sky.tooltip(), "You can see the overcast sky from here.");
    xirr_bitmap surface(100, 19);
    sky.render(surface);
    // The sky colour is light / 3, 2 * light / 3, light. For light 208 that gives 69, 138, 208,
    // and in the same way 45, 90, 136 at dawn and 56, 113, 170 at dusk.
    const rgb_color blue(69, 138, 208);
    EXPECT_EQ(surface.GetPixel(80, 2), blue);
    // sun at 42, radius 3 inside 4, row 9
    EXPECT_EQ(surface.GetPixel(42, 9), rgb_color(224, 224, 224));
    EXPECT_EQ(surface.GetPixel(45, 9), rgb_color(224, 224, 224));
    EXPECT_EQ(surface.GetPixel(46, 9), rgb_color(208, 208, 208));
    EXPECT_EQ(surface.GetPixel(47, 9), blue);
    // Columns 0 and 99 are the white frame. Every pixel outside the sun's columns 37 to 47 must be
    // plain sky, so none of the seeded stars show at noon.
    for (int y = 0; y < 19; y++) {
        EXPECT_EQ(surface.GetPixel(0, y), color_white);
        EXPECT_EQ(surface.GetPixel(99, y), color_white);
        for (int x = 1; x < 99; x++)
            if (x < 37 || x > 47) {
                ASSERT_EQ(surface.GetPixel(x, y), blue) << x << "," << y;
            }
    }
}

// Minute 400, clear: daylight 136 (sky 45,90,136) and the dawn glow
// (238,119,136) ramping to the sky over x 0 .. W/8 on the left.
TEST(sky_bar, dawn_glow)
{
    xirr_sky_bar_model sky;
    hide_stars(sky);
    sky.update(make_sky(1, 1, 0, 400));
    // With width 80, W/8 is 10. Column 1 is nearly the glow colour, column 10 is close to the sky,
    // and column 11 onwards is plain sky.
    xirr_bitmap surface(80, 10);
    sky.render(surface);
    EXPECT_EQ(surface.GetPixel(0, 0), color_white);
    EXPECT_EQ(surface.GetPixel(1, 0), rgb_color(205, 114, 136));
    EXPECT_EQ(surface.GetPixel(10, 0), rgb_color(61, 92, 136));
    EXPECT_EQ(surface.GetPixel(11, 0), rgb_color(45, 90, 136));
    EXPECT_EQ(surface.GetPixel(60, 0), rgb_color(45, 90, 136));
    EXPECT_STREQ(sky.tooltip(), "The sky is clear.");
}

// Minute 1150, clear: daylight 170 (sky 56,113,170) and the dusk glow
// (226,113,170) at the right, x W - W/8 .. W - 1.
TEST(sky_bar, dusk_glow)
{
    xirr_sky_bar_model sky;
    hide_stars(sky);
    sky.update(make_sky(1, 1, 0, 1150));
    // The glow starts at column 70 and brightens towards the right. Column 79 is the white frame,
    // and the left side stays plain sky.
    xirr_bitmap surface(80, 10);
    sky.render(surface);
    EXPECT_EQ(surface.GetPixel(69, 0), rgb_color(56, 113, 170));
    EXPECT_EQ(surface.GetPixel(70, 0), rgb_color(71, 113, 170));
    EXPECT_EQ(surface.GetPixel(78, 0), rgb_color(195, 113, 170));
    EXPECT_EQ(surface.GetPixel(79, 0), color_white);
    EXPECT_EQ(surface.GetPixel(5, 0), rgb_color(56, 113, 170));
}

// Midnight: no daylight, a star at full strength (halved when dim), the
// moon near the middle.
TEST(sky_bar, midnight_stars_and_moon)
{
    xirr_sky_bar_model sky;
    hide_stars(sky);
    // Only star 0 is moved into view, with its own colour, so that colour at 20,3 can only come
    // from it.
    sky_star &star = sky.star(0);
    star.x_fraction = 0.1f;
    star.y_fraction = 0.1f;
    star.red = 200;
    star.green = 210;
    star.blue = 250;
    xirr_bitmap surface(100, 19);
    sky.update(make_sky(1, 1, 0, 0));
    sky.render(surface);
    EXPECT_EQ(surface.GetPixel(20, 3), rgb_color(200, 210, 250));
    EXPECT_EQ(surface.GetPixel(30, 3), color_black);
    EXPECT_EQ(surface.GetPixel(42, 9), color_white);            // moon inside
    EXPECT_EQ(surface.GetPixel(46, 9), color_grey192);          // moon rim
    // Overcast halves the star to 100, 105, 125. The moon dims from white to grey192 inside and
    // from grey192 to grey128 at its rim.
    sky.update(make_sky(1, 1, 1, 0));
    sky.render(surface);
    EXPECT_EQ(surface.GetPixel(20, 3), rgb_color(100, 105, 125));
    EXPECT_EQ(surface.GetPixel(42, 9), color_grey192);
    EXPECT_EQ(surface.GetPixel(46, 9), color_grey128);
    EXPECT_STREQ(sky.tooltip(), "It is cloudy and overcast.");
}

TEST(sky_bar, hidden_sky_and_tooltips)
{
    xirr_sky_bar_model sky;
    // Before any update the tooltip is the general description.
    EXPECT_STREQ(sky.tooltip(), "The current view of the sky is displayed here.");
    // When the sky is not visible, the bar is grey 160 at both ends with black in the middle,
    // whatever the minute.
    sky.update(make_sky(1, 0, 0, 720));
    EXPECT_STREQ(sky.tooltip(), "You can't see the sky from here.");
    xirr_bitmap surface(30, 10);
    sky.render(surface);
    EXPECT_EQ(surface.GetPixel(0, 4), rgb_color(160, 160, 160));
    EXPECT_EQ(surface.GetPixel(29, 4), rgb_color(160, 160, 160));
    EXPECT_EQ(surface.GetPixel(15, 4), color_black);
    // With outdoors 0 the tooltip takes the "You can see ... from here" form, just as in the
    // overcast noon test.
    sky.update(make_sky(0, 1, 0, 720));
    EXPECT_STREQ(sky.tooltip(), "You can see the clear sky from here.");
}

TEST(sky_bar, stars_are_bluish_or_reddish)
{
    random_seed(12345);
    xirr_sky_bar_model sky;
    sky.make_stars();
    int bluish = 0, reddish = 0;
    for (int i = 0; i < xirr_sky_bar_model::star_count; i++) {
        const sky_star &s = sky.star(i);
        EXPECT_GE(s.x_fraction, 0.0f);
        EXPECT_LT(s.x_fraction, 1.0f);
        EXPECT_GE(s.y_fraction, 0.0f);
        EXPECT_LT(s.y_fraction, 1.0f);
        // A bluish star has blue of at least 192, green no greater than blue, and red between
        // about three quarters of green and green. A reddish star runs the other way, starting
        // from red of at least 192. Any other star fails the test.
        if (s.blue >= 192 && s.green <= s.blue && s.red <= s.green && s.red >= s.green * 3 / 4 - 1)
            bluish++;
        else if (s.red >= 192 && s.green <= s.red && s.blue <= s.green)
            reddish++;
        else
            ADD_FAILURE() << i << ": " << s.red << "," << s.green << "," << s.blue;
    }
    EXPECT_GT(bluish, reddish);
    EXPECT_GT(reddish, 0);
}

// The stars, sun and moon stay inside the bar at any minute and width.
TEST(sky_bar, any_minute_draws_inside)
{
    xirr_sky_bar_model sky;
    random_seed(3);
    sky.make_stars();
    // The minutes include the int extremes, and the widths go down to 1. The test only requires
    // render to return for each of them.
    for (int minute : {-2147483647 - 1, -1, 0, 330, 479, 1050, 1229, 1439, 1440, 2147483647}) {
        sky.update(make_sky(1, 1, 0, minute));
        for (int w : {1, 2, 7, 300}) {
            xirr_bitmap surface(w, 19);
            sky.render(surface);
        }
    }
}

TEST(status_bar_layout, right_hand_items_and_the_sky)
{
    test_font font;
    xirr_status_bar_model bar;
    // At width 400, the lock starts 21 pixels from the right at 379. The ping and time fields are
    // each 48 pixels wide, which is eight 6-pixel cells, with 10-pixel gaps between them. The sky
    // runs from 100 up to 10 pixels before time_x, so 263 - 10 - 100 = 153. text_y is (21 - 10) /
    // 2 = 5.
    bar.relayout(font, 400, 21);
    const status_bar_layout &l = bar.layout();
    EXPECT_EQ(l.lock_x, 379);
    EXPECT_EQ(l.text_y, 5);
    EXPECT_EQ(l.ping_right, 369);
    EXPECT_EQ(l.ping_x, 321);
    EXPECT_EQ(l.time_right, 311);
    EXPECT_EQ(l.time_x, 263);
    EXPECT_EQ(l.sky_x, 100);
    EXPECT_EQ(l.sky_y, 1);
    EXPECT_EQ(l.sky_width, 153);
    EXPECT_EQ(l.sky_height, 19);
    // Too narrow: the sky keeps 21 pixels and the rest is pushed right.
    bar.relayout(font, 200, 21);
    // The sky keeps its minimum width from x 100, so time_x is 100 + 21 + 10 = 131. full_width
    // then reaches 268, beyond the bar's 200 pixels.
    EXPECT_EQ(l.sky_width, 21);
    EXPECT_EQ(l.time_x, 131);
    EXPECT_EQ(l.time_right, 179);
    EXPECT_EQ(l.ping_x, 189);
    EXPECT_EQ(l.ping_right, 237);
    EXPECT_EQ(l.lock_x, 247);
    EXPECT_EQ(l.full_width, 268);
}

TEST(status_bar_records, ping_average_of_the_last_four)
{
    xirr_status_bar_model bar;
    EXPECT_EQ(bar.ping_count(), 0);
    bar.add_ping(100);
    EXPECT_EQ(bar.ping_average(), 100);
    bar.add_ping(200);
    EXPECT_EQ(bar.ping_average(), 150);
    bar.add_ping(300);
    bar.add_ping(400);
    bar.add_ping(500);
    EXPECT_EQ(bar.ping_count(), 4);
    // Only the last four pings count, so 200 to 500 average to 350.
    EXPECT_EQ(bar.ping_average(), 350);
    bar.add_ping(1LL << 40);  // held as the largest int, the sum does not overflow
    EXPECT_GT(bar.ping_average(), 0);
    bar.reset();
    EXPECT_EQ(bar.ping_count(), 0);
    EXPECT_EQ(bar.ping_average(), 0);
}

TEST(status_bar_records, skystate_fields)
{
    struct row {
        const char *payload;
        bool ok;
        int outdoors, visible, overcast, terrain, minute;
        const char *time;
        const char *log;
    } rows[] = {
        {"011 3 720 12:00 pm", true, 0, 1, 1, 3, 720, "12:00 pm", nullptr},
        {"1x1 -2 +5 dawn\nnext line", true, 1, 0, 0, -2, 5, "dawn", nullptr},
        {"21 3 5", true, 0, 0, 0, 3, 5, "", nullptr},
        {"111 x 720 noon", false, 0, 0, 0, 0, 0, "", "bad value for terrain field."},
        {"111 3 - noon", false, 0, 0, 0, 0, 0, "", "bad value for current_minute."},
        {"111 3", false, 0, 0, 0, 0, 0, "", "bad value for current_minute."},
        {"", false, 0, 0, 0, 0, 0, "", "bad value for terrain field."},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.payload);
        xirr_status_bar_model bar;
        sky_state s;
        // 42 is a marker value: if it survives, parse_skystate wrote nothing on failure.
        s.terrain = 42;
        log_tail log;
        EXPECT_EQ(bar.parse_skystate(r.payload, &s), r.ok);
        if (r.ok) {
            EXPECT_EQ(s.outdoors, r.outdoors);
            EXPECT_EQ(s.visible, r.visible);
            EXPECT_EQ(s.overcast, r.overcast);
            EXPECT_EQ(s.terrain, r.terrain);
            EXPECT_EQ(s.minute, r.minute);
            // The time colour is 192 grey after a good record and 191 after a bad one.
            EXPECT_EQ(bar.time_color(), rgb_color(192, 192, 192));
        } else {
            EXPECT_EQ(s.terrain, 42);  // nothing stored
            EXPECT_EQ(bar.time_color(), rgb_color(191, 191, 191));
            EXPECT_TRUE(log.contains(std::string("xirr_status_bar::update_sky_display() - ") + r.log))
                << log.text();
        }
        EXPECT_STREQ(bar.time_text(), r.time);
    }
}

TEST(status_bar_records, icons_and_their_tooltips)
{
    test_font font;
    xirr_status_bar_model bar;
    bar.relayout(font, 400, 21);
    // There is one character per icon, and 1 turns that icon on.
    bar.parse_icons("10001");
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(bar.icon_on(i), i == 0 || i == 4) << i;
    auto tip = [&](int x, bool locked) {
        const char *t = bar.tooltip_at(x, locked);
        return std::string(t ? t : "(none)");
    };
    // An icon that is off gives no tooltip, even inside its own slot.
    EXPECT_EQ(tip(30, false), "(none)");  // icon 1 is off
    EXPECT_EQ(tip(2, false), "You are not wielding anything.");
    EXPECT_EQ(tip(19, false), "You are not wielding anything.");
    EXPECT_EQ(tip(74, false), "Spell 'sickening touch'");
    EXPECT_EQ(tip(321, false), "This is the round trip server ping time.\nValues above 500 ms indicate network lag.");
    EXPECT_EQ(tip(311, false), "This is the in-game time of day.");
    // The lock area from x 379 has a tooltip only while scrolling is locked.
    EXPECT_EQ(tip(390, false), "(none)");
    EXPECT_EQ(tip(390, true), "Scrolling is locked (click to unlock).");
    EXPECT_EQ(tip(200, true), "(none)");
    // A hit needs x at or past lock_x and both flags true. 379 counts and 378 does not, and x 400
    // at the bar's right edge still counts.
    EXPECT_TRUE(bar.unlock_hit(379, true, true));
    EXPECT_TRUE(bar.unlock_hit(400, true, true));
    EXPECT_FALSE(bar.unlock_hit(378, true, true));
    EXPECT_FALSE(bar.unlock_hit(390, false, true));
    EXPECT_FALSE(bar.unlock_hit(390, true, false));
    bar.parse_icons("1");  // missing characters are off
    EXPECT_TRUE(bar.icon_on(0));
    EXPECT_FALSE(bar.icon_on(4));
    // nullptr turns every icon off.
    bar.parse_icons(nullptr);
    EXPECT_FALSE(bar.icon_on(0));
}

TEST(status_bar_render, ping_time_lock_and_icons)
{
    test_font font;
    xirr_status_bar_model bar;
    bar.relayout(font, 400, 21);
    xirr_bitmap white(21, 21);
    white.Clear(color_white);
    xirr_bitmap icon(17, 17);
    // The icon planes are all-white colour with alpha 0x80, so each drawn icon shows as
    // half-strength grey.
    std::string rgb(17 * 17 * 3, '\xff'), alpha(17 * 17, '\x80');
    icon.assign_planes(17, 17, reinterpret_cast<const unsigned char *>(rgb.data()),
                       reinterpret_cast<const unsigned char *>(alpha.data()));
    xirr_status_icons images;
    images.lock_icon = &white;
    for (xirr_bitmap *&i : images.icons)
        i = &icon;
    xirr_flash_ticker blink;
    xirr_bitmap s(400, 21);
    // In the locked state the lock icon is drawn, but with no icons on, the icon area stays black.
    bar.render(s, font, 400, 21, true, images, 0, blink);
    EXPECT_EQ(s.GetPixel(379, 0), rgb_color(254, 254, 254));  // 255 * 255 / 256
    EXPECT_EQ(s.GetPixel(2, 2), color_black);                 // icons off
    bar.parse_icons("01000");
    bar.add_ping(350);
    sky_state sky;
    bar.parse_skystate("011 3 720 12:00 pm", &sky);
    // Now unlocked, so the lock area is black. Icon 1 covers 20,2 to 36,18, which is 17 by 17
    // pixels.
    bar.render(s, font, 400, 21, false, images, 0, blink);
    EXPECT_EQ(s.GetPixel(379, 0), color_black);
    EXPECT_EQ(s.GetPixel(20, 2), rgb_color(127, 127, 127));  // 255 * 128 / 256
    EXPECT_EQ(s.GetPixel(36, 18), rgb_color(127, 127, 127));
    EXPECT_EQ(s.GetPixel(2, 2), color_black);
    // "  350 ms" in green from the ping x, "12:00 pm" in grey ending at the time's right edge
    xirr_bitmap expect(400, 21);
    expect.Clear(color_black);
    expect.DrawTextTransparent(font, "  350 ms", 321, 5, color_green);
    // The time ends at time_right, so it starts at 311 - 48 = 263, which is time_x. Columns 250 to
    // 378 then hold only the two texts.
    expect.DrawTextTransparent(font, "12:00 pm", 311 - 48, 5, rgb_color(192, 192, 192));
    for (int y = 0; y < 21; y++)
        for (int x = 250; x < 379; x++)
            ASSERT_EQ(s.GetPixel(x, y), expect.GetPixel(x, y)) << x << "," << y;
}
