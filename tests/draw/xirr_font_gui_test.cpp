/*
 * Checks that xirr_font keeps one bitmap per printable ASCII character, from 32 through 126. Each
 * bitmap is as large as the toolkit's extent for that character and shows, white on black, exactly
 * what the toolkit draws for the character on its own. The helpers measure ink through the green
 * channel, get extents from a scratch memory DC, and redraw a character alone for pixel-by-pixel
 * comparison. The tests check that the glyphs are rebuilt after size and attribute changes,
 * whether the change comes through xirr_font or through wxFont. They also check that text is drawn
 * from the glyphs, and that a font like a live one gets equal pixels in bitmaps of its own, which
 * outlive the other font.
 */
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <memory>

#include "draw/xirr_bitmap.h"
#include "draw/xirr_font.h"

namespace {

// Returns the brightest green value in the glyph, so 0 means no ink at all, and an empty bitmap
// also gives 0.
int max_green(const xirr_bitmap &g)
{
    int m = 0;
    for (int y = 0; y < g.GetHeight(); y++)
        for (int x = 0; x < g.GetWidth(); x++)
            m = std::max(m, g.GetPixel(x, y).green);
    return m;
}

// Counts pixels whose green is above 128, that is, more than half covered; a blank glyph gives 0.
int inked_pixels(const xirr_bitmap &g)
{
    int n = 0;
    for (int y = 0; y < g.GetHeight(); y++)
        for (int x = 0; x < g.GetWidth(); x++)
            n += g.GetPixel(x, y).green > 128;
    return n;
}

// The 16x16 bitmap exists only because a memory DC needs one selected; the measured extent is not
// limited by its size.
wxSize toolkit_extent(const wxFont &font, char c)
{
    wxBitmap scratch(16, 16, 24);
    wxMemoryDC dc(scratch);
    dc.SetFont(font);
    // A one-character C string; From8BitData keeps the byte value unchanged.
    char text[2] = {c, 0};
    return dc.GetTextExtent(wxString::From8BitData(text));
}

}  // namespace

TEST(xirr_font, glyph_table_holds_white_on_black_glyphs_at_the_toolkit_extent)
{
    xirr_font font(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    ASSERT_TRUE(font.IsOk());
    // Control codes (0 to 31) and 127 have no table entry, so glyph() gives null for them.
    for (int c = 0; c < 128; c++) {
        if (c < 32 || c > 126) {
            EXPECT_EQ(font.glyph(c), nullptr) << c;
            continue;
        }
        ASSERT_NE(font.glyph(c), nullptr) << c;
        // Every printable glyph's width and height must equal the toolkit's own extent for that
        // character.
        wxSize extent = toolkit_extent(font, (char)c);
        EXPECT_EQ(font.glyph(c)->GetWidth(), extent.x) << c;
        EXPECT_EQ(font.glyph(c)->GetHeight(), extent.y) << c;
    }
    // Fixed pitch: every glyph as wide as 'M'.
    int w = font.glyph('M')->GetWidth();
    // Above 2, so that the equal widths below cannot pass just because every glyph came out empty
    // or degenerate.
    EXPECT_GT(w, 2);
    EXPECT_EQ(font.glyph('i')->GetWidth(), w);
    EXPECT_EQ(font.glyph(' ')->GetWidth(), w);
    // Ink is white on black: full coverage somewhere, none in a space.
    EXPECT_GE(max_green(*font.glyph('M')), 200);
    // A full letter carries more strong ink than a dot, which shows the glyphs hold drawn shapes
    // and not flat fills.
    EXPECT_GT(inked_pixels(*font.glyph('M')), inked_pixels(*font.glyph('.')));
    EXPECT_EQ(max_green(*font.glyph(' ')), 0);
    // The top-left corner of 'M' is background, so the background is black and the ink lies on it.
    EXPECT_EQ(font.glyph('M')->GetPixel(0, 0), color_black);
}

TEST(xirr_font, point_size_change_and_copy_rebuild_the_glyphs)
{
    xirr_font font(8, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    int small_h = font.glyph('M')->GetHeight();
    font.SetPointSize(16);
    int big_h = font.glyph('M')->GetHeight();
    EXPECT_GT(big_h, small_h);
    EXPECT_EQ(big_h, toolkit_extent(font, 'M').y);
    // Through the toolkit's own interface too.
    static_cast<wxFont &>(font).SetPointSize(8);
    EXPECT_EQ(font.glyph('M')->GetHeight(), small_h);
    font.SetFractionalPointSize(16.0);
    EXPECT_EQ(font.glyph('M')->GetHeight(), big_h);

    wxFont bold(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true);
    // copy_font_from takes size, weight, style and underline from a plain wxFont, and the glyphs
    // are rebuilt to the new extents.
    font.copy_font_from(bold);
    EXPECT_EQ(font.GetPointSize(), 12);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_TRUE(font.GetUnderlined());
    EXPECT_EQ(font.glyph('W')->GetWidth(), toolkit_extent(font, 'W').x);
    EXPECT_EQ(font.glyph('W')->GetHeight(), toolkit_extent(font, 'W').y);
}

TEST(xirr_font, text_drawn_from_the_real_glyphs)
{
    xirr_font font(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    int w = 0, h = 0;
    // With fixed pitch, "Hi!" is three cells wide: w = 3 * width of 'H'.
    glyph_text_extent(&font, "Hi!", &w, &h);
    EXPECT_EQ(w, 3 * font.glyph('H')->GetWidth());
    xirr_bitmap s(w + 4, h);
    // A blue background shows any pixel the text touches, including pixels outside its width.
    s.Clear(color_blue);
    // DrawText returns the advance, which must equal the measured width w.
    EXPECT_EQ(s.DrawText(font, "Hi!", 0, 0, color_white, color_black), w);
    int ink = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            ink += s.GetPixel(x, y).red >= 200;
    EXPECT_GT(ink, 5);
    // Two columns past the text, the blue is untouched, so drawing stops at width w.
    EXPECT_EQ(s.GetPixel(w + 1, 0), color_blue);
}

namespace {

// The character drawn alone by the toolkit, white on black, into a bitmap of
// exactly its extent: the glyph every table entry must match.
xirr_bitmap drawn_alone(const wxFont &font, char c)
{
    wxSize extent = toolkit_extent(font, c);
    wxBitmap cell(extent.x, extent.y, 24);
    {
        wxMemoryDC dc(cell);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(*wxWHITE);
        char text[2] = {c, 0};
        dc.DrawText(wxString::From8BitData(text), 0, 0);
    }
    wxImage image = cell.ConvertToImage();
    xirr_bitmap out(extent.x, extent.y);
    // wxImage data is packed RGB, three bytes per pixel, row after row, hence the step of 3 for
    // each pixel.
    const unsigned char *s = image.GetData();
    for (int y = 0; y < extent.y; y++)
        for (int x = 0; x < extent.x; x++, s += 3)
            out.SetPixel(x, y, rgb_color(s[0], s[1], s[2]));
    return out;
}

}  // namespace

// Ink that reaches beyond a character's cell (italics, wide bold letters)
// is cut off exactly as when the character is drawn on its own, and never
// spills into a neighbour's glyph.
TEST(xirr_font, every_glyph_matches_its_character_drawn_alone)
{
    // The faces cover small fixed-pitch sizes and italic and bold faces whose ink can reach beyond
    // the cell.
    struct face {
        int size;
        wxFontFamily family;
        wxFontStyle style;
        wxFontWeight weight;
    } faces[] = {{8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL},
                 {6, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL},
                 {14, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD},
                 {11, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL}};
    for (const face &f : faces) {
        xirr_font font(f.size, f.family, f.style, f.weight);
        ASSERT_TRUE(font.IsOk());
        for (int c = xirr_glyph_font::first_glyph; c <= xirr_glyph_font::last_glyph; c++) {
            xirr_bitmap alone = drawn_alone(font, static_cast<char>(c));
            const xirr_bitmap *g = font.glyph(c);
            ASSERT_NE(g, nullptr) << c;
            // Sizes are asserted first, so that the pixel loop never reads past the smaller
            // bitmap.
            ASSERT_EQ(g->GetWidth(), alone.GetWidth()) << c;
            ASSERT_EQ(g->GetHeight(), alone.GetHeight()) << c;
            int differing = 0;
            for (int y = 0; y < g->GetHeight(); y++)
                for (int x = 0; x < g->GetWidth(); x++)
                    differing += !(g->GetPixel(x, y) == alone.GetPixel(x, y));
            EXPECT_EQ(differing, 0) << "character " << c << " at " << f.size << " points";
        }
    }
}

// Setting the size a font already has keeps its glyphs, but a new weight at
// the same size is a new font.
TEST(xirr_font, same_size_with_a_new_weight_rebuilds_the_glyphs)
{
    xirr_font font(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    int normal_ink = inked_pixels(*font.glyph('M'));
    // Setting the current size again must leave the ink count of 'M' unchanged.
    font.SetPointSize(10);
    EXPECT_EQ(inked_pixels(*font.glyph('M')), normal_ink);
    wxFont bold(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    // Same family and size but bold: the ink must grow, and it must match the toolkit's bold 'M'
    // drawn alone.
    font.copy_font_from(bold);
    EXPECT_GT(inked_pixels(*font.glyph('M')), normal_ink);
    EXPECT_EQ(inked_pixels(*font.glyph('M')), inked_pixels(drawn_alone(bold, 'M')));
}

namespace {

// Returns -1 when the sizes differ, so an expectation of 0 fails instead of comparing pixels out
// of range.
int differing_pixels(const xirr_bitmap &a, const xirr_bitmap &b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return -1;
    int n = 0;
    for (int y = 0; y < a.GetHeight(); y++)
        for (int x = 0; x < a.GetWidth(); x++)
            n += !(a.GetPixel(x, y) == b.GetPixel(x, y));
    return n;
}

}  // namespace

// A font like one already built (on creation or after a size change) takes
// copies of its glyphs: equal pixels, its own surfaces, kept when the
// other font goes.
TEST(xirr_font, a_font_like_a_live_one_gets_equal_glyphs_of_its_own)
{
    // Held in a unique_ptr so that it can be destroyed partway through the test while the other
    // two fonts stay alive.
    std::unique_ptr<xirr_font> first(new xirr_font(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    xirr_font same(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    xirr_font resized(12, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    // Built at 12 points and then set to 9, so that it matches the first font only after a size
    // change.
    resized.SetPointSize(9);
    for (const xirr_font *f : {&same, &resized}) {
        for (int c = xirr_glyph_font::first_glyph; c <= xirr_glyph_font::last_glyph; c++) {
            ASSERT_NE(f->glyph(c), nullptr) << c;
            // Equal pixels must sit in bitmaps of its own; a pointer shared with the first font
            // fails here.
            ASSERT_NE(f->glyph(c), first->glyph(c)) << c;
            EXPECT_EQ(differing_pixels(*f->glyph(c), *first->glyph(c)), 0) << c;
        }
    }
    // After the first font is gone, the copies must still be valid and still match the toolkit's
    // drawing.
    first.reset();
    EXPECT_EQ(differing_pixels(*same.glyph('M'), drawn_alone(same, 'M')), 0);
    EXPECT_EQ(differing_pixels(*resized.glyph('g'), drawn_alone(resized, 'g')), 0);
}
