#include "app/background_ahead.h"

#include <system_error>
#include <thread>

#include "app/background_pattern.h"
#include "draw/draw_context.h"
#include "draw/xirr_bitmap.h"

namespace {

struct drawing_ahead {
    std::thread worker;
    int width = 0, height = 0, style = -1;
    background_theme colors = {color_black, color_black, color_black};
    std::unique_ptr<xirr_bitmap> surface;

    // The surface, once the worker is done with it.
    std::unique_ptr<xirr_bitmap> finish()
    {
        if (worker.joinable())
            worker.join();
        return std::move(surface);
    }
    // A program that never built its frame still ends cleanly.
    ~drawing_ahead() { finish(); }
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
    ahead.finish();
    ahead.width = width;
    ahead.height = height;
    ahead.style = style;
    ahead.colors = colors;
    // Without a thread the frame draws its background itself.
    try {
        ahead.worker = std::thread([width, height, style, colors] {
            std::unique_ptr<xirr_bitmap> s(new xirr_bitmap(width, height));
            draw_background_pattern(*s, style, colors.c0, colors.c1, colors.c2);
            ahead.surface = std::move(s);
        });
    } catch (const std::system_error &) {
    }
}

std::unique_ptr<xirr_bitmap> take_background_drawn_ahead(int width, int height, int style,
                                                         const background_theme &colors)
{
    std::unique_ptr<xirr_bitmap> s = ahead.finish();
    if (!s || !s->IsOk() || ahead.width != width || ahead.height != height || ahead.style != style ||
        !same_colors(ahead.colors, colors))
        return nullptr;
    return s;
}
