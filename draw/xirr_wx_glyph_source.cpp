/*
 * Renders glyph tables through the toolkit's own text machinery. The first measure_glyph runs
 * prepare_strip, which measures the 95 table characters with one shared Pango layout, or each
 * through measure_dc_ when none can be made. It then places them along one strip, draws them there
 * on a memory context and converts the strip to an image once. render_glyph copies each
 * character's slice into the surface. Characters outside the table, a missing strip or a surface
 * of another size go through measure_alone and render_alone, one bitmap per character.
 */
#include "draw/xirr_wx_glyph_source.h"

#include <wx/dcmemory.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <pango/pangocairo.h>

#include "draw/glyph_strip.h"
#include "draw/xirr_bitmap.h"

static wxString one_character(int c)
{
    // From8BitData keeps the byte as it is, so codes above 127 are not read as UTF-8.
    char text[2] = {(char)c, 0};
    return wxString::From8BitData(text);
}

xirr_wx_glyph_source::xirr_wx_glyph_source(const wxFont &font)
    : font_(font), scratch_(16, 16, 24)
{
    // The small scratch bitmap only gives measure_dc_ something selected, so it has a valid
    // context for text extents and a cairo context for the shared layout; the destructor deselects
    // it again.
    measure_dc_.SelectObject(scratch_);
    measure_dc_.SetFont(font_);
}

xirr_wx_glyph_source::~xirr_wx_glyph_source()
{
    measure_dc_.SelectObject(wxNullBitmap);
}

namespace {

// The cairo context a memory context draws with (null when it has none).
cairo_t *cairo_of(const wxMemoryDC &dc)
{
    wxGraphicsContext *gc = dc.IsOk() ? dc.GetGraphicsContext() : nullptr;
    return gc ? static_cast<cairo_t *>(gc->GetNativeContext()) : nullptr;
}

// The toolkit's text extent and text drawing make a new layout for every
// call; the table's characters share one, set up the same way (on the
// same cairo context, with the font's description and its underline or
// strike-through).  Null without a context or a description.
PangoLayout *font_layout(cairo_t *cr, const wxFont &font)
{
    const wxNativeFontInfo *info = font.GetNativeFontInfo();
    if (!cr || !info || !info->description)
        return nullptr;
    PangoLayout *layout = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(layout, info->description);
    font.GTKSetPangoAttrs(layout);
    return layout;
}

}  // namespace

// The table's characters measured, then drawn into one strip
// (place_glyph_strip) that render_glyph cuts them from.
void xirr_wx_glyph_source::prepare_strip()
{
    prepared_ = true;
    const int first = xirr_glyph_font::first_glyph;
    int tallest = 0;
    glyph_layout measure(font_layout(cairo_of(measure_dc_), font_));
    for (int i = 0; i < count; i++) {
        if (measure.ok()) {
            pango_layout_get_pixel_size(measure.with(first + i), &width_[i], &height_[i]);
            measured_[i] = true;
        } else {
            // measure_alone fails only when measure_dc_ is not ok.
            measured_[i] = measure_alone(first + i, &width_[i], &height_[i]);
        }
        if (measured_[i] && height_[i] > tallest)
            tallest = height_[i];
    }
    const int total = place_glyph_strip(count, measured_, width_, tallest, strip_x_);
    if (total < 1)
        return;
    // A bitmap that cannot be made leaves strip_ not Ok, so every character is drawn alone.
    wxBitmap strip(total, tallest, 24);
    if (!strip.IsOk())
        return;
    {
        // The inner block ends the memory context, releasing the bitmap, before the bitmap is
        // converted to an image.
        wxMemoryDC dc(strip);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetFont(font_);
        dc.SetTextForeground(*wxWHITE);
        dc.SetTextBackground(*wxBLACK);
        cairo_t *cr = cairo_of(dc);
        glyph_layout draw(font_layout(cr, font_));
        // Drawing on the cairo context directly does not use the memory context's text colour, so
        // white is set as the cairo source.
        if (draw.ok())
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
        for (int i = 0; i < count; i++) {
            if (!measured_[i] || width_[i] <= 0)
                continue;
            if (draw.ok()) {
                cairo_move_to(cr, strip_x_[i], 0);
                pango_cairo_show_layout(cr, draw.with(first + i));
            } else {
                // Without a shared layout, each character goes through the toolkit's DrawText at
                // its strip position.
                dc.DrawText(one_character(first + i), strip_x_[i], 0);
            }
        }
    }
    strip_ = strip.ConvertToImage();
    // A conversion of a different size would misplace every slice, so the strip is dropped and
    // characters are drawn alone.
    if (strip_.IsOk() && (strip_.GetWidth() != total || strip_.GetHeight() != tallest))
        strip_ = wxImage();
}

namespace {

// Fills the surface from RGB rows stride bytes apart, starting at rgb.
void copy_rgb_rows(const unsigned char *rgb, size_t stride, xirr_bitmap &surface)
{
    const int w = surface.GetWidth(), h = surface.GetHeight();
    for (int y = 0; y < h; y++, rgb += stride) {
        const unsigned char *s = rgb;
        unsigned char *d = surface.row(y);
        // Three bytes of image data fill the first three bytes of each four-byte surface pixel;
        // the fourth is left as it was.
        for (int x = 0; x < w; x++, s += 3, d += 4) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
}

}  // namespace

bool xirr_wx_glyph_source::measure_glyph(int c, int *width, int *height)
{
    int i = c - xirr_glyph_font::first_glyph;
    if (i < 0 || i >= count)
        return measure_alone(c, width, height);
    if (!prepared_)
        prepare_strip();
    if (!measured_[i])
        return false;
    *width = width_[i];
    *height = height_[i];
    return true;
}

bool xirr_wx_glyph_source::render_glyph(int c, xirr_bitmap &surface)
{
    int i = c - xirr_glyph_font::first_glyph;
    const int w = surface.GetWidth(), h = surface.GetHeight();
    if (i < 0 || i >= count || !strip_.IsOk() || !measured_[i] || w != width_[i] || h != height_[i])
        return render_alone(c, surface);
    // Image rows are the image width times three bytes, with no padding, so that is the stride.
    copy_rgb_rows(strip_.GetData() + (size_t)strip_x_[i] * 3, strip_.GetWidth() * 3, surface);
    return true;
}

bool xirr_wx_glyph_source::measure_alone(int c, int *width, int *height)
{
    if (!measure_dc_.IsOk())
        return false;
    wxCoord w = 0, h = 0;
    // Even a zero extent counts as measured; make_glyph then drops the character for its size.
    measure_dc_.GetTextExtent(one_character(c), &w, &h);
    *width = w;
    *height = h;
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
    // A conversion of another size is refused rather than cropped.
    if (!image.IsOk() || image.GetWidth() != w || image.GetHeight() != h)
        return false;
    copy_rgb_rows(image.GetData(), w * 3, surface);
    return true;
}
