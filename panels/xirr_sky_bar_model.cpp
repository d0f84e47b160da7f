/*
 * Draws the sky picture from the stored state. The minute sets the daylight and so the sky colour,
 * a glow at the left or right edge near dawn or dusk, and a shift that moves the stars, sun and
 * moon across a field twice the bar's width. Overcast or indoor views use a lower peak and the
 * dimmed colours. update also marks the state as received, so the tooltip leaves its default text.
 */
#include "panels/xirr_sky_bar_model.h"

#include <algorithm>

#include "draw/xirr_bitmap.h"
#include "support/random.h"

namespace {

const rgb_color hidden_sky_edge(160, 160, 160);

struct body_colors {
    rgb_color outer;
    rgb_color inner;
};
// The sun and the moon, in a clear sky and dimmed.
const body_colors sun_colors[2] = {{color_yellow, color_white},
                                   {rgb_color(208, 208, 208), rgb_color(224, 224, 224)}};
const body_colors moon_colors[2] = {{color_grey192, color_white},
                                    {color_grey128, color_grey192}};

// The glow strength of a minute: up to 255 at the middle of the range.
int fold_glow(long long g)
{
    // The value rises to 255 and then falls back: 0 stays 0, 255 gives 255, and 506 gives 4.
    return static_cast<int>(g > 255 ? 510 - g : g);
}

rgb_color glow_color(int g, int light)
{
    // Each channel takes the larger of the glow's value and the sky colour's value at this light,
    // so the glow never darkens the sky.
    return rgb_color(std::max(g, light / 3), std::max(g / 2, 2 * light / 3), std::max(g / 3, light));
}

// x in the field twice the bar's width, moved by the time of day.
long long drift(long long x, long long shift, long long field)
{
    x += shift;
    // For minutes in use, x and shift both lie in [0, field), so one subtraction is enough. With
    // width 100 (field 200), x 150 and shift 100 give 50.
    if (x > field)
        x -= field;
    return x;
}

void draw_body(xirr_bitmap &s, long long x, int width, int height, const body_colors &c)
{
    int radius = height / 5;
    if (x < -(radius + 2) || x > width + radius + 2)
        return;
    int cx = static_cast<int>(x);
    // The outer circle is one pixel larger, which leaves a one-pixel ring of the outer colour
    // around the inner disc.
    s.DrawFilledCircle(cx, height / 2, radius + 1, c.outer);
    s.DrawFilledCircle(cx, height / 2, radius, c.inner);
}

}  // namespace

void xirr_sky_bar_model::make_stars()
{
    for (sky_star &s : stars_) {
        if (random_below(4) != 0) {  // bluish
            s.blue = 192 + random_below(64);
            // Green is (3*blue + r)>>2, where r comes from random_below(blue). Blue 200 and r 100
            // give 175; red follows green in the same way.
            s.green = (3 * s.blue + random_below(s.blue)) >> 2;
            s.red = (3 * s.green + random_below(s.green)) >> 2;
        } else {  // reddish
            s.red = 192 + random_below(64);
            s.green = (3 * random_below(s.red) + s.red) >> 2;
            s.blue = (3 * random_below(s.green) + s.green) >> 2;
        }
        s.x_fraction = static_cast<float>(random_float());
        s.y_fraction = static_cast<float>(random_float());
    }
}

void xirr_sky_bar_model::update(const sky_state &state)
{
    state_ = state;
    updated_ = true;
}

const char *xirr_sky_bar_model::tooltip() const
{
    if (!updated_)
        return "The current view of the sky is displayed here.";
    if (!state_.visible)
        return "You can't see the sky from here.";
    if (state_.outdoors)
        return state_.overcast ? "It is cloudy and overcast." : "The sky is clear.";
    return state_.overcast ? "You can see the overcast sky from here."
                           : "You can see the clear sky from here.";
}

int xirr_sky_bar_model::daylight(int minute, int peak)
{
    if (minute < 360 || minute >= 1200)
        return 0;
    // Light ramps over 75 minutes. With peak 255, minute 397 gives 255*37/75 = 125, full light
    // runs from 435 through 1124, and minute 1199 gives 3.
    if (minute <= 434)
        return peak * (minute - 360) / 75;
    if (minute <= 1124)
        return peak;
    return peak * (1200 - minute) / 75;
}

void xirr_sky_bar_model::draw_glow(xirr_bitmap &s, int width, int height, const rgb_color &sky,
                                   int light) const
{
    long long m = state_.minute;
    // The dawn glow fills the left eighth and fades into the sky colour. Its strength peaks at
    // minute 405, where 75*510/150 = 255.
    if (m >= 330 && m <= 479) {
        rgb_color glow = glow_color(fold_glow((m - 330) * 510 / 150), light);
        s.DrawXGradientRectangle(0, 0, width / 8, height - 1, glow, sky);
    } else if (m >= 1050 && m <= 1229) {
        rgb_color glow = glow_color(fold_glow((1230 - m) * 510 / 180), light);
        s.DrawXGradientRectangle(width - width / 8, 0, width - 1, height - 1, sky, glow);
    }
}

// Stars fade as the daylight grows, and never darker than the sky.
void xirr_sky_bar_model::draw_stars(xirr_bitmap &s, int width, int height, long long shift,
                                    int peak, int light, bool dim, const rgb_color &sky) const
{
    // k is the star brightness that daylight leaves. With peak 255 it is 255 at night and 0 at
    // full day, and it is halved when dim.
    int k = peak - light;
    if (dim)
        k /= 2;
    long long field = 2LL * width;
    for (const sky_star &star : stars_) {
        long long x = drift(static_cast<long long>(field * star.x_fraction), shift, field);
        if (x < 0 || x >= width)
            continue;
        // Only the upper half of the field falls on the bar: fractions of 0.5 and above give a y
        // of height or more.
        int y = static_cast<int>(2.0 * height * star.y_fraction);
        rgb_color c(std::max(star.red * k / peak, sky.red), std::max(star.green * k / peak, sky.green),
                    std::max(star.blue * k / peak, sky.blue));
        s.SetPixel(static_cast<int>(x), y, c);
    }
}

void xirr_sky_bar_model::render(xirr_bitmap &s) const
{
    int w = s.GetWidth();
    int h = s.GetHeight();
    if (!state_.visible) {
        s.Clear(color_black);
        s.DrawLine(0, 0, 0, h - 1, hidden_sky_edge);
        s.DrawLine(w - 1, 0, w - 1, h - 1, hidden_sky_edge);
        return;
    }
    bool dim = state_.overcast || !state_.outdoors;
    int peak = dim ? 208 : 255;
    int light = daylight(state_.minute, peak);
    rgb_color sky = sky_color(light);
    s.Clear(sky);
    draw_glow(s, w, h, sky, light);
    long long field = 2LL * w;
    // One day moves the field round once. Width 100 at minute 720 gives a shift of 100.
    long long shift = field * state_.minute / 1440;
    draw_stars(s, w, h, shift, peak, light, dim, sky);
    // With width 1440 the sun starts at 2052, and at minute 720 (shift 1440) it wraps to 612,
    // which is the moon's place at minute 0. dim picks the clear (0) or dimmed (1) colours.
    draw_body(s, drift(w * 2052LL / 1440, shift, field), w, h, sun_colors[dim]);
    draw_body(s, drift(w * 612LL / 1440, shift, field), w, h, moon_colors[dim]);
    s.DrawLine(0, 0, 0, h - 1, color_white);
    s.DrawLine(w - 1, 0, w - 1, h - 1, color_white);
}
