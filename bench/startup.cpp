// Start-up: the real client against a wxWidgets hello-world (one frame of
// the same size with one text control, bench/hello/), both started the same
// way on the same private X display, timed from fork to the first drawing
// into their top-level window as the X server sees it.  The client plays on
// a loopback server, so its first tick connects as it would in a game.
// Rounds alternate the two programs; the figures are medians.
// Target: the client within 1.15 times the hello-world.
// SKIFF_BENCH_BEFORE names an earlier build of the client to start in the
// same rounds (the order turns each round), for a before-and-after taken
// against the same hello-world in one run.
//
// Without a DISPLAY the program runs itself again under scripts/with_xvfb.
#include "bench_paths.h"
#include "skiff_test_paths.h"
#include <benchmark/benchmark.h>

#include "bench/x_launch.h"
#include "tools/lib/fake_server.h"

namespace {

const int default_rounds = 9;

int rounds()
{
    const char *env = std::getenv("SKIFF_BENCH_ROUNDS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : default_rounds;
}

// Seconds to the first paint, -1 when none came; the process is ended after.
// Also gives the processor time it had used by then.
double time_to_first_paint(const std::vector<std::string> &argv, const std::string &home, double *map_seconds,
                           double *cpu = nullptr)
{
    bench_x::paint_watch watch;
    if (!watch.ok()) {
        std::fprintf(stderr, "no X display with the DAMAGE extension\n");
        return -1;
    }
    auto start = bench_x::clock::now();
    pid_t pid = bench_x::spawn(argv, home);
    double t = watch.wait_first_paint(start, 60);
    *map_seconds = watch.map_seconds;
    if (cpu)
        *cpu = bench_x::cpu_seconds(pid);
    bench_x::stop(pid);
    return t;
}

void BM_startup_against_hello_world(benchmark::State &state)
{
    char home_template[] = "/tmp/skiff-bench-XXXXXX";
    std::string home = mkdtemp(home_template) ? home_template : "/tmp";
    fake_server server;
    if (!server.start()) {
        state.SkipWithError("server did not start");
        return;
    }
    // SKIFF_BENCH_CLIENT names another build of the client to hold against
    // the same hello-world (an earlier one, for a before-and-after).
    const char *other = std::getenv("SKIFF_BENCH_CLIENT");
    std::vector<std::string> client = {other && *other ? other : SKIFF_BINARY, "--server", "127.0.0.1:" + std::to_string(server.port()),
                                       "--soundpack-server", "none"};
    std::vector<std::string> hello = {HELLO_BINARY};
    const char *before_path = std::getenv("SKIFF_BENCH_BEFORE");
    std::vector<std::string> before;
    if (before_path && *before_path) {
        before = client;
        before[0] = before_path;
    }
    double map = 0;
    // One start of each first: they then find their libraries in the page
    // cache and the client finds its configuration directory made.
    time_to_first_paint(client, home, &map);
    time_to_first_paint(hello, home, &map);
    if (!before.empty())
        time_to_first_paint(before, home, &map);
    for (auto _ : state) {
        std::vector<double> hello_s, client_s, ratios, hello_cpu, client_cpu, before_ratios;
        double load_before = bench_x::load_average();
        for (int i = 0; i < rounds(); i++) {
            double h_map = 0, c_map = 0, b_map = 0, h = 0, c = 0, b = 1, h_cpu = 0, c_cpu = 0, b_cpu = 0;
            // Each program goes first, second and last in turn.
            const int programs = before.empty() ? 2 : 3;
            for (int k = 0; k < programs; k++) {
                int which = (i + k) % programs;
                if (which == 0)
                    h = time_to_first_paint(hello, home, &h_map, &h_cpu);
                else if (which == 1)
                    c = time_to_first_paint(client, home, &c_map, &c_cpu);
                else
                    b = time_to_first_paint(before, home, &b_map, &b_cpu);
            }
            if (h <= 0 || c <= 0 || b <= 0) {
                state.SkipWithError("a program never painted");
                break;
            }
            hello_s.push_back(h);
            client_s.push_back(c);
            ratios.push_back(c / h);
            hello_cpu.push_back(h_cpu);
            client_cpu.push_back(c_cpu);
            std::printf("  round %d: hello-world %.0f ms (mapped %.0f, CPU %.0f), client %.0f ms (mapped %.0f, "
                        "CPU %.0f), ratio %.2f\n",
                        i + 1, h * 1000, h_map * 1000, h_cpu * 1000, c * 1000, c_map * 1000, c_cpu * 1000, c / h);
            if (!before.empty()) {
                before_ratios.push_back(b / h);
                std::printf("           before %.0f ms (mapped %.0f, CPU %.0f), ratio %.2f\n", b * 1000, b_map * 1000,
                            b_cpu * 1000, b / h);
            }
        }
        if (client_s.empty())
            break;
        double h = bench_x::median(hello_s), c = bench_x::median(client_s);
        double h_cpu = bench_x::median(hello_cpu), c_cpu = bench_x::median(client_cpu);
        state.SetIterationTime(c);
        state.counters["hello_ms"] = h * 1000;
        state.counters["client_ms"] = c * 1000;
        state.counters["ratio"] = c / h;
        state.counters["cpu_ratio"] = c_cpu / h_cpu;
        std::printf("startup: first paint, median of %zu rounds: client %.0f ms, hello-world %.0f ms, "
                    "ratio %.2f (median of the rounds' ratios %.2f; target <= 1.15); processor time to it "
                    "%.0f ms against %.0f ms, ratio %.2f; load %.1f -> %.1f\n",
                    client_s.size(), c * 1000, h * 1000, c / h, bench_x::median(ratios), c_cpu * 1000,
                    h_cpu * 1000, c_cpu / h_cpu, load_before, bench_x::load_average());
        if (!before_ratios.empty()) {
            state.counters["before_ratio"] = bench_x::median(before_ratios);
            std::printf("startup: the build before, median of the rounds' ratios %.2f against the same "
                        "hello-world (this build %.2f)\n",
                        bench_x::median(before_ratios), bench_x::median(ratios));
        }
    }
    std::string cleanup = "rm -rf '" + home + "'";
    if (std::system(cleanup.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", home.c_str());
}
BENCHMARK(BM_startup_against_hello_world)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return bench_x::run_benchmarks_on_a_display(argc, argv);
}
