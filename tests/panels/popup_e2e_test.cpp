// The real client's popup windows against a loopback fake game server on
// the test display.
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <sys/stat.h>

#include "tests/common/client_session.h"
#include "tests/common/log_tail.h"
#include "tests/common/poll_until.h"
#include "tests/common/test_home.h"

namespace {

const int wait_ms = 10000;

// Wraps a payload in a server record, ";s<name>;" before it and ";e<name>;" after it. For example,
// record("login", "Tester") gives ";slogin;Tester;elogin;".
std::string record(const std::string &name, const std::string &payload)
{
    return ";s" + name + ";" + payload + ";e" + name + ";";
}

// The X window shown with exactly this title, or "".
std::string shown_window(const std::string &title)
{
    // The ^ and $ anchors match the whole title, so a window whose title only contains it is not
    // found. head -n1 keeps the first id when several match.
    return run_command("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null | head -n1");
}

// Polls every 50 ms until a window with the title is shown or ms have passed. The assignment
// inside the lambda keeps the last id read, so the result is "" on timeout.
std::string wait_for_shown_window(const std::string &title, int ms)
{
    std::string w;
    poll_until([&] { return !(w = shown_window(title)).empty(); }, ms, 50);
    return w;
}

// Returns true as soon as no visible window has the title, and false if one is still shown after
// ms.
bool wait_for_window_gone(const std::string &title, int ms)
{
    return poll_until([&] { return shown_window(title).empty(); }, ms, 50);
}

struct geometry {
    // -1 in every field means the xdotool output could not be parsed.
    int x = -1, y = -1, width = -1, height = -1;
};

// Reads the X=, Y=, WIDTH= and HEIGHT= lines of "getwindowgeometry --shell". If the four lines are
// not found in that order, the result keeps its -1 fields. X and Y may be negative.
geometry window_geometry(const std::string &window)
{
    geometry g;
    std::string shell = run_command("xdotool getwindowgeometry --shell " + window);
    std::smatch m;
    if (std::regex_search(shell, m, std::regex("X=(-?[0-9]+)\nY=(-?[0-9]+)\nWIDTH=([0-9]+)\nHEIGHT=([0-9]+)"))) {
        g.x = std::stoi(m[1]);
        g.y = std::stoi(m[2]);
        g.width = std::stoi(m[3]);
        g.height = std::stoi(m[4]);
    }
    return g;
}

// Types a line and waits until the server has it: every event the client
// had before the keys has been handled by then.
void round_trip(client_session &s, const std::string &line)
{
    // The Return key sends the typed line. Because the server has already received it once the
    // wait succeeds, everything the client was given before it has been processed.
    s.type(line);
    s.key("Return");
    // An ASSERT inside a void helper ends only this helper, not the calling test.
    ASSERT_TRUE(s.server.wait_for_received(line + "\n", wait_ms)) << s.server.received();
}

std::string make_home(const char *name)
{
    std::string home = test_home() + "/" + name;
    // The result of mkdir is not checked, so a directory that already exists is used as it is.
    mkdir(home.c_str(), 0700);
    return home;
}

void log_in(client_session &s)
{
    // After the login record, the frame title must name the player before any other step runs.
    s.server.send(record("login", "Tester"));
    ASSERT_TRUE(s.wait_for_title("Veymoor - Player Tester", wait_ms)) << s.title();
}

void quit(client_session &s)
{
    s.type("//quit");
    s.key("Return");
    // The client must exit with status 0 after //quit. The later tests read the character config
    // file only after this.
    ASSERT_EQ(s.wait_exit(wait_ms), 0);
}

}  // namespace

TEST(popup_e2e, who_popup_opens_shows_diverted_text_closes_and_is_remembered)
{
    std::string home = make_home("popup-home");
    client_session s;
    s.home = home;
    ASSERT_TRUE(s.start()) << s.failure();
    log_in(s);

    // The payload lines are the name, the title, the size in columns and rows, and the line sent
    // to the server when the popup opens.
    s.server.send(record("window_create", "who\nWho is online\n40 10\nwho\n"));
    std::smatch m;
    ASSERT_TRUE(s.wait_for_output(
        std::regex("create_window\\(\\) - 'who', 40 x 10 characters of ([0-9]+) x ([0-9]+)\\."), &m, wait_ms))
        << s.output();
    // The character cell size is read from the client's log, so the expected pixel sizes below
    // follow whatever font the client uses.
    int char_width = std::stoi(m[1]), line_height = std::stoi(m[2]);
    ASSERT_GT(char_width, 0);
    ASSERT_GT(line_height, 0);
    // Made but not shown until it is opened.
    round_trip(s, "look");
    EXPECT_EQ(shown_window("Who is online"), "");

    // Remembering the byte count lets substr(before) check that the key sent exactly these lines
    // and nothing else.
    size_t before = s.server.received().size();
    s.key("ctrl+1");
    ASSERT_TRUE(s.server.wait_for_received("sklwindow open who\nwho\n", wait_ms)) << s.server.received();
    EXPECT_EQ(s.server.received().substr(before), "sklwindow open who\nwho\n");
    std::string popup = wait_for_shown_window("Who is online", wait_ms);
    ASSERT_NE(popup, "");
    geometry g = window_geometry(popup);
    // The expected size is 40 columns and 10 rows plus half a line. For example, a line height of
    // 14 gives 140 + 7 = 147 pixels.
    EXPECT_EQ(g.x, 48);
    EXPECT_EQ(g.y, 48);
    EXPECT_EQ(g.width, 40 * char_width);
    EXPECT_EQ(g.height, 10 * line_height + line_height / 2);

    // The text is wrapped in bold and red ANSI escapes and sent to the who popup. ;tundivert; ends
    // the diversion.
    s.server.send(record("divert", "who") + "\033[1m\033[31mRed Rider - The Square\033[0m\n;tundivert;");
    // The popup is a window of its own: its place on the screen, in the
    // screenshot's rows (counted from the main frame's client area).
    g.y -= screenshot::origin_y;
    screenshot shot;
    // Passes once more than 20 pixels of 0xFF5555 lie inside the popup's rectangle. The last
    // screenshot taken is kept in shot for the check below.
    EXPECT_TRUE(wait_for_screen(
        &shot, [&](const screenshot &p) { return p.count_ink(0xFF5555, g.x, g.y, g.width, g.height) > 20; },
        wait_ms));
    // Nowhere else on the screen.
    EXPECT_EQ(shot.count_ink(0xFF5555, 0, 0, screenshot::width, screenshot::height),
              shot.count_ink(0xFF5555, g.x, g.y, g.width, g.height));

    before = s.server.received().size();
    // The same key a second time closes the popup. Only the close line is sent, without the
    // popup's command.
    s.key("ctrl+1");
    ASSERT_TRUE(s.server.wait_for_received("sklwindow close who\n", wait_ms)) << s.server.received();
    EXPECT_EQ(s.server.received().substr(before), "sklwindow close who\n");
    EXPECT_TRUE(wait_for_window_gone("Who is online", wait_ms));
    EXPECT_EQ(shown_window("Who is online"), "");

    quit(s);
    std::string character = read_file(home + "/.Veymoor/char_configs/Tester.cfg");
    // The saved entry must hold the same place and size that were measured on screen.
    std::regex place("<single_popup_window>\\s*<name>who</name>\\s*<x>48</x>\\s*<y>48</y>\\s*<width>" +
                     std::to_string(40 * char_width) + "</width>\\s*<height>" +
                     std::to_string(10 * line_height + line_height / 2) + "</height>");
    EXPECT_TRUE(std::regex_search(character, place)) << character;
}

TEST(popup_e2e, repeats_bad_records_and_floods_leave_a_bounded_running_client)
{
    std::string home = make_home("flood-home");
    client_session s;
    s.home = home;
    ASSERT_TRUE(s.start()) << s.failure();
    log_in(s);

    // The flood is built from a popup with a huge size, a second record reusing the name huge, a
    // record with no size line, a 5000-character name sent twice, and then 500 small popups n0 to
    // n499.
    std::string flood = record("window_create", "huge\nHuge\n100000 100000\nlook\n") +
                        record("window_create", "huge\nOther title\n5 5\nother\n") +
                        record("window_create", "broken\nBroken\n") +
                        record("window_create", std::string(5000, 'L') + "\nLong\n10 10\nlong\n") +
                        record("window_create", std::string(5000, 'L') + "\nLong\n10 10\nlong\n");
    for (int i = 0; i < 500; i++)
        flood += record("window_create", "n" + std::to_string(i) + "\nN\n3 3\nc\n");
    s.server.send(flood);
    std::smatch m;
    // The log names n30 as the first popup ignored, and the wait ends there.
    ASSERT_TRUE(s.wait_for_output(std::regex("too many popup windows, ignoring 'n30'"), &m, wait_ms))
        << s.output();
    std::string out = s.output();
    EXPECT_NE(out.find("Error in xirr_popup_manager::create_window(), no size.\n"), std::string::npos);
    EXPECT_NE(out.find("xirr_mw::add_popup_menu_item : too many popup windows!\n"), std::string::npos);
    // Control-1 opens the newest popup.
    s.key("ctrl+1");
    // The newest popup accepted is n29, so Control-1 opens it and sends its command line c.
    ASSERT_TRUE(s.server.wait_for_received("sklwindow open n29\nc\n", wait_ms)) << s.server.received();
    // Diverted text goes to the huge popup and to the long-named one. The client must still answer
    // afterwards.
    s.server.send(record("divert", "huge") + "x\n;tundivert;" + record("divert", std::string(5000, 'L')) +
                  "y\n;tundivert;");

    // Still answering.
    s.type("alive");
    s.key("Return");
    ASSERT_TRUE(s.server.wait_for_received("alive\n", wait_ms));
    quit(s);
    std::string character = read_file(home + "/.Veymoor/char_configs/Tester.cfg");
    size_t entries = 0;
    for (size_t at = character.find("<single_popup_window>"); at != std::string::npos;
         at = character.find("<single_popup_window>", at + 1))
        ++entries;
    // The test expects 32 saved entries: huge, the long name, and n0 to n29. The second huge, the
    // broken record and the repeated long name add none.
    EXPECT_EQ(entries, 32u) << character;
    // The long name is stored cut to 99 characters.
    EXPECT_EQ(character.find("<name>" + std::string(100, 'L')), std::string::npos);
    EXPECT_NE(character.find("<name>" + std::string(99, 'L') + "</name>"), std::string::npos);
    std::smatch huge;
    ASSERT_TRUE(std::regex_search(character, huge,
                                  std::regex("<name>huge</name>\\s*<x>[-0-9]+</x>\\s*<y>[-0-9]+</y>\\s*<width>([0-9]+)"
                                             "</width>\\s*<height>([0-9]+)</height>")))
        << character;
    // The saved size of the huge popup is held to at most 1280 by 1024 pixels.
    EXPECT_LE(std::stoi(huge[1]), 1280);
    EXPECT_LE(std::stoi(huge[2]), 1024);
}

TEST(popup_e2e, disconnect_destroys_every_popup_and_remembers_its_place)
{
    std::string home = make_home("disconnect-home");
    client_session s;
    s.home = home;
    ASSERT_TRUE(s.start()) << s.failure();
    log_in(s);
    // The map popup has an extra line, menuonly. It is never opened here, yet it must still be
    // saved.
    s.server.send(record("window_create", "score\nScore sheet\n30 6\nscore\n") +
                  record("window_create", "map\nMap\n20 5\nmap\nmenuonly\n"));
    // The key only finds the popup once the client has made it.
    std::smatch made;
    ASSERT_TRUE(s.wait_for_output(std::regex("create_window\\(\\) - 'score'"), &made, wait_ms)) << s.output();
    s.key("ctrl+1");
    ASSERT_TRUE(s.server.wait_for_received("sklwindow open score\nscore\n", wait_ms)) << s.server.received();
    std::string score = wait_for_shown_window("Score sheet", wait_ms);
    ASSERT_NE(score, "");
    // The move is done outside the client. The poll waits until the new x is read back, and g then
    // holds the size expected in the saved entry.
    run_command("xdotool windowmove " + score + " 300 200");
    poll_until([&] { return window_geometry(score).x == 300; }, wait_ms, 50);
    geometry g = window_geometry(score);

    // Dropping the connection must remove the shown popup without any key or record.
    s.server.close_connection();
    EXPECT_TRUE(wait_for_window_gone("Score sheet", wait_ms));
    EXPECT_EQ(shown_window("Score sheet"), "");
    quit(s);
    std::string character = read_file(home + "/.Veymoor/char_configs/Tester.cfg");
    std::regex place("<name>score</name>\\s*<x>300</x>\\s*<y>200</y>\\s*<width>" + std::to_string(g.width) +
                     "</width>\\s*<height>" + std::to_string(g.height) + "</height>");
    EXPECT_TRUE(std::regex_search(character, place)) << character;
    EXPECT_NE(character.find("<name>map</name>"), std::string::npos);
}
