#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/browser_launch.h"
#include "tests/common/log_tail.h"
#include "tests/common/test_home.h"

namespace {

// A "firefox" first in PATH that records each argument on its own line and
// then either exits with the given status or, like a browser that was not
// running yet, stays (its pid recorded so the test can end it).
class fake_browser {
public:
    // program: the name it is found by; alone: PATH holds its directory only.
    explicit fake_browser(int status, bool stays = false, const char *program = "firefox", bool alone = false)
    {
        dir_ = test_home() + "/fakebin" + std::to_string(status) + (stays ? "s" : "") + program;
        mkdir(dir_.c_str(), 0700);
        record_ = dir_ + "/argv.txt";
        pid_file_ = dir_ + "/pid";
        std::string script = dir_ + "/" + program;
        FILE *f = std::fopen(script.c_str(), "w");
        std::fprintf(f,
                     "#!/bin/sh\nfor a in \"$@\"; do printf '%%s\\n' \"$a\"; done > '%s.tmp'\n"
                     "/bin/mv '%s.tmp' '%s'\n",
                     record_.c_str(), record_.c_str(), record_.c_str());
        if (stays)
            std::fprintf(f, "echo $$ > '%s.tmp'\n/bin/mv '%s.tmp' '%s'\nexec /bin/sleep 60\n", pid_file_.c_str(),
                         pid_file_.c_str(), pid_file_.c_str());
        else
            std::fprintf(f, "exit %d\n", status);
        std::fclose(f);
        chmod(script.c_str(), 0700);
        const char *old = std::getenv("PATH");
        old_path_ = old ? old : "";
        setenv("PATH", alone ? dir_.c_str() : (dir_ + ":" + old_path_).c_str(), 1);
        forget();
        unlink(pid_file_.c_str());
    }
    ~fake_browser() { setenv("PATH", old_path_.c_str(), 1); }

    void forget() { unlink(record_.c_str()); }
    // What the browser was given; waits (up to 10 s) for it to have run,
    // since run_browser does not wait for the browser.
    std::string arguments() const { return wait_for(record_); }
    // The pid of a browser that stays.
    pid_t pid() const { return static_cast<pid_t>(std::atoi(wait_for(pid_file_).c_str())); }

private:
    std::string dir_, record_, pid_file_, old_path_;

    static std::string wait_for(const std::string &path)
    {
        for (int i = 0; i < 2000 && access(path.c_str(), F_OK) != 0; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return read_file(path);
    }
};

}  // namespace

TEST(browser_launch, url_is_one_argument_and_never_reaches_a_shell)
{
    fake_browser browser(0);
    const char *links[] = {
        "http://example.com/$(touch${IFS}x)",
        "http://example.com/`touch y`",
        "http://example.com/a\"; touch z; \"",
        "http://example.com/a b?c=1&d=2;e|f",
    };
    for (const char *url : links) {
        browser.forget();
        EXPECT_TRUE(run_browser(url)) << url;
        EXPECT_EQ(browser.arguments(), std::string(url) + "\n");
    }
    for (const char *f : {"x", "y", "z"})
        EXPECT_NE(access(f, F_OK), 0) << f << " was created by a shell";
}

TEST(browser_launch, long_urls_are_cut_and_options_refused)
{
    fake_browser browser(0);
    std::string url = "http://example.com/" + std::string(2000, 'a');
    browser.forget();
    EXPECT_TRUE(run_browser(url.c_str()));
    EXPECT_EQ(browser.arguments(), url.substr(0, browser_url_limit) + "\n");
    EXPECT_FALSE(run_browser("-profile /tmp/x"));
    EXPECT_FALSE(run_browser(nullptr));
}

// A browser that stays open must not hold the client: the call returns
// while the browser runs, and a started browser counts as success whatever
// it does later.  Only a program that cannot be started is a failure.
TEST(browser_launch, a_start_is_success_and_the_browser_is_not_waited_for)
{
    {
        fake_browser staying(0, true);
        EXPECT_TRUE(run_browser("http://example.com/stay"));
        EXPECT_EQ(staying.arguments(), "http://example.com/stay\n");
        pid_t pid = staying.pid();
        ASSERT_GT(pid, 1);
        EXPECT_EQ(0, kill(pid, 0)) << "the browser should still be running";
        // Not our child: nothing of ours to reap.
        EXPECT_EQ(-1, waitpid(pid, nullptr, WNOHANG));
        kill(pid, SIGTERM);
    }
    {
        fake_browser failing(3);
        EXPECT_TRUE(run_browser("http://example.com/"));
        EXPECT_EQ(failing.arguments(), "http://example.com/\n");
    }
    const char *old = std::getenv("PATH");
    std::string saved = old ? old : "";
    setenv("PATH", (test_home() + "/nothing-here").c_str(), 1);
    EXPECT_FALSE(run_browser("http://example.com/"));
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(browser_failure_message("http://x/"),
              "\n\nSorry, but I can't seem invoke the FireFox browser.  This is the only browser I currently "
              "trust.\nYou can try to get to the link manually by going to:\n\nhttp://x/\n\n");
}

// Without firefox the link goes to the desktop's default browser through
// xdg-open, started the same way (one argument, no shell, detached); the
// apology is for a machine where neither can be started.
TEST(browser_launch, without_firefox_xdg_open_gets_the_url)
{
    log_tail log;
    fake_browser desktop(0, false, "xdg-open", true);
    ASSERT_NE(system("command -v firefox >/dev/null 2>&1"), 0) << "PATH must hold no firefox";
    const char *url = "http://127.0.0.1:9/a b?c=1&d=$(touch${IFS}q)";
    EXPECT_TRUE(run_browser(url));
    EXPECT_EQ(desktop.arguments(), std::string(url) + "\n");
    EXPECT_NE(access("q", F_OK), 0) << "a shell ran";
    EXPECT_TRUE(log.contains("Warning in launch_browser(), unable to start firefox (error 2).\n"));
    EXPECT_FALSE(log.contains("unable to start xdg-open"));
}
