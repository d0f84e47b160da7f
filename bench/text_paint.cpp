// One full repaint of a 1000 x 700 scrollback view full of coloured text,
// part of it selected.  Target: under 2 ms.
#include <benchmark/benchmark.h>

#include "bench/text_bench_common.h"
#include "support/debug_log.h"
#include "text/xirr_ansi_display_core.h"
#include "text/xirr_textctrl_core.h"

namespace {

// Builds the view, its content and the selection once, outside the timed loop, so each iteration
// times only view.paint over the same unchanged state.
void BM_text_paint(benchmark::State &state)
{
    debug_level = log_nothing;
    text_bench::bench_font font;
    xirr_textctrl_core view;
    view.set_font(&font);
    view.set_view_size(1000, 700);
    xirr_ansi_display_core display(&view);
    // Long lines, so every row is full to the right edge.
    std::string stream = text_bench::make_game_stream(4000);
    std::string wide;
    // A newline is kept only when its byte index is divisible by 3, so about two of three game
    // lines run together; a 1000-pixel row holds about 142 glyphs of 7 pixels, more than one
    // 60-100 byte line.
    for (size_t at = 0; at < stream.size(); at++)
        if (stream[at] != '\n' || at % 3 == 0)
            wide += stream[at];
    display.write_ansi_data(wide.data(), static_cast<int>(wide.size()));
    // A left press at (300, 650), then motion to (500, 690) with the button still held, drags a
    // selection over rows near the bottom of the 700-pixel view.
    xirr_mouse_event e;
    e.kind = xirr_mouse_event::left_down;
    e.left_held = true;
    e.x = 300;
    e.y = 650;
    view.handle_mouse(e);
    e.kind = xirr_mouse_event::motion;
    e.x = 500;
    e.y = 690;
    view.handle_mouse(e);

    xirr_bitmap surface(1000, 700);
    std::vector<unsigned char> copy_target(1000 * 700 * 4);
    // The yardstick is one copy of the surface's 1000 x 700 x 4 bytes, averaged over 100 copies.
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; i++) {
        memcpy(copy_target.data(), surface.pixels(), copy_target.size());
        benchmark::ClobberMemory();
    }
    double copy = text_bench::seconds_since(start) / 100;

    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        view.paint(surface);
        double seconds = text_bench::seconds_since(t);
        state.SetIterationTime(seconds);
        total += seconds;
        runs++;
        benchmark::DoNotOptimize(surface.pixels());
    }
    double mean = total / runs;
    state.counters["ms"] = mean * 1000;
    state.counters["memcpy_ratio"] = mean / copy;
    printf("paint: %.3f ms per full repaint (target < 2 ms), %.1f x the memcpy of the "
           "surface's %d bytes\n", mean * 1000, mean / copy, 1000 * 700 * 4);
}
BENCHMARK(BM_text_paint)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
