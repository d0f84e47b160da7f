// The status display, status bar and group display of the real client
// against a loopback fake game server on the test display.
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/common/client_session.h"

namespace {

const int wait_ms = 10000;

// With the default settings (984 x 728, layout Left Bottom, the group
// display on, the hint column at the right) the text column runs from x 164
// to 883; from the bottom: the popup button row (46), the status bar (21),
// the input line (48) and the status display (42).
const int column_x = 164;
const int column_width = 883 - 164;
const int status_bar_y = 728 - 46 - 21;
const int status_display_y = status_bar_y - 48 - 42;

const unsigned hp_fill = 0x800000, hp_edge = 0xFF2020;
const unsigned mana_fill = 0x0040A0, move_fill = 0xA0A000;
const unsigned group_hp_fill = 0xA00000;
const unsigned noon_sky = 0x458AD0;  // 69,138,208

// A bar's fill in the status display: the fill's width on its first row and
// the bar's width between the white frame lines around it.
struct bar_fill {
    int fill = 0;
    int width = 0;
};

bar_fill measure_bar(const screenshot &shot, unsigned fill_color)
{
    bar_fill out;
    for (int y = status_display_y; y < status_display_y + 42; y++) {
        int x = column_x;
        while (x < column_x + column_width && shot.pixel(x, y) != fill_color)
            x++;
        if (x == column_x + column_width)
            continue;
        int start = x;
        while (shot.pixel(x, y) == fill_color)
            x++;
        out.fill = x - start;
        while (x < column_x + column_width && shot.pixel(x, y) != 0xFFFFFF)
            x++;
        if (shot.pixel(start - 1, y) == 0xFFFFFF)
            out.width = x - start;
        return out;
    }
    return out;
}

int in_status_display(const screenshot &shot, unsigned color)
{
    return shot.count(color, column_x, status_display_y, column_width, 42);
}

}  // namespace

TEST(status_panels_e2e, records_fill_the_panels_and_a_disconnect_hides_them)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    s.server.send(";slogin;Vudedu;elogin;");
    ASSERT_TRUE(s.wait_for_title("Veymoor - Player Vudedu", wait_ms)) << s.title();

    s.server.send(";shp;50 100 20 40 10 30;ehp;");
    screenshot bars;
    ASSERT_TRUE(wait_for_screen(
        &bars, [](const screenshot &shot) { return in_status_display(shot, move_fill) > 20; }, wait_ms))
        << s.output();
    bar_fill hp = measure_bar(bars, hp_fill);
    bar_fill mana = measure_bar(bars, mana_fill);
    bar_fill move = measure_bar(bars, move_fill);
    ASSERT_GT(hp.width, 30);
    EXPECT_EQ(mana.width, hp.width);
    EXPECT_EQ(move.width, hp.width);
    EXPECT_EQ(hp.fill, hp.width / 2);
    EXPECT_EQ(mana.fill, hp.width / 2);
    EXPECT_EQ(move.fill, hp.width / 3);
    EXPECT_GT(in_status_display(bars, hp_edge), hp.fill);

    // Ctrl+P switches the hp bars off and on again.
    s.key("ctrl+p");
    screenshot without_hp;
    EXPECT_TRUE(wait_for_screen(
        &without_hp, [](const screenshot &shot) { return in_status_display(shot, hp_fill) == 0; }, wait_ms));
    s.key("ctrl+p");
    screenshot with_hp;
    EXPECT_TRUE(wait_for_screen(
        &with_hp, [](const screenshot &shot) { return in_status_display(shot, hp_fill) > 20; }, wait_ms));

    s.server.send(";sskystate;011 3 720 12:00 pm;eskystate;");
    screenshot sky;
    EXPECT_TRUE(wait_for_screen(
        &sky, [](const screenshot &shot) { return shot.count(noon_sky, column_x, status_bar_y, column_width, 21) > 1000; },
        wait_ms));

    s.server.send(";sgroup;100 100 50 50 80 80 Alice\n10 20 0 0 5 5 .Rex.;egroup;");
    screenshot group;
    EXPECT_TRUE(wait_for_screen(
        &group, [](const screenshot &shot) { return shot.count(group_hp_fill, 0, 0, column_x, 728) > 50; },
        wait_ms));
    s.server.send(";sgroup;;egroup;");
    screenshot no_group;
    EXPECT_TRUE(wait_for_screen(
        &no_group, [](const screenshot &shot) { return shot.count(group_hp_fill, 0, 0, column_x, 728) == 0; },
        wait_ms));

    s.server.close_connection(true);
    ASSERT_TRUE(s.wait_for_title("Veymoor", wait_ms)) << s.title();
    screenshot closed;
    EXPECT_TRUE(wait_for_screen(
        &closed,
        [](const screenshot &shot) {
            return in_status_display(shot, hp_fill) == 0 && in_status_display(shot, move_fill) == 0 &&
                   shot.count(noon_sky, column_x, status_bar_y, column_width, 21) == 0;
        },
        wait_ms));
}
