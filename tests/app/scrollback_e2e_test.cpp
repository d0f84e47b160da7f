// The scrollback's extras in the real client against a loopback server:
// finding a word that scrolled away, copying to the CLIPBOARD, the window
// place kept over a restart, and the session log.
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "tests/common/client_session.h"
#include "tests/common/log_tail.h"
#include "tests/common/poll_until.h"
#include "tests/common/test_home.h"

namespace {

const int wait_ms = 10000;

// The main output's area with the default settings (see client_e2e).
const int output_width = 984 - 101;
const int output_height = 728 - 46 - 21 - 48 - 42;

bool wait_for(const std::function<bool()> &ok, int ms)
{
    return poll_until(ok, ms, 50);
}

void log_in(client_session &s, const char *name)
{
    s.server.send(std::string(";slogin;") + name + ";elogin;");
    ASSERT_TRUE(s.wait_for_title(std::string("Veymoor - Player ") + name, wait_ms)) << s.title();
}

// The box around every pixel of green text ink on the screen.
struct ink_box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

ink_box green_ink(const screenshot &shot)
{
    ink_box b;
    for (int y = 0; y < output_height + 60; y++)
        for (int x = 0; x < output_width; x++)
            if (shot.count_ink(0x55FF55, x, y, 1, 1)) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

}  // namespace

TEST(scrollback_e2e, control_f_finds_a_word_that_scrolled_away)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    log_in(s, "Finder");
    std::string text = "A wyvern circles overhead.\n";
    for (int i = 0; i < 200; i++)
        text += "filler line " + std::to_string(i) + "\n";
    s.server.send(text);
    screenshot before;
    ASSERT_TRUE(wait_for_screen(
        &before, [](const screenshot &shot) { return shot.count_not_black(0, 0, output_width, output_height) > 500; },
        wait_ms));
    EXPECT_EQ(before.count(0xFFE600, 0, 0, output_width, output_height), 0);
    s.key("ctrl+f");
    s.type("WYVERN");
    ASSERT_TRUE(wait_for([&] { return s.output().find("find: \"WYVERN\" 1 of 1") != std::string::npos; }, wait_ms))
        << s.output();
    screenshot found;
    EXPECT_TRUE(wait_for_screen(
        &found, [](const screenshot &shot) { return shot.count(0xFFE600, 0, 0, output_width, output_height) > 30; },
        wait_ms));
    s.type("x");
    EXPECT_TRUE(wait_for([&] { return s.output().find("find: \"WYVERNx\" not found") != std::string::npos; }, wait_ms));
    s.key("Escape");
    s.type("after find");
    s.key("Return");
    EXPECT_TRUE(s.server.wait_for_received("after find\n", wait_ms)) << s.server.received();
}

TEST(scrollback_e2e, control_shift_c_puts_the_output_selection_on_the_clipboard)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    s.server.send("\033[1m\033[32mcopy this green line\033[0m");
    screenshot shot;
    ASSERT_TRUE(wait_for_screen(
        &shot, [](const screenshot &sh) { return sh.count_ink(0x55FF55, 0, 0, output_width, output_height) > 20; },
        wait_ms));
    // The client may still be writing lines of its own, which move the text
    // up: drag only once the line has stayed put between two looks.
    ink_box b = green_ink(shot), seen;
    ASSERT_TRUE(wait_for(
        [&] {
            seen = b;
            screenshot now;
            if (!now.take())
                return false;
            b = green_ink(now);
            return b.right >= 0 && b.left == seen.left && b.top == seen.top && b.right == seen.right;
        },
        wait_ms));
    int y = (b.top + b.bottom) / 2 + screenshot::origin_y;  // the screen's row
    // Press on the first glyph, drag past the end of the line in steps, and
    // let go.
    std::string at = " " + std::to_string(y);
    run_command("xdotool mousemove " + std::to_string(b.left + 1) + at + " sleep 0.1 mousedown 1 sleep 0.1 mousemove " +
                std::to_string(b.left + 30) + at + " sleep 0.1 mousemove " + std::to_string(b.right + 40) + at +
                " sleep 0.1 mouseup 1");
    ASSERT_TRUE(wait_for([] { return run_command("xclip -selection primary -o 2>/dev/null") == "copy this green line"; },
                         wait_ms))
        << run_command("xclip -selection primary -o");
    run_command("printf 'old' | xclip -selection clipboard > /dev/null 2>&1");
    s.key("ctrl+shift+c");
    EXPECT_TRUE(wait_for([] { return run_command("xclip -selection clipboard -o 2>/dev/null") == "copy this green line"; },
                         wait_ms))
        << run_command("xclip -selection clipboard -o");
    // Control V pastes it back into the input line.
    s.key("ctrl+v Return");
    EXPECT_TRUE(s.server.wait_for_received("copy this green line\n", wait_ms)) << s.server.received();
}

TEST(scrollback_e2e, the_window_comes_back_where_it_was_left)
{
    std::string home = test_home() + "/geometry-home";
    ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
    {
        client_session s;
        s.home = home;
        ASSERT_TRUE(s.start()) << s.failure();
        log_in(s, "Tester");
        run_command("xdotool windowsize " + s.window + " 820 640 windowmove " + s.window + " 130 70");
        ASSERT_TRUE(wait_for([&] { return s.size() == "820 640"; }, wait_ms)) << s.size();
        s.type("//quit");
        s.key("Return");
        ASSERT_EQ(s.wait_exit(wait_ms), 0);
    }
    client_session again;
    again.home = home;
    ASSERT_TRUE(again.start()) << again.failure();
    EXPECT_EQ(again.size(), "820 640");
    std::string geometry = run_command("xdotool getwindowgeometry " + again.window);
    EXPECT_NE(geometry.find("Position: 130,70"), std::string::npos) << geometry;
}

TEST(scrollback_e2e, the_session_log_holds_the_lines_shown_and_no_password)
{
    std::string home = test_home() + "/session-log-home";
    ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
    client_session s;
    s.home = home;
    ASSERT_TRUE(s.start()) << s.failure();
    log_in(s, "Logger");
    s.type("//log on");
    s.key("Return");
    s.server.send("The gate creaks open.\n");
    s.server.send("\033[1m\033[31mPassword:\033[0m \xff\xfe\x01");
    // The echo-off that follows the prompt is read with it: once the prompt
    // is on screen, what is typed is hidden input.
    screenshot prompt;
    ASSERT_TRUE(wait_for_screen(
        &prompt, [](const screenshot &sh) { return sh.count_ink(0xFF5555, 0, 0, output_width, output_height) > 20; },
        wait_ms));
    s.type("hunter2");
    s.key("Return");
    ASSERT_TRUE(s.server.wait_for_received("hunter2\n", wait_ms));
    s.server.send("\xff\xfd\x01Welcome back.\n");
    char date[16];
    time_t now = time(nullptr);
    strftime(date, sizeof date, "%Y-%m-%d", localtime(&now));
    std::string path = home + "/.Veymoor/logs/Logger-" + date + ".txt";
    ASSERT_TRUE(wait_for([&] { return read_file(path).find("Welcome back.") != std::string::npos; }, wait_ms))
        << read_file(path);
    std::string log = read_file(path);
    EXPECT_NE(log.find("] The gate creaks open.\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
    EXPECT_EQ(log[0], '[');
    EXPECT_EQ(log.substr(9, 2), "] ");
    s.type("//quit");
    s.key("Return");
    EXPECT_EQ(s.wait_exit(wait_ms), 0);
}
