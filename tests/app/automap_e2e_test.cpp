// The automap in the real client, against a loopback fake game server on
// the test display.  With the default settings (layout Left Bottom, docked
// and shown, scale 11) the display is 203 x 224 at the bottom of the side
// column, (2, 728 - 2 - 224), and its map of 201 x 201 one pixel in and 22
// down.
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "tests/common/client_session.h"
#include "tests/common/poll_until.h"
#include "tests/common/test_home.h"
#include "tools/lib/demo_map.h"

namespace {

const int wait_ms = 10000;
const unsigned grey_terrain = 0x606060;  // terrain 1, the village's stone
const unsigned frame_blue = 0x3030C0;    // the Blue theme's automap frame

struct map_area {
    int x, y, size;
};
const map_area map_at_11 = {3, 728 - 2 - 224 + 22, 201};

std::string record(const std::string &name, const std::string &payload)
{
    return ";s" + name + ";" + payload + ";e" + name + ";";
}

int count_status_reports(const std::string &received)
{
    int n = 0;
    for (size_t at = received.find("sklstatus "); at != std::string::npos; at = received.find("sklstatus ", at + 1))
        n++;
    return n;
}

// The height of the automap display: its left frame line, column 2, in the
// theme's colour (the two corner pixels are black).
int display_height(const screenshot &shot)
{
    return shot.count(frame_blue, 2, 0, 1, screenshot::height) + 2;
}

// Logs in as Vudedu and waits for the status report the login asks for.
void log_in(client_session &s)
{
    s.server.send(record("login", "Vudedu"));
    ASSERT_TRUE(s.wait_for_title("Veymoor - Player Vudedu", wait_ms)) << s.title();
    ASSERT_TRUE(s.server.wait_for_received("sklstatus ", wait_ms));
}

bool map_shows_rooms(screenshot *shot, const map_area &m = map_at_11)
{
    return wait_for_screen(
        shot, [&](const screenshot &sh) { return sh.count(grey_terrain, m.x, m.y, m.size, m.size) > 200; }, wait_ms);
}

}  // namespace

TEST(automap_e2e, map_record_draws_rooms_and_ctrl_m_hides_and_shows_it)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    log_in(s);
    screenshot shot;
    ASSERT_TRUE(shot.take());
    EXPECT_EQ(display_height(shot), 224);
    EXPECT_EQ(shot.count(grey_terrain, map_at_11.x, map_at_11.y, 201, 201), 0);

    s.server.send(record("areaname", "Veymoor Village") + record("map", demo_map_payload(0)));
    ASSERT_TRUE(map_shows_rooms(&shot));

    // Ctrl+M hides the map (and the change is reported to the server), Ctrl+M
    // shows it again.
    int reports = count_status_reports(s.server.received());
    s.key("ctrl+m");
    ASSERT_TRUE(wait_for_screen(
        &shot, [](const screenshot &sh) { return sh.count(frame_blue, 2, 0, 1, screenshot::height) == 0; }, wait_ms));
    EXPECT_LT(shot.count(grey_terrain, map_at_11.x, map_at_11.y, 201, 201), 20);  // the main output took the column
    poll_until([&] { return count_status_reports(s.server.received()) != reports; }, 5000);
    EXPECT_EQ(count_status_reports(s.server.received()), reports + 1);
    s.key("ctrl+m");
    EXPECT_TRUE(map_shows_rooms(&shot));
    EXPECT_EQ(display_height(shot), 224);
}

TEST(automap_e2e, click_north_of_the_centre_walks_north)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    log_in(s);
    s.server.send(record("dirs", "on CV") + record("map", demo_map_payload(0)));
    screenshot shot;
    ASSERT_TRUE(map_shows_rooms(&shot));
    int cx = map_at_11.x + 100, cy = map_at_11.y + 100;
    s.click(cx, cy);  // the centre: nothing
    s.click(cx, cy - 50);
    ASSERT_TRUE(s.server.wait_for_received("north\n", wait_ms)) << s.server.received();
    s.click(cx + 60, cy);
    ASSERT_TRUE(s.server.wait_for_received("north\neast\n", wait_ms)) << s.server.received();
}

TEST(automap_e2e, junk_map_records_leave_the_client_running)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    log_in(s);
    std::string junk;
    unsigned v = 7;
    for (int i = 0; i < 200; i++) {
        std::string payload;
        int length = static_cast<int>(v % 6000);
        for (int k = 0; k < length; k++) {
            v = v * 1103515245u + 12345u;
            char c = static_cast<char>(v >> 23);
            payload += c == ';' ? '\n' : c;
        }
        junk += record(i % 3 ? "map" : i % 2 ? "walkfail" : "areaname", payload);
    }
    s.server.send(junk);
    s.server.send(record("map", demo_map_payload(0)));
    screenshot shot;
    EXPECT_TRUE(map_shows_rooms(&shot));
    s.type("still here");
    s.key("Return");
    EXPECT_TRUE(s.server.wait_for_received("still here\n", wait_ms));
    EXPECT_LT(s.wait_exit(0), 0);  // still running
}

TEST(automap_e2e, a_thousand_maps_during_one_slide_keep_the_queue_bounded)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    log_in(s);
    std::string burst = record("map", demo_map_payload(1, 0));  // a slide north
    for (int i = 0; i < 1000; i++)
        burst += record("map", demo_map_payload(i % 8, i % 8));
    s.server.send(burst);
    poll_until([&] { return s.output().find("maps waiting, dropping the oldest") != std::string::npos; }, wait_ms);
    EXPECT_NE(s.output().find("Warning in xirr_automap_renderer::queue_socket_data() - 32 maps waiting, dropping "
                              "the oldest.\n"),
              std::string::npos);
    s.type("responsive");
    s.key("Return");
    EXPECT_TRUE(s.server.wait_for_received("responsive\n", wait_ms));
    // The backlog drains (faster and faster) and is reported when it ends.
    poll_until([&] { return s.output().find("waiting maps.") != std::string::npos; }, 30000);
    EXPECT_NE(s.output().find("dropped"), std::string::npos);
}

TEST(automap_e2e, increase_map_size_stops_at_the_ceiling)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    log_in(s);
    std::string keys;
    for (int i = 0; i < 200; i++)
        keys += "ctrl+bracketright ";
    s.key(keys);
    // s = 37: the display is 18 x 37 + 3 + 23 = 692 high.
    screenshot shot;
    EXPECT_TRUE(wait_for_screen(&shot, [](const screenshot &sh) { return display_height(sh) == 692; }, wait_ms))
        << display_height(shot);
    s.key("ctrl+bracketleft");
    EXPECT_TRUE(wait_for_screen(&shot, [](const screenshot &sh) { return display_height(sh) == 656; }, wait_ms))
        << display_height(shot);
}

// A saved automap_size outside the usable range loads as 11, an even one as
// the next odd size (the load check itself is tested in skiff_config_test).
TEST(automap_e2e, saved_map_sizes_load_sane_and_odd)
{
    struct {
        int saved;
        int height;
    } cases[] = {{400, 224}, {12, 18 * 13 + 26}};
    for (const auto &c : cases) {
        std::string dir = test_home() + "/.Veymoor/char_configs";
        mkdir((test_home() + "/.Veymoor").c_str(), 0700);
        mkdir(dir.c_str(), 0700);
        std::ofstream(dir + "/Vudedu.cfg") << "<single_config>\n<name>Vudedu</name>\n<automap_size>" << c.saved
                                           << "</automap_size>\n</single_config>\n";
        client_session s;
        ASSERT_TRUE(s.start()) << s.failure();
        log_in(s);
        screenshot shot;
        EXPECT_TRUE(wait_for_screen(&shot, [&](const screenshot &sh) { return display_height(sh) == c.height; },
                                    wait_ms))
            << c.saved << ": " << display_height(shot);
    }
}
