// Starts the real client on the test display.
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "tests/common/client_process.h"
#include "tests/common/client_session.h"
#include "tests/common/test_home.h"
#include "skiff_test_paths.h"

// Waits for start-up are long because the real client and toolkit are booting on the test display.
static const int start_wait_ms = 30000;

// mkdir's result is ignored, so an existing directory is reused as is.
static std::string fresh_dir(const char *name)
{
    std::string dir = test_home() + "/" + name;
    mkdir(dir.c_str(), 0700);
    return dir;
}

static bool is_dir(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The launcher flags end up in the boot log, and the config directory is made under HOME.
TEST(startup, boots_reads_the_command_line_and_makes_the_config_directory)
{
    std::string home = fresh_dir("home");
    client_process client;
    ASSERT_TRUE(client.start({"-l", "2.3", "-n", "--server", "127.0.0.1:1"}, home.c_str(), home));
    ASSERT_TRUE(client.wait_for("OnInit(), got screen/display size of ", start_wait_ms)) << client.output();
    const std::string &out = client.output();
    // Each fragment is searched only after the end of the previous match, so they must appear in
    // this order. The three adjacent launcher literals join into one fragment that must appear
    // contiguously.
    std::string expected[] = {
        "--------------------------- BOOT START --------------------------\n",
        "Trying " + home + "/.Veymoor\n",
        "load_system_config_directory() - got final config directory '" + home + "/.Veymoor'.\n",
        "DEBUG - Command line executable name:  ",
        "DEBUG - Command line launcher flag:    -l\n"
        "DEBUG - Command line launcher version: 2.3\n"
        "DEBUG - Command line old launcher:     -n\n",
    };
    size_t at = 0;
    for (const std::string &line : expected) {
        size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing in order: " << line << "\n" << out;
        at = found + line.size();
    }
    EXPECT_TRUE(is_dir(home + "/.Veymoor"));
    client.stop();
}

TEST(startup, without_home_uses_the_working_directory)
{
    std::string dir = fresh_dir("nohome");
    client_process client;
    // A null home starts the client with HOME unset, so the config directory falls back to the
    // working directory.
    ASSERT_TRUE(client.start({"--server", "127.0.0.1:1"}, nullptr, dir));
    ASSERT_TRUE(client.wait_for("got final config directory", start_wait_ms)) << client.output();
    EXPECT_NE(client.output().find("Unable to fetch home directory - please set HOME environment variable and "
                                   "restart.\nTrying .Veymoor\n"),
              std::string::npos)
        << client.output();
    EXPECT_TRUE(is_dir(dir + "/.Veymoor"));
}

// A mistyped long option stops the program before the toolkit starts (no
// display is needed) and before any connection: the message alone on
// standard error, nothing on standard output, status 2.
TEST(startup, unknown_long_option_and_missing_soundpack_value_exit_2_before_any_window)
{
    struct {
        const char *args;
        const char *stderr_text;
    } cases[] = {
        {"--sever 127.0.0.1:3102", "skiff: unknown option '--sever' (see skiff --help)"},
        {"--soundpack-server", "skiff: --soundpack-server needs a value HOST[:PORT] or none\n"
                               "Try 'skiff --help' for the options."},
    };
    std::string home = fresh_dir("typo");
    for (const auto &c : cases) {
        // env -u DISPLAY removes the display, so any exit here happens before the toolkit could
        // start. echo $? makes the exit status the command's only output.
        std::string command = std::string("cd '") + home + "' && HOME='" + home + "' env -u DISPLAY '" +
                              SKIFF_BINARY + "' " + c.args + " 2>stderr.txt >stdout.txt; echo $?";
        EXPECT_EQ(run_command(command), "2") << c.args;
        EXPECT_EQ(run_command("cat '" + home + "/stderr.txt'"), c.stderr_text) << c.args;
        EXPECT_EQ(run_command("cat '" + home + "/stdout.txt'"), "") << c.args;
    }
    // The config directory was never made, so parsing ended before the client did any set-up.
    EXPECT_FALSE(is_dir(home + "/.Veymoor"));
}

// Without a display the toolkit never starts the client: it says so and the
// process ends with the toolkit's failure status, the start-up worker done
// before the exit (no abort).
TEST(startup, without_a_display_ends_with_the_toolkit_message)
{
    std::string home = fresh_dir("nodisplay");
    // Both DISPLAY and WAYLAND_DISPLAY are removed, so no display of either kind is reachable.
    std::string command = std::string("cd '") + home + "' && HOME='" + home + "' env -u DISPLAY -u WAYLAND_DISPLAY '" +
                          SKIFF_BINARY + "' --server 127.0.0.1:9 --soundpack-server none 2>stderr.txt >stdout.txt; echo $?";
    // The 255 status comes from the toolkit failing to start, not from the option parser's 2.
    EXPECT_EQ(run_command(command), "255");
    EXPECT_NE(run_command("cat '" + home + "/stderr.txt'").find("Unable to initialize GTK+, is DISPLAY set properly?"),
              std::string::npos);
    // grep -c prints the number of matching lines. "0" means std::terminate never ran, so the
    // start-up worker was finished before the exit.
    EXPECT_EQ(run_command("grep -c 'terminate called' '" + home + "/stderr.txt'"), "0");
}
