#include <gtest/gtest.h>

#include <string>

#include "draw/xirr_bitmap.h"
#include "panels/automap_scale.h"
#include "panels/xirr_automap_display_core.h"
#include "panels/xirr_automap_renderer_core.h"
#include "tests/common/golden_image.h"
#include "tests/common/test_font.h"
#include "tools/lib/demo_map.h"

namespace {

class still_host : public xirr_automap_host, public xirr_automap_view {
public:
    bool automap_connected() override { return true; }
    void automap_command(const char *) override {}
    void automap_wall_bump() override {}
    void automap_redraw() override {}
};

// The whole automap display (frame, title band, map) as the client shows
// it, into `sheet` at (x, 0).
void draw_display(xirr_bitmap &sheet, int x, xirr_automap_renderer_core &renderer, const test_font &font,
                  const char *area)
{
    int s = renderer.scale();
    xirr_bitmap display(automap_display_width(s), automap_display_height(s));
    xirr_automap_display_core band;
    band.set_area_name(area, 100);
    band.repaint(display, &font, true, rgb_color(48, 48, 192), 0);
    xirr_bitmap view(renderer.view_size(), renderer.view_size());
    renderer.repaint(view, &font);
    display.DrawBitmap(view, 1, 22);
    sheet.DrawBitmap(display, x, 0);
}

}  // namespace

// The demo server's inn map (a road, a green door, walls, an up marker, the
// square's star) at the three preset sizes: at rest, and with the pointer
// over the north-east of the map, showing the compass.
TEST(AutomapGolden, DemoMapAtEachPresetSize)
{
    const int inn = 2;
    std::string payload = demo_map_payload(inn);
    test_font font;
    for (int s : {automap_big, automap_medium, automap_small}) {
        still_host host;
        xirr_automap_renderer_core renderer(host, host, s);
        renderer.display_socket_data(payload.data(), static_cast<int>(payload.size()));
        renderer.set_exit_bits(demo_exit_mask(inn));
        int w = automap_display_width(s);
        xirr_bitmap sheet(2 * w + 4, automap_display_height(s));
        sheet.Clear(color_black);
        draw_display(sheet, 0, renderer, font, demo_rooms()[inn].area);
        renderer.pointer_entered();
        renderer.pointer_moved(renderer.view_size() * 3 / 4, renderer.view_size() / 4);
        draw_display(sheet, w + 4, renderer, font, demo_rooms()[inn].area);
        EXPECT_EQ(compare_with_golden("automap_demo_s" + std::to_string(s), sheet), "") << s;
    }
}
