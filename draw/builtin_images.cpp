/*
 * Names the built-in image resources and frees the decoded images; the destructor frees through
 * the same function.
 */
#include "draw/builtin_images.h"

#include "draw/xirr_bitmap.h"

const char *const logo_image_name = "logo.png";
const char *const lock_icon_name = "lock.png";
// Indexed like status_icons.icons, so slot i is decoded from entry i.
const char *const status_icon_names[xirr_status_icons::icon_count] = {
    "status_not_wielding.png", "status_asleep.png", "status_burning_hands.png",
    "status_shocking_grasp.png", "status_sickening_touch.png",
};

builtin_images::~builtin_images()
{
    free_builtin_images(*this);
}

// Deleting a null slot does nothing, so an unloaded or already freed set may be freed again.
void free_builtin_images(builtin_images &images)
{
    delete images.logo_image;
    images.logo_image = nullptr;
    xirr_status_icons &status_icons = images.status_icons;
    delete status_icons.lock_icon;
    status_icons.lock_icon = nullptr;
    for (xirr_bitmap *&icon : status_icons.icons) {
        delete icon;
        icon = nullptr;
    }
}
