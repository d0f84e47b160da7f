/*
 * Drives the real client against a loopback fake server for GUI tests. start launches the server,
 * then forks the client with its standard output in a log file for this session, and waits for the
 * identification line and for the window id from xdotool. Typing, clicks, the title and the
 * geometry all go through run_command to xdotool with that window id. The wait_for_* helpers poll
 * the log file or the title. screenshot reads the whole display as raw RGB and shifts each y by
 * the static origin_y. start sets origin_y to client_top and the destructor sets it back to 0.
 */
#include "skiff_test_paths.h"
#include "tests/common/client_session.h"

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/common/log_tail.h"
#include "tests/common/poll_until.h"
#include "tests/common/test_home.h"

std::string run_command(const std::string &command)
{
    std::string out;
    FILE *p = popen(command.c_str(), "r");
    if (!p)
        return out;
    out = read_stream(p);
    pclose(p);
    // Trailing newlines are stripped so that xdotool's window ids and titles compare equal to
    // plain strings.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

void add_soundpack_default(std::vector<std::string> *args)
{
    // A soundpack server chosen by the caller wins; otherwise "none" is added.
    for (const std::string &a : *args)
        if (a == "--soundpack-server")
            return;
    args->push_back("--soundpack-server");
    args->push_back("none");
}

client_session::client_session(const fake_server_options &options) : server(options)
{
    // Function-wide counter, so each session in the process gets its own log file: the first
    // writes client1.out, the second client2.out.
    static int sessions = 0;
    log_path_ = test_home() + "/client" + std::to_string(++sessions) + ".out";
}

client_session::~client_session()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    server.stop();
    // origin_y is shared by every screenshot, so it is reset here to keep a later session or test
    // from reading shifted pixels.
    screenshot::origin_y = 0;
}

bool client_session::start(const std::vector<std::string> &extra_args, bool identified)
{
    if (!server.start()) {
        failure_ = "server did not start";
        return false;
    }
    // Runs after server.start(), so server.port() is already known to the hook.
    if (before_client)
        before_client();
    // The first element is the binary path, which execv receives as argv[0].
    std::vector<std::string> args = {SKIFF_BINARY, "--server", "127.0.0.1:" + std::to_string(server.port())};
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    add_soundpack_default(&args);
    pid_ = fork();
    if (pid_ == 0) {
        int fd = open(log_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        // When stderr_path is empty, standard error shares the log file's descriptor, so both
        // streams land in output().
        dup2(stderr_path.empty() ? fd : open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        if (!home.empty())
            setenv("HOME", home.c_str(), 1);
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        execv(SKIFF_BINARY, argv.data());
        _exit(127);
    }
    // Waits up to 30 seconds for the server to receive exactly this line from the client.
    if (identified && !server.wait_for_received("1.095-gtk-test1\n", 30000)) {
        failure_ = "no identification line; client said:\n" + output();
        return false;
    }
    // --sync makes xdotool wait for a window whose name matches; timeout caps the wait at 20
    // seconds, and head keeps only the first id.
    window = run_command("timeout 20 xdotool search --sync --name '^Veymoor' | head -n1");
    if (window.empty()) {
        failure_ = "no window";
        return false;
    }
    // Set only after the window is known, because client_top asks for its geometry.
    screenshot::origin_y = client_top();
    return true;
}

void client_session::type(const std::string &text)
{
    std::string quoted;
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    run_command("xdotool windowfocus --sync " + window + " type --delay 15 '" + quoted + "'");
}

void client_session::key(const std::string &keys)
{
    run_command("xdotool windowfocus --sync " + window + " key --delay 15 " + keys);
}

void client_session::click(int x, int y)
{
    run_command("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                " click 1");
}

std::string client_session::title()
{
    return run_command("xdotool getwindowname " + window);
}

std::string client_session::size()
{
    std::string geometry = run_command("xdotool getwindowgeometry --shell " + window);
    std::string w, h;
    size_t at = geometry.find("WIDTH=");
    if (at != std::string::npos)
        w = geometry.substr(at + 6, geometry.find('\n', at) - at - 6);
    at = geometry.find("HEIGHT=");
    if (at != std::string::npos)
        h = geometry.substr(at + 7, geometry.find('\n', at) - at - 7);
    return w + " " + h;
}

bool client_session::wait_for_title(const std::string &title, int ms)
{
    return poll_until([&] { return this->title() == title; }, ms, 50);
}

std::string client_session::output() const
{
    return read_file(log_path_);
}

bool client_session::wait_for_output(const std::string &text, int ms)
{
    return poll_until([&] { return output().find(text) != std::string::npos; }, ms, 20);
}

bool client_session::wait_for_output(const std::regex &pattern, std::smatch *match, int ms)
{
    return poll_until(
        [&] {
            // Kept in a member because the smatch points into the searched string; a temporary
            // would leave *match dangling once the lambda returns.
            matched_output_ = output();
            return std::regex_search(matched_output_, *match, pattern);
        },
        ms, 20);
}

int client_session::client_top()
{
    // The value is cached only when the window is taller than 728; otherwise client_top_ stays -1,
    // 0 is returned and the geometry is asked for again on the next call. A height of 760 gives
    // 32.
    if (client_top_ >= 0)
        return client_top_;
    std::string geometry = size();
    // Reads the number after the space in size()'s "W H".
    int height = atoi(geometry.c_str() + geometry.find(' ') + 1);
    if (height > 728)
        client_top_ = height - 728;
    return client_top_ < 0 ? 0 : client_top_;
}

int client_session::wait_exit(int ms)
{
    int result = -1;
    poll_until(
        [&] {
            int status = 0;
            // Polls every 2 ms without blocking; with no child it stops at once. A child killed by
            // a signal, or a wait that runs out, leaves -1.
            if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_)
                return pid_ <= 0;
            pid_ = -1;
            result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        },
        ms, 2);
    return result;
}

bool screenshot::take()
{
    std::string path = test_home() + "/shot.rgb";
    run_command("import -window root -depth 8 rgb:" + path);
    rgb_ = read_file(path);
    // Counts as taken only when the file holds exactly 1280 * 1024 * 3 bytes.
    return rgb_.size() == static_cast<size_t>(width) * height * 3;
}

int screenshot::origin_y = 0;

unsigned screenshot::pixel(int x, int y) const
{
    y += origin_y;
    // The bounds are checked after the shift, so a large origin_y cannot read past the picture.
    if (x < 0 || y < 0 || x >= width || y >= height || rgb_.empty())
        return 0;
    size_t at = (static_cast<size_t>(y) * width + x) * 3;
    auto byte = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(rgb_[at + i])); };
    return (byte(0) << 16) | (byte(1) << 8) | byte(2);
}

int screenshot::count(unsigned rgb, int x, int y, int w, int h) const
{
    int n = 0;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            n += pixel(i, j) == rgb;
    return n;
}

int screenshot::count_not_black(int x, int y, int w, int h) const
{
    // Pixels outside the picture also count as black, because pixel() returns 0 there.
    return w * h - count(0, x, y, w, h);
}

// Whether c is `rgb` scaled by some coverage of at least one half.
static bool is_ink_of(unsigned c, unsigned rgb)
{
    int want[3] = {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 255), static_cast<int>(rgb & 255)};
    int got[3] = {static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 255), static_cast<int>(c & 255)};
    int top = 0;
    for (int i = 1; i < 3; i++)
        if (want[i] > want[top])
            top = i;
    // The brightest channel of the wanted colour sets the scale; a pixel below half of it, or a
    // wanted black, is no ink.
    if (got[top] * 2 < want[top] || want[top] == 0)
        return false;
    for (int i = 0; i < 3; i++)
        if (std::abs(got[i] * want[top] - want[i] * got[top]) > 3 * want[top])
            return false;
    return true;
}

int screenshot::count_ink(unsigned rgb, int x, int y, int w, int h) const
{
    int n = 0;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            n += is_ink_of(pixel(i, j), rgb);
    return n;
}

bool wait_for_screen(screenshot *shot, const std::function<bool(const screenshot &)> &ok, int ms)
{
    // ok is asked only about a picture that take() read in full.
    return poll_until([&] { return shot->take() && ok(*shot); }, ms, 50);
}
