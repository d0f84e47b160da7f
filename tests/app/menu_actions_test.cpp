/*
 * Runs menu entries by id through run_menu_action and checks three results: the calls a recording
 * host receives, the text a fake main output receives, and the changes to the configuration, menu
 * marks and client looks. Each test gets a fresh fixture. Table-driven tests clear host.calls and
 * out.text before every row, so each row is checked on its own and not on what earlier rows left
 * behind. Host state such as connection, login status and whether the browser starts is set before
 * a call, and it decides which branch an entry takes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client_looks.h"
#include "app/web_links.h"
#include "tests/app/menu_test_support.h"

namespace {

struct actions : testing::Test {
    menu_config c;
    recording_menu_host host;
    fake_main_output out;
    client_looks looks;

    // The one host fills every interface slot of the aggregate, so any service an entry uses ends
    // up in host.calls. The result is run_menu_action's own: false for an id it does not handle,
    // as entries_that_call_the_frame checks with 6004.
    bool run(int id) { return run_menu_action({host, host, host, host, host, host, looks}, out, c.config, id, 1000000); }
};

// The exact bytes the in-game help refusals print before and after their text; the expectations
// compare them whole.
const char separator[] = "[1;33]\n=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=[0;37]";

}  // namespace

TEST_F(actions, connect_and_disconnect_by_connection_and_login_state)
{
    // A null call means the host must receive no call at all, and an empty message means nothing
    // may be written.
    struct row {
        int id;
        bool connected;
        login_status state;
        const char *call;    // what the host is asked, or null
        const char *message;  // what the player reads, or ""
    } rows[] = {
        {6000, false, login_status::not_logged_in, "command 'connect'", ""},
        {6000, true, login_status::logged_in, nullptr, "<msg>\nYou are already connected to the server.\n[refresh]"},
        {6001, false, login_status::not_logged_in, nullptr, "<msg>\nYou are not connected to the server.\n[refresh]"},
        {6001, true, login_status::not_logged_in, "command '//disconnect'", ""},
        {6001, true, login_status::logging_off, "command '//disconnect'", ""},
        {6001, true, login_status::logged_in, "verify_disconnect", ""},
        {6001, true, login_status::creating_character, "verify_disconnect", ""},
        {6003, true, login_status::logged_in, "save_and_quit", ""},
        {6002, false, login_status::not_logged_in, "save_logfile", ""},
    };
    // The same id gives different results by state: 6000 connects only when not connected, and
    // 6001 sends //disconnect while not logged in or logging off but asks verify_disconnect once a
    // character is in play.
    for (const row &r : rows) {
        host.calls.clear();
        out.text.clear();
        host.connected = r.connected;
        host.state = r.state;
        EXPECT_TRUE(run(r.id));
        // The message is compared to the whole output, so a stray line from one row fails that row
        // and not the next.
        EXPECT_EQ(host.calls, r.call ? std::vector<std::string>{r.call} : std::vector<std::string>{}) << r.id;
        EXPECT_EQ(out.text, r.message) << r.id;
    }
}

TEST_F(actions, web_links_open_the_browser_and_say_so_only_when_it_started)
{
    // Both bases are checked first so each URL below reads as a base plus a path: the 8080 ones
    // are built on web_service_base.
    EXPECT_STREQ(web_site_base, "http://www.veymoor.com");
    EXPECT_STREQ(web_service_base, "http://www.veymoor.com:8080");
    struct row {
        int id;
        const char *url;
        const char *message;
    } rows[] = {
        {6078, "http://www.veymoor.com/?sk", "\nOpening the main Veymoor web page in your browser..."},
        {6079, "http://www.veymoor.com/forum", "\nOpening the Veymoor Player Forums in your browser..."},
        {6080, "http://www.veymoor.com/guides?sk", "\nOpening the Veymoor Player Guides page in your browser..."},
        {6081, "http://www.veymoor.com:8080/help", "\nOpening the help page search engine in your browser..."},
        {6082, "http://www.veymoor.com/maps?sk", "\nOpening the Veymoor Maps page in your web browser..."},
        {6086, "http://www.veymoor.com:8080/areas", "\nOpening the Veymoor Area list in your web browser..."},
        {6091, "http://www.veymoor.com:8080/changes", "\nOpening the Veymoor Changelog in your web browser..."},
    };
    for (const row &r : rows) {
        host.calls.clear();
        out.text.clear();
        EXPECT_TRUE(run(r.id));
        EXPECT_EQ(host.calls, std::vector<std::string>{std::string("browser ") + r.url});
        // Each message is wrapped in the same message opener and refresh marker, and it is written
        // only because browser_works is true.
        EXPECT_EQ(out.text, std::string("<msg>\n") + r.message + "\n[refresh]");
    }
    // With launch_browser returning false, entry 6090 writes nothing at all; only the output is
    // checked here.
    host.browser_works = false;
    out.text.clear();
    run(6090);
    EXPECT_EQ(out.text, "");
}

TEST_F(actions, in_game_help_asks_the_server_only_when_logged_in)
{
    host.state = login_status::logged_in;
    host.connected = true;
    // Logged in, 6076 sends "help" and 6077 sends "help me" to the server and print nothing.
    run(6076);
    run(6077);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"send 'help'", "send 'help me'"}));
    EXPECT_EQ(out.text, "");

    host.state = login_status::not_logged_in;
    // Not logged in, nothing is sent and the refusal differs by connection: connected but not
    // logged in gives the log-in text, and not connected gives the must-be-connected text.
    run(6076);
    std::string tail = "\n(The on-line help is the same, you could try there instead.)\n" + std::string(separator) +
                       "\n[refresh]";
    EXPECT_EQ(out.text, "<msg>\n" + std::string(separator) + "\n" +
                            "\nSorry, but in-game help isn't available until after you have logged in." + tail);
    out.text.clear();
    host.connected = false;
    run(6077);
    EXPECT_EQ(out.text, "<msg>\n" + std::string(separator) + "\n" +
                            "\nYou must be connected to the server to view the in-game help." + tail);
}

// The rows run in this order so every setting changes from the one before it; for example 6061
// sets 2, points looks.text.palette at ansi_palettes[2] and marks 6061 as checked.
TEST_F(actions, font_colours_switch_the_palette_for_new_text_and_say_which)
{
    struct row {
        int id, setting;
        const char *name;
    } rows[] = {{6061, 2, "ZMud-style"}, {6062, 3, "GMud-style"}, {6063, 1, "bright"}, {6060, 0, "default"}};
    for (const row &r : rows) {
        out.text.clear();
        run(r.id);
        EXPECT_EQ(c.config.get_font_colors_setting(), r.setting);
        EXPECT_EQ(looks.text.palette, &ansi_palettes[r.setting]);
        EXPECT_EQ(out.text, std::string("<msg>\n\nFuture text will now use ") + r.name + " ansi colors.\n\n[refresh]");
        EXPECT_TRUE(c.model.checked(r.id));
    }
}

TEST_F(actions, entries_that_call_the_frame)
{
    // The ids are given in the order of the expected calls, and 6070, 6071 and 6072 map to sizes
    // 15, 11 and 7. out.text is never cleared, so only one of these entries writes a message: the
    // scrollback one.
    for (int id : {6005, 6064, 6065, 6066, 6067, 6068, 6069, 6070, 6071, 6072, 6073, 6074, 6075, 6092})
        run(id);
    EXPECT_EQ(host.calls, (std::vector<std::string>{
                              "clear_main_output", "clear_channels", "bigger_font", "smaller_font", "change_font",
                              "change_button_font", "toggle_automap", "toggle_automap_docked", "set_automap_size 15",
                              "set_automap_size 11", "set_automap_size 7", "increase_automap_size",
                              "decrease_automap_size", "show_keyboard_help", "show_version"}));
    EXPECT_EQ(out.text, "<msg>\n\nScrollback cleared.\n\n[refresh]");
    EXPECT_FALSE(run(6004));
}

TEST_F(actions, preference_entries_change_options_through_their_setters)
{
    // 6025 sets the command pushthrough to 1, and 6034 later sets it back to 0 and clears the mark
    // on 6025.
    run(6025);
    EXPECT_EQ(c.config.get_cmd_pushthrough(), 1);
    run(6044);
    run(6043);
    run(6053);
    // After 6044, 6043 and 6053 the theme, background theme and background setting are checked
    // together. 6059 then sets all three at once and marks 6050.
    EXPECT_EQ(c.config.get_current_theme(), 2);
    EXPECT_EQ(c.config.get_current_background_theme(), 90);
    EXPECT_EQ(c.config.get_theme_bg_setting(), 0);
    run(6059);
    EXPECT_EQ(c.config.get_current_theme(), 1);
    EXPECT_EQ(c.config.get_current_background_theme(), 2);
    EXPECT_EQ(c.config.get_theme_bg_setting(), 3);
    EXPECT_TRUE(c.model.checked(6050));
    run(6034);
    EXPECT_EQ(c.config.get_cmd_pushthrough(), 0);
    EXPECT_FALSE(c.model.checked(6025));
    // Audio is read before 6033 so the check holds whatever the default is: the entry flips it,
    // and the mark follows.
    int audio = c.config.system_audio_enable();
    run(6033);
    EXPECT_EQ(c.config.system_audio_enable(), !audio);
    EXPECT_EQ(c.model.checked(6033), !audio);
}

TEST(font_size, steps_and_the_smallest_size)
{
    // Sizes step by one in each direction; below 4 the smaller step gives 0 and not 2.
    EXPECT_EQ(bigger_font_size(8), 9);
    EXPECT_EQ(smaller_font_size(8), 7);
    EXPECT_EQ(smaller_font_size(4), 3);
    EXPECT_EQ(smaller_font_size(3), 0);
}

TEST_F(actions, trust_entry_runs_the_trust_command)
{
    EXPECT_TRUE(run(6130));
    EXPECT_EQ(host.calls, std::vector<std::string>{"command '//trust'"});
    EXPECT_EQ(out.text, "");
}
