// The server's "config ... flash" records in the real client on the test
// display: each panel blinks and then shows exactly what it showed before.
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/common/client_session.h"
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
