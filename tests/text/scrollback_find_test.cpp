// Finding text in the scrollback: matches, their order, letter case, colour
// changes and wrapped rows, and trimmed rows.
#include <gtest/gtest.h>

#include "tests/text/text_fixture.h"
#include "text/scrollback_find.h"

namespace {

// Row 1 << 20 lies below every row these tests make, so a search from it starts at the newest
// match.
const xirr_text_position at_end{1 << 20, 0};

struct find_case {
    const char *name;
    const char *needle;
    bool match_case;
    // Matches expected in the whole text.
    int total;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const find_case &c, std::ostream *os)
{
    *os << c.name;
}

class ScrollbackFindCount : public testing::TestWithParam<find_case> {};

TEST_P(ScrollbackFindCount, CountsMatches)
{
    const find_case &c = GetParam();
    text_view_fixture f(600, 100);
    line_collecting_display display(&f.view);
    // The colour codes split "green" into three runs, "aaaa" holds two "aa" matches since matches
    // do not overlap, and "word" is broken by a newline.
    const char text[] = "The orc hits you.\n"
                        "You hit the ORC.\n"
                        "gr\x1b[31mee\x1b[0mn dragon, green\n"
                        "aaaa\n"
                        "split wo\nrd\n";
    display.write_ansi_data(text, sizeof text - 1);
    scrollback_find find;
    find.set_needle(c.needle, c.match_case);
    EXPECT_EQ(find.search(f.view.layout(), at_end), c.total);
}

// Each generated test is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollbackFindCount,
    testing::Values(find_case{"IgnoresCase", "orc", false, 2}, find_case{"CaseWhenAsked", "orc", true, 1},
                    find_case{"UpperNeedle", "ORC", false, 2}, find_case{"AcrossColourChanges", "green", false, 2},
                    find_case{"NoOverlaps", "aa", false, 2}, find_case{"NotAcrossNewlines", "word", false, 0},
                    find_case{"Missing", "troll", false, 0}, find_case{"Punctuation", "u.", false, 1}),
    [](const testing::TestParamInfo<find_case> &i) { return std::string(i.param.name); });

// Matches found at every place of a line, whatever the line's length, and
// letters only: other bytes that differ from the needle's by one bit (0x20)
// are different bytes.
struct placed_case {
    const char *name;
    const char *text;
    const char *needle;
    int total;
    int first_offset;  // of the oldest match
};

void PrintTo(const placed_case &c, std::ostream *os)
{
    *os << c.name;
}

class ScrollbackFindPlaces : public testing::TestWithParam<placed_case> {};

TEST_P(ScrollbackFindPlaces, FindsAtEveryPlace)
{
    const placed_case &c = GetParam();
    // The wide view keeps each test line on one row, so the offset of a match is its place in the
    // line.
    text_view_fixture f(2000, 100);
    f.view.add_text(c.text);
    scrollback_find find;
    find.set_needle(c.needle);
    ASSERT_EQ(find.search(f.view.layout(), at_end), c.total);
    if (c.total == 0)
        return;
    // The search starts at the newest match; stepping older until number 1 reaches the oldest, and
    // a failed step ends the test.
    while (find.current_number() != 1)
        ASSERT_TRUE(find.next_older(f.view.layout()));
    EXPECT_EQ(find.current().start.row, 0);
    EXPECT_EQ(find.current().start.offset, c.first_offset);
}

// Offsets 15, 16 and 14 put a match at the end of, just past, and across the first 16 bytes. 41
// x's hold ten separate "xxxx". "abx" fails only at its third byte, so the match is "aBc" at
// offset 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollbackFindPlaces,
    testing::Values(placed_case{"LastOfSixteen", "...............X\n", "x", 1, 15},
                    placed_case{"FirstOfTheNextSixteen", "................Xy\n", "xY", 1, 16},
                    placed_case{"OverSixteen", "..............abcd\n", "ABCD", 1, 14},
                    placed_case{"AtTheVeryEnd", "0123456789012345678901234567890123ab\n", "ab", 1, 34},
                    placed_case{"WholeLine", "ab\nab\n", "ab", 2, 0},
                    placed_case{"LongerThanTheLine", "ab\nabc\n", "abcd", 0, 0},
                    placed_case{"ManyInOneRun", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n", "xxxx", 10, 0},
                    placed_case{"AtAndBacktick", "`a @a\n", "@A", 1, 3},
                    placed_case{"BracketAndBrace", "{x [x\n", "[X", 1, 3},
                    placed_case{"DigitAndSign", "!a 1a\n", "1A", 1, 3},
                    placed_case{"ThirdByteDecides", "abx aBc\n", "abc", 1, 4}),
    [](const testing::TestParamInfo<placed_case> &i) { return std::string(i.param.name); });

TEST(ScrollbackFind, StartsAtTheNewestAndEnterGoesOlder)
{
    text_view_fixture f(600, 100);
    // The goblin lines go to the even rows 0 to 8, each followed by a "nothing" row.
    for (int i = 0; i < 5; i++)
        f.view.add_text(("goblin " + std::to_string(i) + "\nnothing\n").c_str());
    scrollback_find find;
    find.set_needle("goblin");
    ASSERT_EQ(find.search(f.view.layout(), at_end), 5);
    EXPECT_EQ(find.status_text(), "5 of 5");
    EXPECT_EQ(find.current().start.row, 8);
    ASSERT_TRUE(find.next_older(f.view.layout()));
    EXPECT_EQ(find.status_text(), "4 of 5");
    EXPECT_EQ(find.current().start.row, 6);
    // From 4 of 5, one step newer is 5 of 5, and the next one wraps.
    ASSERT_TRUE(find.next_newer(f.view.layout()));
    ASSERT_TRUE(find.next_newer(f.view.layout()));  // wraps round to the oldest
    EXPECT_EQ(find.status_text(), "1 of 5");
    EXPECT_EQ(find.current().start.row, 0);
    // Searching from a place picks the newest match at or above it.
    find.search(f.view.layout(), {5, 0});
    // The matches at or above row 5 are on rows 0, 2 and 4; the newest of them, row 4, is number
    // 3.
    EXPECT_EQ(find.status_text(), "3 of 5");
    find.set_needle("troll");
    find.search(f.view.layout(), at_end);
    EXPECT_EQ(find.status_text(), "not found");
}

TEST(ScrollbackFind, AMatchOverAWrapStartsOnItsRowAndIsShownOnBoth)
{
    // 62 pixels hold 10 glyphs: "aaaa bbbb " / "cccc dragon".
    text_view_fixture f(62, 100);
    // At this width the first row ends after "aaaa ", and the rest of the line goes to the next
    // row.
    f.view.add_text("aaaa bbbbcccc\nx\n");
    ASSERT_EQ(f.row(0), "aaaa ");
    ASSERT_EQ(f.row(1), "bbbbcccc");
    scrollback_find find;
    find.set_needle("a bbb");
    ASSERT_EQ(find.search(f.view.layout(), at_end), 1);
    EXPECT_EQ(find.current().start.row, 0);
    // The match starts at offset 3 of row 0, the last 'a', and its 5 bytes run on into row 1.
    EXPECT_EQ(find.current().start.offset, 3);
    EXPECT_EQ(find.current().length, 5);
    std::vector<scrollback_match> shown;
    // The rows asked for start at 1, yet the match that begins on row 0 is returned because it
    // reaches into row 1.
    find.matches_in_rows(f.view.layout(), 1, 2, &shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].start.row, 0);
}

TEST(ScrollbackFind, TrimmedRowsTakeTheirMatchesAlong)
{
    text_view_fixture f(600, 100);
    f.view.set_row_limit(16);
    f.view.add_text("the dragon wakes\n");
    for (int i = 0; i < 10; i++)
        f.view.add_text("quiet\n");
    scrollback_find find;
    find.set_needle("dragon");
    ASSERT_EQ(find.search(f.view.layout(), at_end), 1);
    for (int i = 0; i < 10; i++)
        f.view.add_text("quiet\n");
    ASSERT_NE(f.row(0), "the dragon wakes");
    // Under the 16-row limit, ten more lines after the dragon trim its row, so a recount finds
    // nothing.
    EXPECT_EQ(find.recount(f.view.layout()), 0);
    EXPECT_EQ(find.status_text(), "not found");

    // A current match whose rows went is forgotten.
    f.view.add_text("the dragon returns\n");
    ASSERT_EQ(find.recount(f.view.layout()), 1);
    // Reporting a trim as large as the index of the last row covers the row of the only match, so
    // the current match is dropped.
    find.rows_trimmed(f.view.get_last_line());
    EXPECT_FALSE(find.has_current());
}

// A find told of its view's trims counts only the new text, also where it
// completes a word begun in the line that was being filled; the current
// match keeps its number.
TEST(ScrollbackFind, ARecountCountsNewTextAndKeepsTheCurrentMatch)
{
    text_view_fixture f(600, 100);
    // The unfinished "gob" sits on row 1, which is still being filled.
    f.view.add_text("goblin a\ngob");
    scrollback_find find;
    f.view.set_find(&find);
    find.set_needle("goblin");
    ASSERT_EQ(find.search(f.view.layout(), at_end), 1);
    f.view.add_text("lin b\ngoblin c\n");
    // "lin b" completes row 1 as "goblin b" and row 2 adds "goblin c": three matches, while the
    // current match stays the first.
    EXPECT_EQ(find.count_new_text(f.view.layout()), 3);
    EXPECT_EQ(find.status_text(), "1 of 3");
    ASSERT_TRUE(find.next_newer(f.view.layout()));
    EXPECT_EQ(find.current().start.row, 1);
    f.view.add_text("goblin d goblin");
    // Row 3, still open, holds two goblins, so the total is 5 and the current match on row 1
    // becomes number 2.
    EXPECT_EQ(find.count_new_text(f.view.layout()), 5);
    EXPECT_EQ(find.status_text(), "2 of 5");
    f.view.add_text(" e\n");
    // Finishing row 3 adds no goblin, and the one at its end is not counted twice.
    EXPECT_EQ(find.count_new_text(f.view.layout()), 5);
    ASSERT_TRUE(find.next_older(f.view.layout()));
    ASSERT_TRUE(find.next_older(f.view.layout()));  // round to the newest
    EXPECT_EQ(find.status_text(), "5 of 5");
    // From number 2, two older steps reach 1 and then wrap to 5: the second goblin of row 3, at
    // offset 9 after "goblin d ".
    EXPECT_EQ(find.current().start.row, 3);
    EXPECT_EQ(find.current().start.offset, 9);
    // find is destroyed before f, so the view is detached from it first.
    f.view.set_find(nullptr);
}

// The view tells its find of a trim as it happens: the count and the
// current match's number are right before the next recount, so Enter steps
// from the right place.
TEST(ScrollbackFind, ATrimCorrectsCountAndNumberAtOnce)
{
    text_view_fixture f(600, 100);
    f.view.set_row_limit(16);
    scrollback_find find;
    f.view.set_find(&find);
    // Ten goblin lines fill rows 0 to 9.
    for (int i = 0; i < 10; i++)
        f.view.add_text(("goblin " + std::to_string(i) + "\n").c_str());
    find.set_needle("goblin");
    ASSERT_EQ(find.search(f.view.layout(), at_end), 10);
    ASSERT_TRUE(find.next_older(f.view.layout()));
    ASSERT_TRUE(find.next_older(f.view.layout()));
    // Two older steps from 10 leave the current match on goblin 7, number 8.
    ASSERT_EQ(find.status_text(), "8 of 10");
    int quiet = 0;
    // Adds quiet lines until goblin 0 is trimmed; the bound of 100 stops the loop if trimming
    // never happens.
    while (f.row(0) == "goblin 0") {
        f.view.add_text("quiet\n");
        ASSERT_LT(++quiet, 100);
    }
    const std::string oldest = f.row(0);
    ASSERT_EQ(oldest.compare(0, 7, "goblin "), 0);
    const int gone = oldest[7] - '0';
    EXPECT_EQ(f.row(find.current().start.row), "goblin 7");
    // With no recount, the trim has already lowered both the total and the current match's number
    // by that amount.
    EXPECT_EQ(find.total(), 10 - gone);
    EXPECT_EQ(find.current_number(), 8 - gone);
    ASSERT_TRUE(find.next_older(f.view.layout()));
    EXPECT_EQ(f.row(find.current().start.row), "goblin 6");
    EXPECT_EQ(find.current_number(), 7 - gone);

    // When the current match itself goes, the oldest one left takes over.
    find.search(f.view.layout(), {0, 0});
    // Searching from {0, 0} leaves only row 0 at or above it, so the oldest goblin is current as
    // number 1.
    ASSERT_EQ(f.row(find.current().start.row), oldest);
    ASSERT_EQ(find.status_text(), "1 of " + std::to_string(10 - gone));
    // Trims until the current match's own row is gone.
    while (f.row(0) == oldest)
        f.view.add_text("quiet\n");
    ASSERT_EQ(f.row(0).compare(0, 7, "goblin "), 0);
    const int left = 10 - (f.row(0)[7] - '0');
    // The new oldest match becomes current and stays number 1 of the matches left.
    EXPECT_EQ(f.row(find.current().start.row), f.row(0));
    EXPECT_EQ(find.status_text(), "1 of " + std::to_string(left));
    // As above, the view drops its pointer to find before find is destroyed.
    f.view.set_find(nullptr);
}

} // namespace
