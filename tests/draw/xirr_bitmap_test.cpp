/*
 * Tests xirr_bitmap's own drawing primitives on small surfaces, reading results back with
 * GetPixel, GetAlpha and surface_mask, where '#' marks pixels equal to a given colour.
 * black_surface gives each case a fresh black surface, so a mask shows only what that one call
 * drew. The cases cover sizes and deep copies, and the rule that Clear writes alpha while the
 * primitives keep it. They also cover clipping at the int limits, lines that are the same in
 * either direction, gradient rounding, circles, and polygon fill and outline with their point
 * limits. A last randomized run checks that every primitive stays inside the buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "draw/xirr_bitmap.h"
#include "support/debug_log.h"
#include "tests/common/scoped_global.h"
#include "tests/common/surface_text.h"

namespace {

// A colour unlike both black and white, so a mask built against it picks out only the primitive's
// pixels.
const rgb_color ink(200, 100, 50);

xirr_bitmap black_surface(int w, int h)
{
    xirr_bitmap s(w, h);
    s.Clear(color_black);
    return s;
}

}  // namespace

TEST(xirr_bitmap, creation_sizes_and_alpha)
{
    // Default construction gives a 16 x 16 surface that is opaque at its last pixel.
    xirr_bitmap d;
    EXPECT_EQ(d.GetWidth(), 16);
    EXPECT_EQ(d.GetHeight(), 16);
    EXPECT_EQ(d.GetAlpha(15, 15), 255);
    // A zero or negative side is refused, and so is a width of 32768; the surface then reports not
    // ok and width 0.
    for (auto wh : std::vector<std::pair<int, int>>{{0, 5}, {5, 0}, {-3, 4}, {32768, 1}}) {
        xirr_bitmap s(wh.first, wh.second);
        EXPECT_FALSE(s.IsOk()) << wh.first << "x" << wh.second;
        EXPECT_EQ(s.GetWidth(), 0);
    }
    xirr_bitmap one(1, 1);
    EXPECT_TRUE(one.IsOk());
}

TEST(xirr_bitmap, copies_are_deep)
{
    xirr_bitmap a = black_surface(4, 3);
    a.SetPixel(1, 1, ink);
    // The copy constructor and assignment into a surface of another size must each take their own
    // pixels. Writing white into a afterwards leaves ink in b and c, and c takes a's width of 4.
    xirr_bitmap b(a);
    xirr_bitmap c(2, 2);
    c = a;
    a.SetPixel(1, 1, color_white);
    EXPECT_EQ(b.GetPixel(1, 1), ink);
    EXPECT_EQ(c.GetPixel(1, 1), ink);
    EXPECT_EQ(c.GetWidth(), 4);
}

TEST(xirr_bitmap, clear_writes_alpha_and_primitives_keep_it)
{
    xirr_bitmap s(5, 5);
    s.pixels()[3] = 7;  // alpha of (0, 0)
    s.Clear(rgb_color(1, 2, 3));
    EXPECT_EQ(s.GetAlpha(0, 0), 255);
    EXPECT_EQ(s.GetPixel(4, 4), rgb_color(1, 2, 3));
    // Clear set this alpha back to 255, so it is poked to 7 again. Each following primitive covers
    // (0, 0), and the check shows each of them leaves the alpha alone.
    s.pixels()[3] = 7;
    s.DrawFilledRectangle(0, 0, 4, 4, ink);
    s.DrawXGradientRectangle(0, 0, 4, 4, ink, color_white);
    s.DrawFilledCircle(0, 0, 2, ink);
    s.SetPixel(0, 0, ink);
    EXPECT_EQ(s.GetAlpha(0, 0), 7);
    s.ClearAlpha();
    EXPECT_EQ(s.GetAlpha(0, 0), 255);
}

TEST(xirr_bitmap, set_pixel_clips_and_keeps_low_bits)
{
    xirr_bitmap s = black_surface(3, 3);
    // Points one past each edge, and points at the int extremes, are dropped, leaving all nine
    // pixels black.
    for (auto p : std::vector<std::pair<int, int>>{
             {-1, 0}, {0, -1}, {3, 0}, {0, 3}, {INT_MIN, INT_MIN}, {INT_MAX, 1}})
        s.SetPixel(p.first, p.second, color_white);
    EXPECT_EQ(surface_mask(s, color_black), "###\n###\n###\n");
    // Channels outside 0..255 come back as their low eight bits: 261 -> 5, -1 -> 255, 511 -> 255.
    s.SetPixel(2, 2, rgb_color(256 + 5, -1, 511));
    EXPECT_EQ(s.GetPixel(2, 2), rgb_color(5, 255, 255));
}

TEST(xirr_bitmap, filled_rectangle_any_corner_order_and_clipping)
{
    // Corners are inclusive and may come in either order. The rectangle is cut to the 4 x 4
    // surface, so a span wholly past an edge draws nothing, and the full int range fills every
    // pixel.
    struct rect_case {
        int x1, y1, x2, y2;
        const char *mask;
    } cases[] = {
        {1, 1, 2, 3, "....\n.##.\n.##.\n.##.\n"},
        {2, 3, 1, 1, "....\n.##.\n.##.\n.##.\n"},
        {-5, -5, 0, 0, "#...\n....\n....\n....\n"},
        {3, 3, 100, 100, "....\n....\n....\n...#\n"},
        {-5, 1, -1, 2, "....\n....\n....\n....\n"},
        {1, -9, 2, -1, "....\n....\n....\n....\n"},
        {4, 0, 9, 3, "....\n....\n....\n....\n"},
        {0, 4, 3, 9, "....\n....\n....\n....\n"},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, "####\n####\n####\n####\n"},
    };
    for (const rect_case &c : cases) {
        xirr_bitmap s = black_surface(4, 4);
        s.DrawFilledRectangle(c.x1, c.y1, c.x2, c.y2, ink);
        EXPECT_EQ(surface_mask(s, ink), c.mask) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST(xirr_bitmap, lines_are_the_same_drawn_in_either_direction)
{
    // Each mask is checked twice, the second time with the end points swapped, so the choice of
    // pixels must not depend on direction. The far-off cases check that clipping keeps the same
    // pixels the unclipped line would have drawn, even for a line spanning five million rows.
    struct line_case {
        int x1, y1, x2, y2;
        const char *mask;  // 10 x 8
    } cases[] = {
        {0, 0, 9, 3,
         "##........\n..###.....\n.....###..\n........##\n..........\n..........\n..........\n..........\n"},
        {1, 0, 4, 7,
         ".#........\n.#........\n..#.......\n..#.......\n...#......\n...#......\n....#.....\n....#.....\n"},
        {8, 1, 0, 6,
         "..........\n........#.\n......##..\n.....#....\n...##.....\n.##.......\n#.........\n..........\n"},
        {-2, 9, 9, -2,
         ".......#..\n......#...\n.....#....\n....#.....\n...#......\n..#.......\n.#........\n#.........\n"},
        {3, 3, 3, 3,
         "..........\n..........\n..........\n...#......\n..........\n..........\n..........\n..........\n"},
        // Clipped: only the pixels on the surface are drawn, where the whole
        // line would put them.
        {-30, -7, 40, 25,
         "..........\n..........\n..........\n..........\n..........\n..........\n..........\n##........\n"},
        {-100, 5, 100, 9,
         "..........\n..........\n..........\n..........\n..........\n..........\n..........\n##########\n"},
        {5, -1000, 9, 1000,
         ".......#..\n.......#..\n.......#..\n.......#..\n.......#..\n.......#..\n.......#..\n.......#..\n"},
        {-7, 2500001, 13, -2500000,
         "...#......\n...#......\n...#......\n...#......\n...#......\n...#......\n...#......\n...#......\n"},
    };
    for (const line_case &c : cases) {
        for (int reversed = 0; reversed < 2; reversed++) {
            xirr_bitmap s = black_surface(10, 8);
            if (reversed)
                s.DrawLine(c.x2, c.y2, c.x1, c.y1, ink);
            else
                s.DrawLine(c.x1, c.y1, c.x2, c.y2, ink);
            EXPECT_EQ(surface_mask(s, ink), c.mask)
                << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2 << " reversed " << reversed;
        }
    }
}

TEST(xirr_bitmap, lines_across_the_whole_int_range_stay_exact)
{
    xirr_bitmap s = black_surface(20, 20);
    // This line is exactly 45 degrees over 2^32 - 1 steps, so the visible part must be the main
    // diagonal with no drift.
    s.DrawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, ink);
    std::string diagonal;
    for (int y = 0; y < 20; y++)
        diagonal += std::string(y, '.') + "#" + std::string(19 - y, '.') + "\n";
    EXPECT_EQ(surface_mask(s, ink), diagonal);

    // Only y = 11 is reached near x = 0 by a line this flat.
    xirr_bitmap f = black_surface(20, 20);
    f.DrawLine(INT_MIN, 10, INT_MAX, 12, ink);
    EXPECT_EQ(surface_mask(f, ink, 0, 11, 20, 1), std::string(20, '#') + "\n");
    // Rows 0 to 10 must match an all-black mask of the same size, so the line touches nothing
    // above row 11.
    EXPECT_EQ(surface_mask(f, ink, 0, 0, 20, 11), surface_mask(black_surface(20, 11), ink));
}

TEST(xirr_bitmap, line_from_5_5_to_0_0_equals_0_0_to_5_5)
{
    xirr_bitmap a = black_surface(8, 8), b = black_surface(8, 8);
    // The 45 degree case from the general test, with its six pixels spelled out in the 6 x 6
    // corner.
    a.DrawLine(5, 5, 0, 0, ink);
    b.DrawLine(0, 0, 5, 5, ink);
    EXPECT_EQ(surface_mask(a, ink), surface_mask(b, ink));
    EXPECT_EQ(surface_mask(a, ink, 0, 0, 6, 6), "#.....\n.#....\n..#...\n...#..\n....#.\n.....#\n");
}

TEST(xirr_bitmap, x_gradient_254_columns_draws_1_to_254)
{
    xirr_bitmap s = black_surface(260, 2);
    // Columns 3 to 256 are 254 columns and the ramp black to white is split into 255 steps. The
    // first column already carries one step (1) and the last stops one short of white (254). Rows
    // 0 and 1 both lie in the inclusive y range.
    s.DrawXGradientRectangle(3, 0, 256, 1, color_black, color_white);
    for (int k = 0; k < 254; k++) {
        ASSERT_EQ(s.GetPixel(3 + k, 0), rgb_color(k + 1, k + 1, k + 1)) << k;
        ASSERT_EQ(s.GetPixel(3 + k, 1), rgb_color(k + 1, k + 1, k + 1)) << k;
    }
    // Columns 2 and 257, just outside the range, stay black.
    EXPECT_EQ(s.GetPixel(2, 0), color_black);
    EXPECT_EQ(s.GetPixel(257, 0), color_black);
}

TEST(xirr_bitmap, filled_circle_radius_1_is_a_3x3_block)
{
    xirr_bitmap s = black_surface(5, 5);
    s.DrawFilledCircle(2, 2, 1, ink);
    EXPECT_EQ(surface_mask(s, ink), ".....\n.###.\n.###.\n.###.\n.....\n");
}

namespace {

// The pixels of a surface that are not black, as "(x,y)=r,g,b" in row order.
std::vector<std::string> painted_pixels(const xirr_bitmap &s)
{
    std::vector<std::string> out;
    for (int y = 0; y < s.GetHeight(); y++)
        for (int x = 0; x < s.GetWidth(); x++) {
            rgb_color p = s.GetPixel(x, y);
            if (p != color_black)
                out.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")=" +
                              std::to_string(p.red) + "," + std::to_string(p.green) + "," +
                              std::to_string(p.blue));
        }
    return out;
}

}  // namespace

TEST(xirr_bitmap, gradient_line_ramps_and_stops_one_step_short)
{
    xirr_bitmap s = black_surface(12, 3);
    s.DrawGradientLine(0, 1, 9, 1, color_black, rgb_color(250, 0, 10));
    // (250 * 256) / 10 = 6400 per pixel, so red goes 0, 25, ... 225.
    for (int k = 0; k < 10; k++)
        EXPECT_EQ(s.GetPixel(k, 1), rgb_color(25 * k, 0, k)) << k;
    // The end point (9, 1) is inked in the colour one step short of the end colour, and column 10
    // stays black.
    EXPECT_EQ(s.GetPixel(10, 1), color_black);

    // Walked in the given order: reversed, the ramp starts at the right.
    xirr_bitmap r = black_surface(12, 3);
    r.DrawGradientLine(9, 1, 0, 1, color_black, rgb_color(250, 0, 10));
    EXPECT_EQ(r.GetPixel(9, 1), color_black);
    EXPECT_EQ(r.GetPixel(0, 1), rgb_color(225, 0, 9));

    xirr_bitmap one = black_surface(3, 3);
    // A zero-length line inks its single pixel in the start colour.
    one.DrawGradientLine(1, 1, 1, 1, ink, color_white);
    EXPECT_EQ(one.GetPixel(1, 1), ink);
}

TEST(xirr_bitmap, gradient_line_ramps_from_the_first_end_point_and_clips)
{
    // The change per pixel is (to - from) divided by the number of pixels drawn. In the first case
    // 16 pixels give red 240 / 16 = 15 a step, ending at 235, one step short of 250. Green falls
    // 12.5 a step and is truncated to 187, 175, 162, and so on.
    const rgb_color from(10, 200, 30), to(250, 0, 130);
    using pixels = std::vector<std::string>;
    struct gradient_case {
        int x1, y1, x2, y2;
        pixels expected;
    } cases[] = {
        {0, 0, 15, 7,
         {"(0,0)=10,200,30", "(1,1)=25,187,36", "(2,1)=40,175,42", "(3,1)=55,162,48",
          "(4,2)=70,150,55", "(5,2)=85,137,61", "(6,3)=100,125,67", "(7,3)=115,112,73",
          "(8,4)=130,100,80", "(9,4)=145,87,86", "(10,5)=160,75,92", "(11,5)=175,62,98",
          "(12,6)=190,50,105", "(13,6)=205,37,111", "(14,7)=220,25,117", "(15,7)=235,12,123"}},
        // Reversed, the ramp starts at the right and the steps fall the
        // other way.
        {15, 7, 0, 0,
         {"(0,0)=235,12,123", "(1,0)=220,25,117", "(2,1)=205,37,111", "(3,1)=190,50,105",
          "(4,2)=175,62,98", "(5,2)=160,75,92", "(6,3)=145,87,86", "(7,3)=130,100,80",
          "(8,4)=115,112,73", "(9,4)=100,125,67", "(10,5)=85,137,61", "(11,5)=70,150,55",
          "(12,6)=55,162,48", "(13,6)=40,175,42", "(14,6)=25,187,36", "(15,7)=10,200,30"}},
        // Clipped: the first visible pixel already carries 20 steps of 51.
        {-20, -3, 30, 12,
         {"(0,3)=104,121,69", "(1,3)=108,117,71", "(2,4)=113,113,73", "(3,4)=118,109,75",
          "(4,4)=122,105,76", "(5,5)=127,102,78", "(6,5)=132,98,80", "(7,5)=136,94,82",
          "(8,5)=141,90,84", "(9,6)=146,86,86", "(10,6)=151,82,88", "(11,6)=155,78,90",
          "(12,7)=160,74,92", "(13,7)=165,70,94", "(14,7)=169,66,96", "(15,8)=174,62,98"}},
        {2, -40, 11, 55,
         {"(6,0)=110,116,71", "(6,1)=112,114,72", "(6,2)=115,112,73", "(6,3)=117,110,74",
          "(6,4)=120,108,75", "(6,5)=122,106,76", "(6,6)=125,104,77", "(6,7)=127,102,78",
          "(7,8)=130,100,79", "(7,9)=132,97,80", "(7,10)=135,95,81", "(7,11)=137,93,82",
          "(7,12)=140,91,84", "(7,13)=142,89,85", "(7,14)=145,87,86", "(7,15)=147,85,87"}},
        // Six million pixels long: a step is below 1/256 and the colour
        // never moves off the start.
        {-3000001, 2, 3000000, 13,
         {"(0,8)=10,200,30", "(1,8)=10,200,30", "(2,8)=10,200,30", "(3,8)=10,200,30",
          "(4,8)=10,200,30", "(5,8)=10,200,30", "(6,8)=10,200,30", "(7,8)=10,200,30",
          "(8,8)=10,200,30", "(9,8)=10,200,30", "(10,8)=10,200,30", "(11,8)=10,200,30",
          "(12,8)=10,200,30", "(13,8)=10,200,30", "(14,8)=10,200,30", "(15,8)=10,200,30"}},
        {-1000, 900, 1100, -800, {}},
    };
    // The last case passes beside the 16 x 16 surface, near y = 90 over its columns, and must ink
    // nothing, giving an empty list.
    for (const gradient_case &c : cases) {
        xirr_bitmap s = black_surface(16, 16);
        s.DrawGradientLine(c.x1, c.y1, c.x2, c.y2, from, to);
        EXPECT_EQ(painted_pixels(s), c.expected) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
}

// Lines with both ends on the surface: both ends are inked, every pixel
// touches the next, one pixel per step along the longer axis, the same
// pixels either way round; the gradient line covers as many pixels and
// starts in its first colour.
TEST(xirr_bitmap, random_lines_are_unbroken_and_end_at_their_end_points)
{
    // A fixed seed keeps the 400 lines the same on every run.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> coordinate(0, 19);
    for (int i = 0; i < 400; i++) {
        int x1 = coordinate(rng), y1 = coordinate(rng), x2 = coordinate(rng), y2 = coordinate(rng);
        xirr_bitmap s = black_surface(20, 20), r = black_surface(20, 20);
        s.DrawLine(x1, y1, x2, y2, ink);
        r.DrawLine(x2, y2, x1, y1, ink);
        ASSERT_EQ(surface_mask(s, ink), surface_mask(r, ink)) << x1 << "," << y1 << " -> " << x2 << "," << y2;
        ASSERT_EQ(s.GetPixel(x1, y1), ink);
        ASSERT_EQ(s.GetPixel(x2, y2), ink);
        // Ties where |dx| equals |dy| count as y-major. A diagonal has one pixel per row as well
        // as per column, so the choice does not change the checks.
        bool x_major = std::abs(x2 - x1) > std::abs(y2 - y1);
        int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        int inked = 0;
        // a walks the major axis and b the minor one. Every major-axis line inside the span must
        // hold exactly one inked pixel, and every line outside it none.
        for (int a = 0; a < 20; a++) {
            int in_line = 0, at = -1;
            for (int b = 0; b < 20; b++)
                if (s.GetPixel(x_major ? a : b, x_major ? b : a) == ink) {
                    in_line++;
                    at = b;
                }
            inked += in_line;
            int lo = std::min(x_major ? x1 : y1, x_major ? x2 : y2);
            ASSERT_EQ(in_line, a >= lo && a <= lo + steps ? 1 : 0) << x1 << "," << y1 << " -> " << x2 << "," << y2;
            // Each inked pixel's minor coordinate may differ by at most one from the previous
            // major line's, which keeps the line unbroken.
            if (in_line && a > lo) {
                int before = -1;
                for (int b = 0; b < 20; b++)
                    if (s.GetPixel(x_major ? a - 1 : b, x_major ? b : a - 1) == ink)
                        before = b;
                ASSERT_LE(std::abs(at - before), 1) << x1 << "," << y1 << " -> " << x2 << "," << y2;
            }
        }
        // The total equals steps + 1, so each end point is counted once and nothing off the span
        // is inked.
        ASSERT_EQ(inked, steps + 1);
        xirr_bitmap g = black_surface(20, 20);
        g.DrawGradientLine(x1, y1, x2, y2, color_red, color_blue);
        ASSERT_EQ(g.GetPixel(x1, y1), color_red) << x1 << "," << y1 << " -> " << x2 << "," << y2;
        ASSERT_EQ(painted_pixels(g).size(), static_cast<size_t>(steps + 1));
    }
}

TEST(xirr_bitmap, y_gradient_254_rows_draws_1_to_254)
{
    xirr_bitmap s = black_surface(3, 258);
    // The corners are given as (1, 255) and (0, 2); their order does not matter. Rows 2 to 255 are
    // 254 rows ramping 1 to 254, and x covers columns 0 and 1.
    s.DrawYGradientRectangle(1, 255, 0, 2, color_black, color_white);
    for (int k = 0; k < 254; k++)
        ASSERT_EQ(s.GetPixel(1, 2 + k), rgb_color(k + 1, k + 1, k + 1)) << k;
    EXPECT_EQ(s.GetPixel(0, 1), color_black);
    EXPECT_EQ(s.GetPixel(0, 256), color_black);
    EXPECT_EQ(s.GetPixel(2, 100), color_black);
}

TEST(xirr_bitmap, gradient_rectangles_clip_and_start_the_ramp_at_the_first_visible_line)
{
    // Columns -2 to 7 ramp to 200; the first visible column gets the first
    // step (18), not the third.
    const int ramp[4] = {18, 36, 54, 72};
    xirr_bitmap s = black_surface(4, 2);
    // Columns -2 to 7 are ten columns sharing 200 over 11 steps of 18.18, truncated to 18, 36, 54,
    // 72 from the first visible column. The y range -5..0 reaches only row 0, so row 1 stays
    // black.
    s.DrawXGradientRectangle(-2, -5, 7, 0, color_black, rgb_color(200, 0, 0));
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(s.GetPixel(k, 0), rgb_color(ramp[k], 0, 0)) << k;
    EXPECT_EQ(surface_mask(s, color_black), "....\n####\n");

    xirr_bitmap y = black_surface(2, 4);
    // The same ten-line span, now rows -2 to 7, gives the same ramp down column 1; column 0 is
    // left of x1 and stays black.
    y.DrawYGradientRectangle(1, -2, 9, 7, color_black, rgb_color(0, 0, 200));
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(y.GetPixel(1, k), rgb_color(0, 0, ramp[k])) << k;
    EXPECT_EQ(y.GetPixel(0, 0), color_black);

    // These rectangles lie wholly left of, right of, above or below the 4 x 2 surface; one starts
    // at INT_MIN. None may touch it.
    struct { int x1, y1, x2, y2; } outside[] = {
        {-9, 0, -1, 3}, {4, 0, 9, 3}, {0, -9, 3, -1}, {0, 2, 3, 9}, {INT_MIN, 0, INT_MIN + 3, 1}};
    for (const auto &o : outside) {
        xirr_bitmap t = black_surface(4, 2);
        t.DrawXGradientRectangle(o.x1, o.y1, o.x2, o.y2, color_white, color_white);
        t.DrawYGradientRectangle(o.x1, o.y1, o.x2, o.y2, color_white, color_white);
        EXPECT_EQ(surface_mask(t, color_black), "####\n####\n") << o.x1 << "," << o.y1;
    }
    // These calls only have to finish; the surface is not inspected.
    xirr_bitmap whole = black_surface(3, 3);
    whole.DrawXGradientRectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX, color_black, color_white);
    whole.DrawYGradientRectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX, color_black, color_white);
}

TEST(xirr_bitmap, filled_circle_shapes_and_clipping)
{
    // Each row dy from the centre is filled to a half-width w where w * w + dy * dy stays within
    // r(r + 1), as the comments below work out. A radius of 0 or any negative radius gives the
    // centre pixel alone. The INT_MAX cases hold only if r(r + 1) and the distances are computed
    // without int overflow.
    struct circle_case {
        int cx, cy, r;
        const char *mask;
    } cases[] = {
        {3, 3, 0, ".......\n.......\n.......\n...#...\n.......\n.......\n.......\n"},
        {3, 3, -4, ".......\n.......\n.......\n...#...\n.......\n.......\n.......\n"},
        // r(r+1) = 6: half-widths 1, 2, 2, 2, 1.
        {3, 3, 2, ".......\n..###..\n.#####.\n.#####.\n.#####.\n..###..\n.......\n"},
        // r(r+1) = 12: half-widths 1, 2, 3, 3, 3, 2, 1.
        {3, 3, 3, "..###..\n.#####.\n#######\n#######\n#######\n.#####.\n..###..\n"},
        {0, 0, 2, "###....\n###....\n##.....\n.......\n.......\n.......\n.......\n"},
        {6, 6, 1, ".......\n.......\n.......\n.......\n.......\n.....##\n.....##\n"},
        {-3, 3, 2, ".......\n.......\n.......\n.......\n.......\n.......\n.......\n"},
        {3, 9, 2, ".......\n.......\n.......\n.......\n.......\n.......\n.......\n"},
        {3, -2, 2, "..###..\n.......\n.......\n.......\n.......\n.......\n.......\n"},
        {3, 3, INT_MAX, "#######\n#######\n#######\n#######\n#######\n#######\n#######\n"},
        {INT_MIN, INT_MAX, INT_MAX, ".......\n.......\n.......\n.......\n.......\n.......\n.......\n"},
    };
    for (const circle_case &c : cases) {
        xirr_bitmap s = black_surface(7, 7);
        s.DrawFilledCircle(c.cx, c.cy, c.r, ink);
        EXPECT_EQ(surface_mask(s, ink), c.mask) << c.cx << "," << c.cy << " r " << c.r;
    }
}

TEST(xirr_bitmap, polygon_point_limits_log_and_draw_nothing)
{
    // Four corner points repeat around a 1000-entry array; only the count passed differs between
    // cases.
    std::vector<xirr_point> pts(1000);
    for (int i = 0; i < 1000; i++)
        pts[i] = xirr_point{i % 2 ? 9 : 0, i % 4 < 2 ? 0 : 9};
    // Fewer than three points is refused, and so is 1000 or more, each with a logged message and
    // nothing drawn. 1000 itself is over the limit, so the largest accepted count is 999, which
    // the next test draws.
    struct { int count; const char *log; } cases[] = {
        {2, "Error in xirr_bitmap::DrawPolygon(), only got 2 points, need a minimum of 3.\n"},
        {0, "Error in xirr_bitmap::DrawPolygon(), only got 0 points, need a minimum of 3.\n"},
        {-4, "Error in xirr_bitmap::DrawPolygon(), only got -4 points, need a minimum of 3.\n"},
        {1000, "Error in xirr_bitmap::DrawPolygon(), got 1000 points, max is 1000.\n"},
        {5000, "Error in xirr_bitmap::DrawPolygon(), got 5000 points, max is 1000.\n"},
    };
    for (const auto &c : cases) {
        xirr_bitmap s = black_surface(10, 10);
        testing::internal::CaptureStdout();
        s.DrawPolygon(c.count, pts.data(), 0, 0, ink, ink);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log);
        // The result is compared with a fresh black surface, so any drawn pixel fails the case.
        EXPECT_EQ(surface_mask(s, color_black), surface_mask(black_surface(10, 10), color_black));
    }
    // Below debug level 1 the limits are silent.
    scoped_global<int> quiet(debug_level, log_nothing);
    testing::internal::CaptureStdout();
    xirr_bitmap s = black_surface(10, 10);
    s.DrawPolygon(2, pts.data(), 0, 0, ink, ink);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(xirr_bitmap, polygon_of_999_points_is_drawn)
{
    std::vector<xirr_point> pts(999);
    for (int i = 0; i < 999; i++) {
        // 999 points on a radius-8 circle about (10, 10). The fill must reach the centre, and the
        // corner must stay black.
        double a = 2 * 3.14159265358979 * i / 999;
        pts[i] = xirr_point{(int)(10 + 8 * cos(a)), (int)(10 + 8 * sin(a))};
    }
    xirr_bitmap s = black_surface(20, 20);
    testing::internal::CaptureStdout();
    s.DrawPolygon(999, pts.data(), 0, 0, color_white, ink);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(s.GetPixel(10, 10), ink);
    EXPECT_EQ(s.GetPixel(0, 0), color_black);
}

TEST(xirr_bitmap, polygon_fill_then_outline)
{
    // Edges count on the rows below their top, so the square's fill covers
    // rows 3..7 and the outline then covers its border.
    const xirr_point square[] = {{2, 2}, {7, 2}, {7, 7}, {2, 7}};
    xirr_bitmap s = black_surface(10, 10);
    s.DrawPolygon(4, square, 0, 0, color_white, ink);
    EXPECT_EQ(surface_mask(s, ink), "..........\n"
                                    "..........\n"
                                    "..........\n"
                                    "...####...\n"
                                    "...####...\n"
                                    "...####...\n"
                                    "...####...\n"
                                    "..........\n"
                                    "..........\n"
                                    "..........\n");
    EXPECT_EQ(surface_mask(s, color_white), "..........\n"
                                            "..........\n"
                                            "..######..\n"
                                            "..#....#..\n"
                                            "..#....#..\n"
                                            "..#....#..\n"
                                            "..#....#..\n"
                                            "..######..\n"
                                            "..........\n"
                                            "..........\n");

    // The offsets move both fill and outline.
    xirr_bitmap o = black_surface(10, 10);
    // The offsets are added to every point, so the square runs from (0, 3) to (5, 8). Its white
    // outline is checked in that 6 x 6 window, and (1, 4) inside it is filled.
    o.DrawPolygon(4, square, -2, 1, color_white, ink);
    EXPECT_EQ(surface_mask(o, color_white, 0, 3, 6, 6), "######\n#....#\n#....#\n#....#\n#....#\n"
                                                        "######\n");
    EXPECT_EQ(o.GetPixel(1, 4), ink);
}

TEST(xirr_bitmap, polygon_triangle_edges_have_the_outline_colour)
{
    const xirr_point tri[] = {{1, 1}, {8, 1}, {1, 8}};
    xirr_bitmap s = black_surface(10, 10);
    // Fill rows start at column 2 because the white outline at column 1 overwrote the fill's first
    // column. Each row's fill stops just before the white hypotenuse pixel.
    s.DrawPolygon(3, tri, 0, 0, color_white, ink);
    EXPECT_EQ(surface_mask(s, color_white), "..........\n"
                                            ".########.\n"
                                            ".#.....#..\n"
                                            ".#....#...\n"
                                            ".#...#....\n"
                                            ".#..#.....\n"
                                            ".#.#......\n"
                                            ".##.......\n"
                                            ".#........\n"
                                            "..........\n");
    EXPECT_EQ(surface_mask(s, ink), "..........\n"
                                    "..........\n"
                                    "..#####...\n"
                                    "..####....\n"
                                    "..###.....\n"
                                    "..##......\n"
                                    "..#.......\n"
                                    "..........\n"
                                    "..........\n"
                                    "..........\n");
}

TEST(xirr_bitmap, polygon_uses_the_even_odd_rule)
{
    // A five-pointed star: its centre pentagon is crossed twice, so unfilled.
    const xirr_point star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    // The centre (10, 11) lies inside the pentagon and stays black. The tip at (10, 4) and the
    // arms at (3, 8) and (17, 8) take the fill.
    xirr_bitmap s = black_surface(21, 21);
    s.DrawPolygon(5, star, 0, 0, color_white, ink);
    EXPECT_EQ(s.GetPixel(10, 11), color_black);
    EXPECT_EQ(s.GetPixel(10, 4), ink);
    EXPECT_EQ(s.GetPixel(3, 8), ink);
    EXPECT_EQ(s.GetPixel(17, 8), ink);
}

TEST(xirr_bitmap, polygon_reaching_far_outside_is_clipped_exactly)
{
    // Hypotenuse x = y from far above: row y is filled up to column y, which
    // the outline then covers.
    const xirr_point tri[] = {{-100000, -100000}, {10, 10}, {-100000, 10}};
    xirr_bitmap s = black_surface(6, 6);
    s.DrawPolygon(3, tri, 0, 0, color_white, ink);
    EXPECT_EQ(surface_mask(s, ink), "......\n#.....\n##....\n###...\n####..\n#####.\n");
    EXPECT_EQ(surface_mask(s, color_white), "#.....\n.#....\n..#...\n...#..\n....#.\n.....#\n");

    // A square spanning the whole int range is drawn with offsets (5, -7), and the 6 x 6 surface
    // is expected to be entirely fill.
    const xirr_point huge[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX},
                               {INT_MIN, INT_MAX}};
    xirr_bitmap h = black_surface(6, 6);
    h.DrawPolygon(4, huge, 5, -7, color_white, ink);
    EXPECT_EQ(surface_mask(h, ink), "######\n######\n######\n######\n######\n######\n");
}

TEST(xirr_bitmap, any_arguments_stay_inside_the_surface)
{
    // Coordinates near the surface, far away and at the ends of the int
    // range; a write outside the buffer shows under the address sanitizer,
    // and the surface's alpha (which no primitive here writes) must survive.
    std::mt19937 rng(99);
    // Values next to the surface edges (0, 1, 6, 7 and 8 against a 7 x 5 surface), values far
    // away, and values at the int limits.
    const int extremes[] = {INT_MIN, INT_MIN + 1, -1000000, -2, -1, 0, 1, 6, 7, 8, 1000000,
                            INT_MAX - 1, INT_MAX};
    // Each argument is one of the extremes, a small value in -10..19, or any 32-bit value, in
    // about equal shares.
    auto arg = [&]() {
        switch (rng() % 3) {
        case 0: return extremes[rng() % (sizeof extremes / sizeof extremes[0])];
        case 1: return (int)(rng() % 30) - 10;
        default: return (int)rng();
        }
    };
    // The 3 x 4 green glyph serves both as a blit source and as a glyph; Clear leaves it opaque.
    xirr_bitmap glyph(3, 4);
    glyph.Clear(rgb_color(0, 200, 0));
    xirr_bitmap s(7, 5);
    s.Clear(color_black);
    // Alpha 77 is written by hand into every pixel, and the final loop requires it unchanged after
    // the 3000 calls.
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 7; x++)
            s.row(y)[4 * x + 3] = 77;
    for (int i = 0; i < 3000; i++) {
        int a = arg(), b = arg(), c = arg(), d = arg(), e = arg();
        rgb_color col(arg(), arg(), arg());
        // The polygon points reuse the same five arguments, so repeated and degenerate vertices
        // come up often.
        xirr_point pts[4] = {{a, b}, {c, d}, {e, a}, {b, c}};
        // i % 13 cycles through the thirteen calls, about 230 times each. DrawPolygon alternates
        // between three and four points, and DrawEdgeLines takes its colour by pointer.
        switch (i % 13) {
        case 0: s.SetPixel(a, b, col); break;
        case 1: s.DrawLine(a, b, c, d, col); break;
        case 2: s.DrawGradientLine(a, b, c, d, col, color_white); break;
        case 3: s.DrawFilledRectangle(a, b, c, d, col); break;
        case 4: s.DrawXGradientRectangle(a, b, c, d, col, color_white); break;
        case 5: s.DrawYGradientRectangle(a, b, c, d, col, color_white); break;
        case 6: s.DrawFilledCircle(a, b, c, col); break;
        case 7: s.DrawPolygon(3 + i % 2, pts, e, a, col, color_white); break;
        case 8: s.DrawBitmap(glyph, a, b); break;
        case 9: s.DrawTextGlyphTransparent(glyph, a, b, col); break;
        case 10: s.DrawEdgeLines(a, b, c, &col); break;
        case 11: s.DrawValueBar(a, b, c, d, e, col, col); break;
        case 12: s.DrawRoundedFrame(col, a, b); break;
        }
    }
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 7; x++)
            ASSERT_EQ(s.GetAlpha(x, y), 77) << x << "," << y;
}
