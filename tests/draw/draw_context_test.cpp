#include <gtest/gtest.h>

#include "draw/button_images.h"
#include "draw/draw_context.h"
#include "draw/themes.h"
#include "tests/common/test_font.h"

// A context nobody switched draws buttons in Blue and labels without glyphs.
TEST(draw_context, an_unswitched_context_draws_blue_without_text)
{
    build_theme_tables();
    draw_context looks;
    EXPECT_EQ(&looks.buttons(), button_themes[theme_blue]);
    EXPECT_EQ(&looks.background(), background_themes[theme_blue]);
    int w = -1, h = -1;
    glyph_text_extent(&looks.labels(), "North", &w, &h);
    EXPECT_EQ(w, 0);
    glyph_text_extent(&looks.keys(), "F1", &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(looks.images.logo_image, nullptr);
    EXPECT_EQ(looks.images.status_icons.lock_icon, nullptr);
}

// Two contexts in one process: each button draws with its own context's
// theme and font, and switching one leaves the other as it was.
TEST(draw_context, two_contexts_draw_the_same_button_differently)
{
    build_theme_tables();
    test_font font;
    draw_context red, grey;
    switch_button_theme(red, theme_value_red);
    switch_button_theme(grey, theme_value_grey);
    red.label_font = &font;
    grey.label_font = &font;
    button_look look;
    look.label = "North";
    button_image_set red_images, grey_images;
    build_button_images(60, 24, look, red.buttons(), red.labels(), red_images);
    build_button_images(60, 24, look, grey.buttons(), grey.labels(), grey_images);
    // Face inside the bevel, above the label.
    EXPECT_EQ(red_images.normal.GetPixel(30, 3), rgb_color(80, 0, 0));
    EXPECT_EQ(grey_images.normal.GetPixel(30, 3), rgb_color(80, 80, 80));
    EXPECT_EQ(red_images.disabled.GetPixel(30, 3), rgb_color(32, 0, 0));
    EXPECT_EQ(grey_images.disabled.GetPixel(30, 3), rgb_color(32, 32, 32));

    switch_button_theme(grey, theme_value_blue);
    build_button_images(60, 24, look, red.buttons(), red.labels(), red_images);
    build_button_images(60, 24, look, grey.buttons(), grey.labels(), grey_images);
    EXPECT_EQ(red_images.normal.GetPixel(30, 3), rgb_color(80, 0, 0));
    EXPECT_EQ(grey_images.normal.GetPixel(30, 3), rgb_color(0, 0, 80));
}

// The label is drawn in the context's font only: a context without one
// leaves the face bare where the other inks the label.
TEST(draw_context, each_context_labels_with_its_own_font)
{
    build_theme_tables();
    test_font font;
    draw_context with_font, without_font;
    switch_button_theme(with_font, theme_value_blue);
    switch_button_theme(without_font, theme_value_blue);
    with_font.label_font = &font;
    button_look look;
    look.label = "N";
    button_image_set a, b;
    build_button_images(60, 24, look, with_font.buttons(), with_font.labels(), a);
    build_button_images(60, 24, look, without_font.buttons(), without_font.labels(), b);
    // Inside the two-pixel bevel: the label's pixels leave the face colour.
    int label_pixels = 0, bare_pixels = 0;
    for (int y = 2; y < 22; y++)
        for (int x = 2; x < 58; x++) {
            label_pixels += a.normal.GetPixel(x, y) != rgb_color(0, 0, 80);
            bare_pixels += b.normal.GetPixel(x, y) != rgb_color(0, 0, 80);
        }
    EXPECT_GT(label_pixels, 0);
    EXPECT_EQ(bare_pixels, 0);
}
