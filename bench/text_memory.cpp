// Memory of the scrollback: resident size growth per stored line after a
// million lines of coloured game output through write_ansi_data into a view
// 100 glyphs wide (the display's run store, which the render list and the
// view share, plus the view's rows).  Target: at most 1,000 bytes per line.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

#include "bench/text_bench_common.h"
#include "support/debug_log.h"
#include "text/xirr_ansi_display_core.h"
#include "text/xirr_textctrl_core.h"

namespace {

const int line_count = 1000000;
const size_t read_size = 4096;

void BM_text_memory(benchmark::State &state)
{
    debug_level = log_nothing;  // the run is about memory, not the log
    std::string stream = text_bench::make_game_stream(line_count);
    text_bench::bench_font font;
    double copy = text_bench::memcpy_seconds(stream, read_size);
    double bytes_per_line = 0, seconds = 0;
    for (auto _ : state) {
        long before = text_bench::resident_bytes();
        auto *view = text_bench::new_main_output_view(font);
        auto *display = new xirr_ansi_display_core(view);
        auto start = std::chrono::steady_clock::now();
        text_bench::write_in_reads(*display, stream, read_size);
        seconds = text_bench::seconds_since(start);
        bytes_per_line = double(text_bench::resident_bytes() - before) / line_count;
        state.SetIterationTime(seconds);
        printf("memory: %.0f bytes per line (target <= 1000); render list %d entries; "
               "ingest %.1f x the memcpy of the same %zu bytes\n",
               bytes_per_line, display->render_list_entries(), seconds / copy, stream.size());
        delete display;
        delete view;
    }
    state.counters["bytes_per_line"] = bytes_per_line;
    state.counters["memcpy_ratio"] = seconds / copy;
}
BENCHMARK(BM_text_memory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
