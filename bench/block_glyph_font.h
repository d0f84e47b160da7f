#ifndef SKIFF_BENCH_BLOCK_GLYPH_FONT_H
#define SKIFF_BENCH_BLOCK_GLYPH_FONT_H

#include "draw/xirr_bitmap.h"
#include "draw/xirr_glyph_font.h"

// A glyph font for benchmarks: 6-pixel-wide glyphs of the given height with
// a few inked pixels each, enough to exercise label and text drawing
// without a toolkit font.
class block_glyph_font : public xirr_glyph_font {
public:
    explicit block_glyph_font(int height)
    {
        source s(height);
        build_glyphs_from(s);
    }

private:
    class source : public xirr_glyph_source {
    public:
        explicit source(int height) : height_(height) {}
        bool measure_glyph(int c, int *width, int *height) override
        {
            *width = 6;
            *height = height_;
            return true;
        }
        bool render_glyph(int c, xirr_bitmap &surface) override
        {
            for (int y = 1; y < height_ - 1; y++)
                surface.SetPixel(1 + (c + y) % 4, y, 255, 255, 255);
            return true;
        }

    private:
        int height_;
    };
};

#endif
