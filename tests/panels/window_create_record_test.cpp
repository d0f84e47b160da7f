/*
 * Tests parse_window_create, which splits a payload into a window_create_record made of name,
 * title, "columns rows" size and command lines, plus an optional options line, and returns a
 * window_create_fault. The cases cover the options words, which part is reported when a line is
 * missing, clamping of sizes, cutting of long lines, and where parsing stops.
 */
#include <gtest/gtest.h>

#include <string>

#include "panels/window_create_record.h"

namespace {

// Passes the string's own size, so a zero byte inside the string stays within the length handed to
// the parser.
window_create_fault parse(const std::string &payload, window_create_record &r)
{
    return parse_window_create(payload.data(), static_cast<int>(payload.size()), r);
}

}  // namespace

TEST(window_create_record, every_line_and_option)
{
    window_create_record r;
    ASSERT_EQ(parse("who\nWho is online\n40 10\nwho\n", r), window_create_fault::none);
    EXPECT_EQ(r.name, "who");
    EXPECT_EQ(r.title, "Who is online");
    EXPECT_EQ(r.columns, 40);
    EXPECT_EQ(r.rows, 10);
    EXPECT_EQ(r.command, "who");
    EXPECT_FALSE(r.noscroll || r.nowrap || r.menuonly);

    // An empty fourth line is an empty command, not a fault. Options are split on spaces and tabs,
    // unknown words such as "bogus" are skipped, and this last line needs no closing newline.
    ASSERT_EQ(parse("map\nMap\n20 5\n\nnowrap  bogus menuonly\tnoscroll", r), window_create_fault::none);
    EXPECT_EQ(r.command, "");
    EXPECT_TRUE(r.noscroll);
    EXPECT_TRUE(r.nowrap);
    EXPECT_TRUE(r.menuonly);

    // Only whole words count, and only on the options line.
    ASSERT_EQ(parse("a\nA\n1 1\nx\nmenuonlyx\nmenuonly\n", r), window_create_fault::none);
    // "menuonlyx" is the options line and matches nothing; the following "menuonly" is a sixth
    // line, which is not read.
    EXPECT_FALSE(r.menuonly);
}

TEST(window_create_record, a_missing_line_names_the_first_part_missing)
{
    // The first four lines need their closing newline, so "who" alone still reports no_name.
    struct {
        const char *payload;
        window_create_fault fault;
    } cases[] = {
        {"", window_create_fault::no_name},
        {"who", window_create_fault::no_name},
        {"\nWho\n40 10\nwho\n", window_create_fault::no_name},  // an empty name is no name
        {"who\n", window_create_fault::no_title},
        {"who\nWho is online", window_create_fault::no_title},
        {"who\nWho\n", window_create_fault::no_size},
        {"who\nWho\n40 10", window_create_fault::no_size},
        {"who\nWho\n40 10\n", window_create_fault::no_command},
        {"who\nWho\n40 10\nwho", window_create_fault::no_command},
    };
    for (const auto &c : cases) {
        window_create_record r;
        EXPECT_EQ(parse(c.payload, r), c.fault) << c.payload;
    }
    EXPECT_STREQ(window_create_fault_message(window_create_fault::no_name),
                 "Error in xirr_popup_manager::create_window(), no name.\n");
    EXPECT_STREQ(window_create_fault_message(window_create_fault::no_command),
                 "Error in xirr_popup_manager::create_window(), no command.\n");
    EXPECT_EQ(window_create_fault_message(window_create_fault::none), nullptr);
}

// Values outside 1 to 500 are clamped, and text that is not a number counts as 1. A lone number
// sets the columns and leaves rows at 1.
TEST(window_create_record, sizes_are_forced_into_1_to_500)
{
    struct {
        const char *size;
        int columns, rows;
    } cases[] = {
        {"100000 100000", 500, 500}, {"0 0", 1, 1},       {"-5 7", 1, 7},     {"", 1, 1},
        {"abc def", 1, 1},           {"500 501", 500, 500}, {"99999999999999999999 3", 500, 3},
        {"  12\t34", 12, 34},        {"40", 40, 1},
    };
    for (const auto &c : cases) {
        window_create_record r;
        ASSERT_EQ(parse(std::string("n\nt\n") + c.size + "\nc\n", r), window_create_fault::none) << c.size;
        EXPECT_EQ(r.columns, c.columns) << c.size;
        EXPECT_EQ(r.rows, c.rows) << c.size;
    }
}

// Only the first 99 name characters are kept, and 400 each of title and command.
TEST(window_create_record, long_lines_are_cut_to_what_is_kept)
{
    window_create_record r;
    std::string name(5000, 'n'), title(7000, 't'), command(900, 'c');
    ASSERT_EQ(parse(name + "\n" + title + "\n1 1\n" + command + "\n", r), window_create_fault::none);
    EXPECT_EQ(r.name, std::string(99, 'n'));
    EXPECT_EQ(r.title, std::string(400, 't'));
    EXPECT_EQ(r.command, std::string(400, 'c'));
}

TEST(window_create_record, stops_at_the_length_and_at_a_zero_byte)
{
    window_create_record r;
    std::string full = "who\nWho\n4 4\nwho\n";
    // A length of 8 covers only "who\nWho\n", so the size line is missing.
    EXPECT_EQ(parse_window_create(full.data(), 8, r), window_create_fault::no_size);
    std::string zero("who\nWho\0\n4 4\nwho\n", 17);
    // The zero byte ends the title before its newline, so the title counts as missing.
    EXPECT_EQ(parse(zero, r), window_create_fault::no_title);
    EXPECT_EQ(parse_window_create(nullptr, 10, r), window_create_fault::no_name);
    EXPECT_EQ(parse_window_create(full.data(), -3, r), window_create_fault::no_name);
}
