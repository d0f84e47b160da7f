/*
 * Unit tests of parse_hint_record and parse_fkey_record, which read the button number from the tag
 * after its prefix and split the payload at newlines. Some numbers are refused with a warning in
 * the debug log. The function-key parser refuses 9 to 12 without one. The log file is read back to
 * check the warnings.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "input/button_records.h"
#include "support/debug_log.h"

namespace {

// Everything the debug log has received so far in this test process.
std::string debug_text()
{
    std::ifstream f(debug_file_path());
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Looks through the whole log, so a line written by an earlier test in the same process also
// counts.
bool logged(const std::string &line)
{
    return debug_text().find(line) != std::string::npos;
}

} // namespace

TEST(button_records, hint_record_label_and_command)
{
    hint_record r;
    // The label is the first line; the command is everything after the first newline, later
    // newlines included.
    ASSERT_TRUE(parse_hint_record("b3", "Look\nlook around\nsecond line", r));
    EXPECT_EQ(r.number, 3);
    EXPECT_STREQ(r.label.c_str(), "Look");
    EXPECT_TRUE(r.has_command);
    EXPECT_STREQ(r.command.c_str(), "look around\nsecond line");

    // With no newline there is no command; a trailing newline with nothing after it also gives no
    // command, while the record is still accepted.
    ASSERT_TRUE(parse_hint_record("b3", "Look", r));
    EXPECT_FALSE(r.has_command);
    ASSERT_TRUE(parse_hint_record("b12", "Look\n", r));
    EXPECT_EQ(r.number, 12);
    EXPECT_FALSE(r.has_command);
}

TEST(button_records, hint_record_refusals)
{
    hint_record r;
    // Text after the number refuses the record; 0, a value too large for int, an empty tag and a
    // null tag are refused too.
    EXPECT_FALSE(parse_hint_record("b3t", "Look\nlook", r));
    EXPECT_FALSE(parse_hint_record("b13", "Look\nlook", r));
    EXPECT_TRUE(logged("Warning in xirr_hint_buttons::setup_button(), requested button number 13 is bogus.  Ignoring.\n"));
    EXPECT_FALSE(parse_hint_record("b0", "x\ny", r));
    EXPECT_FALSE(parse_hint_record("b99999999999999999999", "x\ny", r));
    EXPECT_FALSE(parse_hint_record("", "x\ny", r));
    EXPECT_FALSE(parse_hint_record(nullptr, "x\ny", r));
}

TEST(button_records, fkey_record_caption_and_numbers)
{
    fkey_record r;
    // The caption is the third line only, ending at the next newline.
    ASSERT_TRUE(parse_fkey_record("bf2", "\n\nCast fireball\nmore", r));
    EXPECT_EQ(r.number, 2);
    EXPECT_TRUE(r.has_caption);
    EXPECT_STREQ(r.caption.c_str(), "Cast fireball");
    // An empty payload or one without a third line is accepted without a caption; that is what
    // makes a key inactive.
    ASSERT_TRUE(parse_fkey_record("bf2", "", r));
    EXPECT_FALSE(r.has_caption);
    ASSERT_TRUE(parse_fkey_record("bf8", "\n\n", r));
    EXPECT_FALSE(r.has_caption);

    // Keys 9 to 12 are refused without adding anything to the log, which is checked by comparing
    // the log before and after.
    std::string before = debug_text();
    for (const char *tag : {"bf9", "bf12"})
        EXPECT_FALSE(parse_fkey_record(tag, "x", r)) << tag;
    EXPECT_EQ(debug_text(), before);
    EXPECT_FALSE(parse_fkey_record("bf13", "x", r));
    EXPECT_TRUE(logged("Warning in xirr_fkey_manager::setup_button(), requested button number 13 is bogus.  Ignoring.\n"));
}

// The number is read as a decimal int is read anywhere: a sign counts, and
// only values beyond the int range saturate.
TEST(button_records, bogus_numbers_are_logged_as_read)
{
    struct row {
        const char *tag;
        int number;
    } rows[] = {
        {"b123456789", 123456789},
        {"b-3", -3},
        {"b99999999999999999999", 2147483647},
        {"b-99999999999999999999", -2147483647 - 1},
        {"b", 0},
    };
    hint_record r;
    for (const row &w : rows) {
        // Even a refused record keeps the number as read, and that number appears in the warning.
        EXPECT_FALSE(parse_hint_record(w.tag, "x\ny", r)) << w.tag;
        EXPECT_EQ(r.number, w.number) << w.tag;
        EXPECT_TRUE(logged("Warning in xirr_hint_buttons::setup_button(), requested button number " +
                           std::to_string(w.number) + " is bogus.  Ignoring.\n"))
            << w.tag;
    }
    // Like strtol: a leading sign is allowed and reading stops at the first non-digit; a null tag
    // reads as 0.
    EXPECT_EQ(tag_number("+7x"), 7);
    EXPECT_EQ(tag_number(nullptr), 0);
}
