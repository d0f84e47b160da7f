// The real client speaking through a private speech-dispatcher while it
// plays on the demo server, driven with the keyboard alone.
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "skiff_test_paths.h"
#include "tests/common/client_process.h"
#include "tests/common/client_session.h"
#include "tests/common/private_speech_dispatcher.h"
#include "tests/common/test_home.h"

namespace {

// The speech dispatcher and the demo server both answer more slowly than a loopback stub, hence a
// longer wait.
const int wait_ms = 15000;
using lines = std::vector<std::string>;

// The demo server on a free loopback port; stopped with SIGTERM at the end.
class demo_server_process {
public:
    // SIGTERM then waitpid, so the server is both stopped and reaped before the pipe is closed.
    ~demo_server_process()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (output_)
            fclose(output_);
    }
    // Forks the demo server with its standard output on a pipe, then reads the port from the first
    // line it prints.
    bool start()
    {
        int out[2];
        if (pipe(out) != 0)
            return false;
        pid_ = fork();
        if (pid_ == 0) {
            // In the child, standard output now goes into the pipe. Both original ends are closed,
            // so only the dup'd descriptor keeps the write end open.
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            std::string program = std::string(SKIFF_BUILD_DIR) + "/skiff-demo-server";
            // Asks for port 0, so the server prints the port it actually got.
            execl(program.c_str(), program.c_str(), "--port", "0", static_cast<char *>(nullptr));
            // Reached only if exec fails. _exit skips the parent's atexit handlers and test
            // framework teardown inside the child.
            _exit(127);
        }
        // The parent drops its write end; otherwise fgets would never see end of file if the child
        // died silently.
        close(out[1]);
        output_ = fdopen(out[0], "r");
        char line[200];
        // Fails on a fork error, an fdopen error, or a server that closed its output before
        // printing a line.
        if (pid_ < 0 || !output_ || !fgets(line, sizeof line, output_))
            return false;
        const char *colon = strrchr(line, ':');
        port_ = colon ? atoi(colon + 1) : 0;
        return port_ > 0;
    }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    FILE *output_ = nullptr;
    int port_ = 0;
};

// rfind(start, 0) == 0 is a prefix test. The default empty containing matches any line with that
// prefix.
bool has_line_starting(const lines &spoken, const std::string &start, const std::string &containing = "")
{
    for (const std::string &l : spoken)
        if (l.rfind(start, 0) == 0 && l.find(containing) != std::string::npos)
            return true;
    return false;
}

bool mentions(const lines &spoken, const std::string &text)
{
    for (const std::string &l : spoken)
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

// Focuses the client window with --sync before every input, so keys cannot land in another window.
// The text is wrapped in single quotes and must not contain one.
struct keyboard {
    std::string window;
    void type(const std::string &text)
    {
        run_command("xdotool windowfocus --sync " + window + " type --delay 20 '" + text + "'");
        key("Return");
    }
    void key(const std::string &keys) { run_command("xdotool windowfocus --sync " + window + " key --delay 30 " + keys); }
};

}  // namespace

TEST(speech_e2e, a_player_logs_in_walks_fights_and_reads_back_by_ear)
{
    private_speech_dispatcher speech;
    ASSERT_TRUE(speech.start());
    // Points the client started below at the private dispatcher for as long as the test runs.
    scoped_speechd_address address(speech.address());
    demo_server_process server;
    ASSERT_TRUE(server.start());
    client_process client;
    ASSERT_TRUE(client.start({"--server", "127.0.0.1:" + std::to_string(server.port()), "--soundpack-server", "none"},
                             test_home().c_str(), test_home()));
    // Waits up to 20 s for a window whose name starts with "Veymoor" and takes the first match.
    // Empty output means none appeared.
    keyboard keys{run_command("timeout 20 xdotool search --sync --name '^Veymoor' | head -n1")};
    ASSERT_FALSE(keys.window.empty());

    keys.type("//speech on");
    ASSERT_TRUE(speech.wait_for_line("Speech is on.", wait_ms)) << client.output();
    keys.type("Tester");
    ASSERT_TRUE(speech.wait_for_line("Password:", wait_ms));
    keys.type("hushhush");
    ASSERT_TRUE(speech.wait_for_line("Welcome to Veymoor, Tester!", wait_ms));

    keys.type("west");
    ASSERT_TRUE(speech.wait_until([](const lines &l) { return mentions(l, "The Market"); }, wait_ms));
    keys.type("fight");
    ASSERT_TRUE(speech.wait_for_line("You attack the training dummy!", wait_ms));
    // Speaks the status line: its spoken form starts with "hp " and names the current enemy.
    keys.key("alt+s");
    EXPECT_TRUE(speech.wait_until(
        [](const lines &l) { return has_line_starting(l, "hp ", "enemy a straw training dummy"); }, wait_ms))
        << client.output();
    keys.key("alt+c");
    EXPECT_TRUE(speech.wait_until([](const lines &l) { return has_line_starting(l, "time ", ", ping "); }, wait_ms));

    // Reading back from the oldest line: the demo's banner.
    keys.key("alt+Home alt+Down alt+Down alt+Down");
    EXPECT_TRUE(speech.wait_for_line("a demonstration server for the Skiff client", wait_ms));

    // The password never reaches speech, and the keys kept the focus in the
    // input line: the game still answers typed commands.
    keys.type("look");
    EXPECT_TRUE(speech.wait_until([](const lines &l) { return mentions(l, "The Market"); }, wait_ms));
    // Checked over everything spoken in the whole session, not only the latest lines.
    EXPECT_FALSE(mentions(speech.spoken(), "hushhush"));

    // The service goes away mid-game: the client says so and plays on.
    speech.stop();
    // The next command after the service stopped makes the client try to speak and report the lost
    // port.
    keys.type("east");
    ASSERT_TRUE(client.wait_for("speechd_speech_port", wait_ms)) << client.output();
    keys.type("look");
    // The window still exists under its title, so losing speech did not end the client.
    EXPECT_EQ(run_command("xdotool getwindowname " + keys.window).rfind("Veymoor", 0), 0u);
    keys.type("//quit");
}
