#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "support/one_shot_work.h"

TEST(one_shot_work, hands_the_result_over_once)
{
    one_shot_work<std::string> work;
    EXPECT_FALSE(work.started());
    EXPECT_EQ(work.take(), "");
    ASSERT_TRUE(work.start([] { return std::string("drawn"); }));
    EXPECT_TRUE(work.started());
    EXPECT_EQ(work.take(), "drawn");
    EXPECT_FALSE(work.started());
    EXPECT_EQ(work.take(), "");
}

// A second start drops the first run's result; only the newest is taken.
TEST(one_shot_work, a_new_start_drops_the_result_not_taken)
{
    one_shot_work<std::unique_ptr<int>> work;
    ASSERT_TRUE(work.start([] { return std::unique_ptr<int>(new int(1)); }));
    ASSERT_TRUE(work.start([] { return std::unique_ptr<int>(new int(2)); }));
    std::unique_ptr<int> r = work.take();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(*r, 2);
}

// Going out of scope waits for a run still going, so what the run writes
// outlives it.
TEST(one_shot_work, waits_for_the_run_when_it_goes)
{
    std::atomic<bool> finished{false};
    {
        one_shot_work<int> work;
        ASSERT_TRUE(work.start([&finished] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
            return 1;
        }));
    }
    EXPECT_TRUE(finished.load());
}
