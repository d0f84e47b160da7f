// Scrolling and the scroll lock of a text display over a 10-row view.
#include <gtest/gtest.h>

#include "config/skiff_config.h"
#include "tests/common/scoped_char_config.h"
#include "tests/text/text_fixture.h"

namespace {

// Records what the display pushes into its scrollbar.
class scrollbar_display : public xirr_ansi_display_core {
public:
    using xirr_ansi_display_core::xirr_ansi_display_core;
    // Hold the arguments of the last set_scrollbar call; position starts at -100, which none of
    // the checks expects, so they pass only after a push.
    int position = -100, thumb = 0, range = 0;

protected:
    void set_scrollbar(int p, int t, int r, int page) override
    {
        // The base call runs first so the display's own scrollbar handling is unchanged; this
        // override only records.
        xirr_ansi_display_core::set_scrollbar(p, t, r, page);
        position = p;
        thumb = t;
        range = r;
    }
};

// Each line is 7 bytes ending in a newline, so after n lines the last row is the empty row n; 50
// lines leave the scroll line at 50.
void write_lines(xirr_ansi_display_core &display, int n)
{
    for (int i = 0; i < n; i++)
        display.write_ansi_data("a line\n", 7);
}

TEST(AnsiScroll, WheelLocksNewTextKeepsTheViewAndReachingTheEndUnlocks)
{
    text_view_fixture f(600, 100);
    scrollbar_display display(&f.view);
    write_lines(display, 50);
    ASSERT_EQ(f.view.get_scroll_line(), 50);

    // One notch moves three rows, from 50 to 47, and leaving the bottom turns following off.
    display.handle_panel_wheel(120, 120);  // a notch up
    EXPECT_FALSE(display.is_following());
    EXPECT_EQ(f.view.get_scroll_line(), 47);

    // Five more lines while locked make the last row 55 but leave the view on 47.
    write_lines(display, 5);
    EXPECT_EQ(f.view.get_scroll_line(), 47);

    display.scroll_down(3);
    display.scroll_down(3);
    EXPECT_FALSE(display.is_following());
    // 47 + 3 + 3 is 53, short of the end; this step is capped at the last row, which turns
    // following back on.
    display.scroll_down(3);  // reaches the last row, 55
    EXPECT_TRUE(display.is_following());
    EXPECT_EQ(f.view.get_scroll_line(), 55);
    // The scrollbar gets position 45, the last row 55 minus the 10-row thumb, over a range of 55.
    EXPECT_EQ(display.position, 45);
    EXPECT_EQ(display.thumb, 10);
    EXPECT_EQ(display.range, 55);
}

TEST(AnsiScroll, PagingMovesHalfAPageAndScrollUpIsLimitedToIt)
{
    text_view_fixture f(600, 100);
    xirr_ansi_display_core display(&f.view);
    write_lines(display, 50);
    display.lock_scrollback();
    // Page up from 50 moves half the 10-row page, to 45; scroll_up(100) is then clamped to the
    // same 5 rows, giving 40.
    display.page_up();
    EXPECT_EQ(f.view.get_scroll_line(), 45);
    display.scroll_up(100);  // at most half a page
    EXPECT_EQ(f.view.get_scroll_line(), 40);
    // Twenty half pages would run far above row 0; the scroll line stops at 9, so rows 0 to 9 fill
    // the view.
    for (int i = 0; i < 20; i++)
        display.page_up();
    EXPECT_EQ(f.view.get_scroll_line(), 9);  // the top row stays in view
    // The test expects 30, ten rows below the line asked for.
    display.scroll_display_to_line(20);
    EXPECT_EQ(f.view.get_scroll_line(), 30);
}

TEST(AnsiScroll, ScrollbarAwayFromTheEndLocksWithoutMovingAndAtTheEndUnlocks)
{
    text_view_fixture f(600, 100);
    scrollbar_display display(&f.view);
    write_lines(display, 55);
    display.on_scrollbar(20);
    EXPECT_FALSE(display.is_following());
    EXPECT_EQ(f.view.get_scroll_line(), 30);
    display.on_scrollbar(45);
    EXPECT_TRUE(display.is_following());
    EXPECT_EQ(f.view.get_scroll_line(), 55);
}

TEST(AnsiScroll, DisabledLockNeverLocksAndTopAnchoredEndsShowTheLastPage)
{
    text_view_fixture f(600, 100);
    xirr_ansi_display_core display(&f.view);
    // With the lock disabled, lock_scrollback leaves the display following.
    display.disable_scroll_lock(1);
    write_lines(display, 50);
    display.lock_scrollback();
    EXPECT_TRUE(display.is_following());

    text_view_fixture top(600, 100);
    // Here the end is 21 rather than 30: rows 21 through the empty row 30 make one 10-row page.
    top.view.set_top_anchored(1);
    xirr_ansi_display_core popup(&top.view);
    write_lines(popup, 30);
    popup.scroll_to_end();
    EXPECT_EQ(top.view.get_scroll_line(), 21);
}

// A new font lays every row out again; a locked display keeps its lock and
// shows the end instead of its first row alone at the bottom edge.
TEST(AnsiScroll, FontChangeWhileLockedShowsTheEndAndStaysLocked)
{
    text_view_fixture f(600, 100);
    scrollbar_display display(&f.view);
    write_lines(display, 50);
    display.lock_scrollback();
    display.page_up();
    ASSERT_EQ(f.view.get_scroll_line(), 45);
    // A 20-pixel row leaves 5 rows in the 100-pixel view, so the scrollbar position becomes 50 -
    // 5.
    test_font bigger(6, 20);
    display.set_display_font(&bigger);
    EXPECT_FALSE(display.is_following());
    EXPECT_EQ(f.view.get_scroll_line(), 50);
    EXPECT_EQ(display.position, 50 - 5);
    display.scroll_up(2);  // later scrolling starts from what is shown
    EXPECT_EQ(f.view.get_scroll_line(), 48);
}

TEST(UrlClick, NothingOpensWhenTheCharacterTurnedLinksOff)
{
    scoped_char_config character;
    SkiffConfig &config = SkiffConfig::instance();
    config.set_url_hotlinking(0);
    text_view_fixture f;
    f.view.set_options(&config);
    f.view.add_text("www.veymoor.com");
    // With hotlinking off, a click on the URL returns 0 and nothing is recorded in f.picks.urls.
    EXPECT_EQ(f.view.url_clicked_on(0, 3), 0);
    EXPECT_TRUE(f.picks.urls.empty());
    // The view reads the option through the pointer given to set_options, so turning hotlinking
    // back on takes effect without setting it again.
    config.set_url_hotlinking(1);
    EXPECT_EQ(f.view.url_clicked_on(0, 3), 1);
}

} // namespace
