// Bytes per line in the text model: heap in use (malloc's own count, so
// every allocation is seen) after 125,018 typical game lines (60-100 bytes,
// two to four colour changes) went through write_ansi_data into a view 100
// glyphs wide and 700 pixels high, divided by the lines, against the bytes
// of text those lines hold without their escape sequences.
// Target: at most 150 bytes per line.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "bench/text_bench_common.h"
#include "support/debug_log.h"
#include "text/xirr_ansi_display_core.h"
#include "text/xirr_textctrl_core.h"

namespace {

const int line_count = 125018;
const size_t read_size = 4096;

size_t heap_in_use()
{
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Bytes of the stream that are text (escape sequences and newlines left out).
size_t text_bytes(const std::string &stream)
{
    size_t n = 0;
    for (size_t i = 0; i < stream.size(); i++) {
        if (stream[i] == '\x1b') {
            while (i < stream.size() && stream[i] != 'm')
                i++;
        } else if (stream[i] != '\n') {
            n++;
        }
    }
    return n;
}

void BM_text_line_bytes(benchmark::State &state)
{
    debug_level = 0;
    std::string stream = text_bench::make_game_stream(line_count);
    double text_per_line = double(text_bytes(stream)) / line_count;
    text_bench::bench_font font;
    for (auto _ : state) {
        size_t before = heap_in_use();
        auto *view = new xirr_textctrl_core;
        view->set_font(&font);
        view->set_view_size(100 * text_bench::glyph_width + 2, 700);
        auto *display = new xirr_ansi_display_core(view);
        auto start = std::chrono::steady_clock::now();
        for (size_t at = 0; at < stream.size(); at += read_size) {
            size_t n = std::min(read_size, stream.size() - at);
            display->write_ansi_data(stream.data() + at, static_cast<int>(n));
        }
        state.SetIterationTime(text_bench::seconds_since(start));
        double per_line = double(heap_in_use() - before) / line_count;
        state.counters["bytes_per_line"] = per_line;
        state.counters["ratio_to_text"] = per_line / text_per_line;
        std::printf("text_line_bytes: %.0f heap bytes per line for %.1f bytes of text (ratio %.2f), "
                    "%.2f of the 150-byte target\n",
                    per_line, text_per_line, per_line / text_per_line, per_line / 150.0);
        delete display;
        delete view;
    }
}
BENCHMARK(BM_text_line_bytes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
