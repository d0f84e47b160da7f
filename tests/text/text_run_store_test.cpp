// The text of a display is stored once: the render list, the log export and
// the view all read the same runs, through block ends, shown copies of tabs
// and high bytes, trimming and suspended updates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/common/written_file.h"
#include "tests/text/text_fixture.h"
#include "text/log_export.h"
#include "text/text_run_store.h"

namespace {

// The stored runs as "[text]" with marks: + continues, > has a copy, = copy.
std::string describe_store(const text_run_store &store)
{
    std::string s;
    for (const text_run *r = store.first(); r; r = r == store.last() ? nullptr : text_run_store::next(r)) {
        s += "[";
        if (r->marks & text_run::continues)
            s += "+";
        if (r->marks & text_run::has_copy)
            s += ">";
        if (r->marks & text_run::is_copy)
            s += "=";
        s += std::string(r->text, r->length) + "]";
    }
    return s;
}

void write(xirr_ansi_display_core &display, const std::string &data)
{
    display.write_ansi_data(data.data(), static_cast<int>(data.size()));
}

std::string render_entries(const xirr_ansi_display_core &display)
{
    std::string s;
    for (const xirr_render_list *e = display.render_list(); e; e = e->next)
        s += "{" + hex_color(e->color_rgb) + "/" + std::to_string(e->flags) + "}" + e->text;
    return s;
}

std::string text_log(xirr_ansi_display_core &display)
{
    return written([&](FILE *file) { return write_text_log(display, file); });
}

TEST(TextRunStore, TabsAndHighBytesAreShownFromACopyAndRecordedAsSent)
{
    text_run_store store;
    store.append("ab", 2, 0xAA0000, 0x31, 0);
    store.append("c\td\xe9\n", 5, 0xAA0000, 0x31, 0);
    store.append("\tx", 2, 0xAA0000, 0x31, 4);
    // The tab after "abc" runs to column 8; after the newline to column 8 again.
    EXPECT_EQ(describe_store(store), "[ab][+>c\td\xe9\n][=c     de\n][>\tx][=        x]");
    EXPECT_EQ(store.lines(), 1);
}

TEST(TextRunStore, TheViewAndTheRenderListShareOneCopyOfTheText)
{
    text_view_fixture f(600, 100);
    xirr_ansi_display_core display(&f.view);
    write(display, "\x1b[31mred\ttab \x1b[32mgreen\n");
    display.show_text("caf\xe9\n");  // the parser makes high bytes dots; other writers need not
    EXPECT_EQ(f.row(0), "red     tab green");
    EXPECT_EQ(f.row(1), "cafe");
    display.close_pending_run();
    EXPECT_EQ(render_entries(display), "{AA0000/0}red\ttab {00AA00/0}green\ncaf\xe9\n");
    EXPECT_EQ(text_log(display), "red\ttab green\ncaf\xe9\n");
}

TEST(TextRunStore, ARunLongerThanABlockGoesOnInTheNextBlock)
{
    // Far more than the first blocks hold, in pieces that end mid-block.
    text_view_fixture f(600, 100);
    xirr_ansi_display_core display(&f.view);
    std::string expected;
    for (int i = 0; i < 3000; i++) {
        std::string line = "\x1b[1m\x1b[33m" + std::string(40 + i % 37, 'a' + i % 26) + "\x1b[0m" +
                           std::to_string(i) + "\n";
        display.write_ansi_data(line.data(), static_cast<int>(line.size()));
        expected += std::string(40 + i % 37, 'a' + i % 26) + std::to_string(i) + "\n";
    }
    EXPECT_EQ(f.view.get_last_line(), 3000);
    EXPECT_EQ(f.row(2999), std::string(40 + 2999 % 37, 'a' + 2999 % 26) + "2999");
    EXPECT_EQ(text_log(display), expected);
    // A new wrap lays the same runs out again.
    display.change_word_wrap(0);
    EXPECT_EQ(f.row(1234), std::string(40 + 1234 % 37, 'a' + 1234 % 26) + "1234");
}

TEST(TextRunStore, AClosedRunIsNotContinuedByTextInTheSameColours)
{
    text_view_fixture f(600, 100);
    xirr_ansi_display_core display(&f.view);
    write(display, "abc");
    display.close_pending_run();
    write(display, "def");
    write(display, "ghi\x1b[31m");
    write(display, "x");
    // "def" and "ghi" are one entry; "x" is still pending.
    EXPECT_EQ(render_entries(display), "{A0A0A0/0}abc{A0A0A0/0}defghi");
}

TEST(TextRunStore, TrimmingWhileSuspendedEmptiesTheViewUntilItResumes)
{
    text_view_fixture f(600, 100);
    xirr_ansi_display_core display(&f.view);
    display.set_line_limit(16);
    for (int i = 0; i < 10; i++) {
        std::string line = "early " + std::to_string(i) + "\n";
        display.write_ansi_data(line.data(), static_cast<int>(line.size()));
    }
    ASSERT_EQ(f.row(0), "early 0");
    display.suspend_updates();
    for (int i = 0; i < 100; i++) {
        std::string line = "late " + std::to_string(i) + "\n";
        display.write_ansi_data(line.data(), static_cast<int>(line.size()));
    }
    // The rows it showed pointed into text that is gone.
    EXPECT_EQ(f.view.get_last_line(), 0);
    EXPECT_EQ(f.row(0), "");
    display.resume_updates();
    int last = f.view.get_last_line();
    EXPECT_LE(last + 1, 17);
    EXPECT_GE(last + 1, 14);
    EXPECT_EQ(f.row(last - 1), "late 99");
    EXPECT_EQ(f.row(0), "late " + std::to_string(100 - last));
}

TEST(TextRunStore, ANewLayoutWhileSuspendedShowsOnlyWhatWasShownBefore)
{
    text_view_fixture f(600, 100);
    xirr_ansi_display_core display(&f.view);
    write(display, "shown aaaa bbbb\n");
    display.suspend_updates();
    write(display, "kept\n");
    f.view.set_view_size(62, 100);  // "shown aaaa " and "bbbb" now
    EXPECT_EQ(f.rows(), (std::vector<std::string>{"shown aaaa ", "bbbb", ""}));
    display.resume_updates();
    EXPECT_EQ(f.rows(), (std::vector<std::string>{"shown aaaa ", "bbbb", "kept", ""}));
}

TEST(TextRunStore, TheViewOutlivesItsDisplayWithTextOfItsOwn)
{
    text_view_fixture f(600, 100);
    {
        xirr_ansi_display_core display(&f.view);
        write(display, "from the display\n");
        ASSERT_EQ(f.row(0), "from the display");
    }
    EXPECT_EQ(f.view.get_last_line(), 0);
    f.view.add_text("own text\n");
    EXPECT_EQ(f.row(0), "own text");
}

} // namespace

namespace {

// The stored text from the first run to the last, copies left out.
std::string stored_text(const text_run_store &store)
{
    std::string s;
    for (const text_run *r = store.first(); r; r = r == store.last() ? nullptr : text_run_store::next(r))
        if (!(r->marks & text_run::is_copy))
            s += std::string(r->text, r->length);
    return s;
}

} // namespace

// Once trimming has begun, the newest text goes into the blocks of the text
// trimmed last: the memory held stops changing, and what is kept reads
// back whole across the reused blocks.
TEST(TextRunStore, TrimmedBlocksAreFilledAgain)
{
    text_run_store store;
    store.set_limit(8000);
    auto add_line = [&](int i) {
        std::string line = "line " + std::to_string(i) + " " + std::string(60 + i % 31, 'a' + i % 26) + "\n";
        store.append(line.data(), line.size(), 0xFF0000 + static_cast<uint32_t>(i % 3), 1, 0);
        bool dropped;
        store.trim(0, false, &dropped);
    };
    int i = 0;
    for (; i < 20000; i++)
        add_line(i);
    size_t least = store.bytes_reserved(), most = least;
    for (; i < 100000; i++) {
        add_line(i);
        least = std::min(least, store.bytes_reserved());
        most = std::max(most, store.bytes_reserved());
    }
    // A segment here is a thousand lines in three blocks; only its first,
    // smallest block is ever new.
    EXPECT_LE(most - least, 16u * 1024) << least << " to " << most;
    std::string kept = stored_text(store);
    long first = std::strtol(kept.c_str() + 5, nullptr, 10);
    EXPECT_GE(first, 100000 - 9000);
    EXPECT_LE(first, 100000 - 8000);
    std::string expected;
    for (long k = first; k < 100000; k++)
        expected += "line " + std::to_string(k) + " " + std::string(60 + k % 31, 'a' + k % 26) + "\n";
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(store.lines(), 100000 - first);
}
