// The soundpack updater fetching a 100 MB pack of 1,000 files from a loopback
// web server into an empty directory: manifest, one connection per file,
// temporary file, rename.  Target: at least 200 MB/s, with peak memory that
// does not grow with the size of the files (the same 100 MB as 10 files of
// 10 MB).  For comparison curl fetches the same files from the same server,
// one connection each, into the same kind of directory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/debug_log.h"
#include "support/mzu_file_updater.h"
#include "tools/lib/http_test_server.h"

namespace {

const long long total_bytes = 100000000;

std::string work_dir()
{
    static std::string dir;
    if (dir.empty()) {
        char pattern[] = "/tmp/skiff-bench-updater.XXXXXX";
        dir = mkdtemp(pattern) ? pattern : "/tmp";
    }
    return dir;
}

void remove_dir(const std::string &dir)
{
    std::string command = "rm -rf '" + dir + "'";
    if (system(command.c_str()) != 0)
        fprintf(stderr, "could not remove %s\n", dir.c_str());
}

// The peak resident size since the last reset, in bytes.
long long peak_rss()
{
    FILE *f = fopen("/proc/self/status", "r");
    long long kb = 0;
    char line[256];
    while (f && fgets(line, sizeof line, f))
        if (sscanf(line, "VmHWM: %lld kB", &kb) == 1)
            break;
    if (f)
        fclose(f);
    return kb * 1024;
}

void reset_peak_rss()
{
    FILE *f = fopen("/proc/self/clear_refs", "w");
    if (f) {
        fputs("5", f);
        fclose(f);
    }
}

// A server publishing `files` generated files that add up to 100 MB, in a
// process of its own so that the peak memory measured is the updater's.
struct pack_server {
    int files;
    int port = 0;
    pid_t pid = -1;

    explicit pack_server(int n) : files(n)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            http_test_server server;
            publish(server);
            int p = server.port();
            if (write(fds[1], &p, sizeof p) != sizeof p)
                _exit(1);
            pause();
            _exit(0);
        }
        close(fds[1]);
        if (read(fds[0], &port, sizeof port) != sizeof port)
            port = 0;
        close(fds[0]);
    }

    ~pack_server()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    void publish(http_test_server &server)
    {
        server.start();
        std::string manifest;
        long long each = total_bytes / files;
        for (int i = 0; i < files; i++) {
            http_test_response r;
            r.kind = http_test_response::generated;
            r.generated_size = each;
            r.generated_seed = static_cast<unsigned>(i);
            std::string path = "set " + std::to_string(i % 10) + "/sound " + std::to_string(i) + ".ogg";
            server.set("/soundpack/" + path, r);
            char hash[64];
            snprintf(hash, sizeof hash, "%08x%08x%08x", i * 2654435761u, i + 1, 0xabcdefu);
            manifest += std::string(hash) + " " + std::to_string(each) + " " + path + "\n";
        }
        server.set_file("/soundpack/file_manifest_audio.txt.gz", http_test_server::gzip(manifest));
    }
};

void BM_updater(benchmark::State &state)
{
    debug_level = log_errors;
    change_debug_file((work_dir() + "/log.txt").c_str());
    pack_server pack(static_cast<int>(state.range(0)));
    std::string dir = work_dir() + "/pack";
    long long peak = 0, base = 0;
    for (auto _ : state) {
        state.PauseTiming();
        remove_dir(dir);
        reset_peak_rss();
        base = peak_rss();
        state.ResumeTiming();
        mzu_file_updater u;
        u.set_port(pack.port);
        u.set_destination(dir.c_str());
        u.set_temporary_file((dir + "/tmp/update.tmp").c_str());
        u.load_manifest((dir + "/update_manifest.lst").c_str());
        if (!u.run_update("127.0.0.1", "/soundpack", "file_manifest_audio.txt.gz") ||
            u.files_updated() != pack.files) {
            state.SkipWithError("update failed");
            break;
        }
        peak = peak_rss();
    }
    state.SetBytesProcessed(state.iterations() * total_bytes);
    state.counters["files"] = pack.files;
    state.counters["peak_rss_MB"] = peak / 1e6;
    state.counters["peak_growth_MB"] = (peak - base) / 1e6;
    remove_dir(dir);
}

void BM_curl(benchmark::State &state)
{
    pack_server pack(static_cast<int>(state.range(0)));
    std::string dir = work_dir() + "/curl";
    std::string config = work_dir() + "/curl.cfg";
    FILE *f = fopen(config.c_str(), "w");
    for (int i = 0; i < pack.files; i++) {
        std::string path = "set%20" + std::to_string(i % 10) + "/sound%20" + std::to_string(i) + ".ogg";
        fprintf(f, "url = \"http://127.0.0.1:%d/soundpack/%s\"\noutput = \"%s/%d.ogg\"\n", pack.port,
                path.c_str(), dir.c_str(), i);
    }
    fclose(f);
    std::string command = "curl -s -f --no-keepalive -K '" + config + "'";
    for (auto _ : state) {
        state.PauseTiming();
        remove_dir(dir);
        mkdir(dir.c_str(), 0700);
        state.ResumeTiming();
        if (system(command.c_str()) != 0) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * total_bytes);
    remove_dir(dir);
}

}  // namespace

BENCHMARK(BM_updater)->Arg(1000)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_curl)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    remove_dir(work_dir());
    return 0;
}
