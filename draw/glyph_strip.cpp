/*
 * Encodes one Latin-1 character at a time as UTF-8 for a shared Pango layout, and lays out the
 * cells of a horizontal glyph strip.
 */
#include "draw/glyph_strip.h"

#include <pango/pango.h>

glyph_layout::~glyph_layout()
{
    if (layout_)
        g_object_unref(layout_);
}

PangoLayout *glyph_layout::with(int c)
{
    char utf8[2];
    int n = 0;
    // Code points below 0x80 take one byte and the rest two, e.g. 0xE9 becomes 0xC3 0xA9.
    if (c < 0x80) {
        utf8[n++] = (char)c;
    } else {
        utf8[n++] = (char)(0xC0 | ((c >> 6) & 0x03));
        utf8[n++] = (char)(0x80 | (c & 0x3F));
    }
    pango_layout_set_text(layout_, utf8, n);
    return layout_;
}

int place_glyph_strip(int count, const bool *measured, const int *width, int tallest, int *strip_x)
{
    // Summed in long long so large widths cannot overflow before the limit test; an unmeasured or
    // zero-width cell shares the next cell's edge, e.g. widths 5, 0, 7 with tallest 10 give edges
    // 0, 15, 15 and width 32.
    long long total = 0;
    for (int i = 0; i < count; i++) {
        strip_x[i] = (int)total;
        if (measured[i] && width[i] > 0)
            total += width[i] + tallest;
    }
    if (tallest < 1 || total < 1 || total > 16384)
        return 0;
    return (int)total;
}
