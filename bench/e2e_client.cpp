// The whole client under load: the real program on a private X display
// against the loopback fake server, which sends 10 MB of coloured game text
// in one go, ending in the line that makes the client send "aset remap".
// Reports lines per second from the first byte sent to the arrival of
// "aset remap", then to the end of the burst on screen (see below), the client's peak resident memory (VmHWM), and the time
// from starting the process to its identification line.  The reference,
// measured in the same run, is a bare TLS reader taking the same bytes from
// the same server (the floor any client sits on); the target is 0.125 s.
// "On screen" is when the main output last changed after "aset remap"
// arrived (read back from the X server until it holds still), not the
// first drawing after it, which may not show the burst's end yet.
//
// Without a DISPLAY the program runs itself again under scripts/with_xvfb.
#include "skiff_test_paths.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include "bench/game_text.h"
#include "bench/x_launch.h"

#include <X11/Xutil.h>
#include "tools/lib/fake_server.h"

namespace {

using bench_game_text::game_text;
using bench_game_text::make_game_text;

pid_t start_client(int port, const std::string &home)
{
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        setenv("HOME", home.c_str(), 1);
        if (chdir(home.c_str()) != 0)
            _exit(126);
        std::string server = "127.0.0.1:" + std::to_string(port);
        // SKIFF_BENCH_CLIENT names another build of the client to measure
        // (an earlier one, for a before-and-after in one run).
        const char *other = std::getenv("SKIFF_BENCH_CLIENT");
        const char *client = other && *other ? other : SKIFF_BINARY;
        execl(client, client, "--server", server.c_str(), "--soundpack-server", "none",
              static_cast<char *>(nullptr));
        _exit(127);
    }
    return pid;
}

using clock_point = std::chrono::steady_clock::time_point;

double seconds_since(clock_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds for a bare TLS client to take the whole burst from a fresh
// fake server: connect, then time from the send to its last byte.
double reference_seconds(const game_text &text)
{
    fake_server server;
    if (!server.start())
        return -1;
    SSL_CTX *ctx = SSL_CTX_new(TLS_client_method());
    SSL *ssl = SSL_new(ctx);
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(server.port()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    double seconds = -1;
    if (connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0 && SSL_set_fd(ssl, fd) == 1 &&
        SSL_connect(ssl) == 1 && server.wait_for_connections(1, 10000)) {
        static char buf[65536];
        size_t got = 0;
        auto sent = std::chrono::steady_clock::now();
        server.send(text.bytes);
        int n;
        while (got < text.bytes.size() && (n = SSL_read(ssl, buf, sizeof buf)) > 0)
            got += static_cast<size_t>(n);
        if (got == text.bytes.size())
            seconds = seconds_since(sent);
    }
    SSL_free(ssl);
    close(fd);
    SSL_CTX_free(ctx);
    return seconds;
}

// The main output's pixels as the X server holds them (the default layout
// on the private display: the frame at 0, 0, the main output at 207, 0,
// 676 x 571), or empty when they cannot be read.
std::string main_output_pixels()
{
    static Display *display = XOpenDisplay(nullptr);
    if (!display)
        return std::string();
    XImage *image = XGetImage(display, DefaultRootWindow(display), 207, 0, 676, 571, AllPlanes, ZPixmap);
    if (!image)
        return std::string();
    std::string pixels(image->data, static_cast<size_t>(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return pixels;
}

// The first drawing after the burst's last line is in need not show that
// line yet (a paint of what came before, a strip under the scrollbar), so
// the clock stops when the main output last changed: it is read back until
// it has held still for still_s.  Seconds from start to that change (the
// first read-back showing the final picture), or -1 after timeout_s.
double main_output_settled(clock_point start, double first_paint, double still_s, double timeout_s)
{
    std::string shown = main_output_pixels();
    if (shown.empty())
        return -1;
    double changed = first_paint;
    for (;;) {
        usleep(1000);
        std::string now = main_output_pixels();
        double t = seconds_since(start);
        if (now != shown) {
            changed = t;
            shown.swap(now);
        } else if (t - changed >= still_s) {
            return changed;
        }
        if (t > timeout_s)
            return -1;
    }
}

void run_client_end_to_end(benchmark::State &state, const game_text &text)
{
    char home_template[] = "/tmp/skiff-bench-XXXXXX";
    std::string home = mkdtemp(home_template) ? home_template : "/tmp";
    for (auto _ : state) {
        fake_server server;
        if (!server.start()) {
            state.SkipWithError("server did not start");
            break;
        }
        bench_x::paint_watch watch;
        auto started = std::chrono::steady_clock::now();
        pid_t pid = start_client(server.port(), home);
        if (!server.wait_for_received("1.095-gtk-test1\n", 60000)) {
            state.SkipWithError("no identification line");
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        double startup = seconds_since(started);
        double cpu_before = bench_x::cpu_seconds(pid);
        auto sent = std::chrono::steady_clock::now();
        server.send(text.bytes);
        bool remapped = server.wait_for_received("aset remap", 600000);
        double elapsed = seconds_since(sent);
        double first_paint = watch.ok() ? watch.wait_next_paint(sent, elapsed + 2) : -1;
        double on_screen = first_paint > 0 ? main_output_settled(sent, first_paint, 0.3, elapsed + 5) : -1;
        long peak_kib = bench_x::status_kib(pid, "VmHWM");
        double cpu_used = bench_x::cpu_seconds(pid) - cpu_before;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (!remapped) {
            state.SkipWithError("no \"aset remap\"");
            break;
        }
        double floor = reference_seconds(text);
        state.SetIterationTime(elapsed);
        state.counters["on_screen_s"] = on_screen;
        state.counters["first_paint_s"] = first_paint;
        state.counters["reference_s"] = floor;
        state.counters["lines_per_second"] = static_cast<double>(text.lines) / elapsed;
        state.counters["lines"] = static_cast<double>(text.lines);
        state.counters["MB"] = static_cast<double>(text.bytes.size()) / (1024 * 1024);
        state.counters["peak_rss_MiB"] = static_cast<double>(peak_kib) / 1024.0;
        state.counters["startup_to_id_ms"] = startup * 1000.0;
        state.counters["client_cpu_s"] = cpu_used;
        std::printf("e2e_client: %ld lines in %.3f s = %.0f lines/s, on screen at %.3f s (%.2f of the 0.125 s "
                    "target; first paint after it %.3f s); a bare TLS reader %.3f s (ratio %.2f); peak RSS %.1f MiB, start to identification "
                    "line %.0f ms, client CPU %.3f s, load %.1f\n",
                    text.lines, elapsed, text.lines / elapsed, on_screen, on_screen / 0.125, first_paint, floor,
                    on_screen / floor, peak_kib / 1024.0, startup * 1000.0, cpu_used, bench_x::load_average());
    }
    std::string cleanup = "rm -rf '" + home + "'";
    if (std::system(cleanup.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", home.c_str());
}

void BM_client_end_to_end(benchmark::State &state)
{
    static const game_text text = make_game_text();
    run_client_end_to_end(state, text);
}

// Logged in, with the status display shown: no "hp" records against one
// every five lines (each with a new value, so each redraws the bars).
void BM_client_logged_in_hp_every(benchmark::State &state)
{
    const game_text text = make_game_text(static_cast<int>(state.range(0)), true);
    run_client_end_to_end(state, text);
}

BENCHMARK(BM_client_end_to_end)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_client_logged_in_hp_every)->Arg(0)->Arg(5)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return bench_x::run_benchmarks_on_a_display(argc, argv);
}
