#include <gtest/gtest.h>

#include <string>

#include "draw/xirr_bitmap.h"
#include "panels/automap_map_image.h"
#include "panels/automap_terrain.h"
#include "tests/common/surface_text.h"
#include "tools/lib/automap_payload_writer.h"

namespace {

const rgb_color green(0, 255, 0);

// A room with walls of "no diagonal" corners around it, as the server sends
// every room.
void closed_corners(automap_grid_builder &b, int r, int c)
{
    b.corner(r - 1, c - 1, 4, 4).corner(r - 1, c + 1, 4, 4).corner(r + 1, c - 1, 4, 4).corner(r + 1, c + 1, 4, 4);
}

xirr_bitmap build(const xirr_automap_grid &grid, int s, bool connected = true)
{
    xirr_bitmap image(automap_image_side(s), automap_image_side(s));
    build_automap_image(image, grid, s, connected);
    return image;
}

int count(const xirr_bitmap &image, const rgb_color &c, int x0 = 0, int y0 = 0, int x1 = 1 << 20,
          int y1 = 1 << 20)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); y++)
        for (int x = 0; x < image.GetWidth(); x++)
            if (image.GetPixel(x, y) == c && x >= x0 && x <= x1 && y >= y0 && y <= y1)
                n++;
    return n;
}

int count_not_black_outside(const xirr_bitmap &image, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); y++)
        for (int x = 0; x < image.GetWidth(); x++)
            if ((x < x0 || x > x1 || y < y0 || y > y1) && image.GetPixel(x, y) != color_black)
                n++;
    return n;
}

}  // namespace

TEST(AutomapTerrain, ShadesFollowTheTable)
{
    struct {
        int terrain;
        rgb_color base, dark, light;
    } cases[] = {
        {3, {0, 255, 0}, {0, 216, 0}, {0, 255, 0}},
        {8, {96, 160, 96}, {81, 136, 81}, {115, 192, 115}},
        {9, {240, 240, 32}, {204, 204, 27}, {255, 255, 38}},
        {19, {0, 240, 240}, {0, 192, 240}, {128, 255, 255}},
        {24, {216, 216, 216}, {192, 255, 255}, {216, 255, 255}},
        {25, {255, 32, 0}, {224, 0, 0}, {255, 160, 0}},
        {33, {128, 128, 128}, {108, 108, 108}, {153, 153, 153}},
        {27, {64, 64, 64}, {54, 54, 54}, {76, 76, 76}},
        {-1, {64, 64, 64}, {54, 54, 54}, {76, 76, 76}},
        {1000, {64, 64, 64}, {54, 54, 54}, {76, 76, 76}},
    };
    for (const auto &c : cases) {
        const automap_terrain_colors &t = automap_terrain(c.terrain);
        EXPECT_EQ(color_text(t.base), color_text(c.base)) << c.terrain;
        EXPECT_EQ(color_text(t.dark), color_text(c.dark)) << c.terrain;
        EXPECT_EQ(color_text(t.light), color_text(c.light)) << c.terrain;
    }
}

TEST(AutomapImage, EmptyGridOrNoConnectionIsBlack)
{
    xirr_automap_grid empty;
    xirr_bitmap image = build(empty, 7);
    EXPECT_EQ(image.GetWidth(), 162);
    EXPECT_EQ(count(image, color_black), 162 * 162);

    automap_grid_builder b;
    b.room(11, 11, 3, 0, 5);
    image = build(b.grid, 7, false);
    EXPECT_EQ(count(image, color_black), 162 * 162);
}

TEST(AutomapImage, SingleGrasslandRoomAtScale7)
{
    automap_grid_builder b;
    b.room(11, 11, 3, 0, 5);
    closed_corners(b, 11, 11);
    xirr_bitmap image = build(b.grid, 7);

    // The 14 x 14 square spans 75..88; seams of three pixels run across its
    // edges and fade to black outside it, and the corners blend.
    EXPECT_EQ(count_not_black_outside(image, 73, 73, 89, 89), 0);
    struct {
        int x, y, g;
    } pixels[] = {
        {80, 73, 63},  {80, 74, 127}, {80, 75, 191},  // top seam, black above
        {80, 87, 191}, {80, 88, 127}, {80, 89, 63},   // bottom seam
        {73, 80, 63},  {74, 80, 127}, {75, 80, 191},  // left seam
        {87, 80, 191}, {88, 80, 127}, {89, 80, 63},   // right seam
        {73, 73, 15},  {74, 73, 30},  {75, 73, 45},   // top-left corner blend
        {73, 75, 47},  {75, 75, 141}, {89, 89, 18},   // ... and bottom-right, from the other side
        {76, 72, 0},   {90, 80, 0},
    };
    for (const auto &p : pixels)
        EXPECT_EQ(pixel_text(image, p.x, p.y), color_text(rgb_color(0, p.g, 0))) << p.x << "," << p.y;

    // Inside the seams: the base colour and the texture.  Terrain 3's light
    // shade is its base colour, so only the three dark pixels show.
    EXPECT_EQ(count(image, rgb_color(0, 216, 0)), 3);
    EXPECT_EQ(count(image, rgb_color(0, 216, 0), 76, 76, 86, 86), 3);
    EXPECT_EQ(count(image, green), 11 * 11 - 3);
    EXPECT_EQ(count(image, green, 76, 76, 86, 86), 11 * 11 - 3);
}

TEST(AutomapImage, TextureHasThreeLightAndThreeDarkPixelsAndRebuildsIdentically)
{
    automap_grid_builder b;
    b.room(11, 11, 8, 0, 5);
    closed_corners(b, 11, 11);
    xirr_bitmap image = build(b.grid, 7);
    const automap_terrain_colors &t = automap_terrain(8);
    EXPECT_EQ(count(image, t.light, 76, 76, 86, 86), 3);
    EXPECT_EQ(count(image, t.dark, 76, 76, 86, 86), 3);
    EXPECT_EQ(count(image, t.base, 76, 76, 86, 86), 121 - 6);

    // The same grid gives the same picture, another seed another texture.
    xirr_bitmap again = build(b.grid, 7);
    EXPECT_EQ(surface_mask(again, t.dark), surface_mask(image, t.dark));
    EXPECT_EQ(surface_mask(again, t.light), surface_mask(image, t.light));
    b.room(11, 11, 8, 0, 6);
    xirr_bitmap other = build(b.grid, 7);
    EXPECT_NE(surface_mask(other, t.dark), surface_mask(image, t.dark));
}

namespace {

// Two rooms side by side with the given connector between them.
xirr_bitmap two_rooms(int connector)
{
    automap_grid_builder b;
    b.room(11, 11, 3, 0, 5).room(11, 13, 3, 0, 9).between(11, 11, 11, 13, connector);
    closed_corners(b, 11, 11);
    closed_corners(b, 11, 13);
    return build(b.grid, 7);
}

}  // namespace

TEST(AutomapImage, SolidWallIsATripleLineWithCornerPieces)
{
    xirr_bitmap image = two_rooms(4);
    EXPECT_EQ(surface_mask(image, color_white, 86, 72, 5, 19),
              "....."  "\n"  // y 72
              "..#.."  "\n"  // 73: the corner above reaches one further
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"  // 80: the middle of the connector
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"  // 88
              "..#.."  "\n"  // 89
              "....."  "\n");
    EXPECT_EQ(count(image, color_white), 15 + 17 + 15);
}

TEST(AutomapImage, OpeningShowsOnlyTheCornerPieces)
{
    xirr_bitmap image = two_rooms(1);
    EXPECT_EQ(surface_mask(image, color_white, 86, 72, 5, 19),
              "....."  "\n"
              "..#.."  "\n"  // 73
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"  // 77
              "..#.."  "\n"  // 78
              "....."  "\n"  // 79: the opening, one cell long
              "....."  "\n"
              "....."  "\n"
              "....."  "\n"
              "....."  "\n"  // 83
              "..#.."  "\n"  // 84
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"
              ".###."  "\n"  // 88
              "..#.."  "\n"
              "....."  "\n");
    // No boundary at all: the rooms merge, the seam runs green to green.
    image = two_rooms(0);
    EXPECT_EQ(count(image, color_white), 0);
    EXPECT_EQ(pixel_text(image, 88, 80), "0,255,0");
}

TEST(AutomapImage, DoorLinesOnOrthogonalConnectors)
{
    struct {
        int value;
        rgb_color color;
    } cases[] = {{2, automap_door_green}, {3, automap_door_red}};
    for (const auto &c : cases) {
        xirr_bitmap image = two_rooms(c.value);
        // One line down the middle of the connector, x = 85 + 3, y 78..84.
        EXPECT_EQ(count(image, c.color), 7) << c.value;
        EXPECT_EQ(count(image, c.color, 88, 78, 88, 84), 7) << c.value;
    }
}

TEST(AutomapImage, DiagonalValues)
{
    // Rooms at top-left and bottom-right of corner (10, 10), s = 11: X = Y =
    // 116, h = 5.
    struct {
        int d1;
        bool band;     // a band with white edges is drawn
        rgb_color door;
    } cases[] = {
        {0, true, color_black}, {1, true, color_black}, {2, true, automap_door_green},
        {3, true, automap_door_red}, {4, false, color_black},
    };
    for (const auto &c : cases) {
        automap_grid_builder b;
        b.room(9, 9, 8, 0, 3).room(11, 11, 8, 0, 4).corner(10, 10, c.d1, 4);
        xirr_bitmap image = build(b.grid, 11);
        // The upper-right edge of the band: white from (116, 111) to (121, 116).
        EXPECT_EQ(image.GetPixel(116, 111) == color_white, c.band) << c.d1;
        EXPECT_EQ(image.GetPixel(121, 116) == color_white, c.band) << c.d1;
        // The lower-left edge, mirrored.
        EXPECT_EQ(image.GetPixel(111, 116) == color_white, c.band) << c.d1;
        if (c.door != color_black) {
            // q = 2: lines (117, 115) to (115, 117) and (118, 115) to (115, 118).
            EXPECT_EQ(pixel_text(image, 116, 116), color_text(c.door)) << c.d1;
            EXPECT_EQ(pixel_text(image, 118, 115), color_text(c.door)) << c.d1;
        } else {
            EXPECT_EQ(count(image, automap_door_green) + count(image, automap_door_red), 0) << c.d1;
        }
    }
    // The second value draws the mirrored band (top-right to bottom-left).
    automap_grid_builder b;
    b.room(9, 11, 8, 0, 3).room(11, 9, 8, 0, 4).corner(10, 10, 4, 2);
    xirr_bitmap image = build(b.grid, 11);
    EXPECT_EQ(pixel_text(image, 111, 116), "255,255,255");  // upper-left edge starts at (X-h, Y)
    EXPECT_EQ(pixel_text(image, 116, 111), "255,255,255");
    EXPECT_EQ(pixel_text(image, 116, 116), color_text(automap_door_green));
}

TEST(AutomapImage, PavedAndDirtRoads)
{
    // s = 11: a paved road east of the centre room (connector centre 138,
    // 127), a dirt road west of it (116, 127).
    automap_grid_builder b;
    b.room(11, 11, 8, automap_flag_paved | automap_flag_dirt, 3)
        .room(11, 13, 8, automap_flag_paved, 4)
        .room(11, 9, 8, automap_flag_dirt, 5);
    xirr_bitmap image = build(b.grid, 11);
    // Paved: per column (127 .. 148) light above and below a dark middle,
    // then the end at 149 and one more dark pixel at 150 (and at 126).
    EXPECT_EQ(count(image, automap_road_light, 127, 120, 149, 134), 2 * 22 + 2);
    EXPECT_EQ(count(image, automap_road_dark, 127, 120, 150, 134), 22 + 2);
    EXPECT_EQ(pixel_text(image, 150, 127), color_text(automap_road_dark));
    EXPECT_EQ(pixel_text(image, 149, 126), color_text(automap_road_light));
    // Dirt: dark only, most columns (a draw with bits 4 to 7 clear skips
    // one), on the middle row at both ends.
    EXPECT_EQ(count(image, automap_road_light, 100, 100, 125, 150), 0);
    int dirt = count(image, automap_road_dark, 105, 120, 125, 134);
    EXPECT_GT(dirt, 15);
    EXPECT_LE(dirt, 21);
    for (int x : {105, 106, 125})
        EXPECT_NE(pixel_text(image, x, 126), color_text(automap_road_dark)) << x;

    // A solid wall stops the road; so does a room without road flags.
    b.between(11, 11, 11, 13, 4);
    b.room(11, 9, 8, 0, 5);
    image = build(b.grid, 11);
    EXPECT_EQ(count(image, automap_road_light) + count(image, automap_road_dark), 0);
}

TEST(AutomapImage, Markers)
{
    // s = 11, t = 9, e = 4.
    automap_grid_builder b;
    b.room(11, 11, 8, automap_flag_star, 3)
        .room(11, 13, 8, automap_flag_up, 4)
        .room(13, 11, 8, automap_flag_down | automap_flag_up, 5)
        .room(13, 13, 8, automap_flag_star | automap_flag_up, 6);
    xirr_bitmap image = build(b.grid, 11);
    struct {
        int x, y;
    } black[] = {
        {127, 118},                                    // the star's first point, t above the centre
        {149, 118}, {146, 121}, {152, 121}, {149, 119}, {146, 122},  // up: (11, 13), centre 149, 127
        {127, 158}, {124, 155}, {130, 155}, {127, 157},              // down: (13, 11), centre 127, 149
        {127, 140}, {124, 143},                                      // and its up chevron
    };
    for (const auto &p : black)
        EXPECT_EQ(pixel_text(image, p.x, p.y), "0,0,0") << p.x << "," << p.y;
    // A star room draws no chevrons.
    EXPECT_NE(pixel_text(image, 146, 143), "0,0,0");
}

TEST(AutomapArrow, PointsRightAt90AndDownAt180)
{
    const rgb_color fill(32, 64, 32);
    xirr_bitmap s(25, 25);
    s.Clear(rgb_color(1, 2, 3));
    draw_automap_arrow(s, 12, 12, 90, 8, color_white, fill);
    std::string right = surface_mask(s, color_white);
    EXPECT_EQ(right,
              "........................." "\n"
              "........................." "\n"
              "........................." "\n"
              "........................." "\n"
              "............#............" "\n"
              "............##..........." "\n"
              "............#.#.........." "\n"
              "............#..#........." "\n"
              "......#######...#........" "\n"
              "......#..........#......." "\n"
              "......#...........#......" "\n"
              "......#............#....." "\n"
              "......#.............#...." "\n"
              "......#............#....." "\n"
              "......#...........#......" "\n"
              "......#..........#......." "\n"
              "......#######...#........" "\n"
              "............#..#........." "\n"
              "............#.#.........." "\n"
              "............##..........." "\n"
              "............#............" "\n"
              "........................." "\n"
              "........................." "\n"
              "........................." "\n"
              "........................." "\n");
    EXPECT_EQ(pixel_text(s, 14, 12), color_text(fill));
    EXPECT_EQ(pixel_text(s, 21, 12), "0,0,0");  // the halo beyond the tip
    EXPECT_EQ(pixel_text(s, 0, 0), "1,2,3");

    s.Clear(rgb_color(1, 2, 3));
    draw_automap_arrow(s, 12, 12, 180, 8, color_white, fill);
    EXPECT_EQ(surface_mask(s, color_white, 12, 20, 1, 1), "#\n");  // the tip, 8 below the centre
    EXPECT_EQ(pixel_text(s, 12, 21), "0,0,0");
    EXPECT_EQ(pixel_text(s, 12, 4), "1,2,3");  // nothing beyond the shaft's end
    EXPECT_EQ(pixel_text(s, 12, 6), "255,255,255");
    // The 180 arrow is the 90 arrow turned a quarter clockwise.
    std::string down = surface_mask(s, color_white);
    std::string turned;
    for (int y = 0; y < 25; y++) {
        for (int x = 0; x < 25; x++)
            turned += right[(24 - x) * 26 + y];
        turned += '\n';
    }
    EXPECT_EQ(down, turned);
}
