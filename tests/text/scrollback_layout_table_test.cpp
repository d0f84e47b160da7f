// The layout's row table as it grows past its first stretch and past one
// huge page of rows, with and without huge pages, with and without a row
// limit: every row keeps its text.
#include <gtest/gtest.h>

#include <string>

#include "support/huge_pages.h"
#include "text/xirr_scrollback_layout.h"

namespace {

struct table_case {
    bool huge_pages;
    long limit;
    int lines;
    int huge_pages_off_at;  // a line from which huge pages are refused; 0: never
};

class ScrollbackRowTable : public testing::TestWithParam<table_case> {
protected:
    void TearDown() override { huge_pages_enable(true); }
};

TEST_P(ScrollbackRowTable, EveryRowKeepsItsTextAsTheTableGrows)
{
    const table_case &c = GetParam();
    huge_pages_enable(c.huge_pages);
    xirr_scrollback_layout layout;
    int widths[256];
    for (int &w : widths)
        w = 6;
    layout.set_byte_widths(widths);
    layout.set_wrap_width(6 * 100);
    layout.set_row_limit(c.limit);
    long trimmed = 0;
    for (int i = 0; i < c.lines; i++) {
        if (i == c.huge_pages_off_at && i > 0)
            huge_pages_enable(false);
        std::string line = "line " + std::to_string(i) + "\n";
        trimmed += layout.add_text(line.data(), line.size(), 0xC0C0C0);
    }
    EXPECT_EQ(trimmed > 0, c.limit > 0 && c.lines > c.limit);
    // The text ends with a newline, so an empty row follows the last line.
    ASSERT_EQ(layout.last_row(), c.lines - trimmed);
    long first = trimmed;
    for (long line : {first, first + 1, 8191l, 8192l, 8193l, 131071l, 131072l, 150000l, long(c.lines) - 1}) {
        if (line < first || line >= c.lines)
            continue;
        std::string text;
        ASSERT_TRUE(layout.row_text(static_cast<int>(line - first), &text)) << line;
        EXPECT_EQ(text, "line " + std::to_string(line)) << line;
        EXPECT_TRUE(layout.row_hard_break(static_cast<int>(line - first))) << line;
    }
    std::string text = "x";
    EXPECT_TRUE(layout.row_text(layout.last_row(), &text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(layout.row_text(layout.row_count(), &text));

    layout.clear();
    EXPECT_EQ(layout.row_count(), 1);
    layout.add_text("again\n", 6, 0xC0C0C0);
    ASSERT_TRUE(layout.row_text(0, &text));
    EXPECT_EQ(text, "again");
}

INSTANTIATE_TEST_SUITE_P(Tables, ScrollbackRowTable,
                         testing::Values(table_case{true, 0, 300000, 0}, table_case{false, 0, 140000, 0},
                                         table_case{true, 100000, 250000, 0},
                                         table_case{false, 100000, 150000, 0}, table_case{true, 0, 5000, 0},
                                         // the table is on huge pages and can no longer grow there
                                         table_case{true, 0, 150000, 20000}));

} // namespace
