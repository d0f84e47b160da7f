#include <gtest/gtest.h>

#include <string>

#include "support/debug_log_limiter.h"

namespace {

const char site_a[] = "Warning in a(), noisy.\nsecond line";
const char site_b[] = "Warning in b(), also noisy.\n";

struct summary {
    int count;
    std::string label;
};

std::vector<summary> take_all(debug_log_limiter &limiter, long long now)
{
    std::vector<summary> out;
    const char *label = nullptr;
    while (int n = limiter.take_suppressed(now, &label))
        out.push_back({n, label});
    return out;
}

}  // namespace

TEST(debug_log_limiter, a_burst_per_window_then_one_summary_before_the_next_message)
{
    debug_log_limiter limiter(3, 1000);
    int admitted = 0;
    for (int i = 0; i < 100; i++)
        admitted += limiter.admit(site_a, site_a, 10 + i) ? 1 : 0;
    EXPECT_EQ(3, admitted);
    EXPECT_TRUE(take_all(limiter, 500).empty());  // the window is still open

    EXPECT_TRUE(limiter.admit(site_a, site_a, 1010));
    std::vector<summary> s = take_all(limiter, 1010);
    ASSERT_EQ(1u, s.size());
    EXPECT_EQ(97, s[0].count);
    EXPECT_EQ("Warning in a(), noisy.", s[0].label);  // first line only
    // The message that ended the window counts in the new one.
    EXPECT_TRUE(limiter.admit(site_a, site_a, 1011));
    EXPECT_TRUE(limiter.admit(site_a, site_a, 1012));
    EXPECT_FALSE(limiter.admit(site_a, site_a, 1013));
    EXPECT_TRUE(take_all(limiter, 1013).empty());
}

TEST(debug_log_limiter, sites_are_counted_apart_and_a_quiet_site_is_summed_up_by_another)
{
    debug_log_limiter limiter(2, 1000);
    for (int i = 0; i < 5; i++)
        limiter.admit(site_a, site_a, i);
    EXPECT_TRUE(limiter.admit(site_b, site_b, 10));
    EXPECT_TRUE(limiter.admit(site_b, site_b, 11));
    EXPECT_FALSE(limiter.admit(site_b, site_b, 12));
    // Site a has gone quiet: its count comes out with the next message of
    // any site once a's window is over; b's window is still open.
    EXPECT_FALSE(limiter.admit(site_b, site_b, 1005));
    std::vector<summary> s = take_all(limiter, 1005);
    ASSERT_EQ(1u, s.size());
    EXPECT_EQ(3, s[0].count);
    EXPECT_EQ("Warning in a(), noisy.", s[0].label);
    EXPECT_TRUE(limiter.admit(site_b, site_b, 1010));
    s = take_all(limiter, 1010);
    ASSERT_EQ(1u, s.size());
    EXPECT_EQ(2, s[0].count);
    EXPECT_EQ("Warning in b(), also noisy.", s[0].label);
}

TEST(debug_log_limiter, rare_messages_always_pass)
{
    debug_log_limiter limiter;
    for (long long t = 0; t < 100000; t += 150)
        ASSERT_TRUE(limiter.admit(site_a, site_a, t)) << t;
    EXPECT_TRUE(take_all(limiter, 200000).empty());
}

// More sites than slots: every message of a new site still passes.
TEST(debug_log_limiter, many_sites_share_the_slots)
{
    debug_log_limiter limiter(1, 1000);
    static char texts[100][4];
    for (int i = 0; i < 100; i++) {
        texts[i][0] = (char)('A' + i % 26);
        ASSERT_TRUE(limiter.admit(texts[i], texts[i], i)) << i;
    }
}
