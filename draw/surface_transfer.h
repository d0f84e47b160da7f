#ifndef SKIFF_DRAW_SURFACE_TRANSFER_H
#define SKIFF_DRAW_SURFACE_TRANSFER_H

#include <cstddef>

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

class wxDC;
class wxImage;
class xirr_bitmap;
struct _cairo_surface;

// Moving pixels between xirr_bitmap and the toolkit.  GUI thread only.

class surface_upload;

// Draws the part of the surface inside the context's clip at (x, y) of the
// context, without mask, through the caller's upload.  A window's context
// (paint or client) is drawn through its own cairo context from the
// upload's cairo image, into which only that part is converted; other
// contexts (memory) through a toolkit bitmap.  changed false: the surface
// is the same as at the last draw through this upload, so what the upload
// already holds is drawn without converting it again (a different surface
// or size is always converted).  False when the surface has no pixels or
// the toolkit refuses the bitmap.
bool blit_surface(wxDC &dc, const xirr_bitmap &surface, int x, int y, surface_upload &upload,
                  bool changed = true);

// As blit_surface, for the part `area` of the surface only, drawn where it
// lies in the surface (the surface's top left at (x, y)); the upload holds a
// picture of the area's size, so a strip of a large surface costs only the
// strip.  A different area is always converted.  False as blit_surface.
bool blit_surface_area(wxDC &dc, const xirr_bitmap &surface, const wxRect &area, int x, int y,
                       surface_upload &upload, bool changed = true);

// What one drawing place (a panel, a piece of the frame's background, the
// logo) keeps between paints to hand its surface to the screen: a cairo
// image of the surface's size when the context draws through cairo, else
// a toolkit bitmap.  Movable, not copyable.
class surface_upload {
public:
    surface_upload() = default;
    ~surface_upload();
    surface_upload(surface_upload &&other) noexcept;
    surface_upload &operator=(surface_upload &&other) noexcept;
    surface_upload(const surface_upload &) = delete;
    surface_upload &operator=(const surface_upload &) = delete;

private:
    friend bool blit_surface_area(wxDC &dc, const xirr_bitmap &surface, const wxRect &area, int x, int y,
                                  surface_upload &upload, bool changed);
    wxBitmap bitmap_;
    _cairo_surface *image_ = nullptr;
    // The image holds the whole of the area_ of the surface whose pixels
    // are at source_ as it was last converted.
    bool whole_ = false;
    const unsigned char *source_ = nullptr;
    wxRect area_;
};

// Copies the surface's colour (alpha ignored) into `target`, re-creating it
// only when its size differs, so a panel can keep one for every redraw.
// False when the surface has no pixels or the toolkit refuses the bitmap.
bool upload_surface(const xirr_bitmap &surface, wxBitmap &target);

// The surface as a toolkit image (colour only), e.g. for saving.
bool surface_to_image(const xirr_bitmap &surface, wxImage &image);

// Takes a decoded image's pixels and alpha as they are (opaque without an
// alpha plane).
bool surface_from_image(const wxImage &image, xirr_bitmap &surface);

// Decodes PNG bytes (e.g. a built-in resource) into the surface.
bool surface_from_png(const unsigned char *data, size_t size, xirr_bitmap &surface);

#endif
