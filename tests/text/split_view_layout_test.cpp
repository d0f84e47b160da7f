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
