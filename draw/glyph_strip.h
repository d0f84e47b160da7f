#ifndef SKIFF_DRAW_GLYPH_STRIP_H
#define SKIFF_DRAW_GLYPH_STRIP_H

// What the glyph sources that draw with Pango share: one layout for all of a
// table's characters, and the strip their cells are drawn into at once.
// Any one thread per object.

struct _PangoLayout;

// Owns one Pango layout (null when it could not be made) and sets its text
// to one character at a time, so each character costs only its own shaping.
class glyph_layout {
public:
    explicit glyph_layout(_PangoLayout *layout) : layout_(layout) {}
    ~glyph_layout();
    glyph_layout(const glyph_layout &) = delete;
    glyph_layout &operator=(const glyph_layout &) = delete;

    bool ok() const { return layout_ != nullptr; }
    // Character c (ISO-8859-1, 0 < c < 256) as the layout's text.  Only
    // when ok().
    _PangoLayout *with(int c);

private:
    _PangoLayout *layout_;
};

// Places count cells side by side in one strip: each measured character
// with a width above 0 gets its width plus a gap of the tallest
// character's height, so ink that overhangs a cell lands in the gap and is
// cut off as it is when the character is drawn alone.  Fills strip_x with
// each cell's left edge and answers the strip's width, or 0 when no strip
// is drawn (nothing measured, or wider than cairo's surfaces allow with
// room to spare: such a font draws each character alone).
int place_glyph_strip(int count, const bool *measured, const int *width, int tallest, int *strip_x);

#endif
