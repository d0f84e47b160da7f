/*
 * Renders glyph tables with Pango onto cairo image surfaces, without the toolkit. The first
 * measure_glyph runs prepare_strip. It measures all 95 table characters with one layout, places
 * them along one strip with place_glyph_strip and draws them there once. render_glyph then copies
 * each character's slice of that strip into the surface. When no strip exists, or the surface size
 * differs from the measurement, it draws the character alone. A source whose description could not
 * be read has no font map and refuses every character.
 */
#include "draw/xirr_pango_glyph_source.h"

#include <pango/pangocairo.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "draw/glyph_strip.h"
#include "draw/xirr_bitmap.h"

namespace {

// An RGB24 image surface of the given size painted black, with a context
// that draws white; null (nothing to free) when cairo refuses it.
cairo_t *black_canvas(int width, int height)
{
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t *cr = cairo_create(s);
    // The context keeps its own reference to the surface, which cairo_get_target later returns;
    // this drops the creator's reference.
    cairo_surface_destroy(s);
    // A failed surface puts the context into an error status, so this one check covers both.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr);
        return nullptr;
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    return cr;
}

// A layout on a context of the font map, matched to the cairo context (its
// surface's font options and transformation) as pango_cairo_create_layout
// does with the default font map; null when any part is missing.
PangoLayout *font_map_layout(PangoFontMap *map, cairo_t *cr, const PangoFontDescription *font)
{
    if (!map || !cr || !font)
        return nullptr;
    PangoContext *context = pango_font_map_create_context(map);
    pango_cairo_update_context(cr, context);
    PangoLayout *layout = pango_layout_new(context);
    g_object_unref(context);
    pango_layout_set_font_description(layout, font);
    return layout;
}

// Fills the surface from cairo's 0x00RRGGBB words, stride bytes a row.
void copy_words(const unsigned char *data, size_t stride, xirr_bitmap &surface)
{
    const int w = surface.GetWidth(), h = surface.GetHeight();
    for (int y = 0; y < h; y++, data += stride) {
        const uint32_t *s = reinterpret_cast<const uint32_t *>(data);
        unsigned char *d = surface.row(y);
        for (int x = 0; x < w; x++, d += 4) {
            // Red, green and blue come from bits 16, 8 and 0: 0x00FFFFFF becomes 255, 255, 255;
            // the surface's fourth byte is left as it was.
            d[0] = (unsigned char)(s[x] >> 16);
            d[1] = (unsigned char)(s[x] >> 8);
            d[2] = (unsigned char)s[x];
        }
    }
}

}  // namespace

xirr_pango_glyph_source::xirr_pango_glyph_source(const char *description)
{
    PangoFontDescription *font = pango_font_description_from_string(description ? description : "");
    // A null or empty description leaves font_ and font_map_ null.
    if (!font || !description || !description[0]) {
        if (font)
            pango_font_description_free(font);
        return;
    }
    font_ = font;
    char *text = pango_font_description_to_string(font);
    description_ = text ? text : "";
    g_free(text);
    font_map_ = pango_cairo_font_map_new();
}

xirr_pango_glyph_source::~xirr_pango_glyph_source()
{
    std::free(strip_);
    if (font_)
        pango_font_description_free(static_cast<PangoFontDescription *>(font_));
    if (font_map_)
        g_object_unref(font_map_);
}

// The table's characters measured, then drawn into one strip
// (place_glyph_strip) that render_glyph cuts them from.
void xirr_pango_glyph_source::prepare_strip()
{
    // Set first so a failed preparation is not retried; the flags in measured_ then decide every
    // later answer.
    prepared_ = true;
    const PangoFontDescription *font = static_cast<const PangoFontDescription *>(font_);
    const int first = xirr_glyph_font::first_glyph;
    int tallest = 0;
    {
        cairo_t *cr = black_canvas(16, 16);
        glyph_layout measure(font_map_layout(font_map_, cr, font));
        for (int i = 0; i < count && measure.ok(); i++) {
            pango_layout_get_pixel_size(measure.with(first + i), &width_[i], &height_[i]);
            measured_[i] = true;
            if (height_[i] > tallest)
                tallest = height_[i];
        }
        if (cr)
            cairo_destroy(cr);
    }
    // With nothing placed, strip_ stays null and render_glyph draws each character alone.
    const int total = place_glyph_strip(count, measured_, width_, tallest, strip_x_);
    if (total < 1)
        return;
    cairo_t *cr = black_canvas(total, tallest);
    if (!cr)
        return;
    glyph_layout draw(font_map_layout(font_map_, cr, font));
    for (int i = 0; i < count && draw.ok(); i++) {
        if (!measured_[i] || width_[i] <= 0)
            continue;
        cairo_move_to(cr, strip_x_[i], 0);
        pango_cairo_show_layout(cr, draw.with(first + i));
    }
    cairo_surface_t *s = cairo_get_target(cr);
    cairo_surface_flush(s);
    // A row may be longer than four bytes times the strip width, so whole rows are copied.
    // strip_w_ counts words per row, which lets copy_words step by the stride.
    const int stride = cairo_image_surface_get_stride(s);
    strip_ = static_cast<unsigned char *>(std::malloc((size_t)stride * tallest));
    // A layout that is not ok discards the strip, sending every character to draw_alone.
    if (draw.ok() && strip_) {
        std::memcpy(strip_, cairo_image_surface_get_data(s), (size_t)stride * tallest);
        strip_w_ = stride / 4;
        strip_h_ = tallest;
    } else {
        std::free(strip_);
        strip_ = nullptr;
    }
    cairo_destroy(cr);
}

bool xirr_pango_glyph_source::measure_glyph(int c, int *width, int *height)
{
    int i = c - xirr_glyph_font::first_glyph;
    if (!font_map_ || i < 0 || i >= count)
        return false;
    if (!prepared_)
        prepare_strip();
    // The outputs are left untouched when the character was not measured.
    if (!measured_[i])
        return false;
    *width = width_[i];
    *height = height_[i];
    return true;
}

bool xirr_pango_glyph_source::render_glyph(int c, xirr_bitmap &surface)
{
    int i = c - xirr_glyph_font::first_glyph;
    if (i < 0 || i >= count || !measured_[i])
        return false;
    if (!strip_ || surface.GetWidth() != width_[i] || surface.GetHeight() != height_[i])
        return draw_alone(c, surface);
    // The slice starts strip_x_[i] words into row 0 and covers the measured width. The strip is as
    // tall as the tallest character, so every row read lies inside it.
    copy_words(strip_ + (size_t)strip_x_[i] * 4, (size_t)strip_w_ * 4, surface);
    return true;
}

bool xirr_pango_glyph_source::draw_alone(int c, xirr_bitmap &surface)
{
    cairo_t *cr = black_canvas(surface.GetWidth(), surface.GetHeight());
    if (!cr)
        return false;
    glyph_layout draw(font_map_layout(font_map_, cr, static_cast<const PangoFontDescription *>(font_)));
    if (draw.ok()) {
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout(cr, draw.with(c));
        cairo_surface_t *s = cairo_get_target(cr);
        cairo_surface_flush(s);
        copy_words(cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s), surface);
    }
    cairo_destroy(cr);
    // When the layout is missing, the surface is left as the caller handed it over.
    return draw.ok();
}
