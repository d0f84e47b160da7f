#ifndef SKIFF_DRAW_XIRR_PANGO_GLYPH_SOURCE_H
#define SKIFF_DRAW_XIRR_PANGO_GLYPH_SOURCE_H

#include <string>

#include "draw/xirr_glyph_font.h"

struct _PangoFontMap;
struct _PangoLayout;

// Glyphs drawn by Pango straight onto cairo image surfaces, with a font map
// of the source's own: no toolkit and no display, so a glyph table can be
// built on a worker while the toolkit starts.  It draws as the toolkit's
// source (xirr_wx_glyph_source) does for a plain font (no underline, no
// strike-through) on a memory context: the same layout per character on an
// RGB24 image, white on black, cut to the layout's pixel size, with the
// table's characters in one strip.  The description is Pango's text form
// ("Monospace 8").  Any one thread; one source is used by one thread.
class xirr_pango_glyph_source : public xirr_glyph_source {
public:
    explicit xirr_pango_glyph_source(const char *description);
    ~xirr_pango_glyph_source() override;
    xirr_pango_glyph_source(const xirr_pango_glyph_source &) = delete;
    xirr_pango_glyph_source &operator=(const xirr_pango_glyph_source &) = delete;

    // Pango's own text form of the description it was given (how the
    // toolkit names the same font), "" when it could not be read.
    const std::string &description() const { return description_; }

    bool measure_glyph(int c, int *width, int *height) override;
    bool render_glyph(int c, xirr_bitmap &surface) override;

private:
    static const int count = xirr_glyph_font::last_glyph - xirr_glyph_font::first_glyph + 1;
    void prepare_strip();
    bool draw_alone(int c, xirr_bitmap &surface);

    std::string description_;
    _PangoFontMap *font_map_ = nullptr;
    void *font_ = nullptr;  // PangoFontDescription
    bool prepared_ = false;
    bool measured_[count] = {};
    int width_[count] = {};
    int height_[count] = {};
    int strip_x_[count] = {};
    int strip_w_ = 0, strip_h_ = 0;
    unsigned char *strip_ = nullptr;  // 0x00RRGGBB words, strip_w_ a row; null when drawn alone
};

#endif
