#include "draw/xirr_font.h"

#include <wx/font.h>

#include <algorithm>
#include <vector>

#include "draw/xirr_wx_glyph_source.h"

namespace {

// Every xirr_font alive, so one can take another's glyphs.
std::vector<const xirr_font *> &live_fonts()
{
    static std::vector<const xirr_font *> fonts;
    return fonts;
}

}  // namespace

xirr_font::xirr_font(int point_size, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                     bool underlined, const wxString &face_name, wxFontEncoding encoding)
    : wxFont(point_size, family, style, weight, underlined, face_name, encoding)
{
    live_fonts().push_back(this);
    build_glyphs();
}

xirr_font::~xirr_font()
{
    std::vector<const xirr_font *> &fonts = live_fonts();
    fonts.erase(std::remove(fonts.begin(), fonts.end(), this), fonts.end());
}

void xirr_font::copy_font_from(const wxFont &font)
{
    if (!font.IsOk())
        return;
    SetFaceName(font.GetFaceName());
    SetStyle(font.GetStyle());
    SetUnderlined(font.GetUnderlined());
    SetWeight(font.GetWeight());
    SetPointSize(font.GetPointSize());
}

void xirr_font::SetPointSize(int point_size)
{
    // Reaches SetFractionalPointSize below, which rebuilds the glyphs.
    wxFont::SetPointSize(point_size);
}

void xirr_font::SetFractionalPointSize(double point_size)
{
    wxFont::SetFractionalPointSize(point_size);
    build_glyphs();
}

int xirr_font::build_glyphs()
{
    if (!IsOk()) {
        clear_glyphs();
        built_for_.clear();
        built_ = 0;
        return 0;
    }
    // A character file sets the sizes the fonts already have at every start:
    // the same font draws the same glyphs.
    wxString key = GetNativeFontInfoDesc() + (GetUnderlined() ? "/underlined" : "/plain");
    if (key == built_for_)
        return built_;
    built_for_.clear();
    for (const xirr_font *other : live_fonts()) {
        if (other != this && other->built_for_ == key) {
            built_ = copy_glyphs_from(*other);
            built_for_ = key;
            return built_;
        }
    }
    xirr_wx_glyph_source source(*this);
    built_ = build_glyphs_from(source);
    built_for_ = key;
    return built_;
}
