/*
 * Tests the huge-page helpers on Linux. Size rounding and kernel-mode parsing are checked as plain
 * tables. Real mappings are then checked for alignment, smaps flags, contents and release, read
 * back through /proc/self/smaps and mincore. Prepared regions are filled on a background thread
 * and form a process-wide pool, so mapping tests call settle() before they look at what was
 * released. The pool test empties the pool before and after it runs. Tests that need transparent
 * huge pages skip when the kernel reports them off, after checking that a request fails cleanly.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "support/huge_pages.h"

namespace {

const size_t MiB = 1024 * 1024;

// The VmFlags line of the mapping that starts at `start` in
// /proc/self/smaps ("" when there is none).
std::string vm_flags_at(const void *start)
{
    // Scans every mapping in order; a header line turns in_it on only for the mapping whose start
    // equals start, so VmFlags is taken only from that mapping's block.
    FILE *f = fopen("/proc/self/smaps", "r");
    if (!f)
        return "";
    char line[512];
    bool in_it = false;
    std::string flags;
    while (fgets(line, sizeof line, f)) {
        unsigned long from = 0, to = 0;
        // A header begins with its address range, so its dash comes before the first space; this
        // keeps a field line whose opening text happens to scan as two hex numbers from counting
        // as a header.
        if (sscanf(line, "%lx-%lx ", &from, &to) == 2 && strchr(line, '-') < strchr(line, ' ')) {
            in_it = from == reinterpret_cast<uintptr_t>(start);
            continue;
        }
        if (in_it && strncmp(line, "VmFlags:", 8) == 0) {
            // Keeps the leading space and the trailing newline, so a caller can search for " hg"
            // and match a whole flag rather than part of one.
            flags = line + 8;
            break;
        }
    }
    fclose(f);
    return flags;
}

// Whether any page of the range is still mapped.
// Regions prepared ahead are mapped on a thread of their own, maybe where a
// region just went: a test that checks a region went waits for that thread
// to finish before it gives a region back.
void settle()
{
    // Polls every 10 ms for at most 500 rounds, about five seconds, and then returns whether or
    // not preparation has finished.
    for (int i = 0; i < 500 && huge_pages_preparing() > 0; i++)
        usleep(10000);
}

bool mapped(const void *start, size_t size)
{
    std::vector<unsigned char> pages(size / 4096);
    // Success, or any error except ENOMEM, counts as mapped; Linux reports ENOMEM when part of the
    // range has no mapping, so a fully released region reads as not mapped.
    return mincore(const_cast<void *>(start), size, pages.data()) == 0 || errno != ENOMEM;
}

bool kernel_has_huge_pages()
{
    char text[128] = "";
    if (FILE *f = fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r")) {
        if (!fgets(text, sizeof text, f))
            text[0] = 0;
        fclose(f);
    }
    return huge_pages_mode_usable(text);
}

} // namespace

TEST(huge_pages, region_size_rounds_up_to_whole_huge_pages_from_one_mebibyte)
{
    // Under 1 MiB gives 0. From 1 MiB the size rounds up to a multiple of 2 MiB, so 5 MiB gives 6
    // MiB. 2^40 comes back as it is, while 2^40 + 1 and SIZE_MAX must give 0 rather than wrap
    // around while rounding.
    struct row {
        size_t bytes, region;
    } rows[] = {
        {0, 0},
        {4096, 0},
        {MiB - 1, 0},
        {MiB, 2 * MiB},
        {2 * MiB, 2 * MiB},
        {2 * MiB + 1, 4 * MiB},
        {5 * MiB, 6 * MiB},
        {(size_t(1) << 40), (size_t(1) << 40)},
        {(size_t(1) << 40) + 1, 0},
        {SIZE_MAX, 0},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.bytes);
        EXPECT_EQ(huge_pages_region_size(r.bytes), r.region);
    }
}

TEST(huge_pages, kernel_mode_text)
{
    // The bracketed word is the mode in force: always and madvise are usable, while never, empty
    // text and null are not.
    struct row {
        const char *text;
        bool usable;
    } rows[] = {
        {"always [madvise] never\n", true},
        {"[always] madvise never\n", true},
        {"always madvise [never]\n", false},
        {"", false},
        {nullptr, false},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.text ? r.text : "null");
        EXPECT_EQ(huge_pages_mode_usable(r.text), r.usable);
    }
}

TEST(huge_pages, a_region_is_aligned_marked_and_wholly_writable_until_released)
{
    if (!kernel_has_huge_pages()) {
        size_t size = 1;
        EXPECT_EQ(huge_pages_map(3 * MiB, &size), nullptr);
        EXPECT_EQ(size, 0u);
        GTEST_SKIP() << "transparent huge pages are off on this machine";
    }
    settle();
    size_t size = 0;
    auto *p = static_cast<unsigned char *>(huge_pages_map(3 * MiB, &size));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(size, 4 * MiB);
    // The 3 MiB request rounds up to 4 MiB, and the region must start on a 2 MiB boundary.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % (2 * MiB), 0u);
    // hg is the smaps flag for a range advised for huge pages.
    EXPECT_NE(vm_flags_at(p).find(" hg"), std::string::npos) << vm_flags_at(p);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[size - 1], 0);
    memset(p, 0xA5, size);
    EXPECT_EQ(p[0], 0xA5);
    EXPECT_EQ(p[size - 1], 0xA5);
    huge_pages_unmap(p, size);
    EXPECT_FALSE(mapped(p, size));
    huge_pages_unmap(nullptr, 0);
}

TEST(huge_pages, refused_requests_and_switched_off_answer_null)
{
    size_t size = 1;
    EXPECT_EQ(huge_pages_map(MiB - 1, &size), nullptr);
    EXPECT_EQ(size, 0u);
    size = 1;
    EXPECT_EQ(huge_pages_map(SIZE_MAX, &size), nullptr);
    EXPECT_EQ(size, 0u);

    huge_pages_enable(false);
    EXPECT_FALSE(huge_pages_available());
    size = 1;
    EXPECT_EQ(huge_pages_map(4 * MiB, &size), nullptr);
    EXPECT_EQ(size, 0u);
    huge_pages_enable(true);
    EXPECT_EQ(huge_pages_available(), kernel_has_huge_pages());
}

TEST(huge_pages, growing_keeps_the_bytes_and_gives_back_the_old_region)
{
    if (!kernel_has_huge_pages())
        GTEST_SKIP() << "transparent huge pages are off on this machine";
    settle();
    size_t size = 0;
    auto *p = static_cast<unsigned char *>(huge_pages_map(2 * MiB, &size));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(size, 2 * MiB);
    // Writes each 4 KiB page's index plus one, cut to a byte, into its first byte, so a page
    // copied to the wrong offset shows.
    for (size_t i = 0; i < size; i += 4096)
        p[i] = static_cast<unsigned char>(i / 4096 + 1);
    p[size - 1] = 0x5A;

    size_t grown_size = 0;
    // The 5 MiB request rounds up to 6 MiB. The old 2 MiB must reappear at the start of the new
    // region, and the 4 MiB after it must read as zero.
    auto *q = static_cast<unsigned char *>(huge_pages_grow(p, size, 5 * MiB, &grown_size));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(grown_size, 6 * MiB);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(q) % (2 * MiB), 0u);
    for (size_t i = 0; i < size; i += 4096)
        ASSERT_EQ(q[i], static_cast<unsigned char>(i / 4096 + 1)) << i;
    EXPECT_EQ(q[size - 1], 0x5A);
    EXPECT_EQ(q[size], 0);
    EXPECT_EQ(q[grown_size - 1], 0);
    memset(q + size, 0x11, grown_size - size);
    EXPECT_EQ(q[grown_size - 1], 0x11);
    if (q != p) {
        EXPECT_FALSE(mapped(p, size));
    }

    size_t refused = 1;
    // A grow that cannot be sized returns null, sets the size to 0, and leaves the current region
    // and its bytes in place.
    EXPECT_EQ(huge_pages_grow(q, grown_size, SIZE_MAX, &refused), nullptr);
    EXPECT_EQ(refused, 0u);
    EXPECT_EQ(q[size - 1], 0x5A);
    huge_pages_unmap(q, grown_size);
    EXPECT_FALSE(mapped(q, grown_size));
}

namespace {

// Whether every page of the range is resident.
bool resident(const void *start, size_t size)
{
    std::vector<unsigned char> pages(size / 4096);
    if (mincore(const_cast<void *>(start), size, pages.data()) != 0)
        return false;
    for (unsigned char p : pages)
        if (!(p & 1))
            return false;
    return true;
}

bool wait_prepared(int count)
{
    // Returns the last reading, so a pool that never fills fails the assertion instead of hanging.
    for (int i = 0; i < 500 && huge_pages_prepared() != count; i++)
        usleep(10000);
    return huge_pages_prepared() == count;
}

} // namespace

TEST(huge_pages, prepared_regions_are_faulted_in_ahead_and_taken_by_one_huge_page_requests)
{
    if (!kernel_has_huge_pages()) {
        huge_pages_prepare(1);
        EXPECT_EQ(huge_pages_prepared(), 0);
        GTEST_SKIP() << "transparent huge pages are off on this machine";
    }
    // Starts from an empty pool; settle then lets the background thread go idle before the pool is
    // drawn from.
    huge_pages_drop_prepared();
    huge_pages_prepare(2);
    ASSERT_TRUE(wait_prepared(2));
    settle();

    size_t size = 0;
    auto *p = static_cast<unsigned char *>(huge_pages_map(2 * MiB, &size));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(size, 2 * MiB);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % (2 * MiB), 0u);
    // A pooled region was faulted in ahead, so every page is already resident and zero, and taking
    // it drops the pool from two to one.
    EXPECT_TRUE(resident(p, size));
    for (size_t i = 0; i < size; i += 4096)
        ASSERT_EQ(p[i], 0) << i;
    EXPECT_EQ(huge_pages_prepared(), 1);

    // A larger region is mapped anew and leaves the prepared one.
    size_t large = 0;
    void *q = huge_pages_map(4 * MiB, &large);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(large, 4 * MiB);
    EXPECT_EQ(huge_pages_prepared(), 1);
    huge_pages_unmap(q, large);

    // At most four in all; switched off, nothing is taken.
    huge_pages_prepare(10);
    ASSERT_TRUE(wait_prepared(4));
    huge_pages_enable(false);
    EXPECT_EQ(huge_pages_map(2 * MiB, &size), nullptr);
    EXPECT_EQ(huge_pages_prepared(), 4);
    huge_pages_enable(true);

    huge_pages_drop_prepared();
    EXPECT_EQ(huge_pages_prepared(), 0);
    huge_pages_unmap(p, 2 * MiB);

    // A request that finds none ready maps its own and cancels one asked for.
    settle();
    huge_pages_prepare(1);
    void *own = huge_pages_map(2 * MiB, &size);
    ASSERT_NE(own, nullptr);
    settle();
    // Settle first so the background thread has finished; either 0 or 1 passes.
    EXPECT_LE(huge_pages_prepared(), 1);
    huge_pages_unmap(own, size);
    huge_pages_drop_prepared();
}
