/*
 * Tests the wildcard matcher and two main-window helpers built on it. A table of patterns and
 * lines pins down whole-line matching with '*', a seeded random run compares the matcher with
 * fnmatch, and capture buffers are checked for truncation, skipping and staying in bounds. The
 * line hook must send its two echoed commands through a recording services object only when the
 * matcher accepts the line. The two corner helpers are checked against fixed sizes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fnmatch.h>
#include <random>
#include <string>

#include "tests/common/null_frame_services.h"
#include "text/wildcard_match.h"
#include "text/xirr_main_window_core.h"

TEST(wildcard_match, table)
{
    // One case: the pattern, the line it is tried against and whether the whole line must match.
    struct row {
        const char *pattern;
        const char *line;
        bool match;
    } rows[] = {
        {"* imms: rebuild please", "Gandalf imms: rebuild please", true},
        {"* imms: rebuild please", " imms: rebuild please", true},
        {"* imms: rebuild please", "x imms: rebuild please now", false},
        {"* imms: rebuild please", "x imms: rebuild please.", false},
        {"* imms: rebuild please", "imms: rebuild please", false},
        {"* imms: rebuild please", "a imms: rebuild please b imms: rebuild please", true},
        {"* imms: rebuild please", "", false},
        {"abc", "abc", true},
        {"abc", "abcd", false},
        {"abc", "ab", false},
        {"", "", true},
        {"", "x", false},
        {"*", "", true},
        {"*", "anything", true},
        {"a*", "abc", true},
        {"a*", "ba", false},
        {"*c", "abc", true},
        {"*c", "abcd", false},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "acb", false},
        {"a*b*c", "abc", true},
        {"a*bc*bc", "abc", false},  // the last piece may not reuse matched text
        {"a*bc*bc", "abcbc", true},
        {"**", "xy", true},
        {"Abc*", "abc", false},     // bytes compare exactly
        {"\xe9*", "\xe9t\xe9", true},
    };
    // The failure message names both strings, so a broken row can be found in the table.
    for (const row &r : rows)
        EXPECT_EQ(wildcard_match(r.pattern, r.line), r.match)
            << "'" << r.pattern << "' against '" << r.line << "'";
    // A null pattern or a null line gives false, even for "*", which matches the empty line.
    EXPECT_FALSE(wildcard_match(nullptr, "x"));
    EXPECT_FALSE(wildcard_match("*", nullptr));
}

// Searching each middle piece at its first place loses no match: the
// matcher agrees with a backtracking glob on short random patterns.
TEST(wildcard_match, agrees_with_a_backtracking_glob)
{
    // The fixed seed makes the 5000 cases the same on every run, so a failure can be reproduced.
    std::mt19937 random(1234);
    auto text = [&](const char *alphabet, int n) {
        std::string s;
        // Lengths run from 0 to n inclusive, so empty patterns and empty lines both occur.
        int length = static_cast<int>(random() % (n + 1));
        for (int i = 0; i < length; i++)
            s += alphabet[random() % std::strlen(alphabet)];
        return s;
    };
    for (int i = 0; i < 5000; i++) {
        // '*' is half of each pick, so runs of stars and leading or trailing stars are common.
        // With no '?', '[' or '\\' in the alphabet and flags 0, fnmatch treats only '*' as
        // special, as the matcher does.
        std::string pattern = text("ab**", 7);
        std::string line = text("ab", 9);
        // fnmatch returns 0 on a match and nonzero otherwise.
        bool glob = fnmatch(pattern.c_str(), line.c_str(), 0) == 0;
        EXPECT_EQ(wildcard_match(pattern.c_str(), line.c_str()), glob)
            << "'" << pattern << "' against '" << line << "'";
    }
}

TEST(wildcard_match, captures_the_first_four_wildcards_within_their_buffers)
{
    // c holds only 3 bytes, so its capture gets cut. The pattern below has five wildcards but only
    // four slots.
    char a[16], b[16], c[3], d[16];
    wildcard_captures caps;
    char *buffers[] = {a, b, c, d};
    int sizes[] = {16, 16, 3, 16};
    for (int i = 0; i < 4; i++) {
        caps.buffer[i] = buffers[i];
        caps.size[i] = sizes[i];
    }
    // The second wildcard matches the empty text between "||". The fifth ("five") is matched but
    // not captured.
    ASSERT_TRUE(wildcard_match("<*|*|*|*|*>", "<one||three long|four|five>", &caps));
    EXPECT_STREQ(a, "one");
    EXPECT_STREQ(b, "");
    // "three long" into 3 bytes keeps 2 characters plus the terminator.
    EXPECT_STREQ(c, "th");  // cut to size - 1
    EXPECT_STREQ(d, "four");

    // A null buffer and a zero size are skipped; the others still fill.
    caps.buffer[1] = nullptr;
    // Slot 1 has no buffer and slot 2 has a zero size, so for "x-y-z" only a and d are written.
    caps.size[2] = 0;
    // Filling c with 'q' makes any write through the zero-size slot visible.
    std::memset(c, 'q', sizeof c);
    ASSERT_TRUE(wildcard_match("*-*-*", "x-y-z", &caps));
    EXPECT_STREQ(a, "x");
    EXPECT_EQ(c[0], 'q');

    // A capture far longer than its buffer stays inside it.
    std::string long_line = "[" + std::string(5000, 'z') + "]";
    // Slot 1 gets its buffer back, though "[*]" has one wildcard and only fills a.
    caps.buffer[1] = b;
    ASSERT_TRUE(wildcard_match("[*]", long_line.c_str(), &caps));
    // 5000 'z' bytes go into the 16-byte a as 15 characters plus the terminator.
    EXPECT_EQ(std::strlen(a), 15u);
}

namespace {

// Records the command lines the hook sends.
class recording_services : public null_frame_services {
public:
    // Each sent command line is appended with an "echo:" or "quiet:" prefix and a newline, so both
    // order and echo flag are checked.
    std::string sent;
    void process_command_line(const char *text, bool echo) override
    {
        sent += std::string(echo ? "echo:" : "quiet:") + text + "\n";
    }
};

} // namespace

TEST(main_window_line_hook, rebuild_line_sends_remap_then_notice_with_echo)
{
    recording_services services;
    // The trailing " now" breaks the whole-line match, so the hook returns false and sends
    // nothing.
    EXPECT_FALSE(main_window_line_hook("Bob imms: rebuild please now", &services));
    EXPECT_EQ(services.sent, "");
    EXPECT_TRUE(main_window_line_hook("Bob imms: rebuild please", &services));
    EXPECT_EQ(services.sent,
              "echo:aset remap\n"
              "echo:imm in progress, please wait approximately two minutes for maps to be built "
              "and transfer\n");
    // With null services the hook still reports the match.
    EXPECT_TRUE(main_window_line_hook("Bob imms: rebuild please", nullptr));
}

TEST(main_window_corner, with_and_without_automap)
{
    // For a 500 x 300 text area the corner is 100 wide and 0 high, 10 in from the right and top: x
    // = 390, y = 10.
    main_window_corner c = corner_of_text_area(500, 300);
    EXPECT_EQ(c.width, 100);
    EXPECT_EQ(c.height, 0);
    EXPECT_EQ(c.x, 500 - 100 - 10);
    EXPECT_EQ(c.y, 10);
    // With the automap the corner takes the given 203 x 224 size and sits 22 in from the right and
    // top: x = 500 - 203 - 22 = 275.
    c = corner_with_automap(500, 11, 203, 224);
    EXPECT_EQ(c.width, 203);
    EXPECT_EQ(c.height, 224);
    EXPECT_EQ(c.x, 500 - 203 - 22);
    EXPECT_EQ(c.y, 22);
}

// The hook turns lines away by their end before matching; it answers what
// the matcher answers for every kind of line, short ones and near misses
// included.
TEST(main_window_line_hook, answers_as_the_matcher_for_every_line)
{
    // The lines sit close to the pattern: empty, too short, missing the leading space or
    // characters, a changed letter, a trailing space or '\r', the pattern repeated, a high byte
    // before it.
    const char *lines[] = {"",
                           "x",
                           " imms: rebuild please",
                           "imms: rebuild please",
                           "mms: rebuild please",
                           "Bob imms: rebuild please",
                           "Bob imms: rebuild pleasE",
                           "Bob imms: rebuild please ",
                           "Bob imms: rebuild please\r",
                           "Bob imms: rebuild please imms: rebuild please",
                           "Bob Imms: rebuild please",
                           "\xe9 imms: rebuild please"};
    for (const char *line : lines) {
        recording_services services;
        // The expected answer comes from the matcher itself, so any early rejection inside the
        // hook must agree with it.
        bool matched = wildcard_match(rebuild_maps_pattern, line);
        EXPECT_EQ(main_window_line_hook(line, &services), matched) << "'" << line << "'";
        // Commands are sent exactly when the line matches.
        EXPECT_EQ(services.sent.empty(), !matched) << "'" << line << "'";
    }
    // A null line returns false before services are touched.
    EXPECT_FALSE(main_window_line_hook(nullptr, nullptr));
}
