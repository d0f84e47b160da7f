#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "support/huge_pages.h"
#include "text/text_blocks.h"

namespace {

const size_t KiB = 1024, MiB = 1024 * 1024;

// Regions prepared ahead are mapped on a thread of their own, maybe where a
// region just went: a test that checks a region went waits for that thread
// to finish before it gives a region back.
void settle()
{
    for (int i = 0; i < 500 && huge_pages_preparing() > 0; i++)
        usleep(10000);
}

bool mapped(const void *start, size_t size)
{
    std::vector<unsigned char> pages((size + 4095) / 4096);
    return mincore(const_cast<void *>(start), size, pages.data()) == 0 || errno != ENOMEM;
}

uintptr_t address(const void *p)
{
    return reinterpret_cast<uintptr_t>(p);
}

} // namespace

TEST(text_blocks, carved_blocks_fill_a_region_in_turn_and_the_region_goes_with_its_last_block)
{
    if (!huge_pages_available())
        GTEST_SKIP() << "transparent huge pages are off on this machine";
    settle();
    huge_pages_drop_prepared();
    text_block_carver carver;
    EXPECT_FALSE(carver.carving());
    std::vector<text_block *> first;
    // 16 KiB .. 1 MiB, then one more 1 MiB block that no longer fits.
    for (size_t size = 16 * KiB; size <= MiB; size *= 2)
        first.push_back(carver.carve(size));
    for (text_block *b : first)
        ASSERT_NE(b, nullptr);
    EXPECT_TRUE(carver.carving());
    EXPECT_EQ(address(first[0]) % (2 * MiB), 0u);
    for (size_t i = 1; i < first.size(); i++)
        EXPECT_EQ(address(first[i]), address(first[i - 1]) + first[i - 1]->size) << i;
    EXPECT_EQ(first.back()->size, MiB);
    EXPECT_EQ(first.back()->next, nullptr);
    memset(text_block_space(first.back()), 'x', MiB - sizeof(text_block));
    // With the region's last block cut, the next region was asked for.
    settle();
    EXPECT_EQ(huge_pages_prepared(), 1);

    text_block *second = carver.carve(MiB);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(address(second) % (2 * MiB), 0u);
    EXPECT_NE(address(second), address(first[0]));

    // The first region went out of use when the carver moved on; it stays
    // while any of its blocks is held.
    const void *region = first[0];
    for (size_t i = 0; i + 1 < first.size(); i++)
        free_text_block(first[i]);
    EXPECT_TRUE(mapped(region, 2 * MiB));
    EXPECT_EQ(text_block_space(first.back())[0], 'x');
    free_text_block(first.back());
    EXPECT_FALSE(mapped(region, 2 * MiB));

    // The open region stays until the carver closes, then goes with its
    // last block.
    EXPECT_EQ(huge_pages_prepared(), 0);  // the second region was the one prepared
    const void *open_region = second;
    free_text_block(second);
    EXPECT_TRUE(mapped(open_region, 2 * MiB));
    text_block *again = carver.carve(64 * KiB);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(address(again), address(open_region) + MiB);
    carver.close();
    EXPECT_FALSE(carver.carving());
    EXPECT_TRUE(mapped(open_region, 2 * MiB));
    free_text_block(again);
    EXPECT_FALSE(mapped(open_region, 2 * MiB));

    EXPECT_EQ(carver.carve(2 * MiB + 16), nullptr);
    EXPECT_FALSE(carver.carving());
}

TEST(text_blocks, without_huge_pages_blocks_come_as_before)
{
    huge_pages_enable(false);
    text_block_carver carver;
    EXPECT_EQ(carver.carve(256 * KiB), nullptr);
    EXPECT_FALSE(carver.carving());
    struct row {
        size_t size;
        bool mapped;
    } rows[] = {{16 * KiB, false}, {256 * KiB, true}, {3 * MiB, true}};
    for (const row &r : rows) {
        SCOPED_TRACE(r.size);
        text_block *b = new_text_block(r.size);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->size, r.size);
        EXPECT_EQ(b->mapped, r.mapped);
        EXPECT_EQ(b->region, nullptr);
        memset(text_block_space(b), 'y', r.size - sizeof(text_block));
        free_text_block(b);
    }
    huge_pages_enable(true);
}

TEST(text_blocks, a_large_block_is_a_region_of_whole_huge_pages)
{
    if (!huge_pages_available())
        GTEST_SKIP() << "transparent huge pages are off on this machine";
    text_block *b = new_text_block(3 * MiB);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->size, 4 * MiB);
    EXPECT_TRUE(b->mapped);
    EXPECT_EQ(address(b) % (2 * MiB), 0u);
    settle();
    memset(text_block_space(b), 'z', b->size - sizeof(text_block));
    const void *start = b;
    free_text_block(b);
    EXPECT_FALSE(mapped(start, 4 * MiB));
}

TEST(text_blocks, the_heap_block_before_the_first_carved_one_has_a_region_prepared)
{
    if (!huge_pages_available())
        GTEST_SKIP() << "transparent huge pages are off on this machine";
    settle();
    huge_pages_drop_prepared();
    text_block_carver carver;
    struct row {
        size_t size;
        int prepared;
    } rows[] = {{16 * KiB, 0}, {64 * KiB, 0}, {128 * KiB, 1}};
    for (const row &r : rows) {
        SCOPED_TRACE(r.size);
        carver.block_taken(r.size);
        settle();
        EXPECT_EQ(huge_pages_prepared(), r.prepared);
    }
    // The first carved block takes it.
    text_block *b = carver.carve(256 * KiB);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(huge_pages_prepared(), 0);
    carver.block_taken(128 * KiB);  // carving already: nothing more
    settle();
    EXPECT_EQ(huge_pages_prepared(), 0);
    free_text_block(b);
}
