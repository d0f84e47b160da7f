// The server's "config ... flash" records in the real client on the test
// display: each panel blinks and then shows exactly what it showed before.
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

#include "tests/common/client_session.h"
#include "tests/common/test_home.h"
#include "tools/lib/demo_map.h"

namespace {

const int wait_ms = 10000;

// With the default settings (984 x 728, layout Left Bottom) the automap's
// map is 201 x 201 at (3, 524); above the status display (y 571) lie the
// main output, the group display and the top of the automap.
struct area {
    int x, y, width, height;
};
const area upper_panels = {0, 0, 884, 728 - 46 - 21 - 48 - 42 - 1};
const area map_area = {3, 728 - 2 - 224 + 22, 201, 201};

std::string record(const std::string &name, const std::string &payload)
{
    return ";s" + name + ";" + payload + ";e" + name + ";";
}

std::string pixels_of(const screenshot &shot, const area &a)
{
    std::string out;
    for (int y = a.y; y < a.y + a.height; y++)
        for (int x = a.x; x < a.x + a.width; x++) {
            unsigned p = shot.pixel(x, y);
            out += {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
        }
    return out;
}

int differing(const std::string &a, const std::string &b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i += 3)
        n += a.compare(i, 3, b, i, 3) != 0;
    return n;
}

// Logs in, fills the main output with text and the automap with a map,
// and waits until the screen holds still.
void fill_panels(client_session &s, screenshot *settled)
{
    s.server.send(record("login", "Vudedu"));
    ASSERT_TRUE(s.wait_for_title("Veymoor - Player Vudedu", wait_ms)) << s.title();
    std::string text;
    for (int i = 0; i < 30; i++)
        text += "\x1b[1m\x1b[33mLine " + std::to_string(i) + " of the story so far, in bold yellow.\x1b[0m\n";
    s.server.send(text + record("areaname", "Veymoor Village") + record("map", demo_map_payload(0)));
    screenshot last;
    ASSERT_TRUE(last.take());
    ASSERT_TRUE(wait_for_screen(
        settled,
        [&](const screenshot &shot) {
            bool still = shot.count_ink(0xFFFF55, 0, 0, 884, 560) > 500 &&
                         shot.count(0x606060, map_area.x, map_area.y, map_area.width, map_area.height) > 200 &&
                         pixels_of(shot, upper_panels) == pixels_of(last, upper_panels) &&
                         pixels_of(shot, map_area) == pixels_of(last, map_area);
            last = shot;
            return still;
        },
        wait_ms))
        << "yellow ink " << settled->count_ink(0xFFFF55, 0, 0, 884, 560) << ", map grey "
        << settled->count(0x606060, map_area.x, map_area.y, map_area.width, map_area.height) << ", changed pixels "
        << differing(pixels_of(*settled, upper_panels), pixels_of(last, upper_panels));
}

}  // namespace

// After "main_window flash" and "automap flash" (sent by a level-up and the
// end of a fight) the text and the map must be back, not a black panel until
// the next line or the next step.
TEST(flash_e2e, main_output_and_automap_show_the_same_pixels_after_their_flash)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    screenshot before;
    fill_panels(s, &before);
    if (HasFatalFailure())
        return;

    s.server.send(record("config", "main_window flash") + record("config", "automap flash"));
    // The blink shows first (the frames turn black or white), then ends.
    screenshot during;
    ASSERT_TRUE(wait_for_screen(
        &during, [&](const screenshot &shot) { return pixels_of(shot, upper_panels) != pixels_of(before, upper_panels); },
        wait_ms));
    screenshot after;
    bool same = wait_for_screen(
        &after,
        [&](const screenshot &shot) {
            return pixels_of(shot, upper_panels) == pixels_of(before, upper_panels) &&
                   pixels_of(shot, map_area) == pixels_of(before, map_area);
        },
        wait_ms);
    EXPECT_TRUE(same) << differing(pixels_of(after, upper_panels), pixels_of(before, upper_panels))
                      << " pixels differ above the status display, "
                      << differing(pixels_of(after, map_area), pixels_of(before, map_area)) << " in the map";
    EXPECT_LT(s.wait_exit(0), 0);
}

namespace {

// Where the panels lie with the default settings, for saying which one
// differs: from the bottom the popup button row (46), the status bar (21),
// the input line (48) and the status display (42); above them the text
// column with the channel window at its top, the left column, and the hint
// column from x 884.
struct named_area {
    const char *name;
    area where;
};
const int bottom_rows_y = 728 - 46 - 21 - 48 - 42;
const named_area side_panels[] = {
    {"text and left columns", {0, 0, 884, bottom_rows_y}},
    {"hint buttons", {884, 0, 100, bottom_rows_y}},
    {"status display", {0, bottom_rows_y, 984, 42}},
    {"input window", {0, bottom_rows_y + 42, 984, 48}},
    {"status bar", {0, bottom_rows_y + 42 + 48, 984, 21}},
    {"popup buttons", {0, 728 - 46, 984, 46}},
};
const area client_area = {0, 0, 984, 728};

std::string differing_panels(const screenshot &a, const screenshot &b)
{
    std::string out;
    for (const named_area &p : side_panels) {
        int n = differing(pixels_of(a, p.where), pixels_of(b, p.where));
        if (n)
            out += std::string(p.name) + ": " + std::to_string(n) + " pixels differ; ";
    }
    return out;
}

// The character's saved options, read at login: the channel window on and
// its lines only there.  The input line's caret stays lit (the toolkit's
// setting), so a picture of it does not depend on when it was taken.
void write_character_options(const std::string &home, const std::string &name)
{
    mkdir((home + "/.config").c_str(), 0700);
    mkdir((home + "/.config/gtk-3.0").c_str(), 0700);
    std::ofstream(home + "/.config/gtk-3.0/settings.ini") << "[Settings]\ngtk-cursor-blink=false\n";
    mkdir((home + "/.Veymoor").c_str(), 0700);
    mkdir((home + "/.Veymoor/char_configs").c_str(), 0700);
    std::ofstream(home + "/.Veymoor/char_configs/" + name + ".cfg")
        << "<single_config>\n<name>" << name << "</name>\n<channel_window_enable>1</channel_window_enable>\n"
        << "<channel_window_dupe>0</channel_window_dupe>\n</single_config>\n";
}

}  // namespace

// Every other panel's blink (and the main output's colour flash) ends with
// the whole client area as it was: no panel is left half drawn or blank,
// and no blink leaves a mark on a neighbour.
TEST(flash_e2e, every_panel_shows_the_same_pixels_after_its_flash)
{
    client_session s;
    s.home = test_home() + "/flash-panels";
    mkdir(s.home.c_str(), 0700);
    write_character_options(s.home, "Vudedu");
    ASSERT_TRUE(s.start()) << s.failure();
    s.server.send(record("login", "Vudedu"));
    ASSERT_TRUE(s.wait_for_title("Veymoor - Player Vudedu", wait_ms)) << s.title();
    s.server.send(record("hp", "50 100 20 40 10 30") + record("xpp", "300 730 120") + record("enemyhp", "64 a goose") +
                  record("icons", "10101") + record("skystate", "1 12 0") + record("b1", "Look\nlook") +
                  record("b2", "Who\nwho") + record("window_create", "score\nScore sheet\n36 8\npopscore\n") +
                  record("window_create", "who\nWho is online\n40 10\npopwho\n") +
                  record("chdiv", "gossip") + "\x1b[1m\x1b[32mVudedu gossips 'hello'\x1b[0m\n" + ";tchudiv;" +
                  "The main output's own line.\n");
    // Settled: the channel line in bold green and two still pictures alike.
    screenshot last, before;
    ASSERT_TRUE(last.take());
    ASSERT_TRUE(wait_for_screen(
        &before,
        [&](const screenshot &shot) {
            bool still = shot.count_ink(0x55FF55, 0, 0, 884, bottom_rows_y / 4) > 50 &&
                         pixels_of(shot, client_area) == pixels_of(last, client_area);
            last = shot;
            return still;
        },
        wait_ms))
        << differing_panels(before, last);

    for (const char *flash : {"status_bar flash", "popup_buttons flash", "hint_buttons flash", "input_window flash",
                              "colorflash 000000 000060 20 000000 30"}) {
        SCOPED_TRACE(flash);
        bool colour = std::string(flash).find("colorflash") == 0;
        s.server.send(record(colour ? "event" : "config", flash));
        screenshot during;
        ASSERT_TRUE(wait_for_screen(
            &during,
            [&](const screenshot &shot) { return pixels_of(shot, client_area) != pixels_of(before, client_area); },
            wait_ms))
            << "no blink seen";
        screenshot after;
        bool same = wait_for_screen(
            &after,
            [&](const screenshot &shot) { return pixels_of(shot, client_area) == pixels_of(before, client_area); },
            wait_ms);
        EXPECT_TRUE(same) << differing(pixels_of(after, client_area), pixels_of(before, client_area))
                          << " pixels differ in the client area; " << differing_panels(after, before);
    }
    EXPECT_LT(s.wait_exit(0), 0);
}
