/*
 * Drives process_command_line against a recording host that stands in for every service it calls.
 * The host's flags decide local echo, the separator, hidden input and login state. Each side
 * effect is appended as a short string to one calls list, and the session's port operations land
 * in the same list because recording_session is built on that vector. The tests check how a line
 * is echoed, which commands the client handles itself and which are forwarded as "send ...", which
 * commands only print text, and how help and version depend on being logged in. Every case builds
 * a fresh host, so calls, output and counters start empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/xirr_command_host.h"
#include "app/xirr_command_processor.h"
#include "tests/common/fake_main_output.h"
#include "tests/common/null_frame_services.h"
#include "tests/common/session_port_fakes.h"
#include "support/debug_log.h"

namespace {

// Writes the main output through the shared fake and notes every other
// operation; the session's ports note theirs in the same list.
class recording_host : public xirr_command_host, public null_frame_services {
public:
    fake_main_output output;
    // A reference into the fake's buffer, so tests read what was written without going through
    // output; output is declared first, so the string it binds to already exists.
    std::string &out = output.text;
    std::vector<std::string> calls;
    // The session keeps a reference to calls, so host and session entries interleave in one list
    // in the order they happen; calls must stay declared above it.
    recording_session session{calls};
    // The defaults are echo on, no separator, visible input and logged out, the state most rows
    // below assume unless they override it.
    bool echo_on = true, separator = false, hidden = false, logged_in = false;
    // Counts note_command_time calls; the echo test expects exactly one per processed line,
    // whether or not anything was echoed.
    int command_times = 0;

    void clear_main_output() override { calls.push_back("clear"); }
    void debug_fill() override { calls.push_back("debugfill"); }
    bool local_echo() override { return echo_on; }
    bool cmd_separator() override { return separator; }
    bool hidden_input() override { return hidden; }
    login_status login_state() const override
    {
        return logged_in ? login_status::logged_in : login_status::not_logged_in;
    }
    void note_command_time() override { command_times++; }
    void system_shutdown_handler() override { calls.push_back("shutdown"); }
    void show_history() override { calls.push_back("history"); }
    void clear_channels() override { calls.push_back("cclear"); }
    // All five ports are the same recording object, so whichever port the processor uses, the
    // operation shows up in calls.
    command_session ports() { return {session, session, session, session, session}; }
    void process_tagged_data(const char *n, const char *p, int len) override
    {
        // Records name, payload and length; for example "//icons 1 0 1" arrives as name icons,
        // payload "1 0 1" and length 5.
        calls.push_back(std::string("tag ") + n + " '" + p + "' " + std::to_string(len));
    }
};

}  // namespace

TEST(command_processor, echo_with_and_without_the_separator)
{
    // echo_arg is passed straight to process_command_line; echo_on, hidden and separator set the
    // host's flags, and want is the whole expected output.
    struct row {
        bool echo_arg, echo_on, hidden, separator;
        const char *text;
        const char *want;
    } rows[] = {
        {true, true, false, false, "look", "[reset]\n[1;33]>[reset]look[1;33]<[reset][refresh]"},
        {true, true, false, true, "look",
         "[reset]\n\n[1;33]>[reset]look[1;33]<[1;37]\n-------------------------------------------------------------------------[reset][refresh]"},
        {true, true, false, true, "", "[reset]\n[1;33]>[reset][1;33]<[reset][refresh]"},
        {false, true, false, false, "look", ""},
        {true, false, false, false, "look", ""},
        {true, true, true, false, "secret", ""},
    };
    // Echo appears only when the argument and local echo are both true and input is not hidden.
    // With the separator on, an extra newline comes first and a dashed rule follows, and empty
    // text still gets its markers.
    for (const row &r : rows) {
        recording_host host;
        host.echo_on = r.echo_on;
        host.hidden = r.hidden;
        host.separator = r.separator;
        process_command_line(host, host.ports(), host.output, r.text, r.echo_arg);
        EXPECT_EQ(host.out, r.want) << r.text;
        // Whatever happens to the echo, the line is always sent exactly once, so calls holds only
        // "send " plus the text.
        EXPECT_EQ(host.calls, std::vector<std::string>{std::string("send ") + r.text}) << r.text;
        EXPECT_EQ(host.command_times, 1);
    }
}

TEST(command_processor, client_commands_and_what_reaches_the_server)
{
    // connected sets the session's connection flag, and calls is the complete expected list, empty
    // when nothing happens.
    struct row {
        const char *text;
        bool logged_in, connected;
        std::vector<std::string> calls;
    } rows[] = {
        {"//quit", false, true, {"shutdown"}},
        {"//EXIT", false, false, {"shutdown"}},
        {"//disconnect", false, true, {"close Disconnecting."}},
        {"//break", false, true, {"break"}},
        {"//history", false, true, {"history"}},
        {"//clear", false, true, {"clear"}},
        {"//cclear", false, true, {"cclear"}},
        {"//debugfill", false, true, {"debugfill"}},
        {"//icons 1 0 1", false, true, {"tag icons '1 0 1' 5"}},
        {"//soundtest boom", false, true, {"tag sound 'boom' 4"}},
        {"//trust", false, false, {"trust"}},
        {"//certificate", false, true, {"certificate"}},
        {"//ping", true, true, {"ping"}},
        {"skping", true, true, {"ping"}},
        {"skping", false, true, {"send skping"}},
        {"//d", false, true, {"send //d"}},
        {"//unknown", false, true, {"send //unknown"}},
        {"c", false, false, {"connect 0"}},
        {"connect 4000", false, false, {"connect 4000"}},
        {"connect abc", false, false, {"connect 0"}},
        {"login", false, false, {"connect 0"}},
        {"qui", false, false, {"shutdown"}},
        {"look", false, false, {}},
        {"connect", false, true, {"send connect"}},
    };
    // Known "//" commands run locally, while "//d" and unknown ones go to the server verbatim.
    // "skping" is a ping only when logged in. Offline, "c", "connect" and "login" connect, with a
    // non-numeric port giving 0, and "qui" shuts down; "look" does nothing, and once connected
    // "connect" is sent as text.
    for (const row &r : rows) {
        recording_host host;
        host.logged_in = r.logged_in;
        host.session.connected = r.connected;
        process_command_line(host, host.ports(), host.output, r.text, false);
        EXPECT_EQ(host.calls, r.calls) << r.text;
    }
    recording_host host;
    // A null line behaves like an empty one: it is sent as "send " with nothing after it.
    process_command_line(host, host.ports(), host.output, nullptr, true);
    EXPECT_EQ(host.calls, std::vector<std::string>{"send "});
}

TEST(command_processor, printing_commands)
{
    recording_host host;
    // The extra space after //echo is dropped, and the text is printed after a newline.
    process_command_line(host, host.ports(), host.output, "//echo  hello there", false);
    EXPECT_EQ(host.out, "\nhello there[refresh]");

    host.out.clear();
    process_command_line(host, host.ports(), host.output, "//commands", false);
    // rfind with position 0 is a prefix test: the listing must start with its heading.
    EXPECT_EQ(host.out.rfind("[reset]\n\nSkiff Control Commands ---", 0), 0u) << host.out;
    EXPECT_NE(host.out.find("\nquit                     - quick program exit\n[refresh]"), std::string::npos);

    // debug_level is a global that //Debug changes, so it is saved for the expected message and
    // restored for later tests.
    int level = debug_level;
    host.out.clear();
    process_command_line(host, host.ports(), host.output, "//Debug 2", false);
    EXPECT_EQ(host.out, "\nDebug level changed from " + std::to_string(level) + " to 2.\n\n[refresh]");
    debug_level = level;
    // None of the printing commands reaches the ports or the host's recorded operations.
    EXPECT_TRUE(host.calls.empty());
}

TEST(command_processor, keyboard_help_lists_function_keys_only_when_logged_in)
{
    recording_host out, in;
    in.logged_in = true;
    process_command_line(out, out.ports(), out.output, "//help", false);
    process_command_line(in, in.ports(), in.output, "//help", false);
    const std::string separator = "[1;33]\n=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=[0;37]";
    EXPECT_EQ(out.out.rfind("<msg>\n" + separator + "\nKeyboard controls you can use with this client:\n"
                            "\nPgUp/PgDn         - lock and scroll the screen (any other key to unlock)",
                            0),
              0u)
        << out.out;
    EXPECT_NE(out.out.find("\nControl \\         - (abort) erase current line and stop all aliases"),
              std::string::npos);
    const std::string ending = "\nUp/Down           - look through previous commands" + separator + "\n[refresh]";
    // The help text must end with the Up/Down line, then the closing separator and the refresh.
    EXPECT_EQ(out.out.substr(out.out.size() - ending.size()), ending);
    EXPECT_EQ(out.out.find("F1-F12"), std::string::npos);
    // The function-key line appears only when logged in, directly before the Up/Down line.
    EXPECT_NE(in.out.find("\nF1-F12            - trigger aliases 'f01' through 'f12'\nUp/Down"), std::string::npos);
}

TEST(command_processor, version_asks_the_server_only_when_logged_in)
{
    recording_host out, in;
    in.logged_in = true;
    process_command_line(out, out.ports(), out.output, "//version", false);
    // The abbreviation //ver is accepted the same as //version.
    process_command_line(in, in.ports(), in.output, "//ver", false);
    EXPECT_NE(out.out.find("\nVeymoor Client Version: 1.095-gtk-test1\nClient config directory:   "),
              std::string::npos)
        << out.out;
    EXPECT_NE(out.out.find("\nUnable to retrieve server version.[refresh]"), std::string::npos);
    EXPECT_TRUE(out.calls.empty());
    EXPECT_EQ(in.out.find("Unable to retrieve"), std::string::npos);
    // Logged in, the request goes to the server and no failure line is printed; logged out,
    // nothing is sent and the local version plus a failure line are shown.
    EXPECT_EQ(in.calls, std::vector<std::string>{"send version"});
}
