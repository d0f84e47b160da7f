#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/graphics.h>

#include <cairo.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/startup_work.h"
#include "draw/xirr_bitmap.h"
#include "draw/xirr_font.h"
#include "draw/xirr_pango_glyph_source.h"

namespace {

std::string description_of(const wxFont &font)
{
    return std::string(font.GetNativeFontInfoDesc().utf8_str());
}

// Every slot of both tables holds the same glyph, pixel for pixel.
void expect_same_glyphs(const xirr_glyph_font &expected, const xirr_glyph_font &actual, const std::string &name)
{
    for (int c = 0; c < 128; c++) {
        const xirr_bitmap *e = expected.glyph(c), *a = actual.glyph(c);
        ASSERT_EQ(e == nullptr, a == nullptr) << name << " " << c;
        if (!e)
            continue;
        ASSERT_EQ(a->GetWidth(), e->GetWidth()) << name << " " << c;
        ASSERT_EQ(a->GetHeight(), e->GetHeight()) << name << " " << c;
        for (int y = 0; y < e->GetHeight(); y++)
            for (int x = 0; x < e->GetWidth(); x++)
                ASSERT_EQ(a->GetPixel(x, y), e->GetPixel(x, y)) << name << " '" << (char)c << "' at " << x << "," << y;
    }
}

}  // namespace

// The tables drawn ahead of the toolkit must be exactly what the toolkit's
// own text drawing gives, or the client would look different depending on
// which one it happened to use.
TEST(xirr_pango_glyph_source, draws_every_glyph_as_the_toolkit_does)
{
    struct face {
        int size;
        wxFontFamily family;
        wxFontStyle style;
        wxFontWeight weight;
    } faces[] = {{8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL},
                 {6, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL},
                 {10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD},
                 {12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL},
                 {13, wxFONTFAMILY_MODERN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD}};
    for (const face &f : faces) {
        xirr_font toolkit(f.size, f.family, f.style, f.weight);
        ASSERT_TRUE(toolkit.IsOk());
        const std::string name = description_of(toolkit);
        xirr_pango_glyph_source source(name.c_str());
        EXPECT_EQ(source.description(), name);
        xirr_glyph_font pango;
        EXPECT_EQ(pango.build_glyphs_from(source), 95) << name;
        expect_same_glyphs(toolkit, pango, name);
    }
}

// Pango takes its rendering options from the cairo context it draws on: a
// toolkit memory context must carry none of its own (say the desktop's
// antialiasing), or the two sources would differ where the desktop sets
// any.
TEST(xirr_pango_glyph_source, toolkit_memory_context_has_an_image_surfaces_font_options)
{
    wxBitmap bitmap(16, 16, 24);
    wxMemoryDC dc(bitmap);
    wxGraphicsContext *gc = dc.GetGraphicsContext();
    ASSERT_NE(gc, nullptr);
    cairo_t *toolkit = static_cast<cairo_t *>(gc->GetNativeContext());
    ASSERT_NE(toolkit, nullptr);
    cairo_surface_t *image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
    cairo_t *own = cairo_create(image);
    cairo_font_options_t *a = cairo_font_options_create(), *b = cairo_font_options_create();
    cairo_get_font_options(toolkit, a);
    cairo_surface_get_font_options(cairo_get_target(toolkit), b);
    cairo_font_options_merge(b, a);
    cairo_font_options_t *c = cairo_font_options_create(), *d = cairo_font_options_create();
    cairo_get_font_options(own, c);
    cairo_surface_get_font_options(image, d);
    cairo_font_options_merge(d, c);
    EXPECT_TRUE(cairo_font_options_equal(b, d));
    EXPECT_EQ(cairo_font_options_get_antialias(a), CAIRO_ANTIALIAS_DEFAULT);
    cairo_matrix_t m;
    cairo_get_matrix(toolkit, &m);
    EXPECT_EQ(m.xx, 1.0);
    EXPECT_EQ(m.yy, 1.0);
    cairo_font_options_destroy(a);
    cairo_font_options_destroy(b);
    cairo_font_options_destroy(c);
    cairo_font_options_destroy(d);
    cairo_destroy(own);
    cairo_surface_destroy(image);
}

TEST(xirr_pango_glyph_source, unreadable_description_draws_nothing)
{
    xirr_pango_glyph_source source("");
    EXPECT_EQ(source.description(), "");
    xirr_glyph_font glyphs;
    EXPECT_EQ(glyphs.build_glyphs_from(source), 0);
    EXPECT_EQ(glyphs.glyph('M'), nullptr);
}

// The worker draws the shared fonts' first sizes under the names the
// toolkit gives those fonts, so the fonts take its tables.
TEST(xirr_pango_glyph_source, startup_tables_are_taken_by_the_shared_fonts)
{
    wxFont main(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    wxFont small(6, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    std::vector<ready_glyph_table> tables = do_startup_work();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].description, description_of(main));
    EXPECT_EQ(tables[1].description, description_of(small));

    // An offered table is taken as it is, not drawn again.  A size no
    // other test's fonts use: a live font of the same name (the shared
    // fonts of a frame made earlier in this process) lends its glyphs
    // before any offered table is looked at.
    wxFont seven(7, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    const std::string name = description_of(seven);
    xirr_pango_glyph_source source(name.c_str());
    std::unique_ptr<xirr_glyph_font> offered(new xirr_glyph_font);
    ASSERT_EQ(offered->build_glyphs_from(source), 95);
    const xirr_bitmap *offered_m = offered->glyph('M');
    ASSERT_NE(offered_m, nullptr);
    xirr_glyph_font expected;
    expected.copy_glyphs_from(*offered);
    xirr_font::offer_ready_glyphs(name, std::move(offered));
    {
        xirr_font taker(7, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
        EXPECT_EQ(taker.glyph('M'), offered_m);
        expect_same_glyphs(expected, taker, "taken");
    }
    // Taken once: the next font of that name draws its own.
    xirr_font again(7, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    EXPECT_NE(again.glyph('M'), offered_m);
    expect_same_glyphs(expected, again, "drawn");

    // An underlined font never takes a plain font's table.
    xirr_font::offer_ready_glyphs(tables[0].description, std::move(tables[0].glyphs));
    xirr_font underlined(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, true);
    EXPECT_NE(underlined.glyph('M'), nullptr);
    xirr_font::drop_ready_glyphs();
}
