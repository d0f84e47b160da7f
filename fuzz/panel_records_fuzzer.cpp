// The records of the status display, the status bar and sky bar, and the
// group display ("hp", "xpp", "enemyhp", "ncombat", "skystate", "icons",
// "group" and the ping), a sequence of them as the server might send, each
// payload as the tagged-stream parser hands it on (no ';' or CR, up to 14999
// bytes).  Then every panel is laid out and drawn at a size from the input:
// the sanitizers catch any pixel written outside a surface.
#include <cstdint>
#include <cstring>
#include <string>

#include "draw/xirr_bitmap.h"
#include "draw/xirr_flash_ticker.h"
#include "fuzz/fuzz_support.h"
#include "panels/xirr_group_display_model.h"
#include "panels/xirr_sky_bar_model.h"
#include "panels/xirr_status_bar_model.h"
#include "panels/xirr_status_display_model.h"
#include "draw/builtin_images.h"
#include "tests/common/test_font.h"

namespace {

std::string payload_of(std::string s)
{
    s.resize(std::strlen(s.c_str()));
    if (s.size() > 14999)
        s.resize(14999);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static test_font font(6, 10, true);
    static xirr_sky_bar_model starry = [] {
        xirr_sky_bar_model m;
        m.make_stars();
        return m;
    }();
    FuzzedDataProvider fdp(data, size);
    xirr_status_display_model status;
    status.set_show_flags(fdp.ConsumeBool(), fdp.ConsumeBool(), fdp.ConsumeBool());
    xirr_status_bar_model bar;
    xirr_sky_bar_model sky = starry;
    xirr_group_display_model group;
    group.measure(font);

    int records = 0;
    while (fdp.remaining_bytes() > 0 && records++ < 16) {
        int kind = fdp.ConsumeIntegralInRange(0, 7);
        std::string payload = payload_of(fdp.ConsumeRandomLengthString(15000));
        const char *p = payload.c_str();
        switch (kind) {
        case 0: status.parse_hp(p); break;
        case 1: status.parse_xpp(p); break;
        case 2: status.parse_enemyhp(p); break;
        case 3: status.clear_enemy(); break;
        case 4: {
            sky_state s;
            if (bar.parse_skystate(p, &s))
                sky.update(s);
            break;
        }
        case 5: bar.parse_icons(p); break;
        case 6: {
            int n = group.parse_group(p, static_cast<int>(payload.size()));
            FUZZ_CHECK(n == static_cast<int>(group.members().size()));
            for (const xirr_group_member &m : group.members())
                FUZZ_CHECK(m.name.size() <= xirr_group_display_model::max_name);
            break;
        }
        case 7: bar.add_ping(fdp.ConsumeIntegral<long long>()); break;
        }
    }
    FUZZ_CHECK(std::strlen(status.enemy_name()) <= 5999);

    // Small surfaces: every clipping edge is reached at a fraction of the cost.
    int w = fdp.ConsumeIntegralInRange(1, 120);
    int h = fdp.ConsumeIntegralInRange(1, 44);
    xirr_flash_ticker blink;
    if (fdp.ConsumeBool())
        blink.start();
    xirr_bitmap surface(w, h);
    status.relayout(font, w, h);
    status.render(surface, font, w, h, 15, blink);
    status.tooltip_at(fdp.ConsumeIntegral<int>() % (w + 2), fdp.ConsumeIntegral<int>() % (h + 2));

    bar.relayout(font, w, h);
    xirr_status_icons no_images;
    bar.render(surface, font, w, h, fdp.ConsumeBool(), no_images, 15, blink);
    bar.tooltip_at(fdp.ConsumeIntegral<int>() % (w + 2), true);
    const status_bar_layout &l = bar.layout();
    FUZZ_CHECK(l.sky_width >= 1 && l.sky_height >= 1);
    xirr_bitmap sky_surface(l.sky_width > 64 ? 64 : l.sky_width, l.sky_height);
    sky.render(sky_surface);

    xirr_bitmap group_surface(w, group.needed_height() > 80 ? 80 : group.needed_height());
    group.render(group_surface, font, static_cast<group_bar_mode>(fdp.ConsumeIntegralInRange(0, 2)),
                 fdp.ConsumeBool(), color_white);
    group.tooltip_at(fdp.ConsumeIntegral<int>());
    return 0;
}
