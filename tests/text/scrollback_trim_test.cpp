// The bounded scrollback: the oldest rows go in blocks, and the scroll
// position, the selection and the render list stay right after a trim.
#include <gtest/gtest.h>

#include <string>

#include "tests/text/text_fixture.h"

namespace {

std::string numbered(int i)
{
    return "line " + std::to_string(i);
}

TEST(ScrollbackTrim, KeepsAtMostTheLimitAndDropsWholeOldLines)
{
    text_view_fixture f(600, 100);
    f.view.set_row_limit(16);  // blocks of 2 rows
    for (int i = 0; i < 1000; i++)
        f.view.add_text((numbered(i) + "\n").c_str());
    // Row count = kept lines + the empty row being filled.
    int rows = f.view.get_last_line() + 1;
    EXPECT_LE(rows, 16);
    EXPECT_GE(rows, 14);
    EXPECT_EQ(f.row(rows - 2), "line 999");
    EXPECT_EQ(f.row(0), numbered(1000 - (rows - 1)));
    EXPECT_EQ(f.view.get_scroll_line(), rows - 1);
}

TEST(ScrollbackTrim, NoLimitKeepsEverything)
{
    text_view_fixture f(600, 100);
    for (int i = 0; i < 70000; i++)
        f.view.add_text("x\n");
    EXPECT_EQ(f.view.get_last_line(), 70000);
    EXPECT_EQ(f.row(0), "x");
}

TEST(ScrollbackTrim, WrappedLinesGoWhole)
{
    // 6-pixel glyphs in 62 pixels: "aaaa bbbb cccc" takes two rows.
    text_view_fixture f(62, 100);
    f.view.set_row_limit(16);
    for (int i = 0; i < 200; i++)
        f.view.add_text("aaaa bbbb cccc\n");
    int last = f.view.get_last_line();
    EXPECT_LE(last + 1, 16);
    EXPECT_EQ(f.row(0), "aaaa bbbb ");
    EXPECT_EQ(f.row(1), "cccc");
    EXPECT_TRUE(f.view.row_hard_break(1));
}

TEST(ScrollbackTrim, ALockedViewKeepsShowingTheSameRows)
{
    text_view_fixture f(600, 100);
    f.view.set_row_limit(64);
    for (int i = 0; i < 60; i++)
        f.view.add_text((numbered(i) + "\n").c_str());
    f.view.set_scroll_locked(1);
    f.view.set_scroll_line(50);
    ASSERT_EQ(f.row(50), "line 50");
    for (int i = 60; i < 100; i++)
        f.view.add_text((numbered(i) + "\n").c_str());
    ASSERT_NE(f.row(0), "line 0");  // trimmed
    EXPECT_EQ(f.row(f.view.get_scroll_line()), "line 50");
}

TEST(ScrollbackTrim, AHeldSelectionKeepsItsTextOrGoesWithItsRows)
{
    text_view_fixture f(600, 100);
    f.view.set_row_limit(64);
    for (int i = 0; i < 60; i++)
        f.view.add_text((numbered(i) + "\n").c_str());
    // Select all of the newest full line by dragging across it.
    f.view.set_scroll_locked(1);
    int row = f.view.get_last_line() - 1;  // "line 59", bottom row but one at y 80..89
    xirr_mouse_event e = press_left(f.view, 1, 85);
    e.kind = xirr_mouse_event::motion;
    e.x = 6 * 7 + 1;
    f.view.handle_mouse(e);
    e.kind = xirr_mouse_event::left_up;
    e.left_held = false;
    f.view.handle_mouse(e);
    ASSERT_EQ(f.picks.clipboard, "line 59");
    ASSERT_EQ(f.view.selection_start().row, row);
    for (int i = 60; i < 100; i++)
        f.view.add_text((numbered(i) + "\n").c_str());
    ASSERT_TRUE(f.view.has_selection());
    xirr_text_position s = f.view.selection_start();
    EXPECT_EQ(f.row(s.row), "line 59");
    EXPECT_EQ(s.offset, 0);
    EXPECT_EQ(f.view.selection_end().row, s.row);
    // Once its line is trimmed away the selection is gone.
    for (int i = 100; i < 300; i++)
        f.view.add_text((numbered(i) + "\n").c_str());
    EXPECT_FALSE(f.view.has_selection());
}

TEST(ScrollbackTrim, TheRenderListIsBoundedAndStartsAtALine)
{
    text_view_fixture f(600, 100);
    line_collecting_display display(&f.view);
    display.set_line_limit(16);
    for (int i = 0; i < 500; i++) {
        std::string s = "\x1b[31mred " + std::to_string(i) + "\x1b[0m plain\n";
        display.write_ansi_data(s.data(), static_cast<int>(s.size()));
    }
    display.close_pending_run();
    std::string all;
    for (const xirr_render_list *e = display.render_list(); e; e = e->next)
        all += e->text;
    int lines = 0;
    for (char c : all)
        lines += c == '\n';
    EXPECT_LE(lines, 16);
    EXPECT_GE(lines, 14);
    EXPECT_EQ(all.compare(0, 4, "red "), 0) << all.substr(0, 40);
    // A new wrap rebuilds the view from the trimmed list.
    display.change_word_wrap(0);
    EXPECT_LE(f.view.get_last_line() + 1, 17);
    EXPECT_EQ(f.row(f.view.get_last_line() - 1), "red 499 plain");
}

TEST(ScrollbackTrim, MemoryStaysBounded)
{
    text_view_fixture f(600, 100);
    f.view.set_row_limit(1000);
    std::string line(70, 'x');
    line += '\n';
    for (int i = 0; i < 5000; i++)
        f.view.add_text(line.c_str());
    size_t after_5000 = f.view.bytes_reserved();
    for (int i = 0; i < 50000; i++)
        f.view.add_text(line.c_str());
    EXPECT_LE(f.view.bytes_reserved(), after_5000 + 64 * 1024);
}

} // namespace
