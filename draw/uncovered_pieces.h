#ifndef SKIFF_DRAW_UNCOVERED_PIECES_H
#define SKIFF_DRAW_UNCOVERED_PIECES_H

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <vector>

#include "draw/surface_transfer.h"
#include "draw/xirr_bitmap.h"

class wxDC;
class wxWindow;

// A window's picture drawn only where none of its shown child windows covers
// it.  Every child paints all of its own pixels over its parent, so the rest
// would be drawn only to be drawn over, and handing a large picture to the
// toolkit costs far more than the strips that show (the main frame's
// background, the main output's border around its text).  Each uncovered
// rectangle keeps its own upload of its part of the picture while the
// rectangles stay the same, converted again only when the picture may have
// changed.  GUI thread only.
class uncovered_pieces {
public:
    // Draws the parts of picture (its top left at the client origin) inside
    // the window's client area that no shown child window covers, at their
    // own positions.  fresh: the picture's pixels may have changed since the
    // last paint, so the uploads are converted again; otherwise they are kept
    // while the rectangles stay the same.  The picture must stay as it is
    // between paints unless fresh is given or forget is called.
    void paint(wxDC &dc, const wxWindow &window, const xirr_bitmap &picture, bool fresh);
    // The picture changed: every upload is converted again at the next paint.
    void forget();
    // True when a shown child window covers part of the window.
    static bool has_shown_children(const wxWindow &window);

private:
    struct piece {
        wxRect rect;
        surface_upload upload;
    };
    void cut(const std::vector<wxRect> &rects);

    std::vector<piece> pieces_;
    bool converted_ = false;
};

#endif
