/*
 * Builds the fixtures for soundpack download tests: it publishes a set of remote files and a gzip
 * manifest of "HASH SIZE PATH" lines on an http_test_server, makes per-test paths under the test
 * home, writes and lists local files, and runs python3's http.server as a child process on a
 * loopback port. serve_soundpack puts each body under "/soundpack/" and then adds the manifest
 * that manifest_text builds from content_hash. A python_http_server has a meaningful port() only
 * after start succeeds, and stop, which the destructor also runs, ends the child.
 */
#include "tests/common/http_soundpack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/common/test_home.h"

std::string content_hash(const std::string &body)
{
    // FNV-1a, five rounds with different offsets: opaque and long enough.
    std::string out;
    for (unsigned round = 0; round < 5; round++) {
        // Each round starts from a different offset, so the five 32-bit words differ; five rounds
        // of eight hex digits give the 40 characters the header promises.
        unsigned h = 2166136261u ^ (round * 0x9e3779b9u);
        for (unsigned char c : body)
            h = (h ^ c) * 16777619u;
        // The body length is folded in after the bytes, so it affects every word.
        h ^= static_cast<unsigned>(body.size());
        char hex[9];
        // "%08x" pads to exactly eight digits, so h = 0x1a still adds "0000001a" and the total
        // length stays fixed.
        snprintf(hex, sizeof hex, "%08x", h);
        out += hex;
    }
    return out;
}

std::string manifest_text(const std::vector<remote_file> &files)
{
    // The comment line and blank line come before the entries; for example, a 3-byte body at
    // "a/b.ogg" then adds "HASH 3 a/b.ogg".
    std::string text = "# remote manifest\n\n";
    for (const remote_file &f : files)
        text += content_hash(f.body) + " " + std::to_string(f.body.size()) + " " + f.path + "\n";
    return text;
}

void serve_manifest_bytes(http_test_server &server, const std::string &bytes)
{
    server.set_file("/soundpack/file_manifest_audio.txt.gz", bytes);
}

void serve_soundpack(http_test_server &server, const std::vector<remote_file> &files)
{
    for (const remote_file &f : files)
        server.set_file("/soundpack/" + f.path, f.body);
    // The manifest is served gzip-compressed under its fixed name, built from the same list as the
    // files, so every entry names a path that is served.
    serve_manifest_bytes(server, http_test_server::gzip(manifest_text(files)));
}

std::string test_path(const std::string &stem)
{
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test current_test_info is null, and the suffix becomes "none".
    return test_home() + "/" + stem + "-" + (test ? test->name() : "none");
}

bool write_file(const std::string &path, const std::string &bytes)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs even after a short write, so the FILE is always released; the result is true
    // only when every byte was written and the close succeeded.
    return fclose(f) == 0 && ok;
}

bool file_exists(const std::string &path)
{
    struct stat st;
    // lstat does not follow links, so a dangling symlink still counts as existing.
    return lstat(path.c_str(), &st) == 0;
}

static void list_below(const std::string &dir, const std::string &prefix, std::vector<std::string> *out)
{
    DIR *d = opendir(dir.c_str());
    if (!d)
        return;
    while (dirent *e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st;
        std::string full = dir + "/" + name;
        // Entries that vanish between readdir and lstat are skipped; because lstat is used, a
        // symlink to a directory is listed as a file and not walked.
        if (lstat(full.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            list_below(full, prefix + name + "/", out);
        else
            out->push_back(prefix + name);
    }
    closedir(d);
}

std::vector<std::string> list_files(const std::string &dir)
{
    std::vector<std::string> out;
    list_below(dir, "", &out);
    // readdir returns entries in no fixed order; sorting makes the result comparable between runs.
    std::sort(out.begin(), out.end());
    return out;
}

// A listening socket on 127.0.0.1 at a port the system picks; -1 on failure.
static int listen_loopback(int *port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A zero port lets the kernel choose one, and getsockname reads the chosen port back
    // afterwards.
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    // The checks short-circuit in order, so the first failing step skips the rest and the socket
    // is closed.
    if (fd < 0 || bind(fd, (sockaddr *)&a, sizeof a) != 0 || listen(fd, 64) != 0 ||
        getsockname(fd, (sockaddr *)&a, &n) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    *port = ntohs(a.sin_port);
    return fd;
}

// The server is handed the socket this process bound and listens on, so no
// other process can take the port in between.  It says "ready" on its
// standard output once it serves.
static const char *const serve_inherited_socket =
    "import functools, http.server, socket, sys\n"
    "listener = socket.socket(fileno=3)\n"
    "handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])\n"
    "server = http.server.ThreadingHTTPServer(listener.getsockname(), handler, bind_and_activate=False)\n"
    "server.socket.close()\n"
    "server.socket = listener\n"
    "print('ready', flush=True)\n"
    "server.serve_forever()\n";

bool python_http_server::start(const std::string &dir)
{
    int listener = listen_loopback(&port_);
    int ready[2];
    if (listener < 0 || pipe(ready) != 0) {
        if (listener >= 0)
            close(listener);
        return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // In the child, the pipe's write end becomes stdout so "ready" reaches the parent. The
        // listener becomes fd 3 with close-on-exec cleared (it was created SOCK_CLOEXEC), so
        // Python can take it as fileno=3. Any failure exits with 126.
        if (dup2(ready[1], 1) != 1 || !freopen("/dev/null", "w", stderr) || dup2(listener, 3) != 3 ||
            fcntl(3, F_SETFD, 0) != 0)
            _exit(126);
        // The directory to serve becomes sys.argv[1] of the script.
        execlp("python3", "python3", "-c", serve_inherited_socket, dir.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    // The parent drops its copies. Once ready[1] is closed here, a child that dies before printing
    // gives EOF instead of a read that never ends.
    close(listener);
    close(ready[1]);
    // Python takes a while to start on a loaded machine; a client with a
    // short idle limit must not be the one that waits for it.
    char word[6] = {};
    pollfd p = {ready[0], POLLIN, 0};
    // word holds six zeroed bytes, so five read bytes stay NUL-terminated. Success needs a forked
    // child, data within 20000 ms, and exactly "ready".
    bool up = pid_ > 0 && poll(&p, 1, 20000) == 1 && read(ready[0], word, 5) == 5 && std::string(word) == "ready";
    close(ready[0]);
    return up;
}

void python_http_server::stop()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        // Resetting pid_ makes a second stop, or the destructor after stop, do nothing.
        pid_ = -1;
    }
}
