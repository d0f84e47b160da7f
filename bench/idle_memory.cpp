// Idle memory: resident size of the real client and of the wxWidgets
// hello-world (bench/hello/) once each has painted and settled on the same
// private X display, and the client's again after the 10 MB burst of
// coloured game text (about 124,000 lines) from a loopback server is on
// screen.
// Targets: idle within 20 MiB of the hello-world, after the burst within
// 40 MiB.
//
// Without a DISPLAY the program runs itself again under scripts/with_xvfb.
#include "bench_paths.h"
#include "skiff_test_paths.h"
#include <benchmark/benchmark.h>

#include <thread>

#include "bench/game_text.h"
#include "bench/x_launch.h"
#include "tools/lib/fake_server.h"

namespace {

// Long enough for start-up work that follows the first paint to finish.
const double settle_seconds = 3.0;

void settle(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

struct idle_figures {
    long hello_kib = -1, client_kib = -1, client_after_kib = -1, client_peak_kib = -1;
};

long hello_idle_kib(const std::string &home)
{
    bench_x::paint_watch watch;
    auto start = bench_x::clock::now();
    pid_t pid = bench_x::spawn({HELLO_BINARY}, home);
    long kib = -1;
    if (watch.ok() && watch.wait_first_paint(start, 60) > 0) {
        settle(settle_seconds);
        kib = bench_x::resident_kib(pid);
    }
    bench_x::stop(pid);
    return kib;
}

const bench_game_text::game_text &burst()
{
    static const bench_game_text::game_text text = bench_game_text::make_game_text();
    return text;
}

bool client_figures(const std::string &home, idle_figures *out)
{
    const bench_game_text::game_text &text = burst();
    fake_server server;
    if (!server.start())
        return false;
    bench_x::paint_watch watch;
    auto start = bench_x::clock::now();
    pid_t pid = bench_x::spawn({SKIFF_BINARY, "--server", "127.0.0.1:" + std::to_string(server.port()),
                                "--soundpack-server", "none"},
                               home);
    bool ok = watch.ok() && watch.wait_first_paint(start, 60) > 0 &&
              server.wait_for_received("1.095-gtk-test1\n", 60000);
    if (ok) {
        settle(settle_seconds);
        out->client_kib = bench_x::resident_kib(pid);
        server.send(text.bytes);
        ok = server.wait_for_received("aset remap", 600000);
        settle(settle_seconds);
        out->client_after_kib = bench_x::resident_kib(pid);
        out->client_peak_kib = bench_x::status_kib(pid, "VmHWM");
    }
    bench_x::stop(pid);
    return ok;
}

void BM_idle_memory_against_hello_world(benchmark::State &state)
{
    char home_template[] = "/tmp/skiff-bench-XXXXXX";
    std::string home = mkdtemp(home_template) ? home_template : "/tmp";
    for (auto _ : state) {
        idle_figures f;
        f.hello_kib = hello_idle_kib(home);
        if (f.hello_kib <= 0 || !client_figures(home, &f)) {
            state.SkipWithError("a program did not start, paint or take the text");
            break;
        }
        state.SetIterationTime(1);
        double h = f.hello_kib / 1024.0, c = f.client_kib / 1024.0, a = f.client_after_kib / 1024.0;
        state.counters["hello_MiB"] = h;
        state.counters["client_idle_MiB"] = c;
        state.counters["client_after_text_MiB"] = a;
        std::printf("idle_memory: resident hello-world %.1f MiB; client idle %.1f MiB (%+.1f MiB, ratio %.2f; "
                    "target <= +20), after %ld lines %.1f MiB (%+.1f MiB, ratio %.2f; target <= +40), "
                    "peak %.1f MiB\n",
                    h, c, c - h, c / h, burst().lines, a, a - h, a / h, f.client_peak_kib / 1024.0);
    }
    std::string cleanup = "rm -rf '" + home + "'";
    if (std::system(cleanup.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", home.c_str());
}
BENCHMARK(BM_idle_memory_against_hello_world)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return bench_x::run_benchmarks_on_a_display(argc, argv);
}
