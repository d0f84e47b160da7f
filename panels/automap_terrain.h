#ifndef SKIFF_PANELS_AUTOMAP_TERRAIN_H
#define SKIFF_PANELS_AUTOMAP_TERRAIN_H

#include "draw/rgb_color.h"

// The colours of the map image: per terrain index a base colour and its
// dark and light shades (texture), the roads' browns and the door lines.
// Any thread (constant data).

struct automap_terrain_colors {
    rgb_color base;
    rgb_color dark;
    rgb_color light;
};

// The colours of a terrain index; an unknown index gives grey 64.
const automap_terrain_colors &automap_terrain(int terrain);

inline constexpr rgb_color automap_road_dark(92, 51, 23);
inline constexpr rgb_color automap_road_light(131, 90, 34);
inline constexpr rgb_color automap_door_green(0, 128, 0);
inline constexpr rgb_color automap_door_red(192, 0, 0);

#endif
