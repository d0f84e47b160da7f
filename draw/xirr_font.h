#ifndef SKIFF_DRAW_XIRR_FONT_H
#define SKIFF_DRAW_XIRR_FONT_H

#include <wx/font.h>

#include <memory>
#include <string>

#include "draw/xirr_glyph_font.h"

// A toolkit font with a ready-rendered glyph table (xirr_glyph_font), rebuilt
// from the toolkit's own text drawing on every point-size change, so panels
// draw text straight into their surfaces.  Anything that only measures or
// draws text takes the xirr_glyph_font base.  GUI thread only.
class xirr_font : public wxFont, public xirr_glyph_font {
public:
    xirr_font(int point_size, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
              bool underlined = false, const wxString &face_name = wxEmptyString,
              wxFontEncoding encoding = wxFONTENCODING_DEFAULT);
    ~xirr_font() override;

    // Takes face name, style, underline flag and weight from `font`, in that
    // order, then its point size, which rebuilds the glyphs.  The family is
    // not copied.
    void copy_font_from(const wxFont &font);
    // The toolkit's point-size change, then build_glyphs().  The toolkit's
    // other size changes (fractional sizes, scaling) rebuild the glyphs too.
    void SetPointSize(int point_size) override;
    void SetFractionalPointSize(double point_size) override;
    // Renders every character 32 to 126, white on black, at its own text
    // extent, unless the glyphs were last built for the same face, style,
    // weight, size and underline; when another xirr_font already holds
    // glyphs of exactly that font (the modern and teletype families are
    // often the same face), they are copied instead of drawn again.
    // Returns the number of glyphs present.
    int build_glyphs();

    // A glyph table built ahead of the toolkit (by xirr_pango_glyph_source)
    // for the plain font the toolkit describes as `description`: the first
    // build_glyphs of exactly that font takes it instead of drawing the font
    // again.  Tables nobody took are freed by drop_ready_glyphs.  GUI thread
    // only.
    static void offer_ready_glyphs(const std::string &description, std::unique_ptr<xirr_glyph_font> glyphs);
    static void drop_ready_glyphs();

private:
    wxString built_for_;  // what the glyph table was built for ("" for nothing)
    int built_ = 0;
};

#endif
