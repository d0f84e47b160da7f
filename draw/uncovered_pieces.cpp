/*
 * Finds the parts of the client area that no shown, non-top-level child covers and keeps one
 * piece, each with its own surface upload, per uncovered rectangle. paint cuts new pieces only
 * when the rectangle list differs from the last paint. It tells blit_surface_area to convert again
 * after a new layout, a fresh picture or a forget call.
 */
#include "draw/uncovered_pieces.h"

#include <wx/dc.h>
#include <wx/region.h>
#include <wx/window.h>

#include <algorithm>

#include "draw/surface_transfer.h"

bool uncovered_pieces::has_shown_children(const wxWindow &window)
{
    for (const wxWindow *child : window.GetChildren())
        if (child->IsShown() && !child->IsTopLevel())
            return true;
    return false;
}

void uncovered_pieces::paint(wxDC &dc, const wxWindow &window, const xirr_bitmap &picture, bool fresh)
{
    if (!picture.IsOk())
        return;
    wxSize size = window.GetClientSize();
    // Clipped to the smaller of the client area and the picture, so nothing beyond the picture is
    // read.
    int w = std::min(size.x, picture.GetWidth()), h = std::min(size.y, picture.GetHeight());
    if (w < 1 || h < 1)
        return;
    wxRegion uncovered(0, 0, w, h);
    for (const wxWindow *child : window.GetChildren())
        if (child->IsShown() && !child->IsTopLevel())
            uncovered.Subtract(child->GetRect());
    std::vector<wxRect> rects;
    for (wxRegionIterator it(uncovered); it; ++it)
        rects.push_back(it.GetRect());
    // The comparison is in order, so the same rectangles in a new order also count as changed, and
    // cut then drops every upload.
    bool same = rects.size() == pieces_.size();
    for (size_t i = 0; same && i < rects.size(); i++)
        same = rects[i] == pieces_[i].rect;
    if (!same)
        cut(rects);
    // Straight from the picture: the upload converts only its own piece.
    const bool changed = !same || fresh || !converted_;
    for (piece &p : pieces_)
        blit_surface_area(dc, picture, p.rect, 0, 0, p.upload, changed);
    converted_ = true;
}

void uncovered_pieces::forget()
{
    converted_ = false;
}

void uncovered_pieces::cut(const std::vector<wxRect> &rects)
{
    pieces_.clear();
    pieces_.reserve(rects.size());
    for (const wxRect &r : rects) {
        piece p;
        p.rect = r;
        pieces_.push_back(std::move(p));
    }
}
