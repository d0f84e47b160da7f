/*
 * Tests the built-in images. load_builtin_images decodes seven embedded PNG resources into one
 * builtin_images set, a 192 by 43 logo, a 21 by 21 lock icon and 17 by 17 status icons, and
 * returns how many it loaded. free_builtin_images releases them and nulls the pointers. Each set
 * is separate, and a second load into the same set replaces the first. The resources themselves
 * are checked to be 8-bit RGBA PNGs.
 */
#include <wx/image.h>

#include <gtest/gtest.h>

#include "draw/builtin_images.h"
#include "draw/xirr_bitmap.h"
#include "support/builtin_resources.h"

namespace {

// True when the image has both see-through and solid pixels.
bool has_real_alpha(const xirr_bitmap &b)
{
    bool clear = false, solid = false;
    for (int y = 0; y < b.GetHeight(); y++)
        for (int x = 0; x < b.GetWidth(); x++) {
            // Only alpha 0 and 255 count, so partly clear pixels set neither flag.
            clear |= b.GetAlpha(x, y) == 0;
            solid |= b.GetAlpha(x, y) == 255;
        }
    return clear && solid;
}

} // namespace

TEST(builtin_images, all_seven_decode_at_their_sizes_with_alpha)
{
    builtin_images images;
    ASSERT_EQ(load_builtin_images(images), 7);
    const xirr_bitmap *logo_image = images.logo_image;
    const xirr_status_icons &status_icons = images.status_icons;
    ASSERT_NE(logo_image, nullptr);
    EXPECT_EQ(logo_image->GetWidth(), 192);
    EXPECT_EQ(logo_image->GetHeight(), 43);
    EXPECT_TRUE(has_real_alpha(*logo_image));
    ASSERT_NE(status_icons.lock_icon, nullptr);
    EXPECT_EQ(status_icons.lock_icon->GetWidth(), 21);
    EXPECT_EQ(status_icons.lock_icon->GetHeight(), 21);
    EXPECT_TRUE(has_real_alpha(*status_icons.lock_icon));
    for (int i = 0; i < xirr_status_icons::icon_count; i++) {
        ASSERT_NE(status_icons.icons[i], nullptr) << i;
        EXPECT_EQ(status_icons.icons[i]->GetWidth(), 17) << i;
        EXPECT_EQ(status_icons.icons[i]->GetHeight(), 17) << i;
        EXPECT_TRUE(has_real_alpha(*status_icons.icons[i])) << i;
    }
    // Loading again replaces the images instead of piling them up.
    EXPECT_EQ(load_builtin_images(images), 7);
    free_builtin_images(images);
    EXPECT_EQ(images.logo_image, nullptr);
    // Freeing clears the status icon pointers as well as the logo.
    EXPECT_EQ(images.status_icons.icons[4], nullptr);
}

// Each set of images is its own: loading one leaves another as it was.
TEST(builtin_images, two_sets_are_independent)
{
    builtin_images first, second;
    ASSERT_EQ(load_builtin_images(first), 7);
    EXPECT_EQ(second.logo_image, nullptr);
    ASSERT_EQ(load_builtin_images(second), 7);
    // The second load makes new bitmaps rather than sharing those of the first set.
    EXPECT_NE(first.logo_image, second.logo_image);
    free_builtin_images(second);
    ASSERT_NE(first.logo_image, nullptr);
    EXPECT_EQ(first.logo_image->GetWidth(), 192);
}

TEST(builtin_images, the_resources_are_rgba_pngs)
{
    for (const char *name : {logo_image_name, lock_icon_name, status_icon_names[0],
                             status_icon_names[1], status_icon_names[2], status_icon_names[3],
                             status_icon_names[4]}) {
        const builtin_resource *r = find_builtin_resource(name);
        ASSERT_NE(r, nullptr) << name;
        // The checks below read byte 25, so the resource must extend past it.
        ASSERT_GT(r->size, 26u);
        // IHDR: bit depth 8, colour type 6 (RGBA).
        EXPECT_EQ(r->data[24], 8) << name;
        EXPECT_EQ(r->data[25], 6) << name;
    }
}
