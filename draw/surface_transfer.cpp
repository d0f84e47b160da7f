#include "draw/surface_transfer.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/rawbmp.h>

#include "draw/xirr_bitmap.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

// Writes the colour of one part of the surface straight into the bitmap's
// own pixels, from its top left; no intermediate image and no allocation
// while the size stays the same.
static bool copy_into_native(const xirr_bitmap &surface, const wxRect &part, wxBitmap &target)
{
    wxNativePixelData data(target);
    if (!data)
        return false;
    wxNativePixelData::Iterator line(data);
    for (int y = part.y; y < part.GetBottom() + 1; y++) {
        wxNativePixelData::Iterator p = line;
        const unsigned char *s = surface.row(y) + part.x * 4;
        for (int x = 0; x < part.width; x++, ++p, s += 4) {
            p.Red() = s[0];
            p.Green() = s[1];
            p.Blue() = s[2];
        }
        line.OffsetY(data, 1);
    }
    return true;
}

bool upload_surface(const xirr_bitmap &surface, wxBitmap &target)
{
    if (!surface.IsOk())
        return false;
    if (!target.IsOk() || target.GetWidth() != surface.GetWidth() ||
        target.GetHeight() != surface.GetHeight() || target.GetDepth() != 24) {
        target = wxBitmap(surface.GetWidth(), surface.GetHeight(), 24);
        if (!target.IsOk())
            return false;
    }
    if (copy_into_native(surface, wxRect(0, 0, surface.GetWidth(), surface.GetHeight()), target))
        return true;
    wxImage image;
    if (!surface_to_image(surface, image))
        return false;
    target = wxBitmap(image, 24);
    return target.IsOk();
}

static bool fit_bitmap(wxBitmap &bitmap, int width, int height)
{
    if (bitmap.IsOk() && bitmap.GetWidth() == width && bitmap.GetHeight() == height && bitmap.GetDepth() == 24)
        return true;
    bitmap = wxBitmap(width, height, 24);
    return bitmap.IsOk();
}

surface_upload::~surface_upload()
{
    if (image_)
        cairo_surface_destroy(image_);
}

surface_upload::surface_upload(surface_upload &&other) noexcept
    : bitmap_(std::move(other.bitmap_)), image_(other.image_), whole_(other.whole_), source_(other.source_),
      area_(other.area_)
{
    other.image_ = nullptr;
    other.whole_ = false;
}

surface_upload &surface_upload::operator=(surface_upload &&other) noexcept
{
    if (this != &other) {
        if (image_)
            cairo_surface_destroy(image_);
        bitmap_ = std::move(other.bitmap_);
        image_ = other.image_;
        whole_ = other.whole_;
        source_ = other.source_;
        area_ = other.area_;
        other.image_ = nullptr;
        other.whole_ = false;
    }
    return *this;
}

// The cairo context a window's paint or client context draws through, or
// null for any other context (a memory context keeps its pixels in a
// bitmap the toolkit copies back when it is let go).
static cairo_t *window_cairo(wxDC &dc)
{
#ifdef __WXGTK3__
    if (!dc.IsKindOf(wxCLASSINFO(wxWindowDC)))
        return nullptr;
    wxGraphicsContext *gc = dc.GetGraphicsContext();
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return nullptr;
    return static_cast<cairo_t *>(gc->GetNativeContext());
#else
    (void)dc;
    return nullptr;
#endif
}

// The upload's image fitted to width x height: one like the window's own
// (on X a shared-memory image the server reads directly), made again only
// when the size changes.
static cairo_surface_t *fit_image(cairo_t *cr, cairo_surface_t *&image, int width, int height)
{
    cairo_surface_t *img = image;
    if (img && cairo_image_surface_get_width(img) == width && cairo_image_surface_get_height(img) == height)
        return img;
    if (img)
        cairo_surface_destroy(img);
    image = nullptr;
    img = cairo_surface_create_similar_image(cairo_get_target(cr), CAIRO_FORMAT_RGB24, width, height);
    if (!img || cairo_surface_status(img) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(img) != CAIRO_FORMAT_RGB24) {
        if (img)
            cairo_surface_destroy(img);
        img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(img);
            return nullptr;
        }
    }
    image = img;
    return img;
}

// Writes one part of the surface into the image, which holds the surface
// from (ox, oy) on, as the native-endian 0x00RRGGBB words cairo keeps (the
// top byte is unused).
static void convert_part(const xirr_bitmap &surface, const wxRect &part, cairo_surface_t *img, int ox, int oy)
{
    cairo_surface_flush(img);
    unsigned char *base = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (int y = part.y; y < part.y + part.height; y++) {
        const unsigned char *s = surface.row(y) + part.x * 4;
        uint32_t *d = reinterpret_cast<uint32_t *>(base + (size_t)(y - oy) * stride) + (part.x - ox);
        // One word a pixel: R G B A read as one number is 0xRRGGBBAA
        // (after a byte swap on a little-endian machine), one shift from
        // cairo's word.
        for (int x = 0; x < part.width; x++, s += 4) {
            uint32_t v;
            std::memcpy(&v, s, 4);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            v = __builtin_bswap32(v);
#endif
            d[x] = v >> 8;
        }
    }
    cairo_surface_mark_dirty_rectangle(img, part.x - ox, part.y - oy, part.width, part.height);
}

// A paint is clipped to what needs it (a few rows of new text, the strip
// under a scrollbar that moved), so only the part of the surface inside the
// clip is converted and drawn.  Through a window's cairo context that is
// the only conversion: the image persists and is drawn as it is.  (What
// child windows cover is left out before this: see uncovered_pieces.)
bool blit_surface(wxDC &dc, const xirr_bitmap &surface, int x, int y, surface_upload &upload, bool changed)
{
    return blit_surface_area(dc, surface, wxRect(0, 0, surface.GetWidth(), surface.GetHeight()), x, y, upload,
                             changed);
}

bool blit_surface_area(wxDC &dc, const xirr_bitmap &surface, const wxRect &area_asked, int x, int y,
                       surface_upload &upload, bool changed)
{
    if (!surface.IsOk())
        return false;
    const wxRect all(0, 0, surface.GetWidth(), surface.GetHeight());
    const wxRect whole = all.Intersect(area_asked);
    if (whole.IsEmpty())
        return true;
    wxCoord cx = 0, cy = 0, cw = 0, ch = 0;
    dc.GetClippingBox(&cx, &cy, &cw, &ch);
    wxRect part = cw > 0 && ch > 0 ? whole.Intersect(wxRect(cx - x, cy - y, cw, ch)) : whole;
    if (part.IsEmpty())
        return true;
    if (cairo_t *cr = window_cairo(dc)) {
        cairo_surface_t *before = upload.image_;
        cairo_surface_t *img = fit_image(cr, upload.image_, whole.width, whole.height);
        if (img) {
            if (img != before || upload.source_ != surface.pixels() || upload.area_ != whole)
                upload.whole_ = false;
            upload.source_ = surface.pixels();
            upload.area_ = whole;
            if (changed || !upload.whole_) {
                // A changed surface is converted only inside the clip, which
                // leaves the rest of the image behind it; an unchanged one
                // whole, once, so later draws need no conversion at all.
                const wxRect convert = changed ? part : whole;
                convert_part(surface, convert, img, whole.x, whole.y);
                upload.whole_ = convert == whole;
            }
            cairo_save(cr);
            cairo_set_source_surface(cr, img, x + whole.x, y + whole.y);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_rectangle(cr, x + part.x, y + part.y, part.width, part.height);
            cairo_fill(cr);
            cairo_restore(cr);
            return true;
        }
    }
    // Other contexts through the upload's bitmap, made again only when the
    // size of what is drawn changes.
    wxBitmap &upload_bitmap = upload.bitmap_;
    if (part == all) {
        if (!upload_surface(surface, upload_bitmap))
            return false;
        dc.DrawBitmap(upload_bitmap, x, y, false);
        return true;
    }
    if (!fit_bitmap(upload_bitmap, part.width, part.height) || !copy_into_native(surface, part, upload_bitmap))
        return false;
    dc.DrawBitmap(upload_bitmap, x + part.x, y + part.y, false);
    return true;
}

bool surface_to_image(const xirr_bitmap &surface, wxImage &image)
{
    if (!surface.IsOk())
        return false;
    const int w = surface.GetWidth(), h = surface.GetHeight();
    // wxImage takes ownership of malloc'd planes.
    unsigned char *rgb = (unsigned char *)malloc((size_t)w * h * 3);
    if (!rgb)
        return false;
    unsigned char *d = rgb;
    for (int y = 0; y < h; y++) {
        const unsigned char *s = surface.row(y);
        for (int x = 0; x < w; x++, s += 4, d += 3) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
    image = wxImage(w, h, rgb, false);
    return image.IsOk();
}

bool surface_from_image(const wxImage &image, xirr_bitmap &surface)
{
    if (!image.IsOk())
        return false;
    if (image.HasMask() && !image.HasAlpha()) {
        // Palette transparency arrives as a mask colour; icons need it as alpha.
        wxImage copy = image.Copy();
        copy.InitAlpha();
        return surface.assign_planes(copy.GetWidth(), copy.GetHeight(), copy.GetData(),
                                     copy.GetAlpha());
    }
    return surface.assign_planes(image.GetWidth(), image.GetHeight(), image.GetData(),
                                 image.HasAlpha() ? image.GetAlpha() : nullptr);
}

bool surface_from_png(const unsigned char *data, size_t size, xirr_bitmap &surface)
{
    if (!data || size == 0)
        return false;
    wxMemoryInputStream in(data, size);
    wxImage image;
    // A broken image is the caller's failure to report, not a message box.
    wxLogNull quiet;
    if (!image.LoadFile(in, wxBITMAP_TYPE_PNG))
        return false;
    return surface_from_image(image, surface);
}
