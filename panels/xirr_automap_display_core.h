#ifndef SKIFF_PANELS_XIRR_AUTOMAP_DISPLAY_CORE_H
#define SKIFF_PANELS_XIRR_AUTOMAP_DISPLAY_CORE_H

#include <string>

#include "draw/rgb_color.h"

class xirr_bitmap;
class xirr_glyph_font;

// The automap display's own state and picture, without a window: the area
// name and the combat warning in the title band, and the frame around the
// map.  The map itself is the renderer, a child panel placed at (1, 22).
// Main thread only.
class xirr_automap_display_core {
public:
    // Area names are cut here; a longer one would not fit the band anyway.
    static constexpr int max_area_name = 255;

    // "areaname": the payload up to its first line feed.
    void set_area_name(const char *payload, int length);
    const std::string &area_name() const { return area_name_; }
    // "combat" and "ncombat".
    void set_in_combat(bool on) { in_combat_ = on; }
    bool in_combat() const { return in_combat_; }
    // Disconnect: no area name, no combat.
    void reset();

    // The title band and the frame for a display of the surface's size.
    // `frame` is the button theme's automap frame colour; while a blink runs
    // (blink_steps_left above 0) the frame is white on odd steps and black
    // on even ones.  Text in `font` (none without one).
    void repaint(xirr_bitmap &surface, const xirr_glyph_font *font, bool connected, const rgb_color &frame,
                 int blink_steps_left) const;

private:
    std::string area_name_;
    bool in_combat_ = false;
};

#endif
