/*
 * Draws the frame's first background on a worker, using one file-level record that keeps the
 * requested size, style and colours next to the one-shot result. draw_background_ahead records a
 * request and starts it. take_background_drawn_ahead hands the result out only when every recorded
 * field matches its own arguments.
 */
#include "app/background_ahead.h"

#include "app/background_pattern.h"
#include "draw/draw_context.h"
#include "draw/xirr_bitmap.h"
#include "support/one_shot_work.h"

namespace {

// What the drawing under way was asked for, and the drawing.
struct drawing_ahead {
    // Style -1 and black colours stand for "nothing requested yet".
    int width = 0, height = 0, style = -1;
    background_theme colors = {color_black, color_black, color_black};
    // A program that never built its frame still ends cleanly.
    one_shot_work<std::unique_ptr<xirr_bitmap>> surface;
};

drawing_ahead ahead;

bool same_colors(const background_theme &a, const background_theme &b)
{
    return a.c0 == b.c0 && a.c1 == b.c1 && a.c2 == b.c2;
}

}  // namespace

background_theme frame_background_colors(const draw_context &draw, int theme)
{
    const background_theme *colors = draw.background_colors;
    if (!colors)
        colors = background_themes[theme_index_of_value(theme)];
    if (!colors)
        return {color_black, color_black, color_black};
    return *colors;
}

void draw_background_ahead(int width, int height, int style, const background_theme &colors)
{
    // Taking the earlier result waits for it, so two drawings never run at once and the fields set
    // below always describe the drawing started next.
    ahead.surface.take();
    ahead.width = width;
    ahead.height = height;
    ahead.style = style;
    ahead.colors = colors;
    // Without a thread the frame draws its background itself.
    ahead.surface.start([width, height, style, colors] {
        std::unique_ptr<xirr_bitmap> s(new xirr_bitmap(width, height));
        draw_background_pattern(*s, style, colors.c0, colors.c1, colors.c2);
        return s;
    });
}

std::unique_ptr<xirr_bitmap> take_background_drawn_ahead(int width, int height, int style,
                                                         const background_theme &colors)
{
    // The drawing is taken before any check, so even a mismatch ends it, and the unused surface is
    // freed on return.
    std::unique_ptr<xirr_bitmap> s = ahead.surface.take();
    if (!s || !s->IsOk() || ahead.width != width || ahead.height != height || ahead.style != style ||
        !same_colors(ahead.colors, colors))
        return nullptr;
    return s;
}
