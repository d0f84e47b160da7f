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

struct ready_table {
    wxString key;
    std::unique_ptr<xirr_glyph_font> glyphs;
};

std::vector<ready_table> &ready_tables()
{
    static std::vector<ready_table> tables;
    return tables;
}

// The key build_glyphs files a table under.
wxString key_of(const wxString &description, bool underlined)
{
    return description + (underlined ? "/underlined" : "/plain");
}

}  // namespace

void xirr_font::offer_ready_glyphs(const std::string &description, std::unique_ptr<xirr_glyph_font> glyphs)
{
    if (glyphs)
        ready_tables().push_back({key_of(wxString::FromUTF8(description.c_str()), false), std::move(glyphs)});
}

void xirr_font::drop_ready_glyphs()
{
    ready_tables().clear();
}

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
    wxString key = key_of(GetNativeFontInfoDesc(), GetUnderlined());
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
    // A table drawn ahead by Pango alone matches the toolkit's drawing only
    // for a plain font.
    std::vector<ready_table> &ready = ready_tables();
    for (size_t i = 0; i < ready.size() && !GetStrikethrough(); i++) {
        if (ready[i].key == key) {
            built_ = take_glyphs_from(*ready[i].glyphs);
            built_for_ = key;
            ready.erase(ready.begin() + i);
            return built_;
        }
    }
    xirr_wx_glyph_source source(*this);
    built_ = build_glyphs_from(source);
    built_for_ = key;
    return built_;
}
