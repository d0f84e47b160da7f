/*
 * Draws the frame's background only where no shown child window covers it, keeping one cached copy
 * of the picture per uncovered rectangle. paint works out the uncovered region and compares its
 * rectangles, in order, with the cached ones. It cuts new copies only when they differ, then blits
 * each copy at its own position. forget empties the cache so that the next paint cuts again.
 */
#include "app/background_pieces.h"

#include <wx/dc.h>
#include <wx/region.h>
#include <wx/window.h>

#include <algorithm>
#include <cstring>

#include "draw/surface_transfer.h"

void background_pieces::paint(wxDC &dc, const wxWindow &frame, const xirr_bitmap &background)
{
    if (!background.IsOk())
        return;
    wxSize size = frame.GetClientSize();
    int w = std::min(size.x, background.GetWidth()), h = std::min(size.y, background.GetHeight());
    if (w < 1 || h < 1)
        return;
    wxRegion uncovered(0, 0, w, h);
    for (const wxWindow *child : frame.GetChildren())
        if (child->IsShown() && !child->IsTopLevel())
            uncovered.Subtract(child->GetRect());
    std::vector<wxRect> rects;
    for (wxRegionIterator it(uncovered); it; ++it)
        rects.push_back(it.GetRect());
    // A change in the count, order or size of the rectangles cuts every piece again. The picture
    // itself is never compared, so a new picture needs forget.
    bool same = rects.size() == pieces_.size();
    for (size_t i = 0; same && i < rects.size(); i++)
        same = rects[i] == pieces_[i].rect;
    if (!same)
        cut(rects, background);
    for (piece &p : pieces_)
        blit_surface(dc, p.surface, p.rect.x, p.rect.y, p.upload);
}

void background_pieces::forget()
{
    pieces_.clear();
}

void background_pieces::cut(const std::vector<wxRect> &rects, const xirr_bitmap &background)
{
    pieces_.clear();
    pieces_.reserve(rects.size());
    for (const wxRect &r : rects) {
        piece p;
        p.rect = r;
        // A piece whose surface cannot be made is left out, so pieces_ ends up shorter than rects,
        // and the next paint's comparison fails and tries again.
        if (!p.surface.Create(r.width, r.height))
            continue;
        for (int y = 0; y < r.height; y++)
            std::memcpy(p.surface.row(y), background.row(r.y + y) + 4 * r.x, 4 * (size_t)r.width);
        pieces_.push_back(std::move(p));
    }
}
