// What the status panels cost per record: parsing it and drawing the whole
// panel again, at the size the main frame gives them by default (an 800 x
// 600 client: the status display 42 high across the text column, the
// status bar 21 high with its sky bar, the group display 160 wide in the
// side column).  Targets: status display and group display < 0.2 ms, sky
// bar < 0.5 ms per redraw.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "draw/builtin_images.h"
#include "draw/themes.h"
#include "draw/xirr_bitmap.h"
#include "draw/xirr_flash_ticker.h"
#include "draw/xirr_glyph_font.h"
#include "panels/xirr_group_display_model.h"
#include "panels/xirr_sky_bar_model.h"
#include "panels/xirr_status_bar_model.h"
#include "panels/xirr_status_display_model.h"
#include "support/random.h"

#include "bench/block_glyph_font.h"

namespace {

// Every benchmark in this file draws with this one font, so their timings share the same glyph
// setup.
struct bench_font : block_glyph_font {
    bench_font() : block_glyph_font(13) {}
};

// 800 - 164 = 636 pixels: the width both the status display and the status bar are given here.
const int text_column_width = 800 - 164;

void BM_status_display_hp_record(benchmark::State &state)
{
    bench_font font;
    xirr_status_display_model m;
    m.set_show_flags(true, true, true);
    xirr_bitmap s(text_column_width, 42);
    xirr_flash_ticker blink;
    // The layout is computed once, because the surface never changes size inside the loop.
    m.relayout(font, s.GetWidth(), s.GetHeight());
    // The xpp and enemy records are parsed once, so each redraw carries them while only the hp
    // record changes.
    m.parse_xpp("730 450 120");
    m.parse_enemyhp("64 a grumpy goose");
    int hp = 0;
    char payload[64];
    for (auto _ : state) {
        // hp runs 100 to 355 and then back to 100, so consecutive records always differ; the
        // render only runs when parse_hp returns true.
        std::snprintf(payload, sizeof payload, "%d 400 120 150 80 110", 100 + (hp++ & 255));
        if (m.parse_hp(payload))
            m.render(s, font, s.GetWidth(), s.GetHeight(), 15, blink);
        benchmark::DoNotOptimize(s.pixels());
    }
}
BENCHMARK(BM_status_display_hp_record)->Unit(benchmark::kMicrosecond);

void BM_status_bar_skystate_record(benchmark::State &state)
{
    bench_font font;
    // A fixed seed before make_stars, so every run starts from the same random state.
    random_seed(1);
    xirr_status_bar_model bar;
    xirr_sky_bar_model sky;
    sky.make_stars();
    xirr_bitmap s(text_column_width, 21);
    bar.relayout(font, s.GetWidth(), s.GetHeight());
    bar.add_ping(120);
    bar.parse_icons("10101");
    const status_bar_layout &l = bar.layout();
    // Sized from the bar's layout, so relayout must come before this line.
    xirr_bitmap sky_surface(l.sky_width, l.sky_height);
    xirr_status_icons no_images;
    xirr_flash_ticker blink;
    int minute = 0;
    char payload[64];
    for (auto _ : state) {
        // Steps of 7 through the 1440 minutes of a day reach every minute before repeating, since
        // 7 and 1440 share no factor; for example minute 427 gives "110 1 427 7:07 am".
        minute = (minute + 7) % 1440;
        std::snprintf(payload, sizeof payload, "110 1 %d %d:%02d am", minute, minute / 60, minute % 60);
        sky_state st;
        if (bar.parse_skystate(payload, &st)) {
            sky.update(st);
            sky.render(sky_surface);
            bar.render(s, font, s.GetWidth(), s.GetHeight(), false, no_images, 15, blink);
        }
        benchmark::DoNotOptimize(sky_surface.pixels());
    }
    state.counters["sky_width"] = l.sky_width;
}
BENCHMARK(BM_status_bar_skystate_record)->Unit(benchmark::kMicrosecond);

void BM_group_display_group_record(benchmark::State &state)
{
    // The theme tables must be built before button_themes is indexed in render.
    build_theme_tables();
    bench_font font;
    xirr_group_display_model m;
    m.measure(font);
    int hp = 0;
    char payload[256];
    for (auto _ : state) {
        std::snprintf(payload, sizeof payload,
                      "%d 250 90 120 110 110 Vudedu\n180 200 40 80 90 100 Alice\n"
                      "120 130 0 0 60 70 .Rex.\n30 40 0 0 20 20 -a spirit-",
                      100 + (hp++ & 127));
        m.parse_group(payload, static_cast<int>(std::char_traits<char>::length(payload)));
        // The bitmap is made inside the loop because its height comes from the parsed group, so
        // allocating it is part of the timed cost.
        xirr_bitmap s(160, m.needed_height());
        m.render(s, font, group_bar_mode::horizontal, false, (*button_themes[theme_blue])[theme_group_frame]);
        benchmark::DoNotOptimize(s.pixels());
    }
}
BENCHMARK(BM_group_display_group_record)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
