#include <gtest/gtest.h>

#include <string>

#include "draw/xirr_bitmap.h"
#include "panels/automap_scale.h"
#include "panels/xirr_automap_display_core.h"
#include "tests/common/surface_text.h"
#include "tests/common/test_font.h"

namespace {

const rgb_color theme_frame(192, 0, 0);

// The text's ink in the band: a string of '#' and '.' of the row where the
// test font draws the low nibble of the first character.
struct band_fixture : ::testing::Test {
    test_font font;  // 6 x 10 cells
    xirr_automap_display_core core;
    xirr_bitmap surface{automap_display_width(11), automap_display_height(11)};  // 203 x 224

    void paint(bool connected, int blink = 0)
    {
        surface.Clear(rgb_color(7, 7, 7));
        core.repaint(surface, &font, connected, theme_frame, blink);
    }
    // Where the text starts on the band's text row (y 6 to 15): the first
    // inked column, less the test font's blank first column.  The ink of a
    // fully covered glyph pixel is (ink x 255) / 256.
    int text_x(const rgb_color &ink)
    {
        rgb_color drawn(ink.red * 255 / 256, ink.green * 255 / 256, ink.blue * 255 / 256);
        for (int x = 1; x < surface.GetWidth() - 1; x++)
            for (int y = 6; y < 16; y++)
                if (surface.GetPixel(x, y) == drawn)
                    return x - 1;
        return -1;
    }
};

}  // namespace

TEST_F(band_fixture, TitleBandShowsMapCombatOrTheAreaName)
{
    EXPECT_EQ(surface.GetWidth(), 203);
    EXPECT_EQ(surface.GetHeight(), 224);
    // "Combat!" is 42 x 10: text y = (20 - 10) / 2 + 1 = 6, x = 101 - 21.
    paint(false);
    EXPECT_EQ(text_x(color_white), 80 + 12);  // "  Map  " at 80: the M two cells in
    core.set_area_name("Veymoor Village\nmore", 20);
    EXPECT_EQ(core.area_name(), "Veymoor Village");
    paint(true);
    EXPECT_EQ(text_x(color_white), 4);
    core.set_in_combat(true);
    paint(true);
    EXPECT_EQ(text_x(rgb_color(255, 128, 128)), 80);
    EXPECT_EQ(text_x(color_white), -1);
    // The band is black under the text; the renderer's area is not painted.
    EXPECT_EQ(pixel_text(surface, 1, 1), "0,0,0");
    EXPECT_EQ(pixel_text(surface, 201, 20), "0,0,0");
    EXPECT_EQ(pixel_text(surface, 100, 100), "7,7,7");
    core.reset();
    EXPECT_FALSE(core.in_combat());
    EXPECT_EQ(core.area_name(), "");
}

TEST_F(band_fixture, FrameInTheThemeColourBlinksWhiteAndBlack)
{
    struct {
        int blink;
        rgb_color line;
    } cases[] = {{0, theme_frame}, {16, color_black}, {15, color_white}, {1, color_white}};
    for (const auto &c : cases) {
        paint(true, c.blink);
        std::string expected = color_text(c.line);
        EXPECT_EQ(pixel_text(surface, 1, 0), expected) << c.blink;      // top
        EXPECT_EQ(pixel_text(surface, 0, 100), expected) << c.blink;    // left
        EXPECT_EQ(pixel_text(surface, 202, 100), expected) << c.blink;  // right
        EXPECT_EQ(pixel_text(surface, 100, 223), expected) << c.blink;  // bottom
        EXPECT_EQ(pixel_text(surface, 100, 21), expected) << c.blink;   // the separator under the band
        EXPECT_EQ(pixel_text(surface, 0, 0), "0,0,0");
        EXPECT_EQ(pixel_text(surface, 202, 0), "0,0,0");
        EXPECT_EQ(pixel_text(surface, 0, 223), "0,0,0");
        EXPECT_EQ(pixel_text(surface, 202, 223), "0,0,0");
    }
}

TEST_F(band_fixture, AreaNameIsCut)
{
    std::string long_name(1000, 'x');
    core.set_area_name(long_name.c_str(), 1000);
    EXPECT_EQ(core.area_name().size(), 255u);
    core.set_area_name(nullptr, 5);
    EXPECT_EQ(core.area_name(), "");
}
