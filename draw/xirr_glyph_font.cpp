/*
 * Owns one heap bitmap per slot of a 128-entry table and fills slots 32 to 126 from a glyph
 * source, as copies of another font's glyphs, or by taking another font's glyphs over. Each of
 * these deletes whatever a slot held before. The free functions measure text from those glyphs.
 */
#include "draw/xirr_glyph_font.h"

#include "draw/rgb_color.h"
#include "draw/xirr_bitmap.h"

#include <climits>

xirr_glyph_font::xirr_glyph_font()
{
    // Every slot starts null, so clear_glyphs can delete all 128 and glyph() returns null for any
    // slot never filled.
    for (xirr_bitmap *&g : glyph_table)
        g = nullptr;
}

xirr_glyph_font::~xirr_glyph_font()
{
    clear_glyphs();
}

void xirr_glyph_font::clear_glyphs()
{
    for (xirr_bitmap *&g : glyph_table) {
        delete g;
        g = nullptr;
    }
}

static xirr_bitmap *make_glyph(xirr_glyph_source &source, int c)
{
    int w = 0, h = 0;
    if (!source.measure_glyph(c, &w, &h) || w < 1 || h < 1)
        return nullptr;
    xirr_bitmap *g = new xirr_bitmap(w, h);
    if (!g->IsOk()) {
        delete g;
        return nullptr;
    }
    // Cleared to black first, since sources draw white onto a surface they expect to be black
    // already.
    g->Clear(color_black);
    if (!source.render_glyph(c, *g)) {
        delete g;
        return nullptr;
    }
    return g;
}

int xirr_glyph_font::build_glyphs_from(xirr_glyph_source &source)
{
    int built = 0;
    for (int c = first_glyph; c <= last_glyph; c++) {
        xirr_bitmap *g = make_glyph(source, c);
        // The old glyph goes even when the new one failed, so a rebuild can leave a slot empty.
        delete glyph_table[c];
        glyph_table[c] = g;
        if (g)
            built++;
    }
    return built;
}

int xirr_glyph_font::copy_glyphs_from(const xirr_glyph_font &other)
{
    // Without this check the loop would delete each glyph and then copy from the freed bitmap.
    if (&other == this)
        return 0;
    int copied = 0;
    for (int c = first_glyph; c <= last_glyph; c++) {
        const xirr_bitmap *g = other.glyph_table[c];
        delete glyph_table[c];
        glyph_table[c] = g ? new xirr_bitmap(*g) : nullptr;
        if (g)
            copied++;
    }
    return copied;
}

int xirr_glyph_font::take_glyphs_from(xirr_glyph_font &other)
{
    // On itself the loop would delete every glyph and then null its slot, emptying the font.
    if (&other == this)
        return 0;
    int taken = 0;
    for (int c = first_glyph; c <= last_glyph; c++) {
        delete glyph_table[c];
        glyph_table[c] = other.glyph_table[c];
        other.glyph_table[c] = nullptr;
        if (glyph_table[c])
            taken++;
    }
    return taken;
}

void glyph_size(const xirr_glyph_font *font, int c, int *width, int *height)
{
    const xirr_bitmap *g = nullptr;
    if (font && c >= xirr_glyph_font::first_glyph && c <= xirr_glyph_font::last_glyph)
        g = font->glyph(c);
    if (width)
        *width = g ? g->GetWidth() : 0;
    if (height)
        *height = g ? g->GetHeight() : 0;
}

void glyph_text_extent(const xirr_glyph_font *font, const char *text, int length, int *width,
                       int *height)
{
    if (!font || !text)
        return;
    // The width adds up in 64 bits and stops growing once it reaches INT_MAX, then is clamped, so
    // a very long text reports INT_MAX rather than wrapping.
    long long total = 0;
    int last_height = 0;
    for (int i = 0; (length < 0 || i < length) && text[i]; i++) {
        // Bytes above 127 lose their top bit: byte 193 reads the glyph in slot 65.
        const xirr_bitmap *g = font->glyph((unsigned char)text[i] & 127);
        if (!g)
            continue;
        if (total < INT_MAX)
            total += g->GetWidth();
        // The height is that of the last drawable glyph, not the tallest one.
        last_height = g->GetHeight();
    }
    if (width)
        *width = total < INT_MAX ? (int)total : INT_MAX;
    if (height)
        *height = last_height;
}

void glyph_text_extent(const xirr_glyph_font *font, const char *text, int *width, int *height)
{
    glyph_text_extent(font, text, -1, width, height);
}
