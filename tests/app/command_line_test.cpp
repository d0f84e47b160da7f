/*
 * Tests the command-line layer. read_command_line stores the launcher version, the game and
 * soundpack servers and the no-pin flag in globals, and logs how it took each argument.
 * find_command_line_request only sorts the arguments into run, help, version, bad argument or
 * unknown option, and can report the problem as a message. The run helper resets the launcher
 * version and game server before each call and captures the log, so rows do not leak into each
 * other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/certificate_pins.h"
#include "app/command_line.h"
#include "app/display_size.h"
#include "app/soundpack_server.h"
#include "protocol/server_address.h"
#include "tests/common/log_tail.h"

namespace {
struct result {
    std::string version, host;
    int port;
    std::string log;
};

result run(std::vector<const char *> args)
{
    // launcher_version is a global buffer; emptying it stops a row without -l from seeing the
    // version of the row before.
    launcher_version[0] = 0;
    set_game_server("game.veymoor.com:3102");
    // argv[0] is the executable name: it is logged but never read as an option.
    args.insert(args.begin(), "skiff");
    log_tail log;
    read_command_line(static_cast<int>(args.size()), args.data());
    return result{launcher_version, game_server_host(), game_server_port(), log.text()};
}
}

TEST(command_line, launcher_arguments)
{
    struct row {
        std::vector<const char *> args;
        const char *version;
    } rows[] = {
        {{"-l", "2.3", "-n"}, "(old style launcher)"},
        {{"-n", "-l", "2.3"}, "2.3"},
        {{"-l"}, ""},
        {{"-L", "x"}, "x"},
        {{"-l", "-n"}, "-n"},
        {{"-l", "-l"}, "-l"},
        {{"-N"}, "(old style launcher)"},
        {{"-x", "2.3"}, ""},
    };
    // The later of -l VERSION and -n wins, and -L and -N work the same as -l and -n. The word
    // after -l is always taken as the version, even when it looks like an option. A lone -l leaves
    // the version empty, and -x is ignored along with the word after it.
    for (const row &r : rows)
        EXPECT_EQ(run(r.args).version, r.version) << r.args.size();
}

TEST(command_line, log_lines)
{
    // Each argument gets one DEBUG line naming what it was taken as, in argument order.
    result r = run({"-l", "2.3", "-n", "what"});
    EXPECT_EQ(r.log,
              "DEBUG - Command line executable name:  skiff\n"
              "DEBUG - Command line launcher flag:    -l\n"
              "DEBUG - Command line launcher version: 2.3\n"
              "DEBUG - Command line old launcher:     -n\n"
              "DEBUG - Unknown command line arg:      what\n");
}

TEST(command_line, version_is_cut_at_256_characters)
{
    std::string long_version(300, 'v');
    // A 300-character version is cut to its first 256 characters.
    EXPECT_EQ(run({"-l", long_version.c_str()}).version, std::string(256, 'v'));
}

TEST(command_line, server_option)
{
    result r = run({"--server", "127.0.0.1:4000", "-n"});
    EXPECT_EQ(r.host, "127.0.0.1");
    EXPECT_EQ(r.port, 4000);
    EXPECT_EQ(r.version, "(old style launcher)");
    EXPECT_NE(r.log.find("DEBUG - Command line game server:      127.0.0.1:4000\n"), std::string::npos);

    // The option name matches in any letter case, and a host without a port keeps the default port
    // 3102.
    r = run({"--SERVER", "localhost"});
    EXPECT_EQ(r.host, "localhost");
    EXPECT_EQ(r.port, 3102);

    // Port 0, a port above 65535, an empty port, an empty host and a space in the host are each
    // rejected whole. The default server stays, and the -l before the bad value still applies.
    for (const char *bad : {"host:0", "host:99999", "host:", ":4000", "ho st:1"}) {
        r = run({"-l", "1.0", "--server", bad});
        EXPECT_EQ(r.host, "game.veymoor.com") << bad;
        EXPECT_EQ(r.port, 3102) << bad;
        EXPECT_EQ(r.version, "1.0");
        EXPECT_NE(r.log.find("Warning in read_command_line(), malformed --server value"), std::string::npos);
    }

    // A missing value: the next option is still an option.
    r = run({"--server", "-n"});
    EXPECT_EQ(r.version, "(old style launcher)");
    EXPECT_EQ(r.host, "game.veymoor.com");
    EXPECT_NE(r.log.find("--server needs a value"), std::string::npos);
    r = run({"--server"});
    EXPECT_NE(r.log.find("--server needs a value"), std::string::npos);
    // Puts the default game server back for the tests that follow.
    set_game_server("game.veymoor.com:3102");
}

TEST(command_line, soundpack_server_option)
{
    struct row {
        std::vector<const char *> args;
        const char *host;  // null: updater off
        int port;
    } rows[] = {
        {{}, "www.veymoor.com", 80},
        {{"--soundpack-server", "127.0.0.1:8080"}, "127.0.0.1", 8080},
        {{"--Soundpack-Server", "files.example"}, "files.example", 80},
        {{"--soundpack-server", "NONE"}, nullptr, 80},
        {{"--soundpack-server", "none", "--soundpack-server", "127.0.0.1:81"}, "127.0.0.1", 81},
        {{"--soundpack-server", "host:0"}, "www.veymoor.com", 80},
        {{"--soundpack-server", "-n"}, "www.veymoor.com", 80},
    };
    for (const row &r : rows) {
        // run does not reset the soundpack server, so each row starts again from game_web_host.
        set_soundpack_server(game_web_host);
        run(r.args);
        if (r.host) {
            EXPECT_STREQ(r.host, soundpack_server_host()) << r.args.size();
        } else {
            EXPECT_EQ(nullptr, soundpack_server_host());
        }
        EXPECT_EQ(r.port, soundpack_server_port());
    }
    set_soundpack_server(game_web_host);
    // A space makes the value malformed, and the warning quotes the value as given.
    result r = run({"--soundpack-server", "bad host"});
    EXPECT_NE(r.log.find("Warning in read_command_line(), malformed --soundpack-server value 'bad host'"),
              std::string::npos);
    r = run({"--soundpack-server"});
    EXPECT_NE(r.log.find("--soundpack-server needs a value"), std::string::npos);
    r = run({"--soundpack-server", "127.0.0.1:9"});
    EXPECT_NE(r.log.find("DEBUG - Command line soundpack server: 127.0.0.1:9\n"), std::string::npos);
    set_soundpack_server(game_web_host);
}

TEST(display_size, bogus_sizes_are_replaced)
{
    struct row {
        int w, h, want_w, want_h;
        const char *log;
    } rows[] = {
        {1280, 1024, 1280, 1024, "OnInit(), got screen/display size of 1280, 1024.\n"},
        {0, 1024, 640, 1024, "Error in OnInit(), got bogus screen/display xsize of 0.  Setting to 640.\n"},
        {800, -3, 800, 480, "Error in OnInit(), got bogus screen/display ysize of -3.  Setting to 480.\n"},
    };
    for (const row &r : rows) {
        log_tail log;
        // A width or height of zero or below is logged as an error and replaced, width by 640 and
        // height by 480; a good size is logged as it is.
        set_display_size(r.w, r.h);
        EXPECT_EQ(display_width, r.want_w);
        EXPECT_EQ(display_height, r.want_h);
        EXPECT_TRUE(log.contains(r.log)) << log.text();
    }
}

TEST(command_line, help_and_version_are_found_before_the_client_starts)
{
    using req = command_line_request;
    struct row {
        std::vector<const char *> args;
        req expected;
    } rows[] = {
        {{}, req::run},
        {{"--help"}, req::help},
        {{"-h"}, req::help},
        {{"--HELP"}, req::help},
        {{"--version"}, req::version},
        {{"--Version", "--help"}, req::version},
        {{"-n", "--server", "127.0.0.1:1", "--help"}, req::help},
        // The argument after -l is the launcher's version, whatever it says.
        {{"-l", "--help"}, req::run},
        {{"-l", "--version", "-h"}, req::help},
        {{"-helpme", "-version", "help"}, req::run},
    };
    // Only the exact words count, and the first of them found wins: --version ahead of --help
    // gives version. A word used as the value of -l is not read as a request.
    for (const row &r : rows) {
        std::vector<const char *> argv = r.args;
        argv.insert(argv.begin(), "skiff");
        EXPECT_EQ(find_command_line_request(static_cast<int>(argv.size()), argv.data()), r.expected)
            << (r.args.empty() ? "(none)" : r.args.back());
    }
}

TEST(command_line, usage_lists_every_option_and_version_names_the_client)
{
    std::string usage = command_line_usage();
    // Each option starts a usage line, two spaces in.
    for (const char *option : {"  -l VERSION ", "  -n ", "  --server HOST[:PORT] ", "  -h, --help ", "  --version "})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // rfind from position 0 only matches at the very start, so this checks that the usage begins
    // with this line.
    EXPECT_EQ(usage.rfind("Usage: skiff [OPTION]...\n", 0), 0u);
    EXPECT_EQ(usage.back(), '\n');
    EXPECT_STREQ(command_line_version(), "Skiff 1.095-gtk-test1\n");
}

// A typo in --server must stop the client before it connects anywhere.
TEST(command_line, malformed_server_is_a_bad_argument)
{
    struct row {
        std::vector<const char *> args;
        const char *problem;
    } rows[] = {
        {{"--server", "127.0.0.1:99999"},
         "skiff: malformed --server value '127.0.0.1:99999', expected HOST[:PORT] with PORT 1 to 65535\n"},
        {{"--server", ":3102"}, "skiff: malformed --server value ':3102', expected HOST[:PORT] with PORT 1 to 65535\n"},
        {{"--server"}, "skiff: --server needs a value HOST[:PORT]\n"},
        {{"--server", "-n"}, "skiff: --server needs a value HOST[:PORT]\n"},
        {{"--help", "--server"}, "skiff: --server needs a value HOST[:PORT]\n"},
        {{"--server=HOST"}, "skiff: write the server as '--server HOST[:PORT]', not '--server=HOST'\n"},
        {{"--Server=127.0.0.1:3102"},
         "skiff: write the server as '--server HOST[:PORT]', not '--Server=127.0.0.1:3102'\n"},
    };
    // A bad --server is reported even when --help comes before it. The --server=VALUE form gets
    // its own hint, quoting the word with its letter case as written.
    for (const row &r : rows) {
        std::vector<const char *> argv = r.args;
        argv.insert(argv.begin(), "skiff");
        std::string problem;
        EXPECT_EQ(find_command_line_request(static_cast<int>(argv.size()), argv.data(), &problem),
                  command_line_request::bad_argument);
        EXPECT_EQ(problem, r.problem);
    }
    // "-l --server" names a launcher version.
    const char *fine[] = {"skiff", "-l", "--server", "--server", "localhost"};
    // The first --server is the value of -l, so only the second one takes localhost.
    EXPECT_EQ(find_command_line_request(5, fine), command_line_request::run);
    // Neither valid_game_server nor find_command_line_request changes the current server, which is
    // still on port 3102.
    EXPECT_TRUE(valid_game_server("127.0.0.1:3102"));
    EXPECT_FALSE(valid_game_server("127.0.0.1:0"));
    EXPECT_EQ(game_server_port(), 3102);
}

// --no-pin turns the certificate check off, in any letter case, and the
// help says plainly that it is unsafe.
TEST(command_line, no_pin_option_is_read_and_marked_unsafe)
{
    struct {
        std::vector<const char *> args;
        bool off;
    } cases[] = {
        {{}, false},
        {{"--no-pin"}, true},
        {{"--server", "127.0.0.1:4000", "--NO-PIN"}, true},
        {{"--no-pins"}, false},
        {{"-l", "--no-pin"}, false},
    };
    // The flag is reset before each row because it stays set from one run to the next. Only the
    // exact word --no-pin counts, in any letter case; after -l it is the launcher version instead.
    for (auto &c : cases) {
        set_no_pin(false);
        run(c.args);
        EXPECT_EQ(c.off, no_pin_requested()) << c.args.size();
    }
    set_no_pin(false);
    // The usage line for the option begins with UNSAFE, aligned in the option column.
    std::string usage = command_line_usage();
    EXPECT_NE(usage.find("\n  --no-pin               UNSAFE: do not check the server's certificate"),
              std::string::npos)
        << usage;
}

// Every "--" word is the program's own: an unknown one is a typo that must
// not start the client on the default server.  Single-dash words of old
// launchers and plain words are still ignored, and the values of the two
// options that take one are never read as options.
TEST(command_line, unknown_double_dash_option_and_missing_soundpack_value_stop_the_client)
{
    using req = command_line_request;
    struct row {
        std::vector<const char *> args;
        req expected;
        const char *problem;
    } rows[] = {
        {{"--sever", "127.0.0.1:3102"}, req::unknown_option, "skiff: unknown option '--sever' (see skiff --help)\n"},
        {{"--server", "127.0.0.1:3102", "--servers"}, req::unknown_option,
         "skiff: unknown option '--servers' (see skiff --help)\n"},
        {{"--help", "--helpme"}, req::unknown_option, "skiff: unknown option '--helpme' (see skiff --help)\n"},
        {{"--"}, req::unknown_option, "skiff: unknown option '--' (see skiff --help)\n"},
        {{"--soundpack-server=none"}, req::unknown_option,
         "skiff: unknown option '--soundpack-server=none' (see skiff --help)\n"},
        {{"--soundpack-server"}, req::bad_argument, "skiff: --soundpack-server needs a value HOST[:PORT] or none\n"},
        {{"--SOUNDPACK-SERVER", "-n"}, req::bad_argument,
         "skiff: --soundpack-server needs a value HOST[:PORT] or none\n"},
        {{"--soundpack-server", "none", "--Server", "localhost", "-x", "-NOSOUND", "word"}, req::run, ""},
        {{"-l", "--sever"}, req::run, ""},
        {{"--no-pin", "--NO-PIN"}, req::run, ""},
        {{"--no-pins"}, req::unknown_option, "skiff: unknown option '--no-pins' (see skiff --help)\n"},
    };
    // An unknown "--" word, even a bare "--" or a "=" form of --soundpack-server, stops the client
    // with a message quoting it as typed. Unknown single-dash words, plain words and the values
    // taken by -l and the two server options still give run.
    for (const row &r : rows) {
        std::vector<const char *> argv = r.args;
        argv.insert(argv.begin(), "skiff");
        std::string problem;
        EXPECT_EQ(find_command_line_request(static_cast<int>(argv.size()), argv.data(), &problem), r.expected)
            << r.args.front();
        EXPECT_EQ(problem, r.problem) << r.args.front();
    }
}
