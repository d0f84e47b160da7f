/*
 * Renders bitmap pixels as text for test assertions, one row per line with a newline after each,
 * either as a one-colour mask or as a letter per colour from a legend.
 */
#include "tests/common/surface_text.h"

#include "draw/xirr_bitmap.h"

std::string surface_mask(const xirr_bitmap &surface, const rgb_color &c, int x, int y, int width,
                         int height)
{
    std::string out;
    // Rows are the outer loop, so each output line is one y; for width 3 and height 2 the result
    // is 8 characters: three marks and a newline, twice.
    for (int j = y; j < y + height; j++) {
        for (int i = x; i < x + width; i++)
            out += surface.GetPixel(i, j) == c ? '#' : '.';
        out += '\n';
    }
    return out;
}

std::string surface_mask(const xirr_bitmap &surface, const rgb_color &c)
{
    return surface_mask(surface, c, 0, 0, surface.GetWidth(), surface.GetHeight());
}

std::string color_text(const rgb_color &c)
{
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

std::string pixel_text(const xirr_bitmap &surface, int x, int y)
{
    return color_text(surface.GetPixel(x, y));
}

std::string surface_map(const xirr_bitmap &surface, int x, int y, int width, int height,
                        std::initializer_list<colour_letter> legend)
{
    std::string out;
    for (int j = y; j < y + height; j++) {
        for (int i = x; i < x + width; i++) {
            char letter = '?';
            // The first legend entry matching the pixel wins, so a colour listed twice takes the
            // earlier letter.
            for (const colour_letter &l : legend)
                if (surface.GetPixel(i, j) == l.color) {
                    letter = l.letter;
                    break;
                }
            out += letter;
        }
        out += '\n';
    }
    return out;
}
