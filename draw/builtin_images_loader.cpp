// Decoding of the built-in images with the toolkit's PNG decoder.
#include <wx/image.h>
#include <wx/imagpng.h>

#include "draw/builtin_images.h"
#include "draw/surface_transfer.h"
#include "draw/xirr_bitmap.h"
#include "support/builtin_resources.h"
#include "support/debug_log.h"

namespace {

// The named resource as a new surface with its alpha, or null.
xirr_bitmap *decode_resource(const char *name)
{
    const builtin_resource *res = find_builtin_resource(name);
    // Allocated before the check so one failure path covers both a missing resource and a failed
    // decode; the unused surface is deleted there.
    xirr_bitmap *b = new xirr_bitmap();
    if (!res || !surface_from_png(res->data, res->size, *b)) {
        if (debug_level >= log_errors)
            debug_log("Error in load_builtin_images(), cannot decode the built-in image '%s'.\n",
                      name);
        delete b;
        return nullptr;
    }
    return b;
}

} // namespace

int load_builtin_images(builtin_images &images)
{
    // Any images from an earlier load are freed first, so loading twice leaks nothing and each
    // slot starts null.
    free_builtin_images(images);
    // The PNG handler is added only when absent, so repeated loads do not register it twice.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    int loaded = 0;
    images.logo_image = decode_resource(logo_image_name);
    // A bool adds as 0 or 1, so loaded counts the slots that decoded; with the logo, the lock icon
    // and all five status icons that is 7.
    loaded += images.logo_image != nullptr;
    xirr_status_icons &status_icons = images.status_icons;
    status_icons.lock_icon = decode_resource(lock_icon_name);
    loaded += status_icons.lock_icon != nullptr;
    for (int i = 0; i < xirr_status_icons::icon_count; i++) {
        status_icons.icons[i] = decode_resource(status_icon_names[i]);
        loaded += status_icons.icons[i] != nullptr;
    }
    return loaded;
}
