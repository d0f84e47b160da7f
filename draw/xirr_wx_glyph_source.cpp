#include "draw/xirr_wx_glyph_source.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "draw/xirr_bitmap.h"

#include <algorithm>

static wxString one_character(int c)
{
    char text[2] = {(char)c, 0};
    return wxString::From8BitData(text);
}

xirr_wx_glyph_source::xirr_wx_glyph_source(const wxFont &font)
    : font_(font), scratch_(16, 16, 24)
{
    measure_dc_.SelectObject(scratch_);
    measure_dc_.SetFont(font_);
}

xirr_wx_glyph_source::~xirr_wx_glyph_source()
{
    measure_dc_.SelectObject(wxNullBitmap);
}

bool xirr_wx_glyph_source::measure_glyph(int c, int *width, int *height)
{
    if (!measure_dc_.IsOk())
        return false;
    wxCoord w = 0, h = 0;
    measure_dc_.GetTextExtent(one_character(c), &w, &h);
    *width = w;
    *height = h;
    return true;
}

// Setting up a drawing context and reading its pixels back costs far more
// than drawing one character, so all glyphs are drawn in one go on the
// first request and later requests copy their cell.
bool xirr_wx_glyph_source::render_glyph(int c, xirr_bitmap &surface)
{
    if (!strip_drawn_) {
        strip_drawn_ = true;
        draw_strip();
    }
    return copy_from_strip(c, surface) || render_alone(c, surface);
}

void xirr_wx_glyph_source::draw_strip()
{
    const int first = xirr_glyph_font::first_glyph, last = xirr_glyph_font::last_glyph;
    int height = 0, gap = 0, x = 0;
    for (int c = first; c <= last; c++) {
        int w = 0, h = 0;
        if (!measure_glyph(c, &w, &h))
            return;
        cell_width_[c - first] = w;
        height = std::max(height, h);
        gap = std::max(gap, std::max(w, h));
    }
    for (int c = first; c <= last; c++) {
        x += gap;
        cell_x_[c - first] = x;
        x += cell_width_[c - first];
    }
    if (height < 1)
        return;
    wxBitmap strip(x + gap, height, 24);
    if (!strip.IsOk())
        return;
    {
        wxMemoryDC dc(strip);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetFont(font_);
        dc.SetTextForeground(*wxWHITE);
        dc.SetTextBackground(*wxBLACK);
        for (int c = first; c <= last; c++)
            dc.DrawText(one_character(c), cell_x_[c - first], 0);
    }
    strip_ = strip.ConvertToImage();
}

bool xirr_wx_glyph_source::copy_from_strip(int c, xirr_bitmap &surface) const
{
    const int first = xirr_glyph_font::first_glyph;
    const int w = surface.GetWidth(), h = surface.GetHeight();
    if (c < first || c > xirr_glyph_font::last_glyph || !strip_.IsOk() || w != cell_width_[c - first] ||
        h > strip_.GetHeight())
        return false;
    const unsigned char *data = strip_.GetData();
    const int stride = strip_.GetWidth() * 3;
    for (int y = 0; y < h; y++) {
        const unsigned char *s = data + y * stride + cell_x_[c - first] * 3;
        unsigned char *d = surface.row(y);
        for (int x = 0; x < w; x++, s += 3, d += 4) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
    return true;
}

bool xirr_wx_glyph_source::render_alone(int c, xirr_bitmap &surface)
{
    const int w = surface.GetWidth(), h = surface.GetHeight();
    wxBitmap cell(w, h, 24);
    if (!cell.IsOk())
        return false;
    {
        wxMemoryDC dc(cell);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetFont(font_);
        dc.SetTextForeground(*wxWHITE);
        dc.SetTextBackground(*wxBLACK);
        dc.DrawText(one_character(c), 0, 0);
    }
    wxImage image = cell.ConvertToImage();
    if (!image.IsOk() || image.GetWidth() != w || image.GetHeight() != h)
        return false;
    const unsigned char *s = image.GetData();
    for (int y = 0; y < h; y++) {
        unsigned char *d = surface.row(y);
        for (int x = 0; x < w; x++, s += 3, d += 4) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
    return true;
}
