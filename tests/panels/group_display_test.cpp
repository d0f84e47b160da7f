/*
 * Tests the group display model: it parses newline-separated records of six integers and a name
 * with an optional marker, measures row heights from a font, maps y coordinates to member tooltips
 * and renders the bars in horizontal and vertical modes. Each test builds a fresh model and calls
 * measure with the 6 x 11 test font before any check that depends on layout. It then parses a
 * payload and reads back the members, heights, tooltips or pixels. Pixel checks turn a surface
 * region into text, one character per pixel, and compare it with an expected picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "draw/xirr_bitmap.h"
#include "panels/xirr_group_display_model.h"
#include "tests/common/log_tail.h"
#include "tests/common/surface_text.h"
#include "tests/common/test_font.h"

namespace {

// The fill and edge colours the renderer is expected to use for the health and movement bars. The
// frame colour is passed to render and checked on the separator and the rounded corners.
const rgb_color hp_fill(160, 0, 0), hp_edge(255, 64, 128);
const rgb_color move_fill(192, 192, 0), move_edge(255, 255, 128);
const rgb_color frame(48, 48, 192);

// Returns the member count that parse_group reports, passing the full string length.
int parse(xirr_group_display_model &m, const std::string &payload)
{
    return m.parse_group(payload.c_str(), static_cast<int>(payload.size()));
}

// One character per pixel: '.' black, 'g' grey128, 'd' grey64, lower case for the health colours
// and upper case for the movement ones.
std::string bar_map(const xirr_bitmap &s, int x, int y, int w, int h)
{
    return surface_map(s, x, y, w, h,
                       {{'.', color_black}, {'g', color_grey128}, {'d', color_grey64},
                        {'f', hp_fill}, {'e', hp_edge}, {'F', move_fill}, {'E', move_edge}});
}

}  // namespace

// Alice plain, Bob marked with '.' (the trailing point dropped); with a
// font 11 pixels high the rows are 16 and 9 high and the two need 34.
TEST(group_display, alice_and_dotted_bob)
{
    test_font font(6, 11);
    xirr_group_display_model m;
    // Before measure the model holds its default heights; measuring with the 11-pixel font shrinks
    // them to 16 and 9.
    EXPECT_EQ(m.plain_height(), 24);
    EXPECT_EQ(m.marked_height(), 13);
    m.measure(font);
    EXPECT_EQ(m.plain_height(), 16);
    EXPECT_EQ(m.marked_height(), 9);
    // The fields are read in order: hp first, mana third, move_max sixth. Bob's leading '.' sets
    // the dotted marker.
    EXPECT_EQ(parse(m, "10 20 30 40 50 60 Alice\n1 2 3 4 5 6 .Bob."), 2);
    const xirr_group_member &alice = m.members()[0];
    const xirr_group_member &bob = m.members()[1];
    EXPECT_EQ(alice.name, "Alice");
    EXPECT_EQ(alice.marker, xirr_group_member::plain);
    EXPECT_EQ(alice.hp, 10);
    EXPECT_EQ(alice.move_max, 60);
    EXPECT_EQ(bob.name, "Bob");
    EXPECT_EQ(bob.marker, xirr_group_member::dotted);
    EXPECT_EQ(bob.mana, 3);
    // As in the vertical test, this is 17 + 10 + 1 + 6: each row height plus one, one separator
    // row and six more pixels.
    EXPECT_EQ(m.needed_height(), 34);
    // Both y 1 and y 17 fall in Alice's row and y 19 falls in Bob's. Both 0 and 40 lie outside
    // every row, as does the lowest int.
    EXPECT_EQ(m.tooltip_at(1), "Status for group member 'Alice'.");
    EXPECT_EQ(m.tooltip_at(17), "Status for group member 'Alice'.");
    EXPECT_EQ(m.tooltip_at(19), "Status for group member 'Bob'.");
    EXPECT_EQ(m.tooltip_at(0), "");
    EXPECT_EQ(m.tooltip_at(40), "");
    // Written as a subtraction because 2147483648 does not fit in an int, so negating that literal
    // would not give an int.
    EXPECT_EQ(m.tooltip_at(-2147483647 - 1), "");
}

TEST(group_display, bad_lines_end_the_list)
{
    // Each row gives a payload, the members expected before parsing stops, and the expected log
    // suffix, or null when no "bad value" message may appear.
    struct row {
        const char *payload;
        int members;
        const char *log;
    } rows[] = {
        {"1 2 3 4 5 6 A\n1 2 x 4 5 6 B", 1, "bad value at offset 2."},
        {"1 2 3 4 5 6 A\n1 2 3 4 5 6 B\n", 2, nullptr},
        {"1 2 3 4 5 6 A\n\n1 2 3 4 5 6 B", 1, "bad value at offset 0."},
        {"a 2 3 4 5 6 A", 0, "bad value at offset 0."},
        {"1 2 3 4 5", 0, "bad value at offset 5."},
        {"1 2 3 4 5\n6 A", 0, "bad value at offset 5."},
        {"-1 +2 -3x 4 5 6 -", 1, nullptr},
        {"1 2 3 4 5 6 - 7", 1, nullptr},
        {"", 0, nullptr},
    };
    // The offset in the log is the index of the failing value in its line. For "1 2 x" that is 2;
    // a line "1 2 3 4 5" fails at 5 because the sixth value is missing, and an empty line fails at
    // 0. Members parsed before the bad line are kept.
    for (const row &r : rows) {
        SCOPED_TRACE(r.payload);
        xirr_group_display_model m;
        log_tail log;
        // A fresh model and log_tail for each row, so neither members nor messages carry over from
        // the row before.
        EXPECT_EQ(parse(m, r.payload), r.members);
        if (r.log) {
            EXPECT_TRUE(log.contains(std::string("xirr_group_display::parse_update_line() - ") + r.log))
                << log.text();
        } else {
            EXPECT_FALSE(log.contains("bad value")) << log.text();
        }
    }
    // "-3x" still reads as -3, and a name of just '-' gives the dashed marker with an empty name.
    xirr_group_display_model m;
    parse(m, "-1 +2 -3x 4 5 6 -");
    EXPECT_EQ(m.members()[0].hp, -1);
    EXPECT_EQ(m.members()[0].mana, -3);
    EXPECT_EQ(m.members()[0].marker, xirr_group_member::dashed);
    EXPECT_EQ(m.members()[0].name, "");
    // Parsing again replaces the list. The extra space before "-Rex-" is skipped and the '\r'
    // before the line feed is dropped. The trailing '-' stays because a space follows it, and the
    // last record keeps its '\r'.
    parse(m, "1 2 3 4 5 6  -Rex- \r\n1 1 1 1 1 1 Tom\r");
    EXPECT_EQ(m.members()[0].name, "Rex- ");
    EXPECT_EQ(m.members()[1].name, "Tom\r");
}

TEST(group_display, long_names_are_cut)
{
    xirr_group_display_model m;
    // The 15000-character name is cut to 5999 characters, and the record after it still parses.
    std::string payload = "1 1 1 1 1 1 " + std::string(15000, 'n') + "\n2 2 2 2 2 2 .m";
    EXPECT_EQ(parse(m, payload), 2);
    EXPECT_EQ(m.members()[0].name.size(), 5999u);
    // A length shorter than the text ends the data there.
    EXPECT_EQ(m.parse_group("1 1 1 1 1 1 Al\n2 2 2 2 2 2 Bo", 14), 1);
    EXPECT_EQ(m.members()[0].name, "Al");
}

// The open bars of a plain row in the horizontal mode, normal (from the
// right) and inverted (from the left), at half health.
TEST(group_display_render, open_bars_normal_and_inverted)
{
    test_font font(6, 11);
    xirr_group_display_model m;
    m.measure(font);
    parse(m, "1 2 0 1 0 0 A");
    xirr_bitmap s(60, m.needed_height());  // 18 high; bars 15 wide, 4 high at (4, 11)
    // false means normal: at 1 of 2 health the fill sits at the right end. A grey128 line runs
    // through the middle row of the missing part.
    m.render(s, font, group_bar_mode::horizontal, false, frame);
    EXPECT_EQ(bar_map(s, 4, 10, 16, 5),
              "g..............g\n"
              "g........eeeeeeg\n"
              "ggggggggfffffffg\n"
              "g........ffffffg\n"
              "g..............g\n");
    // Inverted, the fill starts at the left and the grey line lies on the right.
    m.render(s, font, group_bar_mode::horizontal, true, frame);
    EXPECT_EQ(bar_map(s, 4, 10, 16, 5),
              "g..............g\n"
              "geeeeeee.......g\n"
              "gffffffffggggg.g\n"
              "gffffffff......g\n"
              "g..............g\n");
}

// The boxed bars of a marked row (health and movement), normal and
// inverted: an empty bar shows no fill, and inverted it is all missing.
TEST(group_display_render, boxed_bars_of_a_marked_row)
{
    test_font font(6, 11);
    xirr_group_display_model m;
    m.measure(font);
    // hp 1 of 2, mana 0 of 1, move 0 of 5.
    parse(m, "1 2 0 1 0 5 .A");
    xirr_bitmap s(60, m.needed_height());  // bars 15 wide, 3 high at (4, 2) and (4, 6)
    // Normal mode draws no fill for the empty movement bar, only its grey64 box.
    m.render(s, font, group_bar_mode::horizontal, false, frame);
    EXPECT_EQ(bar_map(s, 3, 1, 17, 8),
              "................d\n"
              "..........eeeeeed\n"
              ".........fffffffd\n"
              "..ddddddddddddddd\n"
              "................d\n"
              "................d\n"
              "................d\n"
              "..ddddddddddddddd\n");
    // Inverted, the empty movement bar counts as all missing, so it is drawn across its full width
    // in the movement colours.
    m.render(s, font, group_bar_mode::horizontal, true, frame);
    EXPECT_EQ(bar_map(s, 3, 1, 17, 8),
              ".................\n"
              "deeeeeeee........\n"
              "dfffffffff.......\n"
              "dddddddddddddddd.\n"
              ".................\n"
              "dEEEEEEEEEEEEEEE.\n"
              "dFFFFFFFFFFFFFFFF\n"
              "dddddddddddddddd.\n");
}

// The vertical mode stacks three boxed bars beside the name.
TEST(group_display_render, vertical_rows_and_the_separator)
{
    test_font font(6, 11);
    xirr_group_display_model m;
    m.measure(font);
    parse(m, "2 2 1 1 0 1 Al\n1 1 1 1 1 1 -Rex-");
    int h = m.needed_height();  // 17 + 10 + 1 + 6 = 34
    EXPECT_EQ(h, 34);
    xirr_bitmap s(60, h);
    m.render(s, font, group_bar_mode::vertical, false, frame);
    // b = 55 * 7 / 16 - 3 = 21; c = 4; bars at y 3, 8, 13 from x 4
    EXPECT_EQ(s.GetPixel(4, 3), color_black);  // the fill's first top pixel
    EXPECT_EQ(s.GetPixel(5, 3), hp_edge);
    EXPECT_EQ(s.GetPixel(24, 4), hp_fill);
    EXPECT_EQ(s.GetPixel(25, 4), color_grey64);
    // This pixel belongs to the second bar, in a colour outside bar_map's set.
    EXPECT_EQ(s.GetPixel(4, 9), rgb_color(0, 64, 160));
    EXPECT_EQ(s.GetPixel(10, 14), color_black);  // empty move bar
    // separator under Al's row, then Rex's row 3 below it
    EXPECT_EQ(surface_mask(s, frame, 0, 19, 60, 1),
              "#.########################################################.#\n");
    EXPECT_EQ(m.tooltip_at(20), "");
    EXPECT_EQ(m.tooltip_at(23), "Status for group member 'Rex'.");
    // the rounded frame
    EXPECT_EQ(s.GetPixel(0, 0), color_black);
    EXPECT_EQ(s.GetPixel(1, 0), frame);
    EXPECT_EQ(s.GetPixel(59, 20), frame);
    EXPECT_EQ(s.GetPixel(59, 33), color_black);
}
