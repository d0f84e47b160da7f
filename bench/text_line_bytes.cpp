// Bytes per line in the text model: growth of the process's anonymous
// resident memory (malloc'ed and mapped alike) after 125,018 typical game lines (60-100 bytes
// of text, two to four colour changes) went through write_ansi_data into a view 100
// glyphs wide and 700 pixels high, divided by the lines, against the bytes
// of text those lines hold without their escape sequences.
// Target: at most 150 bytes per line.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "bench/text_bench_common.h"
#include "support/debug_log.h"
#include "text/xirr_ansi_display_core.h"
#include "text/xirr_textctrl_core.h"

namespace {

const int line_count = 125018;
const size_t read_size = 4096;

// Anonymous resident memory of this process in bytes (RssAnon).
long anonymous_resident()
{
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "RssAnon:", 8) == 0)
            kib = std::strtol(line + 8, nullptr, 10);
    std::fclose(f);
    return kib * 1024;
}

// Lines of 60-100 bytes of text (escape sequences not counted) with two to
// four colour changes, as in text_bench::make_game_lines.
std::string make_stream(int count)
{
    static const char *colours[] = {"\x1b[1m\x1b[32m", "\x1b[0m\x1b[37m", "\x1b[1m\x1b[33m",
                                    "\x1b[0m\x1b[36m", "\x1b[31m", "\x1b[0m"};
    static const char *words[] = {"the",  "goblin", "swings", "at",      "you",   "and",   "misses",
                                  "north", "a",     "torch",  "flickers", "on",   "wall",  "shadows",
                                  "dance", "Gold:", "1234",   "exits:"};
    std::string stream;
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < count; i++) {
        size_t target = 60 + next(41), text = 0;
        int changes = 2 + next(3);
        size_t step = target / (changes + 1), next_change = step;
        stream += colours[next(6)];
        while (text < target) {
            if (changes > 0 && text >= next_change) {
                stream += colours[next(6)];
                changes--;
                next_change += step;
            }
            std::string word = std::string(words[next(18)]) + " ";
            word.resize(std::min(word.size(), target - text));
            stream += word;
            text += word.size();
        }
        stream += "\n";
    }
    return stream;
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
    debug_level = log_nothing;
    std::string stream = make_stream(line_count);
    double text_per_line = double(text_bytes(stream)) / line_count;
    text_bench::bench_font font;
    for (auto _ : state) {
        long before = anonymous_resident();
        auto *view = text_bench::new_main_output_view(font);
        auto *display = new xirr_ansi_display_core(view);
        auto start = std::chrono::steady_clock::now();
        text_bench::write_in_reads(*display, stream, read_size);
        state.SetIterationTime(text_bench::seconds_since(start));
        double per_line = double(anonymous_resident() - before) / line_count;
        state.counters["bytes_per_line"] = per_line;
        state.counters["ratio_to_text"] = per_line / text_per_line;
        std::printf("text_line_bytes: %.0f bytes per line for %.1f bytes of text (ratio %.2f), "
                    "%.2f of the 150-byte target\n",
                    per_line, text_per_line, per_line / text_per_line, per_line / 150.0);
        delete display;
        delete view;
    }
}
BENCHMARK(BM_text_line_bytes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
