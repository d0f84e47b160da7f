/*
 * Tests the background cache filled on a worker. A drawing started with draw_background_ahead is
 * handed out by take_background_drawn_ahead only when width, height, style and all three colours
 * match. It is handed out only once and is pixel-identical to drawing it directly, and a
 * mismatched request discards it. A second test checks that frame_background_colors prefers the
 * draw context's colours over the theme table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/background_ahead.h"
#include "app/background_pattern.h"
#include "draw/draw_context.h"
#include "draw/xirr_bitmap.h"

namespace {

// Checks the size first, then compares 4 bytes per pixel, row by row.
bool same_pixels(const xirr_bitmap &a, const xirr_bitmap &b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (int y = 0; y < a.GetHeight(); y++)
        if (std::memcmp(a.row(y), b.row(y), 4 * (size_t)a.GetWidth()) != 0)
            return false;
    return true;
}

const background_theme colors = {rgb_color(250, 200, 100), rgb_color(120, 90, 40), rgb_color(30, 20, 10)};

}  // namespace

// The background drawn on the worker is the one the frame would draw itself,
// and only a request for exactly that drawing gets it.
TEST(background_ahead, taken_only_for_the_same_drawing_and_identical_to_it)
{
    for (int style : {3, 4}) {
        draw_background_ahead(512, 256, style, colors);
        std::unique_ptr<xirr_bitmap> s = take_background_drawn_ahead(512, 256, style, colors);
        ASSERT_TRUE(s && s->IsOk()) << style;
        xirr_bitmap here(512, 256);
        draw_background_pattern(here, style, colors.c0, colors.c1, colors.c2);
        EXPECT_TRUE(same_pixels(*s, here)) << style;
        EXPECT_EQ(take_background_drawn_ahead(512, 256, style, colors), nullptr) << "taken once";
    }
    const background_theme other = {colors.c0, colors.c1, rgb_color(30, 20, 11)};
    const struct {
        int width, height, style;
        const background_theme &colors;
    } wrong[] = {{768, 256, 3, colors}, {512, 512, 3, colors}, {512, 256, 2, colors}, {512, 256, 3, other}};
    for (const auto &w : wrong) {
        draw_background_ahead(512, 256, 3, colors);
        EXPECT_EQ(take_background_drawn_ahead(w.width, w.height, w.style, w.colors), nullptr);
        // The mismatched take also discards the started drawing, so even the right request
        // afterwards gets nothing.
        EXPECT_EQ(take_background_drawn_ahead(512, 256, 3, colors), nullptr) << "dropped";
    }
    EXPECT_EQ(take_background_drawn_ahead(512, 256, 3, colors), nullptr) << "none started";
}

TEST(background_ahead, colours_from_the_looks_else_from_the_theme_table)
{
    build_theme_tables();
    draw_context draw;
    // Looked up after build_theme_tables, so the expected red colours come from the table.
    const background_theme *table = background_themes[theme_index_of_value(theme_value_red)];
    ASSERT_NE(table, nullptr);
    background_theme c = frame_background_colors(draw, theme_value_red);
    EXPECT_EQ(c.c0, table->c0);
    EXPECT_EQ(c.c2, table->c2);
    draw.background_colors = &colors;
    c = frame_background_colors(draw, theme_value_red);
    EXPECT_EQ(c.c0, colors.c0);
    EXPECT_EQ(c.c1, colors.c1);
    EXPECT_EQ(c.c2, colors.c2);
}
