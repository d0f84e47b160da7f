#ifndef SKIFF_DRAW_XIRR_WX_GLYPH_SOURCE_H
#define SKIFF_DRAW_XIRR_WX_GLYPH_SOURCE_H

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include "draw/xirr_glyph_font.h"

// Glyphs from the toolkit's text drawing: each character measured with the
// toolkit's text extent and drawn white on black, clipped to exactly that
// size.  Needs an initialised toolkit (a display).  GUI thread only.
class xirr_wx_glyph_source : public xirr_glyph_source {
public:
    explicit xirr_wx_glyph_source(const wxFont &font);
    ~xirr_wx_glyph_source() override;

    bool measure_glyph(int c, int *width, int *height) override;
    bool render_glyph(int c, xirr_bitmap &surface) override;

private:
    // Draws characters 32 to 126 side by side into strip_, each in a cell
    // of its measured width with a gap around it that catches any ink
    // beyond the cell, so a cell reads as if drawn alone.
    void draw_strip();
    bool copy_from_strip(int c, xirr_bitmap &surface) const;
    bool render_alone(int c, xirr_bitmap &surface);

    wxFont font_;
    bool strip_drawn_ = false;
    wxImage strip_;
    int cell_x_[95] = {};
    int cell_width_[95] = {};
    wxBitmap scratch_;
    wxMemoryDC measure_dc_;
};

#endif
