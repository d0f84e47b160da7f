#ifndef SKIFF_PANELS_XIRR_SKY_BAR_MODEL_H
#define SKIFF_PANELS_XIRR_SKY_BAR_MODEL_H

#include "draw/rgb_color.h"

class xirr_bitmap;

// One star of the sky bar's field, which is twice as wide and twice as high
// as the bar: its place as fractions in [0, 1) and its colour.
struct sky_star {
    float x_fraction = 0;
    float y_fraction = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
};

// What a "skystate" record says about the sky.
struct sky_state {
    int outdoors = 0;
    int visible = 0;
    int overcast = 0;
    int terrain = 0;
    int minute = 0;  // of the in-game day, 0 to 1439 in use
};

// The small picture of the sky in the status bar: its colour from the
// daylight of the minute, a dawn or dusk glow at the horizon, a star field
// and the sun and moon drifting across once a day.  GUI thread only.
class xirr_sky_bar_model {
public:
    static constexpr int star_count = 200;

    // Draws the star colours and places from the program's generator.
    void make_stars();
    sky_star &star(int i) { return stars_[i]; }

    // Takes a sky state; the tooltip follows it.
    void update(const sky_state &state);
    const sky_state &state() const { return state_; }
    // The tooltip for the current state.
    const char *tooltip() const;

    // The whole bar over the surface's size.
    void render(xirr_bitmap &surface) const;

    // The daylight (0 to peak) of a minute, and the sky colour it gives.
    static int daylight(int minute, int peak);
    static rgb_color sky_color(int light) { return rgb_color(light / 3, 2 * light / 3, light); }

private:
    void draw_glow(xirr_bitmap &surface, int width, int height, const rgb_color &sky,
                   int light) const;
    void draw_stars(xirr_bitmap &surface, int width, int height, long long shift, int peak,
                    int light, bool dim, const rgb_color &sky) const;

    sky_state state_;
    bool updated_ = false;
    sky_star stars_[star_count];
};

#endif
