// The menus, the exit questions, the server's config and votemenu records
// and the log export, with the real client against a loopback fake server
// on the test display.
#include "skiff_test_paths.h"
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/common/client_session.h"
#include "tests/common/log_tail.h"
#include "tests/common/poll_until.h"
#include "tests/common/save_log_dialog.h"
#include "tests/common/test_home.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

namespace {

const int wait_ms = 10000;

// What a window manager sends when the close box is clicked.
bool send_close_request(const std::string &window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    Window w = static_cast<Window>(std::stoul(window));
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(display, w, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0;
}

// Types a line and waits until the server has it: every event the client
// had before the keys (a dialog's answer and the work it started) has been
// handled by then.
bool round_trip(client_session &s, const std::string &line)
{
    s.type(line);
    s.key("Return");
    return s.server.wait_for_received(line + "\n", wait_ms);
}

// Waits for the file the log was saved to; the save runs in the client's
// event loop, so a round trip after it finds the file complete.
bool wait_for_file(client_session &s, const std::string &path, int ms)
{
    return poll_until([&] { return access(path.c_str(), F_OK) == 0; }, ms, 20) && round_trip(s, "saved");
}

// Logs a character in and waits for the status report that follows.
bool log_in(client_session &s)
{
    s.server.send(";slogin;Tester;elogin;");
    return s.server.wait_for_received("sklstatus ", wait_ms);
}

// Saves the log to `path` typed after the filter was picked, so the name is
// kept as typed and the filter alone decides the format.
void save_logfile(client_session &s, const std::string &path, bool plain)
{
    ASSERT_TRUE(save_from_dialog(s, plain ? "Down" : "", path, "")) << path;
}

// A stand-in browser that writes the URL it was given to a file, first in
// PATH while the object lives.
class fake_browser {
public:
    fake_browser()
    {
        dir_ = test_home() + "/bin";
        mkdir(dir_.c_str(), 0700);
        urls_ = test_home() + "/browser-urls";
        std::ofstream script(dir_ + "/firefox");
        script << "#!/bin/sh\necho \"$1\" >> '" << urls_ << "'\n";
        script.close();
        chmod((dir_ + "/firefox").c_str(), 0700);
        old_path_ = getenv("PATH");
        setenv("PATH", (dir_ + ":" + old_path_).c_str(), 1);
    }
    ~fake_browser() { setenv("PATH", old_path_.c_str(), 1); }
    std::string urls() const { return read_file(urls_); }
    bool wait_for(const std::string &url, int ms)
    {
        return poll_until([&] { return urls().find(url) != std::string::npos; }, ms, 20);
    }

private:
    std::string dir_, urls_, old_path_;
};

}  // namespace

TEST(menus_e2e, close_box_while_logged_in_asks_and_logoff_keeps_the_program)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    ASSERT_TRUE(log_in(s)) << s.server.received();

    ASSERT_TRUE(send_close_request(s.window));
    EXPECT_TRUE(s.server.wait_for_received("quit -check\n", wait_ms)) << s.server.received();
    std::string dialog = find_window("Logoff Warning");
    ASSERT_FALSE(dialog.empty()) << s.output();
    size_t before = s.server.received().size();
    keys_to(dialog, "alt+l");
    ASSERT_TRUE(s.server.wait_for_received("recall\nquit -f\nrecall\nquit -f\n", wait_ms)) << s.server.received();
    EXPECT_EQ(s.server.received().substr(before), "\nrecall\nquit -f\nrecall\nquit -f\n");
    EXPECT_EQ(s.wait_exit(1000), -1) << "the client must stay";
    EXPECT_NE(s.output().find("xirr_pgm_exit_dialog::logoff_handler()\n"), std::string::npos);

    // Asked again, the same dialog: "&Exit Program" leaves at once and sends nothing.
    ASSERT_TRUE(send_close_request(s.window));
    dialog = find_window("Logoff Warning");
    ASSERT_FALSE(dialog.empty());
    ASSERT_TRUE(s.server.wait_for_received("quit -f\nquit -check\n", wait_ms)) << s.server.received();
    before = s.server.received().size();
    keys_to(dialog, "alt+e");
    EXPECT_EQ(s.wait_exit(5000), 0) << s.output();
    EXPECT_EQ(s.server.received().substr(before), "");
    EXPECT_NE(s.output().find("xirr_pgm_exit_dialog::quit_handler()\n"), std::string::npos);
}

// A server that ends the connection while "Logoff Warning" is up (as a
// game does when the character leaves): "&Logoff" then has nothing to send,
// and its "quit" lines must not be taken for the client's own quit.  The
// client stays, with the reconnect hint.
TEST(menus_e2e, logoff_after_the_server_closed_keeps_the_program)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    ASSERT_TRUE(log_in(s)) << s.server.received();
    ASSERT_TRUE(send_close_request(s.window));
    EXPECT_TRUE(s.server.wait_for_received("quit -check\n", wait_ms)) << s.server.received();
    std::string dialog = find_window("Logoff Warning");
    ASSERT_FALSE(dialog.empty()) << s.output();
    s.server.close_connection(true);
    ASSERT_TRUE(s.wait_for_title("Veymoor", wait_ms)) << "the close was not seen: " << s.title();
    keys_to(dialog, "alt+l");
    EXPECT_EQ(s.wait_exit(1500), -1) << "the client must stay\n" << s.output();
    EXPECT_NE(s.output().find("xirr_pgm_exit_dialog::logoff_handler() - not connected, nothing to log off.\n"),
              std::string::npos)
        << s.output();
}

TEST(menus_e2e, close_box_when_not_connected_exits_without_a_question)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    s.type("//disconnect");
    s.key("Return");
    // The client closed the connection itself, before the close box's event.
    ASSERT_TRUE(s.server.wait_for_peer_close(wait_ms));
    ASSERT_TRUE(send_close_request(s.window));
    EXPECT_EQ(s.wait_exit(5000), 0) << s.output();
    EXPECT_EQ(s.output().find("quit -check"), std::string::npos);
}

TEST(menus_e2e, about_from_the_keyboard_and_the_log_saved_as_html_and_text)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    ASSERT_TRUE(log_in(s));
    s.server.send("Fish <&> \033[1m\033[31mchips\033[0m\n");
    keys_to(s.window, "alt+h a");
    EXPECT_TRUE(s.server.wait_for_received("version\n", wait_ms)) << s.server.received();

    std::string html = test_home() + "/session.html";
    save_logfile(s, html, false);
    ASSERT_TRUE(wait_for_file(s, html, wait_ms)) << s.output();
    std::string page = read_file(html);
    std::regex head("^<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
                    "<title>Veymoor Logfile - [A-Z][a-z][a-z] [A-Z][a-z][a-z] [ 0-9][0-9] [0-9:]{8} [0-9]{4}"
                    "</title>\n");
    EXPECT_TRUE(std::regex_search(page, head)) << page.substr(0, 300);
    int classes = 0;
    for (size_t at = page.find("{color:#"); at != std::string::npos; at = page.find("{color:#", at + 1))
        classes++;
    EXPECT_EQ(classes, 21);
    EXPECT_NE(page.find(".bred    {color:#ff5555}\n"), std::string::npos);
    EXPECT_NE(page.find("Fish &lt;&amp;&gt; </span><span class=\"bred\">chips</span>"), std::string::npos) << page;
    EXPECT_NE(page.find("Veymoor Client Version: 1.095-gtk-test1"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 28), "\n</tt></pre></body>\n</html>\n");

    // The plain text filter decides the format, whatever the name says.
    std::string text = test_home() + "/session-text.html";
    save_logfile(s, text, true);
    ASSERT_TRUE(wait_for_file(s, text, wait_ms)) << s.output();
    std::string plain = read_file(text);
    EXPECT_NE(plain.find("Fish <&> chips\n"), std::string::npos) << plain;
    EXPECT_NE(plain.find("HTML log saved to file '" + html + "'."), std::string::npos);
    EXPECT_EQ(plain.find("<span"), std::string::npos);

    // A path where nothing can be created: the message and no file.
    std::string nowhere = "/proc/skiff-session.html";
    save_logfile(s, nowhere, false);
    ASSERT_TRUE(round_trip(s, "refused"));
    std::string again = test_home() + "/after-error.txt";
    save_logfile(s, again, true);
    ASSERT_TRUE(wait_for_file(s, again, wait_ms));
    EXPECT_NE(read_file(again).find("\n\nError - unable to open file '" + nowhere + "'.\nLogfile was not saved!\n\n"),
              std::string::npos)
        << read_file(again);
    EXPECT_NE(access(nowhere.c_str(), F_OK), 0);
}

// The filter list changes the extension of the name in the name field, and
// only that: the suggested name and a typed one.  One Return in the name
// field saves, also when the typed name begins like files in the folder.
TEST(menus_e2e, save_dialog_name_follows_the_filter_and_return_saves)
{
    std::string home = test_home() + "/save-dialog-home";
    ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
    for (const char *name : {"dusk-1.html", "dusk-12.html", "dusk-2.txt"})
        std::ofstream(home + "/" + name).close();
    client_session s;
    s.home = home;
    ASSERT_TRUE(s.start()) << s.failure();
    ASSERT_TRUE(log_in(s));
    s.server.send("Fish <&> chips\n");
    char date[16];
    time_t now = time(nullptr);
    strftime(date, sizeof date, "%Y-%m-%d", localtime(&now));

    struct {
        const char *typed, *filter_keys, *saved;
        bool html;
    } cases[] = {
        {"", "Down", "veymoor-DATE.txt", false},
        {"", "Down Up", "veymoor-DATE.html", true},
        {"evening.html", "Down", "evening.txt", false},
        {"late.txt", "Down Up", "late.html", true},
        {"notes.log", "Down", "notes.log", false},
        {"HOME/dusk-1", "", "dusk-1", true},
    };
    for (const auto &c : cases) {
        std::string saved = home + "/" + std::regex_replace(c.saved, std::regex("DATE"), date);
        SCOPED_TRACE(saved);
        std::string typed = std::regex_replace(c.typed, std::regex("HOME"), home);
        ASSERT_TRUE(save_from_dialog(s, "", typed, c.filter_keys)) << "the dialog stayed after one Return";
        ASSERT_TRUE(wait_for_file(s, saved, wait_ms)) << s.output();
        std::string log = read_file(saved);
        EXPECT_EQ(log.find("<!DOCTYPE") == 0, c.html) << log.substr(0, 100);
        EXPECT_NE(log.find(c.html ? "Fish &lt;&amp;&gt; chips" : "Fish <&> chips\n"), std::string::npos) << log;
    }
}

TEST(menus_e2e, server_config_commands_switch_panels_and_bad_ones_are_logged)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    ASSERT_TRUE(log_in(s));
    size_t before = s.server.received().size();
    s.server.send(";sconfig;hint_buttons disable;econfig;;sconfig;exp_bar disable;econfig;"
                  ";sconfig;main_window enable;econfig;;sconfig;sky_bar off;econfig;;sconfig;main_window flash;econfig;");
    // The fourth field is the hint buttons, the eighth the experience bar.
    std::regex report("sklstatus [0-9]{3}0[0-9]{3}0");
    poll_until([&] { return std::regex_search(s.server.received().substr(before), report); }, wait_ms, 20);
    EXPECT_TRUE(std::regex_search(s.server.received().substr(before), report)) << s.server.received();
    EXPECT_TRUE(s.wait_for_output("Error in xirr_mw::parse_cmd_main_display(), bad command 'enable'.\n", wait_ms));
    EXPECT_TRUE(s.wait_for_output(
        "Warning in xirr_mw::config_cmd_process() - got unknown command 'sky_bar off'.\n", wait_ms));
}

// The "&Vote" menu is made at start from the saved entries; a new entry
// from the server replaces it in place and is saved.
TEST(menus_e2e, vote_entries_are_saved_and_shown_in_the_vote_menu)
{
    fake_browser browser;
    std::string home = test_home() + "/vote-home";
    mkdir(home.c_str(), 0700);
    std::string cfg = home + "/.Veymoor/veymoor.cfg";
    {
        client_session first;
        first.home = home;
        ASSERT_TRUE(first.start()) << first.failure();
        // The login's status report comes back after the vote record is read.
        first.server.send(";svotemenu1;Old Vote\nhttp://127.0.0.1:9/old;evotemenu1;");
        ASSERT_TRUE(log_in(first)) << first.server.received();
        first.type("//quit");
        first.key("Return");
        EXPECT_EQ(first.wait_exit(wait_ms), 0);
    }
    std::string saved = read_file(cfg);
    EXPECT_NE(saved.find("Old Vote"), std::string::npos) << saved;

    client_session s;
    s.home = home;
    ASSERT_TRUE(s.start()) << s.failure();
    keys_to(s.window, "alt+v Down Return");
    EXPECT_TRUE(browser.wait_for("http://127.0.0.1:9/old", wait_ms)) << browser.urls();

    s.server.send(";svotemenu1;Demo Vote\nhttp://127.0.0.1:9/vote;evotemenu1;");
    ASSERT_TRUE(log_in(s)) << s.server.received();
    keys_to(s.window, "alt+v Down Return");
    EXPECT_TRUE(browser.wait_for("http://127.0.0.1:9/vote", wait_ms)) << browser.urls();
    s.type("//quit");
    s.key("Return");
    EXPECT_EQ(s.wait_exit(wait_ms), 0);
    saved = read_file(cfg);
    EXPECT_NE(saved.find("<vote_menu0_name>Demo Vote</vote_menu0_name>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<vote_menu0_url>http://127.0.0.1:9/vote</vote_menu0_url>"), std::string::npos);
    EXPECT_EQ(saved.find("Old Vote"), std::string::npos);
}

// Command-line mistakes stop the client before it connects anywhere.
TEST(menus_e2e, malformed_server_exits_with_status_2)
{
    for (const char *args : {"--server 127.0.0.1:99999", "--server :3102", "--server", "--server=HOST"}) {
        std::string err = test_home() + "/err.txt";
        int status = system((std::string(SKIFF_BINARY) + " " + args + " > /dev/null 2> " + err).c_str());
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
        std::string said = read_file(err);
        EXPECT_EQ(said.find("skiff: "), 0u) << args;
        EXPECT_NE(said.find("Try 'skiff --help' for the options.\n"), std::string::npos);
    }
    std::string out = test_home() + "/usage.txt";
    int status = system((std::string(SKIFF_BINARY) + " --help > " + out).c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_file(out).find("Usage: skiff [OPTION]..."), 0u);
}
