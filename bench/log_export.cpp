// Saving the log: write_html_render_list over a render list of 1,000,000
// lines of coloured game text (three runs a line, with some < > & to
// escape) into a file, against one fwrite of the same bytes.  Targets: the
// page goes out at disk speed (a small multiple of the plain fwrite) and
// memory stays flat while it is written (the writer holds no copy).  Both
// writes end with fsync, so both are timed to the disk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/debug_log.h"
#include "text/log_export.h"
#include "text/xirr_render_list_recorder.h"

namespace {

const int line_count = 1000000;

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Kilobytes of a /proc/self/status line ("VmRSS:", "VmHWM:").
long status_kb(const char *key)
{
    FILE *f = fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long kb = 0;
    size_t n = std::string(key).size();
    while (fgets(line, sizeof line, f))
        if (std::string(line, n) == key)
            kb = std::atol(line + n);
    fclose(f);
    return kb;
}

// Starts a new peak: the high-water mark becomes the current resident size.
void reset_peak()
{
    FILE *f = fopen("/proc/self/clear_refs", "w");
    if (f) {
        fputs("5", f);
        fclose(f);
    }
}

void fill(xirr_render_list_recorder &list)
{
    static const char *const words[] = {"The goblin", "hits you", "<Gossip>", "Tom & Jerry", "a sword",
                                        "glows", "north", "you > it", "flee!", "a small potion"};
    static const int codes[] = {0, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37};
    static const int flags[] = {0, 4, 8, 2, 16};
    std::string run;
    for (int i = 0; i < line_count; i++) {
        for (int r = 0; r < 3; r++) {
            run.clear();
            for (int w = 0; w < 3; w++) {
                run += words[(i * 7 + r * 3 + w) % 10];
                run += ' ';
            }
            if (r == 2)
                run += '\n';
            list.record_attributes(0xA0A0A0, codes[(i + r) % 8], flags[(i + r * 2) % 5]);
            list.record_text(run.data(), run.size());
        }
    }
    list.close_pending_run();
}

std::string read_all(const std::string &path)
{
    std::string out;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return out;
    fseek(f, 0, SEEK_END);
    out.resize(static_cast<size_t>(ftell(f)));
    rewind(f);
    size_t got = fread(&out[0], 1, out.size(), f);
    out.resize(got);
    fclose(f);
    return out;
}

void BM_log_export(benchmark::State &state)
{
    debug_level = log_nothing;
    const char *tmp = getenv("TMPDIR");
    std::string dir = tmp && tmp[0] ? tmp : "/tmp";
    std::string page_path = dir + "/bench_log_export.html";
    std::string copy_path = dir + "/bench_log_export.copy";
    xirr_render_list_recorder list;
    fill(list);
    double html_seconds = 0, fwrite_seconds = 0, megabytes = 0;
    long growth_kb = 0;
    for (auto _ : state) {
        reset_peak();
        long before = status_kb("VmRSS:");
        auto start = std::chrono::steady_clock::now();
        FILE *f = fopen(page_path.c_str(), "wb");
        setvbuf(f, nullptr, _IOFBF, 1 << 16);
        write_html_render_list(list.head(), f, time(nullptr));
        fflush(f);
        fsync(fileno(f));
        fclose(f);
        html_seconds = seconds_since(start);
        growth_kb = status_kb("VmHWM:") - before;

        std::string bytes = read_all(page_path);
        megabytes = bytes.size() / 1e6;
        start = std::chrono::steady_clock::now();
        FILE *g = fopen(copy_path.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), g);
        fflush(g);
        fsync(fileno(g));
        fclose(g);
        fwrite_seconds = seconds_since(start);
        state.SetIterationTime(html_seconds);
        printf("log export: %d entries, %.1f MB of HTML in %.3f s = %.0f MB/s; one fwrite of the same bytes "
               "%.3f s = %.0f MB/s; ratio %.2f; peak RSS growth while writing %ld kB\n",
               list.entries(), megabytes, html_seconds, megabytes / html_seconds, fwrite_seconds,
               megabytes / fwrite_seconds, html_seconds / fwrite_seconds, growth_kb);
    }
    unlink(page_path.c_str());
    unlink(copy_path.c_str());
    state.counters["MB_per_s"] = megabytes / html_seconds;
    state.counters["fwrite_ratio"] = html_seconds / fwrite_seconds;
    state.counters["peak_rss_growth_kB"] = static_cast<double>(growth_kb);
}
BENCHMARK(BM_log_export)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
