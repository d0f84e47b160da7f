// The split of a scroll-locked output into the part read back and the live
// newest rows.
#include <gtest/gtest.h>

#include "text/split_view_layout.h"

namespace {

TEST(SplitViewLayout, TheLowerThirdHoldsWholeRowsUnderADivider)
{
    split_view_layout s = compute_split_view(600, 10);
    ASSERT_TRUE(s.split);
    EXPECT_EQ(s.lower_rows, 19);
    EXPECT_EQ(s.lower_y, 410);
    EXPECT_EQ(s.lower_height, 190);
    EXPECT_EQ(s.divider_y, 407);
    EXPECT_EQ(s.divider_height, 3);
    EXPECT_EQ(s.upper_height, 407);
}

struct split_case {
    int height, line_height, percent;
    bool split;
    int lower_rows;
};

TEST(SplitViewLayout, SmallViewsDoNotSplit)
{
    const split_case cases[] = {
        {600, 10, 33, true, 19}, {43, 10, 33, true, 2},  {42, 10, 33, false, 0},
        {600, 0, 33, false, 0},  {600, 10, 50, true, 30},
    };
    for (const split_case &c : cases) {
        split_view_layout s = compute_split_view(c.height, c.line_height, c.percent);
        EXPECT_EQ(s.split, c.split) << c.height << " " << c.line_height;
        EXPECT_EQ(s.lower_rows, c.lower_rows) << c.height << " " << c.line_height;
        if (s.split) {
            EXPECT_EQ(s.lower_y + s.lower_height, c.height);
        }
    }
}

} // namespace

#include "draw/xirr_bitmap.h"
#include "tests/text/text_fixture.h"

namespace {

// A locked 600 x 100 view with 10-pixel rows: the rows read back above, a
// grey divider at 67..69, and the three newest rows below it.
TEST(SplitViewPaint, ALockedViewShowsTheNewestRowsUnderADivider)
{
    text_view_fixture f(600, 100);
    for (int i = 0; i < 50; i++)
        f.view.add_text("x\n");
    f.view.add_text("newest");
    f.view.set_split_view(true);
    f.view.set_scroll_locked(1);
    f.view.set_scroll_line(20);
    split_view_layout s = f.view.current_split();
    ASSERT_TRUE(s.split);
    EXPECT_EQ(s.divider_y, 67);
    xirr_bitmap surface(600, 100);
    f.view.paint(surface);
    for (int y = 67; y < 70; y++)
        EXPECT_EQ(surface.GetPixel(300, y), rgb_color(128, 128, 128)) << y;
    // A click in the lower part hits the newest rows, one above it the rows
    // read back.
    int row = 0, offset = 0;
    f.view.translate_xy_to_line_and_offset(5, 95, &row, &offset);
    EXPECT_EQ(row, 50);
    f.view.translate_xy_to_line_and_offset(5, 62, &row, &offset);
    EXPECT_EQ(row, 20);
    // Following again, the view is whole.
    f.view.set_scroll_locked(0);
    EXPECT_FALSE(f.view.current_split().split);
}

} // namespace
