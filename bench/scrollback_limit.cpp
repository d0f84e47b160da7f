// Memory of a bounded scrollback: two million lines of coloured game output
// through write_ansi_data with the default limit (100,000 lines) into a
// view 100 glyphs wide, the same as the main output takes them.  Reports
// the resident growth (target: within 80 MiB), the bytes per kept line
// (target: at most 333) and the ingest time per line, which trimming must
// keep flat.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

#include "bench/text_bench_common.h"
#include "config/char_options.h"
#include "support/debug_log.h"
#include "text/xirr_ansi_display_core.h"
#include "text/xirr_textctrl_core.h"

namespace {

const int line_count = 2000000;
const size_t read_size = 4096;

void BM_scrollback_limit_memory(benchmark::State &state)
{
    debug_level = log_nothing;
    const long limit = scrollback_limit_lines[1];
    text_bench::bench_font font;
    // Half the stream at a time: the stream itself must not dominate the
    // resident size being measured.
    std::string stream = text_bench::make_game_stream(line_count / 2);
    for (auto _ : state) {
        long before = text_bench::resident_bytes();
        auto *view = text_bench::new_main_output_view(font);
        auto *display = new xirr_ansi_display_core(view);
        display->set_line_limit(limit);
        double halves[2] = {0, 0};
        for (int half = 0; half < 2; half++) {
            auto start = std::chrono::steady_clock::now();
            text_bench::write_in_reads(*display, stream, read_size);
            halves[half] = text_bench::seconds_since(start);
        }
        long grown = text_bench::resident_bytes() - before;
        int rows = view->get_last_line() + 1;
        state.SetIterationTime(halves[0] + halves[1]);
        printf("bounded scrollback: %d rows kept, resident growth %.1f MiB (target <= 80), "
               "%.0f bytes per kept row (target <= 333); ingest %.2f / %.2f us per line in the first / second "
               "million\n",
               rows, grown / 1048576.0, double(grown) / rows, halves[0] * 1e6 / (line_count / 2),
               halves[1] * 1e6 / (line_count / 2));
        state.counters["resident_MiB"] = grown / 1048576.0;
        state.counters["bytes_per_kept_row"] = double(grown) / rows;
        state.counters["rows_kept"] = rows;
        delete display;
        delete view;
    }
}
BENCHMARK(BM_scrollback_limit_memory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
