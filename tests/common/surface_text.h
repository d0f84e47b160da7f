#ifndef SKIFF_TESTS_COMMON_SURFACE_TEXT_H
#define SKIFF_TESTS_COMMON_SURFACE_TEXT_H

#include <initializer_list>
#include <string>

#include "draw/rgb_color.h"

class xirr_bitmap;

// The surface as text for readable pixel tests: one line per row ending in
// "\n", '#' where the pixel has colour c and '.' elsewhere.
std::string surface_mask(const xirr_bitmap &surface, const rgb_color &c);

// The same for a part of the surface (x, y, width, height).
std::string surface_mask(const xirr_bitmap &surface, const rgb_color &c, int x, int y, int width,
                         int height);

// A part of the surface as text with a letter per known colour: each pixel
// becomes the letter of its colour in legend, '?' when it has none.
struct colour_letter {
    char letter;
    rgb_color color;
};
std::string surface_map(const xirr_bitmap &surface, int x, int y, int width, int height,
                        std::initializer_list<colour_letter> legend);

// "r,g,b" of one pixel, for readable failures.
std::string pixel_text(const xirr_bitmap &surface, int x, int y);
std::string color_text(const rgb_color &c);

#endif
