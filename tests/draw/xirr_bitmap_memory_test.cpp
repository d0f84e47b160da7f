// Where a surface's pixels live: surfaces of a megabyte or more on huge
// pages, kept when re-created at a size that needs the same region, and on
// the heap as before when huge pages are not to be had.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "draw/xirr_bitmap.h"
#include "support/huge_pages.h"

namespace {

const uintptr_t two_mib = 2 * 1024 * 1024;

uintptr_t address(const xirr_bitmap &s)
{
    return reinterpret_cast<uintptr_t>(s.pixels());
}

// Every pixel opaque black, as Create leaves it.
bool all_opaque_black(const xirr_bitmap &s)
{
    const unsigned char *p = s.pixels();
    for (long i = 0; i < (long)s.GetWidth() * s.GetHeight(); i++, p += 4)
        if (p[0] || p[1] || p[2] || p[3] != 255)
            return false;
    return true;
}

} // namespace

TEST(xirr_bitmap_memory, a_large_surface_lives_on_huge_pages_and_keeps_its_region_when_re_created)
{
    if (!huge_pages_available())
        GTEST_SKIP() << "transparent huge pages are off on this machine";
    xirr_bitmap s(658, 567);  // 1.49 MB: one huge page
    ASSERT_TRUE(s.IsOk());
    EXPECT_EQ(address(s) % two_mib, 0u);
    EXPECT_TRUE(all_opaque_black(s));
    uintptr_t region = address(s);

    s.Clear(rgb_color(10, 20, 30));
    struct row {
        int width, height;
        bool same_region;
    } rows[] = {
        {658, 567, true},   // the same size
        {700, 700, true},   // 1.96 MB, still one huge page
        {984, 728, false},  // 2.87 MB: two huge pages
        {984, 700, true},
        {300, 300, false},  // below a megabyte: the heap
        {512, 512, false},  // exactly a megabyte: a huge page again
    };
    for (const row &r : rows) {
        SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height));
        ASSERT_TRUE(s.Create(r.width, r.height));
        EXPECT_EQ(s.GetWidth(), r.width);
        EXPECT_EQ(s.GetHeight(), r.height);
        EXPECT_EQ(address(s) == region, r.same_region);
        EXPECT_EQ(address(s) % two_mib == 0, (long)r.width * r.height * 4 >= 1024 * 1024);
        EXPECT_TRUE(all_opaque_black(s));
        s.SetPixel(r.width - 1, r.height - 1, rgb_color(1, 2, 3));
        region = address(s);
    }

    // A refused size leaves a surface without pixels; it can be made again.
    EXPECT_FALSE(s.Create(0, 10));
    EXPECT_FALSE(s.IsOk());
    ASSERT_TRUE(s.Create(658, 567));
    EXPECT_EQ(address(s) % two_mib, 0u);
}

TEST(xirr_bitmap_memory, copies_and_moves_of_large_surfaces)
{
    struct row {
        bool huge_pages;
    } rows[] = {{true}, {false}};
    for (const row &r : rows) {
        SCOPED_TRACE(r.huge_pages);
        huge_pages_enable(r.huge_pages);
        xirr_bitmap a(658, 567);
        a.Clear(rgb_color(10, 20, 30));
        a.SetPixel(657, 566, rgb_color(200, 100, 50));
        xirr_bitmap b(a);
        EXPECT_NE(b.pixels(), a.pixels());
        EXPECT_EQ(b.GetPixel(657, 566), rgb_color(200, 100, 50));
        xirr_bitmap c(16, 16);
        c = a;
        EXPECT_EQ(c.GetPixel(0, 0), rgb_color(10, 20, 30));
        const unsigned char *pixels = a.pixels();
        xirr_bitmap d(std::move(a));
        EXPECT_EQ(d.pixels(), pixels);
        EXPECT_FALSE(a.IsOk());
        xirr_bitmap e(700, 700);
        e = std::move(d);
        EXPECT_EQ(e.pixels(), pixels);
        EXPECT_EQ(e.GetPixel(657, 566), rgb_color(200, 100, 50));
        EXPECT_FALSE(d.IsOk());
        // A moved-from surface holds nothing to give back, and can be made again.
        ASSERT_TRUE(d.Create(658, 567));
        EXPECT_TRUE(all_opaque_black(d));
        EXPECT_EQ(address(d) % two_mib == 0, r.huge_pages);
    }
    huge_pages_enable(true);
}
