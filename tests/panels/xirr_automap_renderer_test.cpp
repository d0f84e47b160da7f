#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/xirr_bitmap.h"
#include "panels/automap_compass.h"
#include "panels/automap_scale.h"
#include "panels/xirr_automap_renderer_core.h"
#include "tests/common/log_watch.h"
#include "tests/common/surface_text.h"
#include "tests/common/test_font.h"
#include "tools/lib/automap_payload_writer.h"

namespace {

// The client around the automap: records commands and bumps; on every
// redraw paints the view and notes the zoom step and scroll it showed.
class recording_host : public xirr_automap_host, public xirr_automap_view {
public:
    bool connected = true;
    std::vector<std::string> commands;
    int bumps = 0;
    xirr_automap_renderer_core *core = nullptr;
    xirr_bitmap surface;
    struct frame {
        int zoom_step, scroll_x, scroll_y;
    };
    std::vector<frame> frames;

    bool automap_connected() override { return connected; }
    void automap_command(const char *command) override { commands.push_back(command); }
    void automap_wall_bump() override { bumps++; }
    void automap_redraw() override
    {
        if (!core)
            return;
        int v = core->view_size();
        if (surface.GetWidth() != v)
            surface.Create(v, v);
        core->repaint(surface, nullptr);
        frames.push_back({core->zoom_step(), core->scroll_x(), core->scroll_y()});
    }
};

struct renderer_fixture : ::testing::Test {
    recording_host host;
    xirr_automap_renderer_core core{host, host, 11};
    renderer_fixture() { host.core = &core; }

    // A map with the centre room, and a slide and zoom code.
    static std::string map(char slide, char zoom = 0, int terrain = 3)
    {
        automap_grid_builder b;
        b.room(11, 11, terrain, 0, 7).room(9, 11, 5, 0, 8);
        return write_automap_payload(b.grid, slide, zoom);
    }
    void send(const std::string &payload) { core.map_record(payload.data(), static_cast<int>(payload.size())); }
    // Steps until the animation stops (at most `limit` ticks); the number of
    // steps.
    int run(int r = 0, int limit = 1000)
    {
        int n = 0;
        while (core.animating() && n < limit) {
            core.animation_step(r);
            n++;
        }
        return n;
    }
};

}  // namespace

TEST_F(renderer_fixture, SlideANorthStartsTwentyTwoPixelsUpAndSlidesDown)
{
    EXPECT_EQ(core.view_size(), 201);
    send(map('A'));
    EXPECT_TRUE(core.has_data());
    EXPECT_EQ(core.scroll_x(), 0);
    EXPECT_EQ(core.scroll_y(), 22);
    // The first frame shows the resting picture 22 pixels higher.
    xirr_bitmap first = host.surface;
    run(0);
    xirr_bitmap &rest = host.surface;
    int compared = 0;
    for (int y = 0; y + 22 < 201; y++)
        for (int x = 0; x < 201; x += 3) {
            if (x > 90 && x < 110)
                continue;  // the marker stays in the centre
            ASSERT_EQ(pixel_text(first, x, y), pixel_text(rest, x, y + 22)) << x << "," << y;
            compared++;
        }
    EXPECT_GT(compared, 10000);
    EXPECT_NE(pixel_text(first, 96, 70), pixel_text(rest, 96, 70));

    host.frames.clear();
    core.reset();
    send(map('A'));
    // r = 0: steps of (11 + 0) >> 2 = 2 pixels, straight down to rest.
    host.frames.clear();
    run(0);
    std::vector<int> ys;
    for (auto &f : host.frames)
        ys.push_back(f.scroll_y);
    EXPECT_EQ(ys, (std::vector<int>{20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0}));
    // r = 3 makes the step 3.
    send(map('F'));
    EXPECT_EQ(core.scroll_x(), -22);
    EXPECT_EQ(core.scroll_y(), -22);
    core.animation_step(3);
    EXPECT_EQ(core.scroll_x(), -19);
    EXPECT_EQ(core.scroll_y(), -19);
}

TEST_F(renderer_fixture, SlideCodes)
{
    struct {
        char code;
        int x, y;
    } cases[] = {{'A', 0, 22}, {'B', -22, 0}, {'C', 0, -22}, {'D', 22, 0}, {'E', -22, 22},
                 {'F', -22, -22}, {'G', 22, -22}, {'H', 22, 22}, {'I', 0, 0}, {'@', 0, 0}};
    for (const auto &c : cases) {
        core.reset();
        send(map(c.code));
        EXPECT_EQ(core.scroll_x(), c.x) << c.code;
        EXPECT_EQ(core.scroll_y(), c.y) << c.code;
    }
}

TEST_F(renderer_fixture, ZoomBShowsNineShrinkingSquares)
{
    send(map('Z', 'B'));
    run();
    // Every redraw while zooming showed one square, 9 down to 1, then the map.
    std::vector<int> steps;
    for (auto &f : host.frames)
        steps.push_back(f.zoom_step);
    EXPECT_EQ(steps, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));

    // The square of step k has its outer outline k s - 1 from the centre.
    core.reset();
    host.frames.clear();
    send(map('Z', 'B'));
    xirr_bitmap &s = host.surface;
    EXPECT_EQ(surface_mask(s, color_white, 100 - 99 + 0, 100, 4, 1), ".###\n");  // x 1..3 at step 9
    core.animation_step(0);
    EXPECT_EQ(surface_mask(s, color_white, 100 - 88, 100, 4, 1), ".###\n");  // step 8
    EXPECT_EQ(pixel_text(s, 100, 100), "0,0,0");

    // 'A' grows: 1 .. 9, then the map.
    core.reset();
    host.frames.clear();
    send(map('Z', 'A'));
    run();
    steps.clear();
    for (auto &f : host.frames)
        steps.push_back(f.zoom_step);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
}

TEST_F(renderer_fixture, MapsArrivingDuringASlideWaitAndSpeedUp)
{
    send(map('A'));
    for (int i = 0; i < 4; i++)
        send(map('A', 0, 4 + i));
    EXPECT_EQ(core.pending_count(), 4);
    EXPECT_EQ(core.grid().terrain(11, 11), 3);  // still the first map

    // Each finished slide takes the next map; the bonus climbs while two or
    // more wait and the slides get shorter.
    std::vector<int> bonus, slide_ticks;
    int ticks = 0;
    while (core.animating()) {
        int pending = core.pending_count();
        core.animation_step(0);
        ticks++;
        if (core.pending_count() != pending) {
            bonus.push_back(core.speed_bonus());
            slide_ticks.push_back(ticks);
            ticks = 0;
        }
    }
    EXPECT_EQ(bonus, (std::vector<int>{1, 2, 1, 1}));
    EXPECT_EQ(slide_ticks, (std::vector<int>{11, 8, 6, 8}));
    EXPECT_EQ(core.grid().terrain(11, 11), 7);  // the last map
    EXPECT_EQ(core.speed_bonus(), 0);
}

TEST_F(renderer_fixture, AThousandMapsDuringOneSlideKeepTheQueueBounded)
{
    send(map('A'));
    log_watch log;
    for (int i = 0; i < 1000; i++)
        send(map('A', 0, i % 30));
    EXPECT_EQ(core.pending_count(), automap_pending_maps::max_maps);
    EXPECT_EQ(log.text(),
              "Warning in xirr_automap_renderer::queue_socket_data() - 32 maps waiting, dropping the oldest.\n");
    // The newest maps survive: the last one parsed is the last one sent.
    run(0, 100000);
    EXPECT_EQ(core.grid().terrain(11, 11), 999 % 30);
    EXPECT_EQ(core.pending_count(), 0);
    EXPECT_TRUE(log.contains("dropped 968 waiting maps.\n"));

    // An over-long payload is cut to 4079 characters.
    log_watch log2;
    send(map('A'));
    std::string big(5000, '@');
    core.map_record(big.data(), 5000);
    EXPECT_EQ(log2.text(), "queue_socket_data() - automap too big, got len 5000.\n");
}

TEST_F(renderer_fixture, WalkfailJerksAgainstTheMoveAndBumps)
{
    send(map('Z'));
    run();
    EXPECT_TRUE(core.walkfail("2"));
    EXPECT_EQ(core.scroll_x(), 0);
    EXPECT_EQ(core.scroll_y(), 7);
    EXPECT_EQ(host.bumps, 1);
    EXPECT_TRUE(core.animating());
    // Ignored while moving, and when not a number or out of range.
    EXPECT_FALSE(core.walkfail("0"));
    run();
    const char *ignored[] = {"x", "", "8", "-1", "north"};
    for (const char *p : ignored)
        EXPECT_FALSE(core.walkfail(p)) << p;
    EXPECT_EQ(host.bumps, 1);
    struct {
        const char *index;
        int x, y;
    } cases[] = {{"0", 0, -7}, {"1", 7, 0}, {"3", -7, 0}, {"4", 7, -7}, {"5", 7, 7}, {"6", -7, 7}, {"7", -7, -7}};
    for (const auto &c : cases) {
        ASSERT_TRUE(core.walkfail(c.index));
        EXPECT_EQ(core.scroll_x(), c.x) << c.index;
        EXPECT_EQ(core.scroll_y(), c.y) << c.index;
        run();
    }
}

TEST_F(renderer_fixture, PointerZonesAndClickToWalk)
{
    send(map('Z'));
    run();
    int v = core.view_size();  // 201, centre 100
    struct {
        int x, y, zone;
        const char *command;
    } cases[] = {
        {100, 100, zone_none, nullptr}, {112, 88, zone_none, nullptr},  // within s + 1 of the centre
        {100, 40, zone_north, "north"},  {100, 160, zone_south, "south"},
        {160, 100, zone_east, "east"},   {40, 100, zone_west, "west"},
        {150, 50, zone_northeast, "northeast"}, {50, 50, zone_northwest, "northwest"},
        {150, 150, zone_southeast, "southeast"}, {50, 150, zone_southwest, "southwest"},
        {190, 190, zone_down, "down"},  {190, 10, zone_up, "up"},
        {190, 100, zone_east, "east"},  // the right edge between up and down
    };
    ASSERT_TRUE(core.pointer_entered());
    EXPECT_TRUE(core.compass_visible());
    for (const auto &c : cases) {
        EXPECT_EQ(automap_zone_at(v, 11, c.x, c.y), c.zone) << c.x << "," << c.y;
        host.commands.clear();
        core.pointer_clicked(c.x, c.y);
        EXPECT_EQ(core.hovered_zone(), c.zone);
        EXPECT_EQ(host.commands, c.command ? std::vector<std::string>{c.command} : std::vector<std::string>{})
            << c.x << "," << c.y;
    }
    EXPECT_TRUE(core.pointer_moved(100, 40));
    EXPECT_FALSE(core.pointer_moved(101, 40));  // same zone: no redraw
    EXPECT_TRUE(core.pointer_left());
    EXPECT_FALSE(core.compass_visible());
    EXPECT_EQ(core.hovered_zone(), 0);

    // Disconnected, the pointer does nothing.
    host.connected = false;
    host.commands.clear();
    EXPECT_FALSE(core.pointer_entered());
    EXPECT_FALSE(core.pointer_clicked(100, 40));
    EXPECT_TRUE(host.commands.empty());
}

TEST_F(renderer_fixture, MarkerAndCompass)
{
    send(map('Z'));
    run();
    xirr_bitmap s(201, 201);
    core.repaint(s, nullptr);
    // On green (0,255,0) the marker is magenta: 255 where the channel is
    // below 176.  Outer diamond through (100, 95), (105, 100).
    EXPECT_EQ(pixel_text(s, 100, 95), "255,0,255");
    EXPECT_EQ(pixel_text(s, 105, 100), "255,0,255");
    EXPECT_EQ(pixel_text(s, 100, 96), "255,0,255");  // the inner diamond

    // With the pointer inside, ten arrows; north is an exit, the pointer
    // hovers over east (no exit).  North's centre (100, 100 - 82), size 16.
    core.set_exit_bits(1);
    core.pointer_entered();
    core.pointer_moved(160, 100);
    test_font font;
    core.repaint(s, &font);
    EXPECT_EQ(pixel_text(s, 100, 2), "255,255,255");   // north's tip: an exit, white outline
    EXPECT_EQ(pixel_text(s, 100, 10), "32,64,32");     // its fill
    EXPECT_EQ(pixel_text(s, 198, 100), "128,128,128"); // east's tip: hovered, no exit
    EXPECT_EQ(pixel_text(s, 190, 100), "64,32,32");
    EXPECT_EQ(pixel_text(s, 100, 198), "96,96,96");    // south: no exit
    EXPECT_EQ(pixel_text(s, 100, 190), "32,32,32");
}

TEST_F(renderer_fixture, ScaleRules)
{
    // Increase 200 times stops at the ceiling; decrease stops at 5.
    int s = 11;
    for (int i = 0; i < 200; i++)
        s = larger_automap_scale(s);
    EXPECT_EQ(s, automap_scale_ceiling);
    EXPECT_EQ(automap_display_height(s), 692);
    for (int i = 0; i < 200; i++)
        s = smaller_automap_scale(s);
    EXPECT_EQ(s, 5);
    struct {
        int in, out;
    } cases[] = {{12, 13}, {400, 37}, {1 << 30, 37}, {-7, 5}, {0, 5}, {4, 5}, {7, 7}, {36, 37}};
    for (const auto &c : cases)
        EXPECT_EQ(sane_automap_scale(c.in), c.out) << c.in;

    EXPECT_EQ(core.set_scale(400), 37);
    EXPECT_EQ(core.image().GetWidth(), 37 * 23 + 1);
    EXPECT_EQ(core.view_size(), 669);
    EXPECT_EQ(core.set_scale(15), 15);
    EXPECT_EQ(core.image().GetWidth(), 346);
}

TEST_F(renderer_fixture, ResetOnDisconnect)
{
    send(map('A'));
    send(map('B'));
    core.set_exit_bits(5);
    host.connected = false;
    core.reset();
    EXPECT_FALSE(core.has_data());
    EXPECT_EQ(core.pending_count(), 0);
    EXPECT_EQ(core.scroll_y(), 0);
    EXPECT_EQ(core.zoom_step(), 0);
    EXPECT_EQ(core.grid().seed(11, 11), 0);
    xirr_bitmap s(201, 201);
    s.Clear(color_white);
    core.repaint(s, nullptr);
    EXPECT_EQ(surface_mask(s, color_black), surface_mask(s, s.GetPixel(0, 0)));
    EXPECT_EQ(pixel_text(s, 0, 0), "0,0,0");
    for (int y = 0; y < core.image().GetHeight(); y += 20)
        EXPECT_EQ(pixel_text(core.image(), y, y), "0,0,0");
}
