// Finding text in a scrollback of a million lines of coloured game output
// (a view 100 glyphs wide, no line limit): a word that occurs once near the
// oldest end, a common word, and the next older match.  Target: each
// search within 50 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/text_bench_common.h"
#include "support/debug_log.h"
#include "text/scrollback_find.h"
#include "text/xirr_ansi_display_core.h"
#include "text/xirr_textctrl_core.h"

namespace {

const int line_count = 1000000;

struct filled_view {
    filled_view()
    {
        debug_level = log_nothing;
        view.set_font(&font);
        view.set_view_size(100 * text_bench::glyph_width + 2, 700);
        display.reset(new xirr_ansi_display_core(&view));
        std::string first = "The ancient wyvern stirs.\n";
        display->write_ansi_data(first.data(), static_cast<int>(first.size()));
        std::string stream = text_bench::make_game_stream(line_count);
        text_bench::write_in_reads(*display, stream, 4096);
    }
    text_bench::bench_font font;
    xirr_textctrl_core view;
    std::unique_ptr<xirr_ansi_display_core> display;
};

filled_view &shared_view()
{
    static filled_view v;
    return v;
}

void run_search(benchmark::State &state, const char *needle)
{
    filled_view &v = shared_view();
    scrollback_find find;
    find.set_needle(needle);
    int total = 0;
    for (auto _ : state)
        total = find.search(v.view.layout(), {1 << 30, 0});
    state.counters["matches"] = total;
    state.counters["rows"] = v.view.get_last_line() + 1;
}

void BM_find_rare_word(benchmark::State &state)
{
    run_search(state, "WYVERN");
}
BENCHMARK(BM_find_rare_word)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_find_common_word(benchmark::State &state)
{
    run_search(state, "the");
}
BENCHMARK(BM_find_common_word)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_find_next_older(benchmark::State &state)
{
    filled_view &v = shared_view();
    scrollback_find find;
    find.set_needle("the");
    find.search(v.view.layout(), {1 << 30, 0});
    for (auto _ : state)
        find.next_older(v.view.layout());
    state.counters["matches"] = find.total();
}
BENCHMARK(BM_find_next_older)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
