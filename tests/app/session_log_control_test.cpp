// When the session log is written: login to logout with the option on, the
// //log command, and a disk that fails.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

#include "app/session_log_control.h"
#include "tests/common/fake_main_output.h"
#include "tests/common/log_tail.h"

namespace {

// mkdtemp overwrites the X's in the local array, and the returned name is copied into a
// std::string before the array goes out of scope.
std::string make_temp_dir()
{
    char pattern[] = "/tmp/skiff_session_control_XXXXXX";
    return mkdtemp(pattern);
}

// Drives a session_log_control directly against a temporary directory, recording what it writes to
// the main output and the option values it sets.
struct session_log_fixture : testing::Test {
    session_log_fixture()
    {
        // The setter is a plain function plus a context pointer, so the lambda must not capture
        // and gets the fixture back through self.
        control.set_option_setter([](void *self, int v) { static_cast<session_log_fixture *>(self)->option = v; },
                                  this);
    }
    // Removes the temporary directory with everything the log wrote in it.
    ~session_log_fixture() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    // Members are initialised in declaration order, so dir and out exist before control is built
    // with them. Moving control above either would hand it an empty path or an unbuilt output.
    std::string dir = make_temp_dir();
    fake_main_output out;
    session_log_control control{out, dir + "/logs"};
    // Starts at -1, so a test can tell "never set" apart from a set value of 0.
    int option = -1;
    // A fixed time, so every stamp is predictable and two times can be compared by their text.
    time_t t = 1700000000;
};

TEST_F(session_log_fixture, LogsFromLoginToLogoutOnlyWhileOn)
{
    // Shown before any login, so it never reaches the file.
    control.line_shown("before login", t);
    control.logged_in("Tester", true, t);
    ASSERT_TRUE(control.is_logging());
    std::string path = control.log().path();
    control.line_shown("You are in the square.", t);
    control.logged_out();
    control.line_shown("after logout", t);
    std::string text = read_file(path);
    // Each line starts with an 11-character stamp, "[" then 8 characters then "] ". Only the line
    // shown between login and logout remains after it.
    EXPECT_EQ(text.substr(11), "You are in the square.\n");
    EXPECT_EQ(text[0], '[');
    EXPECT_EQ(text[9], ']');

    // Logging in again with the option off leaves logging stopped until option_changed turns it
    // on.
    control.logged_in("Tester", false, t);
    EXPECT_FALSE(control.is_logging());
    control.option_changed(true, t);
    EXPECT_TRUE(control.is_logging());
    control.line_shown("second", t);
    control.option_changed(false, t);
    EXPECT_FALSE(control.is_logging());
    // "second\n" is 7 bytes at the end of the same path, so the second session appended to the
    // first file.
    EXPECT_EQ(read_file(path).substr(read_file(path).size() - 7), "second\n");
}

TEST_F(session_log_fixture, AnUnfinishedLastLineIsWrittenStampedAtLogout)
{
    control.logged_in("Tester", true, t);
    std::string path = control.log().path();
    control.line_shown("The gate creaks open.", t);
    // The partial line left on screen at logout is written with its own stamp and a newline added.
    control.logged_out("Quit now (y/n)? ", t + 3600);
    std::string text = read_file(path);
    // 11 + 22 for "[..] The gate creaks open.\n", then 11 + 17 for "[..] Quit now (y/n)? \n", for
    // 61 bytes in all.
    ASSERT_EQ(text.size(), 11 + 22 + 11 + 17u) << text;
    EXPECT_EQ(text.substr(11, 22), "The gate creaks open.\n");
    // The second line starts at byte 33, so its stamp closes at 33 + 9.
    EXPECT_EQ(text.substr(33 + 9, 2), "] ");
    EXPECT_EQ(text.substr(33 + 11), "Quit now (y/n)? \n");
    // An hour later by its stamp; the minutes and seconds stay.
    EXPECT_NE(text.substr(1, 2), text.substr(34, 2));
    // The stamp is hh:mm:ss. An hour later changes bytes 1 to 2 and keeps ":mm:ss" the same.
    EXPECT_EQ(text.substr(3, 6), text.substr(36, 6));

    // Nothing unfinished: nothing more.
    control.logged_in("Tester", true, t);
    // An empty or null leftover writes nothing, and a login adds no line of its own either.
    control.logged_out("", t);
    control.logged_in("Tester", true, t);
    control.logged_out(nullptr, t);
    // The file is byte for byte what it was after the first logout.
    EXPECT_EQ(read_file(path), text);
}

// command() returns the option's new value, or -1 when it is left unchanged. The argument ignores
// case: "OFF" works. An empty argument only reports the current state, and anything else prints
// the usage.
TEST_F(session_log_fixture, TheLogCommandAnswersTheOptionsNewValue)
{
    struct {
        const char *argument;
        int value;
        const char *message;
    } cases[] = {
        {"on", 1, "<msg>\nSession logging on.\n[refresh]"},
        {"OFF", 0, "<msg>\nSession logging off.\n[refresh]"},
        {"", -1, "<msg>\nSession logging is off.\n[refresh]"},
        {"maybe", -1, "<msg>\nUsage: //log on|off\n[refresh]"},
    };
    for (const auto &c : cases) {
        // Cleared for each case, so only that case's message is compared.
        out.text.clear();
        EXPECT_EQ(control.command(c.argument), c.value) << c.argument;
        EXPECT_EQ(out.text, c.message) << c.argument;
    }
}

TEST_F(session_log_fixture, AFailingDiskTurnsTheOptionOffWithOneMessage)
{
    control.logged_in("Tester", true, t);
    control.line_shown("kept", t);
    // Called before the size limit is lowered, so that "kept" is already in the file when the
    // limit takes effect.
    control.tick(t);
    std::string path = control.log().path();
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the test
    // process. EFBIG's text is the "File too large" checked below.
    auto old = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 20 bytes leaves room for "[hh:mm:ss] kept\n" (16 bytes), but not for the 43 bytes of the
    // next stamped line.
    small.rlim_cur = 20;
    setrlimit(RLIMIT_FSIZE, &small);
    control.line_shown("this line does not fit any more", t + 1);
    control.line_shown("nor this one", t + 2);
    // Limit and signal are restored before any assertion, so a failure here cannot leave later
    // tests stunted.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old);
    // No message may be written while a line is being shown; the failure is only reported on the
    // next tick.
    EXPECT_EQ(out.text, "");  // not from inside the main output's line
    control.tick(t + 3);
    // Two ticks but a single message: once logging has stopped, nothing more is reported.
    control.tick(t + 4);
    EXPECT_FALSE(control.is_logging());
    // The failure also switches the stored option off through the setter.
    EXPECT_EQ(option, 0);
    EXPECT_EQ(out.text, "<msg>\nSession log stopped, it cannot be written: " + path + ": File too large\n[refresh]");
    // The failed writes left no partial line after "kept".
    EXPECT_EQ(read_file(path).substr(11), "kept\n");  // and no half line
}

} // namespace
