#ifndef SKIFF_DRAW_XIRR_WX_GLYPH_SOURCE_H
#define SKIFF_DRAW_XIRR_WX_GLYPH_SOURCE_H

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include "draw/xirr_glyph_font.h"

// Glyphs from the toolkit's text drawing: each character measured with the
// toolkit's text extent and drawn white on black, cut to exactly that size.
// The first measurement measures every character of the table and draws
// them all into one strip, far apart, so a font costs one bitmap and one
// conversion instead of one per character; a character outside the table,
// or a font too large for one strip, is drawn alone.  Needs an initialised
// toolkit (a display).  GUI thread only.
class xirr_wx_glyph_source : public xirr_glyph_source {
public:
    explicit xirr_wx_glyph_source(const wxFont &font);
    ~xirr_wx_glyph_source() override;

    bool measure_glyph(int c, int *width, int *height) override;
    bool render_glyph(int c, xirr_bitmap &surface) override;

private:
    static const int count = xirr_glyph_font::last_glyph - xirr_glyph_font::first_glyph + 1;
    bool measure_alone(int c, int *width, int *height);
    bool render_alone(int c, xirr_bitmap &surface);
    void prepare_strip();

    wxFont font_;
    wxBitmap scratch_;
    wxMemoryDC measure_dc_;
    bool prepared_ = false;
    bool measured_[count] = {};
    int width_[count] = {};
    int height_[count] = {};
    int strip_x_[count] = {};
    wxImage strip_;  // not Ok when the characters are drawn alone
};

#endif
