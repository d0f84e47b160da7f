#ifndef SKIFF_PANELS_XIRR_STATUS_BAR_MODEL_H
#define SKIFF_PANELS_XIRR_STATUS_BAR_MODEL_H

#include "draw/rgb_color.h"
#include "support/fixed_text.h"

class xirr_bitmap;
class xirr_flash_ticker;
class xirr_glyph_font;
struct sky_state;
struct xirr_status_icons;

// Where the items of the status bar go for one client size.
struct status_bar_layout {
    int text_y = 0;
    int ping_x = 0;
    int ping_right = 0;
    int time_x = 0;
    int time_right = 0;
    int lock_x = 0;
    int full_width = 0;
    // The sky bar, a child window at (sky_x, sky_y).
    int sky_x = 100;
    int sky_y = 1;
    int sky_width = 1;
    int sky_height = 1;
};

// The state, layout and drawing of the status bar (five state icons, the
// in-game time, the average ping and the scroll-lock icon; the sky bar is a
// window of its own), without any window.  GUI thread only.
class xirr_status_bar_model {
public:
    static constexpr int icon_count = 5;
    static constexpr int ping_samples = 4;
    // The built-in lock icon's size.
    static constexpr int lock_width = 21;

    xirr_status_bar_model() { reset(); }

    // No ping, no time text, the time grey, every icon off.
    void reset();

    // A ping round trip in milliseconds: the average covers the last four.
    void add_ping(long long ms);
    // "skystate": flags, terrain, minute, time text.  False (logged, nothing
    // stored) when a number is bad; otherwise the time text and colour are
    // taken and *sky gets the state for the sky bar.
    bool parse_skystate(const char *payload, sky_state *sky);
    // "icons": icon i is on iff character i is '1'.
    void parse_icons(const char *payload);

    void relayout(const xirr_glyph_font &font, int width, int height);
    // The whole strip over width x height; locked shows the lock icon.
    void render(xirr_bitmap &surface, const xirr_glyph_font &font, int width, int height,
                bool locked, const xirr_status_icons &images, int edge_flags,
                const xirr_flash_ticker &blink) const;
    // The tooltip at pointer x, or null.
    const char *tooltip_at(int x, bool locked) const;
    // True when a left press at x unlocks the scrollback.
    bool unlock_hit(int x, bool left_down, bool locked) const;

    const status_bar_layout &layout() const { return layout_; }
    int ping_average() const { return ping_average_; }
    int ping_count() const { return ping_count_; }
    const char *time_text() const { return time_text_.c_str(); }
    const rgb_color &time_color() const { return time_color_; }
    bool icon_on(int i) const { return icons_[i] != 0; }

private:
    int ping_average_ = 0;
    int ping_count_ = 0;
    int ping_slot_ = 0;
    int pings_[ping_samples] = {0, 0, 0, 0};
    fixed_text time_text_;
    rgb_color time_color_;
    int icons_[icon_count] = {0, 0, 0, 0, 0};
    status_bar_layout layout_;
};

// The icons' tooltips, in icon order.
extern const char *const status_icon_tooltips[xirr_status_bar_model::icon_count];

#endif
